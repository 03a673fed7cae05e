/*
 * Describes as data the lists of persons, commitments, commitment cancellations, programmes and
 * programme instruments, and holds the rules for the codes they write. Data passes from step to
 * step by column name: the query supplies values and CHAVE_ keys, the in-memory joins add columns
 * found by those keys, `prepara` defines derived columns, and the checks and XML elements read the
 * result. A column renamed in one step must therefore be renamed in the others. Lists are function
 * statics, since the layouts keep pointers to them. The order of `filhos` is the order of the
 * elements in the record.
 */
#include "submission/xml/annex14/listas_anexo14.h"

#include "controls/check_cnpj.h"
#include "controls/check_cpf.h"
#include "data/funcoes.h"
#include "submission/xml/annex14/formatos_anexo14.h"

#include <array>

namespace zuvera::xml::anexo14 {

namespace {

using F = Formato;

// Result of a check: the message when it fails, nothing when the row passes. The text is an
// ordinary argument, built even for a row that passes, so building it must not depend on the
// failure.
std::optional<QString> se(bool falha, const QString& texto) {
    return falha ? std::optional<QString>(texto) : std::nullopt;
}

// The first rule whose word the procedure's name holds gives the code.
struct RegraProcedimento {
    std::array<QStringView, 2> palavras; // an empty word is no word
    int codigo;
};
// Order counts, because the search stops at the first match: "CONCORRÊNCIA ELETRÔNICA" holds both
// CONCOR and ELETR and gets 1, not 7. Stems such as LEIL, ELETR and LICITA stop before the
// accented or cedilla letter, so they match either spelling.
constexpr RegraProcedimento kRegrasProcedimento[] = {
    {{u"CONCOR", u"LICITA"}, 1}, {{u"TOMADA", {}}, 2},
    {{u"CONVITE", {}}, 3},       {{u"CONCURSO", {}}, 4},
    {{u"LEIL", {}}, 5},          {{u"PRESENCIAL", {}}, 6},
    {{u"ELETR", {}}, 7},         {{u"INEXIGIBILIDADE", {}}, 37},
    {{u"DISPENSA", {}}, 36},     {{u"OUTRO", {}}, 42},
};

// Tags the commitments list and its own checks alike; only the check on contract terms uses
// another tag.
const QString kEmpenho = QStringLiteral("EMPENHO");

} // namespace

// Names the screen quoted in the commitments' message about a missing CPF. It changes only that
// text, not the data written.
QString TelaCpf(Versao versao) {
    return versao == Versao::Atual ? QStringLiteral("CONTAS") : QStringLiteral("QUORVA");
}

// Three sources in rising priority: the procedure's name, then the commitment type "AD", then the
// carona flag "S". "Pregão Eletrônico" alone gives 7, with type "AD" 39, and with carona "S" 34
// whatever the other two say. A name that matches no rule gives 0 unless one of the later two
// applies.
QString CodigoProcedimento(const QString& licit, const QString& tpem, const QString& carona) {
    const QString nome = licit.trimmed().toUpper();
    int codigo = 0;
    for (const RegraProcedimento& regra : kRegrasProcedimento) {
        // The test for an empty word is essential: any string contains the empty one, so without
        // it the TOMADA rule would catch every name that the first rule let through.
        const bool casa = std::any_of(regra.palavras.begin(), regra.palavras.end(),
                                      [&](QStringView p) { return !p.isEmpty() && nome.contains(p); });
        if (casa) {
            codigo = regra.codigo;
            break;
        }
    }
    // These two tests run after the search and overwrite its result; their order makes carona win
    // when both hold.
    if (tpem.trimmed() == QLatin1String("AD"))
        codigo = 39;
    if (carona == QLatin1String("S"))
        codigo = 34;
    return QString::number(codigo);
}

// Tells whether a commitment should have carried an annex 38 receipt and does not. The start date
// itself is still exempt, as the comparison is strict. By the codes above, 7, 34, 36, 37 and even
// the unmatched 0 require it, while 39 ("AD") and 42 do not.
bool FaltaReciboAnexo38(const QString& anexo38, const QDate& dataEmpenho, int codigoProcedimento) {
    return FormataTextoXml(anexo38, 10).trimmed().isEmpty() && dataEmpenho > kInicioAnexo38 &&
           codigoProcedimento < 38;
}

// The legal ground is tested first and overrides any category. Otherwise "0" becomes "5", "1" to
// "4" stay as they are, and anything else, blank included, becomes "9": " 3 " gives "3" and "7"
// gives "9".
QString CategoriaContrato(const QString& fundLegal, const QString& categoria) {
    if (fundLegal.trimmed() == QStringLiteral("OUTRO NÃO APLICÁVEL"))
        return QStringLiteral("9");
    const QString c = categoria.trimmed();
    if (c == QLatin1String("0"))
        return QStringLiteral("5");
    // The length test is needed because strings compare character by character: "12" lies between
    // "1" and "4" and would otherwise be written as it is.
    if (c.size() == 1 && c >= QLatin1String("1") && c <= QLatin1String("4"))
        return c;
    return QStringLiteral("9");
}

// Select columns that feed JuncoesUnidade and CodigoUnidade. The arguments are table aliases: `d`
// for the row holding CODLO_ANT, `f` for the budget allotment, `y` for the row whose date gives
// the year, which may differ from `d`. The text starts with a comma and ends with a space, so it
// must follow at least one select item directly.
QString SqlColunasUnidade(const QString& d, const QString& f, const QString& y) {
    return QStringLiteral(", %2.EXTRA AS UNIDADE_EXTRA, %1.CODLO_ANT AS UNIDADE_ANTERIOR, "
                          "%2.CODLO AS UNIDADE_FICHA, EXTRACT(YEAR FROM %3.DATAE) AS UNIDADE_ANO, "
                          "COALESCE(%1.CODLO_ANT, %2.CODLO) AS CHAVE_UNIDADE ")
        .arg(d, f, y);
}

// Reads the unit table under two sets of names: by the unit in force (the previous one, or the
// allotment's when there is none) and by the previous unit alone. The ACHOU_ columns repeat the
// table's own key, so a missing unit can be told from one whose CODOXB is empty. Keep the first
// entry first: the commitments list takes only front().
const std::vector<JuncaoMemoria>& JuncoesUnidade() {
    static const std::vector<JuncaoMemoria> juncoes{
        {QStringLiteral("SELECT CODLO AS ACHOU_UNIDADE, CODOXB AS UNIDADE_CODOXB FROM TABUNIDADE"),
         QStringLiteral("ACHOU_UNIDADE"), QStringLiteral("CHAVE_UNIDADE")},
        {QStringLiteral("SELECT CODLO AS ACHOU_UNIDADE_ANTERIOR, CODOXB AS UNIDADE_ANTERIOR_CODOXB "
                        "FROM TABUNIDADE"),
         QStringLiteral("ACHOU_UNIDADE_ANTERIOR"), QStringLiteral("UNIDADE_ANTERIOR")},
    };
    return juncoes;
}

// Chooses the unit code in three cases. On an allotment with EXTRA "N" it is the previous unit, or
// the allotment's cut to five: no previous unit and "020101" give "02010". On others from 2020 on
// it is the previous unit's CODOXB, or that unit's own code, cut to five either way. For earlier
// or unknown years it is the CODOXB of the unit in force, or the previous unit's code, uncut. The
// row needs the columns of both SqlColunasUnidade and JuncoesUnidade.
QVariant CodigoUnidade(const Linha& l) {
    // COALESCE of two columns, the second cut to its first five characters when asked.
    const auto primeira = [&l](const QString& a, const QString& b, bool corta) {
        return l.nulo(a) ? (corta && !l.nulo(b) ? QVariant(l.texto(b).left(5)) : l.valor(b)) : l.valor(a);
    };
    if (l.texto(QStringLiteral("UNIDADE_EXTRA")) == QLatin1String("N"))
        return primeira(QStringLiteral("UNIDADE_ANTERIOR"), QStringLiteral("UNIDADE_FICHA"), true);
    if (!l.nulo(QStringLiteral("UNIDADE_ANO")) && l.numero(QStringLiteral("UNIDADE_ANO")) >= 2020) {
        const QVariant codigo =
            primeira(QStringLiteral("UNIDADE_ANTERIOR_CODOXB"), QStringLiteral("UNIDADE_ANTERIOR"), false);
        // A null code stays null; passing it through toString().left(5) would turn it into an
        // empty text that no longer tests as null.
        return codigo.isNull() ? codigo : QVariant(codigo.toString().left(5));
    }
    return primeira(QStringLiteral("UNIDADE_CODOXB"), QStringLiteral("UNIDADE_ANTERIOR"), false);
}

namespace {

// The persons' table, read once for every list that joins or names its
// rows: the creditors' kind for the commitments ("1" company, "0" person,
// "9" another kind) and the persons list's (2, 1, 3).
const QString kSqlPessoas =
    QStringLiteral("SELECT CODIF, INSMF, CASE WHEN CODTIP = '01' THEN '1' WHEN CODTIP = '02' THEN '0' "
                   "WHEN CODTIP IS NOT NULL THEN '9' END AS TIPOFOR, "
                   "CASE CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 ELSE 3 END AS TIPO, INSMF AS DOC, NOME "
                   "FROM DESFOR");

} // namespace

// Joins the creditor by the CHAVE_CREDOR column that the list's query must supply. The last member
// renames the table's columns for the row, which lets the same person query serve other roles.
// TIPOFOR comes along because the commitments choose between the CNPJ and CPF checks by it.
const JuncaoMemoria& JuncaoCredor() {
    static const JuncaoMemoria juncao{kSqlPessoas,
                                      QStringLiteral("CODIF"),
                                      QStringLiteral("CHAVE_CREDOR"),
                                      {{QStringLiteral("CODIF"), QStringLiteral("ACHOU_CREDOR")},
                                       {QStringLiteral("INSMF"), QStringLiteral("INSMF")},
                                       {QStringLiteral("TIPOFOR"), QStringLiteral("TIPOFOR")}}};
    return juncao;
}

// Same person query as JuncaoCredor, keyed by CHAVE_ATESTO and with INSMF renamed to CPF. The
// distinct output names keep the certifier's columns apart from the creditor's when a list joins
// both.
const JuncaoMemoria& JuncaoAtesto() {
    static const JuncaoMemoria juncao{kSqlPessoas,
                                      QStringLiteral("CODIF"),
                                      QStringLiteral("CHAVE_ATESTO"),
                                      {{QStringLiteral("CODIF"), QStringLiteral("ACHOU_ATESTO")},
                                       {QStringLiteral("INSMF"), QStringLiteral("CPF")}}};
    return juncao;
}

namespace {

// The court takes a person's document by its kind: a CPF of 11 digits for
// kind 1, a CNPJ of 14 for kind 2, either of them for kind 3 (a creditor
// whose kind is not told). A document that does not fit is logged once per
// person row; the record is written as it stands.
std::optional<QString> documentoForaDoTipo(const Linha& l) {
    // Only digits are counted, so a CPF stored with dots and dash still measures 11. This is a
    // test of length alone; the check digits are verified by the commitments list.
    const qsizetype digitos = SoNumeros(l.texto(QStringLiteral("DOC"))).trimmed().size();
    const QString tipo = l.texto(QStringLiteral("TIPO")).trimmed();
    const QString nome = QStringLiteral(": ") + l.texto(QStringLiteral("NOME")).trimmed();
    if (tipo == QLatin1String("1"))
        return se(digitos != 11, QStringLiteral("DOCUMENTO DA PESSOA NÃO É UM CPF") + nome);
    if (tipo == QLatin1String("2"))
        return se(digitos != 14, QStringLiteral("DOCUMENTO DA PESSOA NÃO É UM CNPJ") + nome);
    return se(digitos != 11 && digitos != 14,
              QStringLiteral("DOCUMENTO DA PESSOA NÃO É UM CPF NEM UM CNPJ") + nome);
}

} // namespace

// --- Persons: creditors of the month's commitments and payments, and the
// certifiers of its liquidations; a person may be listed more than once.
// One statement gives each part's distinct codes; the month is a range of
// dates, so that each table is read by its date index, and the payments'
// commitments are looked up once each, not once per payment. The persons
// are the creditors' table read whole, each part's distinct rows put in
// order in memory: sorted by the engine, every part's rows would be.
const Lista& ListaPessoas() {
    // The query yields only pairs of part number and person code; type, document and name come
    // from the persons' table through CODIF. Part 1 is the creditors of commitments, 2 those of
    // payments, 3 the certifiers. The numbers in the SELECTs must agree with `partes`, so another
    // SELECT means raising it. As DISTINCT works within each part, a creditor with both a
    // commitment and a payment in the month appears in parts 1 and 2.
    static const Lista lista{
        .elemento = QStringLiteral("ListaPessoa"),
        .registro = QStringLiteral("Pessoa"),
        .tag = QStringLiteral("PESSOA"),
        .ordem = {QStringLiteral("DOC"), QStringLiteral("NOME"), QStringLiteral("TIPO")},
        .nomeados =
            Nomeados{
                .tabela = kSqlPessoas,
                .chave = QStringLiteral("CODIF"),
                .sql = QStringLiteral("SELECT DISTINCT 1 AS PARTE, D.CODIF FROM DESPES D "
                                      "WHERE D.DATAE BETWEEN :INICIO AND :FIM "
                                      "UNION ALL SELECT DISTINCT 2, D.CODIF FROM (SELECT DISTINCT E.PKEMP "
                                      "FROM RATEIO_PAGAMENTO E WHERE E.DTLAN BETWEEN :INICIO AND :FIM) E "
                                      "INNER JOIN DESPES D ON D.PKEMP = E.PKEMP "
                                      "UNION ALL SELECT DISTINCT 3, L.CODIF_RESPATESTO FROM VIEWLIQ L "
                                      "WHERE L.DATAE BETWEEN :INICIO AND :FIM"),
                .parte = QStringLiteral("PARTE"),
                .codigo = QStringLiteral("CODIF"),
                .partes = 3,
                .colunas = {QStringLiteral("TIPO"), QStringLiteral("DOC"), QStringLiteral("NOME")},
            },
        .verificacoes = {{QStringLiteral("PESSOA"), documentoForaDoTipo}},
        .filhos =
            {
                el(QStringLiteral("TipoDocumentoPessoa"), F::Armazenado, QStringLiteral("TIPO")),
                el(QStringLiteral("NumeroDocumentoPessoa"), F::Digitos, QStringLiteral("DOC")),
                el(QStringLiteral("NomePessoa"), F::Limpo, QStringLiteral("NOME")),
            },
    };
    return lista;
}

namespace {

// --- Commitments of the month on budget allotments.
Lista empenhos(Versao versao) {
    // Takes positive amounts only; negative ones belong to ListaAnulacoesEmpenho. The amount is
    // cast to two decimals before the test, so one that rounds to 0.00 stays out. Type "GL" gives
    // 2, "ES" 3, and "OR" or anything else 1. The tender and the contract are LEFT JOINs, so a
    // commitment without them is kept with CARONA and the contract's columns null. The
    // commitment's own contract category comes before the contract's. PKEMP must stay selected: it
    // orders the list and is the key recorded for stamping.
    Lista lista{
        .elemento = QStringLiteral("ListaEmpenho"),
        .registro = QStringLiteral("Empenho"),
        .tag = kEmpenho,
        .numero = QStringLiteral("EMPENHO"),
        .sql = QStringLiteral(
            "SELECT A.PKEMP, A.NEMPG AS EMPENHO, "
            "CASE WHEN COALESCE(TRIM(A.PROC), '') <> '' THEN A.PROC ELSE CAST(A.NEMPG AS VARCHAR(20)) END "
            "AS PROCESSO, "
            "CASE A.TPEM WHEN 'OR' THEN '1' WHEN 'ES' THEN '3' WHEN 'GL' THEN '2' ELSE '1' END AS "
            "TIPOEMPENHO, "
            "CAST(SUBSTRING(A.PRODU FROM 1 FOR 4096) AS VARCHAR(4096)) AS PRODU, "
            "B.FONINDUSO, B.FONGRUPO, B.FONCODIGO, "
            "A.DATAE AS DATA_EMP, A.LICITACAO_OXB AS ANEXO38, A.CONTRATO_OXB AS ANEXO23, A.LICIT, A.TPEM, "
            "B.CODLO AS CLASS_INSTITUCIONAL, LIC.CARONA, "
            "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, B.PROJATIV AS PROGRAMA, "
            "COALESCE(A.ORDEMCROTIPOE, CO.ORDEMCROTIPO) AS CATEGORIACONTRATO, A.FUNDLEGAL, "
            "CO.PRAZO_PAGAMENTO_OXB, A.CONTRATO, A.VADEM AS VALOR_EMP, "
            "COALESCE(A.CODLO_ANT, B.CODLO) AS CHAVE_UNIDADE, "
            "COALESCE(A.CATEC, A.CATEC_ANT) AS CHAVE_CATEC, A.CODIF AS CHAVE_CREDOR, "
            "B.EMPRESA AS CHAVE_ENTIDADE, B.FUNCAO AS CHAVE_FUNCAO, B.SUBFUNCAO AS CHAVE_SUBFUNCAO "
            "FROM DESPES A "
            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "LEFT JOIN CADLICITACAO LIC ON LIC.NLICITACAO = A.NUMLIC "
            "LEFT JOIN CONTRATOS CO ON CO.PK_CONTRATOS = A.FK_CONTRATOS "
            "WHERE B.EXTRA = 'N' {FILTRO} {PENDENTE} AND CAST(A.VADEM AS NUMERIC(18,2)) > 0 "
            "AND A.DATAE BETWEEN :INICIO AND :FIM"),
        .ordem = {QStringLiteral("PKEMP")},
        // One class per commitment: its own, or its previous exercise's when
        // it has none. The class table has no index, so it is joined in
        // memory rather than read again for every commitment; so are the
        // unit, creditor, entity, function and subfunction, small tables
        // read whole faster than looked up once per commitment.
        .juncoes = {{QStringLiteral("SELECT CATEC AS ACHOU_CATEC, COD_OXB AS CATEC FROM TABCATEC"),
                     QStringLiteral("ACHOU_CATEC"), QStringLiteral("CHAVE_CATEC")},
                    JuncoesUnidade().front(),
                    JuncaoCredor(),
                    {QStringLiteral("SELECT EMPRESA AS ACHOU_ENTIDADE, CPF_ADMIN1 FROM TABEMPRESA"),
                     QStringLiteral("ACHOU_ENTIDADE"), QStringLiteral("CHAVE_ENTIDADE")},
                    {QStringLiteral("SELECT FUNCAO AS ACHOU_FUNCAO, FUNCAO_OXB AS FUNCAO FROM TABFUNCAO"),
                     QStringLiteral("ACHOU_FUNCAO"), QStringLiteral("CHAVE_FUNCAO")},
                    {QStringLiteral("SELECT SUBFUNCAO AS ACHOU_SUBFUNCAO, SUBFUNCAO_OXB AS SUBFUNCAO "
                                    "FROM TABSUBFUNCAO"),
                     QStringLiteral("ACHOU_SUBFUNCAO"), QStringLiteral("CHAVE_SUBFUNCAO")}},
        .aliasFicha = QStringLiteral("B"),
        .aliasPendente = QStringLiteral("A"),
        .prepara =
            [](Linha& l, const Contexto&) {
                // A commitment without its creditor row has the zero document.
                l.define(QStringLiteral("N_DOCUMENTO"), l.nulo(QStringLiteral("INSMF"))
                                                            ? QVariant(QStringLiteral("00000000000000"))
                                                            : l.valor(QStringLiteral("INSMF")));
                // The query already replaces a blank process by the commitment number, but SQL's
                // TRIM takes off spaces only. A process made of a tab or line break gets through
                // there and is caught here.
                const bool semProcesso = l.texto(QStringLiteral("PROCESSO")).trimmed().isEmpty();
                l.define(QStringLiteral("PROCESSO_ESCRITO"), semProcesso
                                                                 ? l.texto(QStringLiteral("EMPENHO"))
                                                                 : l.texto(QStringLiteral("PROCESSO")));
                // Kept as a column because two places need it: the element that writes it and the
                // check for the annex 38 receipt.
                l.define(QStringLiteral("PROCEDIMENTO"),
                         CodigoProcedimento(l.texto(QStringLiteral("LICIT")), l.texto(QStringLiteral("TPEM")),
                                            l.texto(QStringLiteral("CARONA"))));
                l.define(QStringLiteral("CATEGORIA_CODIGO"),
                         CategoriaContrato(l.texto(QStringLiteral("FUNDLEGAL")),
                                           l.texto(QStringLiteral("CATEGORIACONTRATO"))));
                // No term, whether the contract lacks it or there is no contract, is written as
                // five zeros. The current layout also logs the case where a contract is named.
                l.define(QStringLiteral("PRAZO"),
                         l.nulo(QStringLiteral("PRAZO_PAGAMENTO_OXB"))
                             ? QStringLiteral("00000")
                             : FormataCodigo(l.texto(QStringLiteral("PRAZO_PAGAMENTO_OXB")), 5));
                // Cleaning comes before the cut, so the limit of 255 applies to the text as it
                // will be written.
                l.define(QStringLiteral("JUSTIFICATIVA"),
                         CortaTexto(LimpaTexto(l.texto(QStringLiteral("PRODU"))), 255));
                // The mask is removed before the number is formatted to 11, so dots and dashes do
                // not take the place of digits.
                l.define(QStringLiteral("ORDENADOR"),
                         FormataNumeroXml(SoNumeros(l.texto(QStringLiteral("CPF_ADMIN1"))).trimmed(), 11));
                // Trimmed once into a column of its own, so that the check for a blank code and
                // the element written judge the same value.
                l.define(QStringLiteral("FUNCAO_ESCRITA"), l.texto(QStringLiteral("FUNCAO")).trimmed());
                l.define(QStringLiteral("SUBFUNCAO_ESCRITA"), l.texto(QStringLiteral("SUBFUNCAO")).trimmed());
            },
        .ausencias =
            {
                {QStringLiteral("TABUNIDADE"), QStringLiteral("ACHOU_UNIDADE"),
                 QStringLiteral("CHAVE_UNIDADE")},
                {QStringLiteral("TABCATEC"), QStringLiteral("ACHOU_CATEC"), QStringLiteral("CHAVE_CATEC")},
                {QStringLiteral("DESFOR"), QStringLiteral("ACHOU_CREDOR"), QStringLiteral("CHAVE_CREDOR")},
                {QStringLiteral("TABEMPRESA"), QStringLiteral("ACHOU_ENTIDADE"),
                 QStringLiteral("CHAVE_ENTIDADE")},
                {QStringLiteral("TABFUNCAO"), QStringLiteral("ACHOU_FUNCAO"), QStringLiteral("CHAVE_FUNCAO")},
                {QStringLiteral("TABSUBFUNCAO"), QStringLiteral("ACHOU_SUBFUNCAO"),
                 QStringLiteral("CHAVE_SUBFUNCAO")},
            },
        .verificacoes =
            {
                {kEmpenho,
                 [](const Linha& l) {
                     // Looks at PROCESSO and not PROCESSO_ESCRITO, which has already been given
                     // the commitment number. The gap is logged while the record still goes out
                     // with that number.
                     return se(l.texto(QStringLiteral("PROCESSO")).trimmed().isEmpty(),
                               QStringLiteral("PROCESSO DO EMPENHO: ") + l.texto(QStringLiteral("EMPENHO")));
                 }},
                {kEmpenho,
                 [cpf = QStringLiteral("CPF Responsável pelos empenhos em %1/Cad. Aux./Aut. Desp./Unid. Orç. "
                                       "ou no VEXA/Parâmetros / Entidade")
                            .arg(TelaCpf(versao))](const Linha& l) {
                     // The message is completed once, when the list is built, and captured by the
                     // lambda; each version's list thus carries its own screen name.
                     return se(SoNumeros(l.texto(QStringLiteral("CPF_ADMIN1"))).trimmed().isEmpty(), cpf);
                 }},
                {kEmpenho,
                 [](const Linha& l) {
                     // "9" means a person whose CODTIP is filled but is neither 01 nor 02. A
                     // creditor not found has a null kind and is not reported here; `ausencias`
                     // covers that case.
                     return se(FormataTextoXml(l.texto(QStringLiteral("TIPOFOR")), 1).trimmed() ==
                                   QLatin1String("9"),
                               QStringLiteral("TIPO DE FORNECEDOR INVALIDO DO EMPENHO: ") +
                                   l.texto(QStringLiteral("EMPENHO")));
                 }},
                {kEmpenho,
                 [](const Linha& l) -> std::optional<QString> {
                     // Gives at most one message, the blank document first. A null INSMF does not
                     // count as blank here, since `prepara` has replaced it with zeros; this
                     // catches a stored document with nothing left after cleaning.
                     const QString documento = l.texto(QStringLiteral("N_DOCUMENTO"));
                     const QString tipo = l.texto(QStringLiteral("TIPOFOR"));
                     if (LimpaTexto(documento).trimmed().isEmpty())
                         return QStringLiteral("DOCUMENTO DO FORNECEDOR DO EMPENHO: ") +
                                l.texto(QStringLiteral("EMPENHO"));
                     // The kind decides which validation applies: "1" a CNPJ, "0" a CPF. Kind "9"
                     // or none passes without validation.
                     if (tipo == QLatin1String("1") && !controls::TEvCheckCNPJ::IsValid(documento))
                         return QStringLiteral("CNPJ INVÁLIDO: ") + documento;
                     if (tipo == QLatin1String("0") && !controls::TEvCheckCPF::IsValid(documento))
                         return QStringLiteral("CPF INVÁLIDO");
                     return std::nullopt;
                 }},
                {kEmpenho,
                 [](const Linha& l) {
                     // CodigoProcedimento always returns a number as text, so toInt cannot fail
                     // here.
                     return se(FaltaReciboAnexo38(l.texto(QStringLiteral("ANEXO38")),
                                                  l.data(QStringLiteral("DATA_EMP")),
                                                  l.texto(QStringLiteral("PROCEDIMENTO")).toInt()),
                               QStringLiteral("Nº RECIBO ANEXO 38"));
                 }},
                {kEmpenho,
                 [](const Linha& l) {
                     // Blank either because the function was not found in TABFUNCAO or because its
                     // FUNCAO_OXB is empty. The first case is also listed in `ausencias`; the
                     // second shows up only here.
                     return se(l.texto(QStringLiteral("FUNCAO_ESCRITA")).isEmpty(),
                               QStringLiteral("FUNCIONAL PROGRAMÁTICA: \"FUNÇÃO\" DO OXB NÃO INFORMADA"));
                 }},
                {kEmpenho,
                 [](const Linha& l) {
                     return se(l.texto(QStringLiteral("SUBFUNCAO_ESCRITA")).isEmpty(),
                               QStringLiteral("FUNCIONAL PROGRAMÁTICA: \"SUBFUNÇÃO\" DO OXB NÃO INFORMADA"));
                 }},
            },
        .filhos =
            {
                el(QStringLiteral("NumeroClassificacaoInstitucional"), F::TextoDireita,
                   QStringLiteral("CLASS_INSTITUCIONAL"), 5),
                el(QStringLiteral("NumeroProcessoDespesa"), F::Armazenado,
                   QStringLiteral("PROCESSO_ESCRITO")),
                el(QStringLiteral("NumeroDocumentoEmpenho"), F::Armazenado, QStringLiteral("EMPENHO")),
                el(QStringLiteral("TipoProcedimentoLicitatorio"), F::Armazenado,
                   QStringLiteral("PROCEDIMENTO")),
                el(QStringLiteral("NumeroReciboAnexo38"), F::Armazenado, QStringLiteral("ANEXO38")),
                el(QStringLiteral("NumeroReciboVexaObras"), F::Armazenado, QStringLiteral("ANEXO23")),
                el(QStringLiteral("TipoEmpenho"), F::Armazenado, QStringLiteral("TIPOEMPENHO")),
                el(QStringLiteral("DataEmpenho"), F::Data, QStringLiteral("DATA_EMP")),
                el(QStringLiteral("ValorEmpenho"), F::Valor, QStringLiteral("VALOR_EMP")),
                el(QStringLiteral("CodigoInstrumentoPrograma"), F::Armazenado, QStringLiteral("PROGRAMA")),
                grupo(
                    QStringLiteral("NaturezaDespesa"),
                    {
                        el(QStringLiteral("CategoriaEconomica"), F::Armazenado, QStringLiteral("CATEGORIA")),
                        el(QStringLiteral("GrupoDespesa"), F::Armazenado, QStringLiteral("GRUPO")),
                        el(QStringLiteral("ModalidadeAplicacao"), F::Armazenado,
                           QStringLiteral("MODALIDADE")),
                        el(QStringLiteral("ElementoDespesa"), F::Armazenado, QStringLiteral("ELEMENTO")),
                        constante(QStringLiteral("DesdobramentoDespesa"), QStringLiteral("99")),
                    }),
                el(QStringLiteral("CategoriaContrato"), F::Armazenado, QStringLiteral("CATEGORIA_CODIGO")),
                el(QStringLiteral("NumeroDocumentoOrdenador"), F::Armazenado, QStringLiteral("ORDENADOR")),
                constante(QStringLiteral("PrazoMaximoLiquidacao"), QStringLiteral("00030")),
                el(QStringLiteral("PrazoMaximoPagamento"), F::Armazenado, QStringLiteral("PRAZO")),
                el(QStringLiteral("Justificativa"), F::Armazenado, QStringLiteral("JUSTIFICATIVA")),
                grupo(QStringLiteral("ClassificacaoFuncional"),
                      {
                          el(QStringLiteral("CodigoFuncao"), F::Armazenado, QStringLiteral("FUNCAO_ESCRITA")),
                          el(QStringLiteral("CodigoSubFuncao"), F::Armazenado,
                             QStringLiteral("SUBFUNCAO_ESCRITA")),
                      }),
                grupo(QStringLiteral("FonteRecurso"),
                      {
                          el(QStringLiteral("CodigoGrupoExercicioFonte"), F::Armazenado,
                             QStringLiteral("FONINDUSO")),
                          el(QStringLiteral("CodigoClassificacaoFonte"), F::Armazenado,
                             QStringLiteral("FONGRUPO")),
                          el(QStringLiteral("CodigoDetalhamentoFonte"), F::Codigo,
                             QStringLiteral("FONCODIGO"), 4),
                      }),
                el(QStringLiteral("NumeroDocumentoCredorEmpenho"), F::Digitos, QStringLiteral("N_DOCUMENTO")),
            },
        .chaves = {{QStringLiteral("DESPES"), {QStringLiteral("PKEMP")}}},
        .avanco = Avanco::BarraArquivo,
    };
    if (versao == Versao::Anterior) {
        // Neither the contract category nor the payment term up to 2023.
        std::erase_if(lista.filhos, [](const Elemento& e) {
            // Elements are picked by name, so these must match the names in `filhos` exactly:
            // renaming one there alone would leave it in the older layout with no error.
            return e.nome == QLatin1String("CategoriaContrato") ||
                   e.nome == QLatin1String("PrazoMaximoPagamento");
        });
        // Returning here also leaves out the two checks added below, on the resource source and
        // the contract term, which belong to the current layout only.
        return lista;
    }
    // Every part of the source is needed for the court's source code.
    lista.verificacoes.insert(
        lista.verificacoes.begin() + 2,
        Verificacao{kEmpenho, [](const Linha& l) {
                        // Inserted as the third check, after those on the process and the CPF. The
                        // position is counted from the start, so a check added before them moves
                        // this one as well.
                        const bool falta = l.texto(QStringLiteral("FONINDUSO")).trimmed().isEmpty() ||
                                           l.texto(QStringLiteral("FONGRUPO")).trimmed().isEmpty() ||
                                           l.texto(QStringLiteral("FONCODIGO")).trimmed().isEmpty();
                        return se(falta,
                                  QStringLiteral("FONTE DE RECURSO NA FICHA DA DESPESA NÃO INFORMADO "));
                    }});
    // Reports a commitment that names a contract but has no payment term, for which `prepara`
    // wrote "00000". The term is null also when FK_CONTRATOS finds no contract row, so the message
    // may point to a broken link and not only to an unfilled term.
    lista.verificacoes.push_back(
        Verificacao{QStringLiteral("EMPENHO/CONTRATOS"), [](const Linha& l) {
                        return se(l.nulo(QStringLiteral("PRAZO_PAGAMENTO_OXB")) &&
                                      !l.texto(QStringLiteral("CONTRATO")).trimmed().isEmpty(),
                                  QStringLiteral("PRAZO MÁXIMO ZERADO DO CONTRATO  N.º ") +
                                      FormataTextoXml(l.texto(QStringLiteral("CONTRATO")), 15) +
                                      QStringLiteral(" DO EMPENHO N.º ") +
                                      FormataTextoXml(l.texto(QStringLiteral("EMPENHO")), 15));
                    }});
    return lista;
}

} // namespace

// The first call builds both versions, whichever is asked for. Being static, they keep their
// addresses for the layouts that point to them.
const Lista& ListaEmpenhos(Versao versao) {
    static const Lista atual = empenhos(Versao::Atual);
    static const Lista anterior = empenhos(Versao::Anterior);
    return versao == Versao::Atual ? atual : anterior;
}

// --- Cancellations of commitments (budget, or unpaid commitments carried over).
const Lista& ListaAnulacoesEmpenho() {
    // D is the cancellation, Z the commitment it cancels (through PKEMPA) and A the allotment.
    // Cancellations are stored as negative amounts, so the sign is turned: -150.00 is written as
    // 150.00. The inner join to Z drops a cancellation whose original is not found. Allotments
    // with EXTRA "S" enter only when BALCO starts with 3211. The run's unit condition is worded
    // for alias B, while the allotment here is A, which is why `aliasFicha` must name it.
    static const Lista lista{
        .elemento = QStringLiteral("ListaAnulacaoEmpenho"),
        .registro = QStringLiteral("AnulacaoEmpenho"),
        .tag = QStringLiteral("ANULAÇÃO DE EMPENHO"),
        .numero = QStringLiteral("EMPENHO_ANULACAO"),
        .sql = QStringLiteral("SELECT D.PKEMP, Z.NEMPG AS EMPENHO_ORIGINAL, D.NEMPG AS EMPENHO_ANULACAO, "
                              "CASE WHEN COALESCE(TRIM(D.PROC), '') <> '' THEN D.PROC "
                              "ELSE CAST(D.NEMPG AS VARCHAR(20)) END AS PROCESSO") +
               SqlColunasUnidade(QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("Z")) +
               QStringLiteral(", EXTRACT(YEAR FROM Z.DATAE) AS ANO, "
                              "CAST(SUBSTRING(D.PRODU FROM 1 FOR 50) AS VARCHAR(50)) AS MOTIVO_ANULACAO, "
                              "D.DATAE AS DATA_ANULACAO, EXTRACT(YEAR FROM Z.DATAE) AS DATA_EMPENHO, "
                              "-D.VADEM AS VALOR_ANULACAO "
                              "FROM DESPES D "
                              "INNER JOIN DESDIS A ON A.FICHA = D.FICHA "
                              "INNER JOIN DESPES Z ON Z.PKEMP = D.PKEMPA "
                              "WHERE CAST(D.VADEM AS NUMERIC(18,2)) < 0 AND D.TPEM IN ('AN', 'DA') {FILTRO} "
                              "{PENDENTE} AND D.DATAE BETWEEN :INICIO AND :FIM "
                              "AND (A.EXTRA = 'N' OR (A.EXTRA = 'S' AND A.BALCO LIKE '3211%'))"),
        .ordem = {QStringLiteral("PKEMP"), QStringLiteral("EMPENHO_ANULACAO")},
        .juncoes = JuncoesUnidade(),
        .aliasFicha = QStringLiteral("A"),
        .aliasPendente = QStringLiteral("D"),
        .prepara =
            [](Linha& l, const Contexto&) {
                // The year CodigoUnidade goes by is that of the original commitment (Z), not of
                // the cancellation, so a 2021 cancellation of a 2019 commitment follows the rule
                // for earlier years.
                l.define(QStringLiteral("CODLO"), CodigoUnidade(l));
                // Units of commitments made before 2020 have six characters.
                const int largura = l.numero(QStringLiteral("DATA_EMPENHO")) < 2020 ? 6 : 5;
                // DATA_EMPENHO holds a year, despite its name, so it can be compared with 2020
                // directly: 2019 gives a width of 6, 2020 gives 5.
                l.define(QStringLiteral("UNIDADE"),
                         FormataTextoDireitaXml(l.texto(QStringLiteral("CODLO")), largura));
                // The query has already cut the reason to 50 characters before this cleaning; the
                // element applies the same limit again to the cleaned text.
                l.define(QStringLiteral("MOTIVO_LIMPO"),
                         LimpaTexto(l.texto(QStringLiteral("MOTIVO_ANULACAO"))));
            },
        .ausencias = {{QStringLiteral("TABUNIDADE"), QStringLiteral("ACHOU_UNIDADE"),
                       QStringLiteral("CHAVE_UNIDADE")}},
        .filhos =
            {
                el(QStringLiteral("NumeroClassificacaoInstitucional"), F::Armazenado,
                   QStringLiteral("UNIDADE")),
                el(QStringLiteral("NumeroDocumentoEmpenhoOriginal"), F::Armazenado,
                   QStringLiteral("EMPENHO_ORIGINAL")),
                el(QStringLiteral("AnoEmpenho"), F::Armazenado, QStringLiteral("ANO")),
                el(QStringLiteral("NumeroDocumentoAnulacaoEmpenho"), F::Armazenado,
                   QStringLiteral("EMPENHO_ANULACAO")),
                el(QStringLiteral("ValorAnulacaoEmpenho"), F::Valor, QStringLiteral("VALOR_ANULACAO")),
                el(QStringLiteral("DataAnulacaoEmpenho"), F::Data, QStringLiteral("DATA_ANULACAO")),
                el(QStringLiteral("MotivoAnulacaoEmpenho"), F::Texto, QStringLiteral("MOTIVO_LIMPO"), 50),
            },
        .chaves = {{QStringLiteral("DESPES"), {QStringLiteral("PKEMP")}}},
    };
    return lista;
}

// --- The complementary document: programmes and their instruments, whatever the month.
const Lista& ListaProgramas() {
    // The query has neither period nor {FILTRO} mark, so the whole programme table is listed on
    // every run. It sorts itself in SQL and names no `chaves`, as there is no movement row to
    // stamp.
    static const Lista lista{
        .elemento = QStringLiteral("ListaPrograma"),
        .registro = QStringLiteral("Programa"),
        .tag = QStringLiteral("PROGRAMA"),
        .sql = QStringLiteral("SELECT PROGRAMA, NOME AS DESCRICAO FROM TABPROGRAMA ORDER BY PROGRAMA"),
        .prepara =
            [](Linha& l, const Contexto&) {
                // TiraEnter runs before the limit of 300 is applied, so what it takes out does not
                // use up room in the description.
                l.define(QStringLiteral("DESCRICAO_ESCRITA"),
                         FormataTextoXml(TiraEnter(l.texto(QStringLiteral("DESCRICAO"))), 300));
            },
        .filhos =
            {
                el(QStringLiteral("CodigoPrograma"), F::Armazenado, QStringLiteral("PROGRAMA")),
                el(QStringLiteral("DescricaoPrograma"), F::Armazenado, QStringLiteral("DESCRICAO_ESCRITA")),
            },
    };
    return lista;
}

const Lista& ListaInstrumentosPrograma() {
    // The inner DISTINCT first reduces the allotments to their pairs of programme and PROJATIV, so
    // the joins run once per pair and not once per allotment. An instrument used by two programmes
    // gives two records. The inner joins drop a pair when either code is not registered, and an
    // instrument that no allotment uses is not listed. Types 1 and 2 are kept; any other, null
    // included, becomes 3.
    static const Lista lista{
        .elemento = QStringLiteral("ListaInstrumentoPrograma"),
        .registro = QStringLiteral("InstrumentoPrograma"),
        .tag = QStringLiteral("INSTRUMENTO PROGRAMA"),
        .sql =
            QStringLiteral("SELECT DISTINCT A.PROGRAMA, B.PROJATIV AS CODIGO, "
                           "CASE B.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 3 END AS TIPO, B.NOME AS DESCRICAO "
                           "FROM (SELECT DISTINCT PROGRAMA, PROJATIV FROM DESDIS) K "
                           "INNER JOIN TABPROGRAMA A ON A.PROGRAMA = K.PROGRAMA "
                           "INNER JOIN TABPROJATIV B ON B.PROJATIV = K.PROJATIV "
                           "ORDER BY A.PROGRAMA, B.PROJATIV"),
        .prepara =
            [](Linha& l, const Contexto&) {
                // Follows the same steps and limit as ListaProgramas, so a change to how
                // descriptions are written belongs in both places.
                l.define(QStringLiteral("DESCRICAO_ESCRITA"),
                         FormataTextoXml(TiraEnter(l.texto(QStringLiteral("DESCRICAO"))), 300));
            },
        .filhos =
            {
                el(QStringLiteral("CodigoPrograma"), F::Armazenado, QStringLiteral("PROGRAMA")),
                el(QStringLiteral("CodigoInstrumentoPrograma"), F::Armazenado, QStringLiteral("CODIGO")),
                el(QStringLiteral("DescricaoInstrumentoPrograma"), F::Armazenado,
                   QStringLiteral("DESCRICAO_ESCRITA")),
                el(QStringLiteral("TipoInstrumentoPrograma"), F::Armazenado, QStringLiteral("TIPO")),
            },
    };
    return lista;
}

} // namespace zuvera::xml::anexo14
