/*
 * Reads the parameters that the annex reports print or let the user edit. Signatories, budget and
 * education parameters are each opened on first use and kept open by the object, so later calls
 * share the same rows and the same cursor. The logo switch, the footer and the notes run a fresh
 * query at every call. The editable sets go through a chain of query, provider and client dataset,
 * and their edits are posted with a method that turns a database refusal into a message.
 */
#include "fiscal/dm_stn.h"

#include "data/erros_banco.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/query.h"

#include <algorithm>

namespace zuvera::fiscal {

namespace {

// A column the table lacks reads as empty text instead of raising, so a signatory without its
// columns comes out blank and not signing.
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
    // Both note tables must return a column of this name, since the explanatory notes and the
    // errata share this reader. Blankness is tested on a trimmed copy; the text returned keeps its
    // own spacing.
    const QString nota = q.fieldByName(u"NOTAEXPLICATIVA").asString();
    if (nota.trimmed().isEmpty())
        return std::nullopt;
    return nota;
}

} // namespace

// A query, its provider and the client dataset over them.
struct TdmSTN::Cadeia {
    Cadeia(dataset::Connection& conexao, const QString& sql, const QString& tabela)
        : query(conexao)
        , provider(query) {
        query.setSql(sql);
        provider.setUpdateMode(dataset::UpdateMode::WhereKeyOnly);
        provider.setUpdateTable(tabela);
        cds.setProvider(&provider);
    }

    // The declaration order matters: the provider is built on the query and the client dataset
    // points to the provider, so destruction in reverse order takes down each user before what it
    // uses.
    dataset::Query query;
    dataset::Provider provider;
    dataset::ClientDataSet cds;
};

TdmSTN::TdmSTN(dataset::Connection& conexao)
    : m_conexao(conexao) {}

// Defined here because the header only declares Cadeia, and unique_ptr needs the complete type to
// delete it.
TdmSTN::~TdmSTN() = default;

dataset::ClientDataSet& TdmSTN::cdsParamOrc() {
    if (!m_paramOrc)
        m_paramOrc = std::make_unique<Cadeia>(m_conexao, QStringLiteral("select * from PARAMORC"),
                                              QStringLiteral("PARAMORC"));
    // Reopens the set if a caller closed it. The reference returned belongs to this object and
    // ends with it.
    if (!m_paramOrc->cds.active())
        m_paramOrc->cds.open();
    return m_paramOrc->cds;
}

dataset::ClientDataSet& TdmSTN::cdsParamEdu() {
    if (!m_paramEdu) {
        m_paramEdu = std::make_unique<Cadeia>(m_conexao, QString(), QStringLiteral("PARAMEDU"));
        m_paramEdu->cds.setCommandText(QStringLiteral("SELECT * FROM PARAMEDU"));
        // Its rows are found again by RD alone.
        m_paramEdu->cds.afterOpen = [](dataset::DataSet& ds) {
            ds.fieldByName(u"RD").setProviderFlags(dataset::ProviderFlag::InUpdate |
                                                   dataset::ProviderFlag::InWhere |
                                                   dataset::ProviderFlag::InKey);
        };
    }
    // Opening comes after the handler is attached, since the handler is what marks RD as the key;
    // opened earlier, the first set of rows would go without those flags.
    if (!m_paramEdu->cds.active())
        m_paramEdu->cds.open();
    return m_paramEdu->cds;
}

// Catches DatabaseError alone; any other exception reaches the caller.
bool TdmSTN::confirma(dataset::ClientDataSet& parametros) {
    try {
        parametros.post();
        return true;
    } catch (const dataset::DatabaseError& e) {
        TraduzErroBanco(e.text());
        return false;
    }
}

dataset::Query& TdmSTN::cdsPARAM() {
    if (!m_param) {
        m_param = std::make_unique<dataset::Query>(m_conexao);
        m_param->setSql(QStringLiteral("SELECT * FROM PARAMRELATORIO"));
    }
    if (!m_param->active())
        m_param->open();
    return *m_param;
}

TdmSTN::Assinaturas TdmSTN::assinaturas(int empresa) {
    return assinaturas({0, empresa}, true);
}

TdmSTN::Assinaturas TdmSTN::assinaturas(const QList<int>& ids, bool qualquerLinha) {
    dataset::Query& param = cdsPARAM();
    Assinaturas result;
    result.signatarios = QList<Signatario>(6);
    // With an empty table the result still has six blank signatories, a block of 3 and encontrado
    // false, so callers can index all six places.
    if (param.isEmpty())
        return result;
    // any_of stops at the first ID located, which leaves the cursor on that row for the reads
    // below. With {0, 7} and no row 0, the row of ID 7 is used; if both exist, row 0 wins.
    const bool achou = std::any_of(ids.cbegin(), ids.cend(),
                                   [&](int id) { return param.locate(QStringLiteral("ID"), {id}); });
    if (!achou && !qualquerLinha)
        return result;
    // The cursor is shared between calls and may stand on any row, so the fallback moves it
    // explicitly.
    if (!achou)
        param.first();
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
    // Searched from the highest place down, because the block must reach the last one who signs:
    // if 4 and 6 sign but 5 does not, the block is 6 and place 5 prints empty. If none of the
    // three signs, it stays at 3.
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

TdmSTN::Rodape TdmSTN::rodape() {
    dataset::Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT FONTE_REL, PORTARIA_REL FROM CADCLI"));
    q.open();
    return {q.fieldByName(u"FONTE_REL").asString(), q.fieldByName(u"PORTARIA_REL").asString()};
}

std::optional<QString> TdmSTN::notaExplicativa(const QString& tipo, const QString& anexo,
                                               const QString& periodo) {
    // Tests for null, not for empty: an empty but non-null period goes to the second query and is
    // compared with PERIODO as it is.
    if (periodo.isNull())
        return primeiroTexto(
            m_conexao, QStringLiteral("SELECT * FROM DA101_NOTA WHERE TIPO = :TIPO AND ANEXO LIKE :ANEXO"),
            {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("ANEXO"), anexo}});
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
