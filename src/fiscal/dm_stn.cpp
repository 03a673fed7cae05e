#include "fiscal/dm_stn.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

namespace zuvera::fiscal {

namespace {

QString texto(dataset::DataSet& ds, const QString& field) {
    const dataset::Field* f = ds.findField(field);
    return f ? f->asString() : QString();
}

// A text read with one bound value; empty when no row or a blank text.
std::optional<QString> primeiroTexto(dataset::Connection& conexao, const QString& sql,
                                     const QVariantMap& params) {
    dataset::Query q(conexao);
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.params().add(it.key()).setText(it.value().toString());
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    const QString nota = q.fieldByName(u"NOTAEXPLICATIVA").asString();
    if (nota.trimmed().isEmpty())
        return std::nullopt;
    return nota;
}

} // namespace

TdmSTN::TdmSTN(dataset::Connection& conexao)
    : m_conexao(conexao) {}

TdmSTN::~TdmSTN() = default;

dataset::Query& TdmSTN::cdsPARAM() {
    if (!m_param) {
        m_param = std::make_unique<dataset::Query>(m_conexao);
        m_param->setSql(QStringLiteral("SELECT * FROM PARAMRELATORIO"));
    }
    if (!m_param->active())
        m_param->open();
    return *m_param;
}

TdmSTN::Assinaturas TdmSTN::assinaturas(int empresa, bool soEmpresa) {
    dataset::Query& param = cdsPARAM();
    Assinaturas result;
    result.signatarios = QList<Signatario>(6);
    if (param.isEmpty())
        return result;
    if (soEmpresa) {
        if (!param.locate(QStringLiteral("ID"), {empresa}))
            return result;
    } else if (!param.locate(QStringLiteral("ID"), {0}) && !param.locate(QStringLiteral("ID"), {empresa})) {
        param.first();
    }
    result.encontrado = true;
    // The third signatory's CPF is CPF13 in the suite's table.
    static const char* const cpf[] = {"CPF1", "CPF2", "CPF13", "CPF4", "CPF5", "CPF6"};
    for (int n = 1; n <= 6; ++n) {
        Signatario& s = result.signatarios[n - 1];
        s.cargo = texto(param, QStringLiteral("CARGO%1").arg(n));
        s.nome = texto(param, QStringLiteral("NOME%1").arg(n));
        s.cpf = texto(param, QString::fromLatin1(cpf[n - 1]));
        s.assina = texto(param, QStringLiteral("ASSINA%1").arg(n)) == u"S";
    }
    for (int bloco : {6, 5, 4})
        if (result.signatarios[bloco - 1].assina) {
            result.bloco = bloco;
            break;
        }
    return result;
}

bool TdmSTN::mostraBrasao() {
    dataset::Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT COALESCE(BRASAO_STN, 'N') AS BRASAO_STN FROM PARAMSTN"));
    q.open();
    return !q.isEmpty() && q.fieldByName(u"BRASAO_STN").asString() == u"S";
}

std::optional<QString> TdmSTN::notaExplicativa(const QString& tipo, const QString& anexo,
                                               const QString& periodo) {
    return primeiroTexto(m_conexao,
                         QStringLiteral("SELECT * FROM DA101_NOTA WHERE TIPO = :TIPO AND ANEXO LIKE :ANEXO "
                                        "AND PERIODO = :PERIODO"),
                         {{QStringLiteral("TIPO"), tipo},
                          {QStringLiteral("ANEXO"), anexo},
                          {QStringLiteral("PERIODO"), periodo}});
}

std::optional<QString> TdmSTN::errata(const QString& tipo, const QString& anexo) {
    return primeiroTexto(
        m_conexao, QStringLiteral("SELECT * FROM PPA_LDO_NOTA WHERE TIPO = :TIPO AND ANEXO LIKE :ANEXO"),
        {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("ANEXO"), anexo}});
}

} // namespace zuvera::fiscal
