#include "controls/check_cpf.h"

#include "controls/edit_guard.h"

#include <QRegularExpression>

namespace zuvera::controls {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Weights 1..9 over d1..d9 (then d2..d9 and the first check digit); the same
// digits as the usual descending weights with remainders below 2 as 0.
int checkDigit(const QList<int>& digits) {
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += (i + 1) * digits[i];
    return sum % 11 % 10;
}

} // namespace

TEvCheckCPF::TEvCheckCPF(QObject* owner)
    : QObject(owner)
    , m_guard(new EditGuard(this, &TEvCheckCPF::IsValid)) {}

TEvCheckCPF::~TEvCheckCPF() = default;

bool TEvCheckCPF::IsValid(const QString& S) {
    // Blanks and the characters of the usual CPF edit masks.
    static const QRegularExpression allowed(QStringLiteral("^[ ./_0-9-]*$"));
    if (!allowed.match(S).hasMatch())
        return false;

    QList<int> d;
    for (const QChar c : S)
        if (isAsciiDigit(c))
            d.append(c.unicode() - u'0');
    if (d.isEmpty())
        return true;
    if (d.size() != 11 || d.count(d.first()) == 11)
        return false;

    const int first = checkDigit(d.mid(0, 9));
    if (first != d[9])
        return false;
    return checkDigit(d.mid(1, 8) << first) == d[10];
}

void TEvCheckCPF::setCPF(const QString& cpf) {
    if (cpf == m_cpf)
        return;
    m_cpf = cpf;
    m_valid = IsValid(m_cpf);
}

void TEvCheckCPF::setValid(bool) {
    m_valid = IsValid(m_cpf);
}

QLineEdit* TEvCheckCPF::Associate() const {
    return m_guard->edit();
}

void TEvCheckCPF::setAssociate(QLineEdit* edit) {
    m_guard->setEdit(edit);
}

void TEvCheckCPF::setOnError(std::function<void(QObject*)> handler) {
    m_guard->setOnError(std::move(handler));
}

} // namespace zuvera::controls
