/*
 * Keeps the court's group and source codes as static lists and lets the rows of FONGRUPO and
 * FONCODIGO be given codes from them. Each table has a query, a provider over it and a client
 * dataset, which Abre must open before any editing. A beforePost handler checks the typed code; a
 * refused one is told and stopped with OperacaoAbortada. Fechar hands both datasets over for
 * writing. The memo texts and the source check read the same lists, while the group check carries
 * its own numbers.
 */
#include "registries/fonte.h"

#include "data/erros.h"
#include "data/erros_banco.h"
#include "registries/gravacao.h"

namespace zuvera::registries {

// The check in cdsfongrupoBeforePost does not read this list but compares with 1, 3 and 9 written
// out there. A group added here has to be added to that condition too, or the memo shows it and
// the post still refuses it.
const QList<CodigoTribunal>& GruposTribunal() {
    static const QList<CodigoTribunal> grupos{
        {"1", "Recursos do Exercício Corrente"},
        {"3", "Recursos de Exercícios Anteriores"},
        {"9", "Recursos Condicionados"},
    };
    return grupos;
}

// The sections shape the memo only. For the check they count alike: FonteTribunal finds "122" in
// the last one just as it finds "000" in the first.
const QList<SecaoTribunal>& FontesTribunal() {
    static const QList<SecaoTribunal> secoes{
        {"Recursos Ordinários", {{"000", "Recursos Ordinários"}}},
        {"Recursos da Educação",
         {{"001", "Receita de Impostos e de Transferências de Impostos - Educação"},
          {"015", ""},
          {"018", "Transferências do FUNDEB 60%"},
          {"019", "Transferências do FUNDEB 40%"},
          {"022", ""},
          {"013", ""},
          {"025", ""},
          {"058", ""},
          {"059", ""},
          {"060", ""},
          {"061", ""}}},
        {"Recursos da Saúde",
         {{"002", "Receita de Impostos e de Transferências de Impostos - Saúde"},
          {"014", ""},
          {"042", ""},
          {"023", ""},
          {"041", ""},
          {"012", ""},
          {"064", ""},
          {"065", ""},
          {"066", ""},
          {"067", ""},
          {"068", ""},
          {"069", ""},
          {"070", ""},
          {"026", ""}}},
        {"Assistência Social",
         {{"021", ""},
          {"027", ""},
          {"029", ""},
          {"043", ""},
          {"046", ""},
          {"047", ""},
          {"048", ""},
          {"049", ""},
          {"055", ""},
          {"056", ""},
          {"062", ""},
          {"063", ""}}},
        {"Recursos Previdenciários",
         {{"050", "Recursos do Regime Próprio de Previdência (RPPS)"},
          {"051", ""},
          {"052", ""},
          {"053", ""},
          {"054", ""},
          {"057", ""}}},
        {"Recursos de Operações de Crédito", {{"090", ""}, {"091", ""}}},
        {"Recursos de Alienação de Bens", {{"092", ""}}},
        {"Demais Recursos Vinculados",
         {{"003", ""},
          {"004", ""},
          {"006", ""},
          {"016", ""},
          {"017", ""},
          {"024", ""},
          {"030", ""},
          {"072", ""},
          {"079", ""},
          {"080", ""},
          {"081", ""},
          {"093", ""},
          {"094", ""},
          {"121", ""},
          {"122", "Multas de Trânsito"}}},
    };
    return secoes;
}

bool FonteTribunal(const QString& codigo) {
    const QList<SecaoTribunal>& secoes = FontesTribunal();
    return std::any_of(secoes.begin(), secoes.end(),
                       [&](const SecaoTribunal& secao) { return ContemCodigo(secao.codigos, codigo); });
}

QStringList TextoGrupos() {
    QStringList linhas{
        QStringLiteral("Utilizar a classificação abaixo para relacionar na tabela ao lado esquerdo"),
        QString(), QStringLiteral("Cod OXB     Descrição")};
    return linhas << LinhasCodigos(GruposTribunal());
}

QStringList TextoFontes() {
    QStringList linhas;
    for (const SecaoTribunal& secao : FontesTribunal()) {
        // The blank line goes in front of each section but the first, so the memo does not start
        // with one.
        if (!linhas.isEmpty())
            linhas << QString();
        linhas << QString::fromUtf8(secao.titulo) << LinhasCodigos(secao.codigos);
    }
    return linhas;
}

TDMFonte::TDMFonte(dataset::Connection& conexao)
    : sqldsfongrupo(conexao)
    , dspfongrupo(sqldsfongrupo)
    , sqldsfoncodigo(conexao)
    , dspfoncodigo(sqldsfoncodigo) {
    sqldsfongrupo.setSql(QStringLiteral("select * from fongrupo"));
    sqldsfoncodigo.setSql(QStringLiteral("select * from foncodigo"));
    dspfongrupo.setUpdateTable(QStringLiteral("FONGRUPO"));
    dspfoncodigo.setUpdateTable(QStringLiteral("FONCODIGO"));
    cdsfongrupo.setProvider(&dspfongrupo);
    cdsfoncodigo.setProvider(&dspfoncodigo);
    cdsfoncodigo.onReconcileError = [](const dataset::RefusedRow& row) { TraduzErroBanco(row.error.text()); };
    cdsfongrupo.beforePost = [this](dataset::DataSet& ds) { cdsfongrupoBeforePost(ds); };
    cdsfoncodigo.beforePost = [this](dataset::DataSet& ds) { cdsfoncodigoBeforePost(ds); };
    // A group goes to the database as soon as it is posted.
    GravaAoPostar(cdsfongrupo);
}

// A dataset already open is left as it is, so a second call neither reloads its rows nor drops
// changes still waiting in it.
void TDMFonte::Abre() {
    if (!cdsfongrupo.active())
        cdsfongrupo.open();
    if (!cdsfoncodigo.active())
        cdsfoncodigo.open();
}

void TDMFonte::cdsfongrupoBeforePost(dataset::DataSet& ds) {
    bool numero = false;
    // The trimmed text must read as a whole number: " 3 " passes as 3, while "2", "3a" and an
    // empty field are refused, the last two because toInt reports failure.
    const int grupo = ds.fieldByName(u"FONGRUPOOXB").asString().trimmed().toInt(&numero);
    if (!numero || (grupo != 1 && grupo != 3 && grupo != 9)) {
        Informa(QStringLiteral("Fonte inválida, consulte a tabela ao lado."));
        throw OperacaoAbortada();
    }
}

void TDMFonte::cdsfoncodigoBeforePost(dataset::DataSet& ds) {
    dataset::Field& codigo = ds.fieldByName(u"FONCODIGOOXB");
    // The length is tested on the text as typed, before CompletaComZeros is given the field: "21"
    // is refused although "021" is in the list.
    const QString digitado = codigo.asString();
    // A short code is refused like an invalid one: it is no court code.
    if (digitado.size() < 3) {
        Informa(QStringLiteral("O código deve ter 3 digitos conforme tabela ao lado!"));
        throw OperacaoAbortada();
    }
    CompletaComZeros(codigo, 3);
    // The field is read again here, since digitado still holds the text from before
    // CompletaComZeros.
    if (!FonteTribunal(codigo.asString())) {
        Informa(QStringLiteral("Recurso inválida, consulte a tabela ao lado."));
        throw OperacaoAbortada();
    }
}

bool TDMFonte::Fechar() {
    return GravaPendentes({&cdsfongrupo, &cdsfoncodigo});
}

} // namespace zuvera::registries
