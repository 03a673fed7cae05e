#pragma once

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

namespace zuvera::controls {

class EditGuard;

// Checks the check digits of a person's taxpayer number (CPF). Text that
// holds no digit at all counts as valid: the generators rely on an unfilled
// CPF passing.
class TEvCheckCPF : public QObject {
    Q_OBJECT

public:
    explicit TEvCheckCPF(QObject* owner = nullptr);
    ~TEvCheckCPF() override;

    static bool IsValid(const QString& S);

    QString CPF() const { return m_cpf; }
    void setCPF(const QString& cpf);

    bool Valid() const { return m_valid; }
    // Whatever is written, the flag is recomputed from the stored number.
    void setValid(bool);

    // While an edit is associated, leaving it with an invalid number sends
    // the focus back to it.
    QLineEdit* Associate() const;
    void setAssociate(QLineEdit* edit);

    // Called instead of the beep when the guarded edit is left invalid.
    void setOnError(std::function<void(QObject* sender)> handler);

private:
    QString m_cpf;
    bool m_valid = false;
    EditGuard* m_guard;
};

} // namespace zuvera::controls
