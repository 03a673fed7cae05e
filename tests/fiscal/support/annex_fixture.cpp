/*
 * Prepares the rows an annex test starts from, gives it a context wired to recorders, plants a
 * refusal in the database and reads results back as plain maps. The context made by contexto
 * points into its RegistroAnexo, so that record has to stay in place for as long as the context is
 * used.
 */
#include "fiscal/support/annex_fixture.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"

#include <QProcess>

namespace zuvera::test::fiscal {

void insereCliente(dataset::Connection& conexao, int exercicio, const QString& uf) {
    insertRow(conexao, "CADCLI",
              {{"EMPRESA", 1},
               {"CLNT1", "MUNICÍPIO DE VALE VERDE"},
               {"MEXER", QString::number(exercicio)},
               {"EST", uf}});
    insertRow(conexao, "PARAMSTN", {{"DIG_EX_ANT", "N"}, {"BRASAO_STN", "N"}});
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"TIPO", 1}});
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 8}, {"NOME", "INSTITUTO DE PREVIDÊNCIA"}, {"TIPO", 8}});
}

zuvera::fiscal::AnnexContext RegistroAnexo::contexto() {
    zuvera::fiscal::AnnexContext c;
    c.relatorios = &relatorios;
    // The lambda keeps `this`, not a copy of the list: errors reported later land in the erros of
    // this very object.
    c.registraErro = [this](const QString& e) { erros.append(e); };
    return c;
}

// Both objects have fixed names, so a second call on the same database collides with the first.
// `texto` goes between single quotes, so an apostrophe in it must come doubled.
void recusaLinha(dataset::Connection& conexao, const QString& tabela, const QString& condicao,
                 const QString& texto) {
    // Scratch objects of one test; every text is a constant of the test.
    conexao.execute(QStringLiteral("CREATE EXCEPTION E_RECUSA '%1'").arg(texto));
    // The exception has to exist before the trigger that names it. Both arguments are filled in
    // one pass, so a %1 inside `condicao` would stay as written.
    conexao.execute(QStringLiteral("CREATE TRIGGER T_RECUSA FOR %1 BEFORE INSERT AS BEGIN "
                                   "IF (%2) THEN EXCEPTION E_RECUSA; END")
                        .arg(tabela, condicao));
}

std::map<int, QVariantMap> linhasGravadas(dataset::Connection& conexao, const QString& sql,
                                          const QVariantMap& params) {
    dataset::Query q(conexao);
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.params().add(it.key()).setValue(it.value());
    q.open();
    std::map<int, QVariantMap> linhas;
    for (q.first(); !q.eof(); q.next()) {
        QVariantMap campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos.insert(q.field(i).name(), q.field(i).value());
        // The statement must return CODIGO. When two rows share one, the later row replaces the
        // earlier, so the map can be smaller than the result.
        linhas[q.fieldByName(u"CODIGO").asInteger()] = campos;
    }
    return linhas;
}

QString pdfText(const QString& pdfPath) {
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace zuvera::test::fiscal
