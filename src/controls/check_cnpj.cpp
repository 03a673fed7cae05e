#include "controls/check_cnpj.h"

#include "controls/edit_guard.h"

#include <algorithm>
#include <array>

namespace zuvera::controls {

namespace {

constexpr std::array<int, 13> kWeights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

// Outer blanks go; the punctuation of the usual mask goes anywhere. Inner
// blanks and other characters stay, so that they make the number invalid.
QString clean(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] <= u' ')
        ++begin;
    while (end > begin && text[end - 1] <= u' ')
        --end;
    QString result;
    for (const QChar c : QStringView(text).mid(begin, end - begin))
        if (c != u'.' && c != u'/' && c != u'-')
            result += c;
    return result;
}

bool onlyZeros(const QString& text) {
    return text.count(u'0') == text.size();
}

// Characters count by their code minus 48 (digits 0-9, capitals 17-42); the
// weights are aligned to the right end of the table.
QChar checkDigit(QStringView text) {
    int sum = 0;
    const qsizetype offset = kWeights.size() - text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        sum += (text[i].unicode() - 48) * kWeights[offset + i];
    const int r = sum % 11;
    return QChar(u'0' + (r < 2 ? 0 : 11 - r));
}

bool digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool digitOrCapital(QChar c) {
    return digit(c) || (c >= u'A' && c <= u'Z');
}

// Exactly `base` digits or capitals, then `verifiers` digits.
bool shaped(QStringView text, qsizetype base, qsizetype verifiers) {
    return text.size() == base + verifiers &&
           std::all_of(text.begin(), text.begin() + base, digitOrCapital) &&
           std::all_of(text.begin() + base, text.end(), digit);
}

} // namespace

TEvCheckCNPJ::TEvCheckCNPJ(QObject* owner)
    : QObject(owner)
    , m_guard(new EditGuard(this, &TEvCheckCNPJ::IsValid)) {}

TEvCheckCNPJ::~TEvCheckCNPJ() = default;

QString TEvCheckCNPJ::CalculaDV(const QString& BaseCNPJ) {
    const QString base = clean(BaseCNPJ);
    if (!shaped(base, 12, 0) || onlyZeros(base))
        throw CnpjBaseError(QStringLiteral("CNPJ %1 não é válido para o cálculo do DV").arg(BaseCNPJ));
    const QChar d1 = checkDigit(base);
    const QChar d2 = checkDigit(QString(base + d1));
    return QString(d1) + d2;
}

bool TEvCheckCNPJ::IsValid(const QString& CNPJ) {
    if (CNPJ.isEmpty())
        return false;
    const QString number = clean(CNPJ);
    // A base of zeros is refused here too, so that CalculaDV never throws.
    if (!shaped(number, 12, 2) || onlyZeros(number.left(12)))
        return false;
    return CalculaDV(number.left(12)) == number.mid(12);
}

void TEvCheckCNPJ::setCNPJ(const QString& cnpj) {
    if (cnpj == m_cnpj)
        return;
    m_cnpj = cnpj;
    m_valid = IsValid(m_cnpj);
}

void TEvCheckCNPJ::setValid(bool) {
    m_valid = IsValid(m_cnpj);
}

QLineEdit* TEvCheckCNPJ::Associate() const {
    return m_guard->edit();
}

void TEvCheckCNPJ::setAssociate(QLineEdit* edit) {
    m_guard->setEdit(edit);
}

void TEvCheckCNPJ::setOnError(std::function<void(QObject*)> handler) {
    m_guard->setOnError(std::move(handler));
}

} // namespace zuvera::controls
