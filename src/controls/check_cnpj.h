#pragma once

#include "platform/error/user_error.h"

#include <functional>
#include <QObject>
#include <QString>
#include <stdexcept>

class QLineEdit;

namespace zuvera::controls {

class EditGuard;

// Raised by CalculaDV for a base that is not 12 capital letters or digits.
class CnpjBaseError : public UserError {
public:
    using UserError::UserError;
    const QString& message() const { return text(); }
};

// Checks a company's taxpayer number (CNPJ) in its alphanumeric form: 12 base
// characters, capital letters or digits, then two numeric check digits.
class TEvCheckCNPJ : public QObject {
    Q_OBJECT

public:
    explicit TEvCheckCNPJ(QObject* owner = nullptr);
    ~TEvCheckCNPJ() override;

    static bool IsValid(const QString& CNPJ);
    // The two check digits of a base; throws CnpjBaseError for an unusable base.
    static QString CalculaDV(const QString& BaseCNPJ);

    QString CNPJ() const { return m_cnpj; }
    void setCNPJ(const QString& cnpj);

    bool Valid() const { return m_valid; }
    // Whatever is written, the flag is recomputed from the stored number.
    void setValid(bool);

    QLineEdit* Associate() const;
    void setAssociate(QLineEdit* edit);

    void setOnError(std::function<void(QObject* sender)> handler);

private:
    QString m_cnpj;
    bool m_valid = false;
    EditGuard* m_guard;
};

} // namespace zuvera::controls
