/*
 * Builds the lists that report a month's liquidations, payments and retentions, together with the
 * cancellations of each. Each list is a description: a statement, joins done in memory, a
 * `prepara` step that derives columns, checks that give texts to log, and the child elements that
 * read the finished row. Payments and their cancellations share one statement, as do retentions
 * and theirs; the sign of the amount decides which list takes a row, and the positive list keeps
 * the rows for the negative one. The liquidation number ties the lists together, so its rules are
 * kept in a few shared functions. Lists that depend on the layout version are built once per
 * version and handed out by reference.
 */
#include "submission/xml/annex14/listas_liquidacao.h"

#include "data/funcoes.h"
#include "platform/dataset/query.h"
#include "submission/text/campos_texto.h"
#include "submission/xml/annex14/formatos_anexo14.h"
#include "submission/xml/annex14/listas_anexo14.h"

namespace zuvera::xml::anexo14 {

namespace {

using F = Formato;

// Turns a failed condition into the text to report. An empty optional means the check found
// nothing, so the condition passed in must be true for the bad case.
std::optional<QString> se(bool falha, const QString& texto) {
    return falha ? std::optional<QString>(texto) : std::nullopt;
}

// The month's liquidation V as the key its joins look up: an expression,
// so that V is always read by its date and the commitment (and the
// cancelled liquidation) by their key. Joined on the column, the engine may
// read every allotment's commitments and look each one's liquidations up
// by the key index combined with the month's dates (the plan it takes on
// indexes without statistics), a cost of the commitments times the month.
const QString kChaveLiquidacao = QStringLiteral("V.PKEMP + 0 ");

// Budget allotments, or unpaid commitments carried over (3211...).
const QString kOrcamentariaOuRestos =
    QStringLiteral(" AND (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) ");

// A prefix that ends in a space: the checks append the commitment's number to it.
const QString kDocumentoFornecedor = QStringLiteral("DOCUMENTO DO FORNECEDOR DO EMPENHO N.º ");
const QString kCodigoRetencao = QStringLiteral("CÓD. DA RETENÇÃO DEVE SER CONFIGURADO NAS FICHAS DA RECEITA");

// The processing number: the commitment's process, or its number.
const QString kProcesso = QStringLiteral(
    "CASE WHEN COALESCE(TRIM(D.PROC), '') <> '' THEN D.PROC ELSE CAST(D.NEMPG AS VARCHAR(20)) END");
// The commitment's number for the court.
const QString kNumeroCorte = QStringLiteral("COALESCE(D.COD_OXB, CAST(D.NEMPG AS VARCHAR(18)))");

// The unit, creditor and entity rows a movement is logged without.
const Ausencia kSemUnidade{QStringLiteral("TABUNIDADE"), QStringLiteral("ACHOU_UNIDADE"),
                           QStringLiteral("CHAVE_UNIDADE")};
// The three names are the table reported, the column its join fills when a row is found, and the
// key column that was looked up. They must match the names used by the join and by the statement's
// select list.
const Ausencia kSemCredor{QStringLiteral("DESFOR"), QStringLiteral("ACHOU_CREDOR"),
                          QStringLiteral("CHAVE_CREDOR")};
// The keys of the unit and the creditor (D the commitment, B its
// allotment), whose rows are joined in memory: the unit's and creditor's
// tables are small, read whole faster than looked up once per movement.
const QString kColunasAusencia =
    SqlColunasUnidade(QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("D")) +
    QStringLiteral(", D.CODIF AS CHAVE_CREDOR ");
// Puts together the joins shared by the movement lists in a fixed order: `antes`, the unit joins,
// the creditor, then `depois`. The liquidations, for example, pass the entity first and the
// certifying officer last, while the retentions pass nothing and get just the unit and the
// creditor.
std::vector<JuncaoMemoria> juncoesMovimento(std::vector<JuncaoMemoria> antes = {},
                                            std::vector<JuncaoMemoria> depois = {}) {
    std::vector<JuncaoMemoria> juncoes = std::move(antes);
    // The range is taken from two separate calls, so JuncoesUnidade must hand back the same vector
    // each time, not a fresh copy.
    juncoes.insert(juncoes.end(), JuncoesUnidade().begin(), JuncoesUnidade().end());
    juncoes.push_back(JuncaoCredor());
    juncoes.insert(juncoes.end(), depois.begin(), depois.end());
    return juncoes;
}
// Adds CODLO to the row from the columns selected by kColunasAusencia and filled by the unit
// joins. The children read CODLO as a stored column, so each `prepara` here has to call this.
void defineUnidade(Linha& l) {
    l.define(QStringLiteral("CODLO"), CodigoUnidade(l));
}

// Numbers a liquidation by the court's own number when the row has one, and otherwise composes it
// from the commitment. `pkemp` and `numero` are names of columns, not values, which lets a
// cancellation point at NUMSUBA where a liquidation points at NUMSUB. The row must also carry
// NUMSUB_OXB, NEMPG, ANO and RPROC.
QString numeroLiquidacao(const Linha& l, const Contexto& c, const QString& pkemp, const QString& numero) {
    const QString corte = NumeroLiquidacaoCorte(l.texto(QStringLiteral("NUMSUB_OXB")));
    if (!corte.isEmpty())
        return corte;
    return NumeroLiquidacaoEmpenho(l.texto(pkemp), l.texto(QStringLiteral("NEMPG")), l.texto(numero),
                                   int(l.numero(QStringLiteral("ANO"))), l.texto(QStringLiteral("RPROC")), c);
}

// Rule of the payment and retention lists: the court number, else the
// commitment's number and the liquidation's.
QString numeroLiquidacaoPaga(const Linha& l, const QString& numero) {
    const QString corte = NumeroLiquidacaoCorte(l.texto(QStringLiteral("NUMSUB_OXB")));
    if (!corte.isEmpty())
        return corte;
    // No commitment key goes in front here, whatever the year: commitment 120 and liquidation 2
    // give "1202".
    return l.texto(QStringLiteral("NEMPG")).trimmed() + l.texto(numero).trimmed();
}

// The number of the liquidation a payment or retention row names: up to
// 2023 by the liquidation rule with the row's key column `pkemp`.
QString numeroLiquidacaoPaga(const Linha& l, const Contexto& c, Versao versao, const QString& pkemp,
                             const QString& numero) {
    // The current layout ignores `pkemp` and the context. The older one uses both, because its
    // rule may put the commitment's key in front of the number.
    return versao == Versao::Atual ? numeroLiquidacaoPaga(l, numero) : numeroLiquidacao(l, c, pkemp, numero);
}

// The two versions of a list, each built once.
template <Lista (*Monta)(Versao)> const Lista& porVersao(Versao versao) {
    // The builder is a template argument, so each list function gets its own pair of statics. The
    // first call builds both versions, whichever one was asked for, and the references returned
    // stay valid until the program ends.
    static const Lista atual = Monta(Versao::Atual);
    static const Lista anterior = Monta(Versao::Anterior);
    return versao == Versao::Atual ? atual : anterior;
}

// --- Fiscal documents of a liquidation

// The liquidation's fiscal documents, one row each beside the
// liquidation's columns (none when it has none), put in the order of
// number and series within the liquidation.
const QString kColunasNotas =
    QStringLiteral(", N.PKEMP AS NOTA_DE, N.NOTA, N.DTLAN AS DTNOTA, N.VALOR AS VALORNOTA, N.SERIE, "
                   "N.NFE_CHAVE_ACESSO AS NFE, N.CHAVE_NOTA AS NFEANT, V.DTATESTO, V.DATA_RECEBIMENTO_NF ");
// A left join, so that a liquidation without documents still gives one row. NOTA_DE is the
// document's own join key and is therefore null just in that row, which is how escreveNotasFiscais
// recognises it.
const QString kJuncaoNotas = QStringLiteral("LEFT JOIN NOTA N ON N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB ");

// Kinds of liquidation whose fiscal document is the liquidation itself.
bool documentoUnico(const QString& tiponota) {
    // The kinds are compared as whole strings, so the spelling must be exact: "FOLHA DE PAGAMEN"
    // matches, the full word "FOLHA DE PAGAMENTO" does not. TipoNotaFiscal, by contrast, looks for
    // words inside the text.
    static const QStringList tipos{QStringLiteral("OUTROS"), QStringLiteral("CONTRATO"),
                                   QStringLiteral("BILHETE PASSAGEM"), QStringLiteral("FOLHA DE PAGAMEN"),
                                   QStringLiteral("DIÁRIA")};
    return tipos.contains(tiponota);
}

// Writes one document entry from values that are already formatted. All the arguments after the
// first are strings, so the compiler will not notice two of them swapped; keep the calls in the
// order of this signature.
void notaFiscal(Motor& m, const QString& liquidacao, const QString& tipo, const QString& numero,
                const QString& serie, const QString& emissao, const QString& chave, const QString& valor,
                const QString& recebimento, const QString& atesto) {
    m.Abre(QStringLiteral("NotaFiscal"));
    m.Valor(QStringLiteral("NumeroDocumentoLiquidacao"), liquidacao);
    m.Valor(QStringLiteral("TipoDocumentoFiscal"), tipo);
    m.Valor(QStringLiteral("NumeroDocumentoFiscal"), numero);
    m.Valor(QStringLiteral("NumeroSerieDocumentoFiscal"), serie);
    m.Valor(QStringLiteral("DataEmissaoDocumentoFiscal"), emissao);
    m.Valor(QStringLiteral("ChaveAcessoNFE"), chave);
    m.Valor(QStringLiteral("ValorDocumentoFiscal"), valor);
    m.Valor(QStringLiteral("DataRecebimentoDocumentoFiscal"), recebimento);
    m.Valor(QStringLiteral("DataAtestoDocumentoFiscal"), atesto);
    m.Fecha(QStringLiteral("NotaFiscal"));
}

// Writes the document list of one liquidation. `liq` supplies the columns common to the record,
// while the record's rows in the Motor supply the documents, one per row. The list gets at least
// one entry: a liquidation without documents is described by an entry made from its own data.
void escreveNotasFiscais(Motor& m, const Linha& liq) {
    const QString liquidacao = liq.texto(QStringLiteral("NUMERO_LIQUIDACAO"));
    const QDate dataLiquidacao = liq.data(QStringLiteral("DATAE"));
    const QString tiponota = liq.texto(QStringLiteral("TIPONOTA"));

    std::vector<const Linha*> notas;
    // Drops the row the left join gives for a liquidation without documents, so that `notas` is
    // empty in that case instead of holding one blank document.
    for (const Linha* linha : m.Registro())
        if (!linha->nulo(QStringLiteral("NOTA_DE")))
            notas.push_back(linha);

    m.Abre(QStringLiteral("ListaNotaFiscal"));
    // The kind of the liquidation wins over the documents: a payroll liquidation with three
    // documents attached still gets a single entry for the whole amount, and the three are not
    // written.
    if (documentoUnico(tiponota) || notas.empty()) {
        const QString data = m.Data(dataLiquidacao, QStringLiteral("DataEmissaoDocumentoFiscal"));
        // Payroll and tickets have their own codes. The rest get 041, including a liquidation of
        // some other kind that is here because it has no documents.
        const QString tipo = tiponota == QLatin1String("FOLHA DE PAGAMEN")   ? QStringLiteral("039")
                             : tiponota == QLatin1String("BILHETE PASSAGEM") ? QStringLiteral("011")
                                                                             : QStringLiteral("041");
        // With no document to quote, the number, the series and the access key are "0", the amount
        // is that of the whole liquidation, and its date serves for issue, receipt and
        // certification alike.
        notaFiscal(m, liquidacao, tipo, QStringLiteral("0"), QStringLiteral("0"), data, QStringLiteral("0"),
                   FormataValorXml(liq.numero(QStringLiteral("VADEM"))), data, data);
    } else {
        for (const Linha* documento : notas) {
            const Linha& nota = *documento;
            const QString numero = NumeroNotaFiscal(nota.texto(QStringLiteral("NOTA")));
            // The test runs on the formatted number, the same text that is written. A bad number
            // is logged, but its entry is still written.
            if (texto::TemCaracterInvalido(numero))
                m.Registra(QStringLiteral("NOTA FISCAL"),
                           QStringLiteral("NÚMERO DA NOTA COM CARACTER INVÁLIDO"));
            const QString serie = nota.texto(QStringLiteral("SERIE"));
            // The key is kept here as the document gives it, because TipoNotaFiscal goes by its
            // length. It is formatted to 44 only when the entry is written below.
            const QString chave = ChaveNotaFiscal(serie, nota.texto(QStringLiteral("NFE")),
                                                  nota.texto(QStringLiteral("NFEANT")));
            QString tipo = TipoNotaFiscal(serie, chave, tiponota);
            if (tipo.isEmpty()) {
                // Never the type of the document written before.
                m.Registra(QStringLiteral("NOTA FISCAL"),
                           QStringLiteral("TIPO DO DOCUMENTO FISCAL NÃO IDENTIFICADO"));
                // The entry needs a type even when none could be worked out, so after logging it
                // takes the general code, the same one an entry without a document gets.
                tipo = QStringLiteral("041");
            }
            // Uses the document's date when it is valid and the liquidation's otherwise, so a
            // missing date does not leave the element without one. The issue date is the
            // document's own; receipt and certification are columns of the liquidation and so are
            // equal for all its documents.
            const auto dataOuLiquidacao = [&](const QString& coluna, const QString& elemento) {
                const QDate data = nota.data(coluna);
                return m.Data(data.isValid() ? data : dataLiquidacao, elemento);
            };
            notaFiscal(
                m, liquidacao, tipo, numero, FormataTextoXml(serie.trimmed(), 3),
                dataOuLiquidacao(QStringLiteral("DTNOTA"), QStringLiteral("DataEmissaoDocumentoFiscal")),
                FormataNumeroXml(chave, 44), FormataValorXml(nota.numero(QStringLiteral("VALORNOTA"))),
                dataOuLiquidacao(QStringLiteral("DATA_RECEBIMENTO_NF"),
                                 QStringLiteral("DataRecebimentoDocumentoFiscal")),
                dataOuLiquidacao(QStringLiteral("DTATESTO"), QStringLiteral("DataAtestoDocumentoFiscal")));
        }
    }
    m.Fecha(QStringLiteral("ListaNotaFiscal"));
}

} // namespace

// An empty result tells the callers that the court has given no number and that they must compose
// one. Blanks alone count as no number; anything else is trimmed and filled with zeros on the left
// to 15 characters.
QString NumeroLiquidacaoCorte(const QString& numsubOxb) {
    const QString numero = numsubOxb.trimmed();
    return numero.isEmpty() ? QString() : CompletaEsquerdaZeros(numero, 15);
}

// Composes a liquidation's number by joining commitment number and liquidation number, with the
// commitment's key in front in some cases. With key 5501, commitment 120 and liquidation 2, a 2022
// file gives "55011202". A 2024 file gives "1202", or "55011202" again if the commitment is from
// before the client's exercise and RPROC is "S".
QString NumeroLiquidacaoEmpenho(const QString& pkemp, const QString& nempg, const QString& numero,
                                int anoEmpenho, const QString& rproc, const Contexto& contexto) {
    // Both conditions are needed: an older commitment whose RPROC is "N" does not get the key. The
    // year is compared with the client's exercise, whereas the 2023 limit below is tested against
    // the year of the context; the two are separate fields.
    const bool restoProcessado = anoEmpenho < contexto.exercicioCliente && rproc == QLatin1String("S");
    const QString prefixo = contexto.ano < 2023 || restoProcessado ? pkemp.trimmed() : QString();
    return prefixo + nempg.trimmed() + numero.trimmed();
}

QString NumeroNotaFiscal(const QString& nota) {
    return FormataNumeroXml(DireitaStr(TiraPontos(nota), 9), 9);
}

// Chooses the access key among two columns. The result may be empty, and its length matters to
// TipoNotaFiscal, so nothing is padded here.
QString ChaveNotaFiscal(const QString& serie, const QString& nfe, const QString& nfeant) {
    // With a series the key is taken from NFE as typed, only trimmed, and the older column is not
    // looked at. Without one, both columns are reduced to digits and the older column comes first
    // when it has any.
    if (!serie.trimmed().isEmpty())
        return nfe.trimmed();
    const QString anterior = SoNumeros(nfeant);
    return anterior.isEmpty() ? SoNumeros(nfe) : anterior;
}

// Works out the document's type from its series, its key and the liquidation's kind. The series or
// a key of 44 characters only proposes 030; a known word in `doc` overrides it, so a "RECIBO" with
// a full key is still 038. The words are tried in order and the first match decides, with upper
// and lower case told apart.
QString TipoNotaFiscal(const QString& serie, const QString& chave, const QString& doc) {
    QString tipo;
    // A document with a series has always been typed by its key made 44
    // characters long, so it is an electronic invoice.
    if (!serie.trimmed().isEmpty() || chave.size() == 44)
        tipo = QStringLiteral("030");
    if (doc.contains(QLatin1String("RECIBO")))
        return QStringLiteral("038");
    if (doc.contains(QLatin1String("BILHETE")))
        return QStringLiteral("011");
    if (doc.contains(QLatin1String("FOLHA")))
        return QStringLiteral("039");
    // A kind that is empty or one character long says nothing and falls under the general code,
    // even when the document has a series.
    if (doc.contains(QLatin1String("OUTROS")) || doc.size() < 2 || doc.contains(QStringLiteral("DIÁRIA")) ||
        doc.contains(QLatin1String("CONTRATO")))
        return QStringLiteral("041");
    // Gives 030, or an empty string when `doc` has no known word, there is no series and the key
    // is not 44 characters long. The caller has to handle the empty result.
    return tipo;
}

// Maps the stored kind of financial document to the file's code. The digits do not carry over: 2
// becomes 002, but 3 becomes 001. Any other value, an empty one included, becomes 003.
QString TipoDocumentoPagamento(const QString& tipodocfinan) {
    const QString tipo = tipodocfinan.trimmed();
    if (tipo == QLatin1String("2"))
        return QStringLiteral("002");
    if (tipo == QLatin1String("3"))
        return QStringLiteral("001");
    return QStringLiteral("003");
}

// The comparison comes after formatting, so it is the three-character form that decides: a bank
// that comes out as "000" is written as "999".
QString CodigoBanco(const QString& banco) {
    const QString codigo = FormataTextoXml(banco.trimmed(), 3);
    return codigo == QLatin1String("000") ? QStringLiteral("999") : codigo;
}

// --- Liquidations of the month, each with its fiscal documents.
const Lista& ListaLiquidacoes() {
    // The statement gives one row per liquidation and document, and `registroPor` gathers the rows
    // with equal PKEMP and NUMSUB into one record. `ordem` starts with those same two columns, so
    // a liquidation's rows stand together with its documents in order; keep the two in step. Only
    // positive amounts are taken: the negative ones belong to the cancellations, and zero appears
    // in neither list.
    static const Lista lista{
        .elemento = QStringLiteral("ListaLiquidacao"),
        .registro = QStringLiteral("Liquidacao"),
        .tag = QStringLiteral("LIQUIDAÇÃO"),
        .numero = QStringLiteral("NEMPG"),
        .sql =
            QStringLiteral("SELECT ") + kProcesso + QStringLiteral(" AS PROC, ") + kNumeroCorte +
            QStringLiteral(" AS NEMPG, V.PKEMP, V.NUMSUB, V.DATAE, V.VADEM, V.NUMSUB_OXB, "
                           "V.CODIF_RESPATESTO AS CHAVE_ATESTO, "
                           "EXTRACT(YEAR FROM D.DATAE) AS ANO, COALESCE(B.RPROC, 'N') AS RPROC, "
                           "V.DOC AS TIPONOTA, B.EMPRESA AS CHAVE_ENTIDADE") +
            kColunasAusencia + kColunasNotas +
            QStringLiteral("FROM VIEWLIQ V "
                           "INNER JOIN DESPES D ON D.PKEMP = ") +
            kChaveLiquidacao + QStringLiteral("INNER JOIN DESDIS B ON B.FICHA = D.FICHA ") + kJuncaoNotas +
            QStringLiteral("WHERE CAST(V.VADEM AS NUMERIC(18,2)) > 0 AND V.DATAE BETWEEN :INICIO AND :FIM") +
            kOrcamentariaOuRestos + QStringLiteral("{FILTRO} {PENDENTE}"),
        .ordem = {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("NOTA"),
                  QStringLiteral("SERIE")},
        .registroPor = {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB")},
        // The entities are a few rows, read whole faster than looked up once
        // per liquidation; so are the units and the persons.
        .juncoes = juncoesMovimento({{QStringLiteral("SELECT EMPRESA AS ACHOU_ENTIDADE FROM TABEMPRESA"),
                                      QStringLiteral("ACHOU_ENTIDADE"), QStringLiteral("CHAVE_ENTIDADE")}},
                                    {JuncaoAtesto()}),
        .aliasFicha = QStringLiteral("B"),
        .aliasPendente = QStringLiteral("V"),
        .prepara =
            [](Linha& l, const Contexto& c) {
                defineUnidade(l);
                // Both the record's own child and escreveNotasFiscais read this column, so that
                // the number inside each document equals the number of its liquidation.
                l.define(QStringLiteral("NUMERO_LIQUIDACAO"),
                         numeroLiquidacao(l, c, QStringLiteral("PKEMP"), QStringLiteral("NUMSUB")));
            },
        .ausencias = {kSemUnidade,
                      kSemCredor,
                      {QStringLiteral("TABEMPRESA"), QStringLiteral("ACHOU_ENTIDADE"),
                       QStringLiteral("CHAVE_ENTIDADE")}},
        .verificacoes =
            {
                {QStringLiteral("LIQUIDAÇÃO"),
                 [](const Linha& l) {
                     // CPF is filled by the join on the certifying officer, so it is empty when
                     // the liquidation names no officer, when the officer is not found, and when
                     // the officer has no document.
                     return se(l.texto(QStringLiteral("CPF")).isEmpty(),
                               QStringLiteral("Liquidação sem responsavel, Informar no ato liquidação ou em "
                                              "Parametros/Entidade"));
                 }},
                {QStringLiteral("LIQUIDAÇÃO"),
                 [](const Linha& l) {
                     // Only digits count, so a document field that holds nothing but punctuation
                     // is reported as missing.
                     return se(SoNumeros(l.texto(QStringLiteral("INSMF"))).trimmed().isEmpty(),
                               kDocumentoFornecedor + l.texto(QStringLiteral("NEMPG")));
                 }},
            },
        .filhos =
            {
                el(QStringLiteral("NumeroClassificacaoInstitucional"), F::Armazenado,
                   QStringLiteral("CODLO")),
                el(QStringLiteral("NumeroDocumentoEmpenho"), F::Armazenado, QStringLiteral("NEMPG")),
                el(QStringLiteral("AnoEmpenho"), F::Armazenado, QStringLiteral("ANO")),
                el(QStringLiteral("NumeroProcessoPagamento"), F::Armazenado, QStringLiteral("PROC")),
                el(QStringLiteral("NumeroDocumentoLiquidacao"), F::Armazenado,
                   QStringLiteral("NUMERO_LIQUIDACAO")),
                el(QStringLiteral("DataLiquidacao"), F::Data, QStringLiteral("DATAE")),
                el(QStringLiteral("ValorLiquidacao"), F::Valor, QStringLiteral("VADEM")),
                el(QStringLiteral("NumeroDocumentoResponsavelAtesto"), F::Digitos, QStringLiteral("CPF")),
                especial(QStringLiteral("ListaNotaFiscal"), escreveNotasFiscais),
            },
        .chaves = {{QStringLiteral("VIEWLIQ"), {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB")}}},
    };
    return lista;
}

// --- Cancellations of liquidations, each naming the liquidation it cancels.
namespace {

// Lists the negative entries of the month. In the statement V is the cancelling entry and A the
// liquidation it cancels, found within the same commitment through NUMSUBA; the inner join leaves
// out an entry whose NUMSUBA matches nothing. The amount changes sign in the statement, so an
// entry of -150.00 is written as 150.00. PKEMP may be the previous commitment's key and serves
// only the numbering; sorting and record keys use PKEMP_LIQUIDACAO, the entry's real key.
Lista anulacoesLiquidacao(Versao versao) {
    Lista lista{
        .elemento = QStringLiteral("ListaAnulacaoLiquidacao"),
        .registro = QStringLiteral("AnulacaoLiquidacao"),
        .tag = QStringLiteral("ANULAÇÃO DE LIQUIDAÇÃO"),
        .numero = QStringLiteral("NEMPG"),
        .sql =
            QStringLiteral("SELECT ") + kProcesso + QStringLiteral(" AS PROC, ") + kNumeroCorte +
            QStringLiteral(
                " AS NEMPG, "
                "CASE WHEN A.DATAE <= :INICIO_EXERCICIO THEN COALESCE(D.PKEMPR, V.PKEMP) "
                "ELSE V.PKEMP END AS PKEMP, V.PKEMP AS PKEMP_LIQUIDACAO, V.NUMSUB, V.DATAE, "
                "V.NUMSUB_OXB, EXTRACT(YEAR FROM A.DATAE) AS ANO, COALESCE(B.RPROC, 'N') AS RPROC, "
                "-V.VADEM AS VADEM, V.NUMSUBA, V.CODIF_RESPATESTO AS CHAVE_ATESTO, "
                "SUBSTRING(V.PRODU FROM 1 FOR 50) AS MOTIVO, "
                "(SELECT LIST(REPLACE(N.NOTA, '.', ''), ASCII_CHAR(10)) FROM NOTA N "
                "WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB) AS NOTAS") +
            kColunasAusencia + QStringLiteral("FROM VIEWLIQ V INNER JOIN VIEWLIQ A ON A.PKEMP = ") +
            kChaveLiquidacao + QStringLiteral("AND A.NUMSUB = V.NUMSUBA INNER JOIN DESPES D ON D.PKEMP = ") +
            kChaveLiquidacao +
            QStringLiteral("INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                           "WHERE CAST(V.VADEM AS NUMERIC(18,2)) < 0 AND V.DATAE BETWEEN :INICIO AND :FIM") +
            kOrcamentariaOuRestos + QStringLiteral("{FILTRO} {PENDENTE}"),
        .ordem = {QStringLiteral("PKEMP_LIQUIDACAO"), QStringLiteral("NUMSUB")},
        .juncoes = juncoesMovimento({}, {JuncaoAtesto()}),
        .aliasFicha = QStringLiteral("B"),
        .aliasPendente = QStringLiteral("V"),
        .prepara =
            [](Linha& l, const Contexto& c) {
                defineUnidade(l);
                l.define(QStringLiteral("NUMERO_LIQUIDACAO"),
                         numeroLiquidacao(l, c, QStringLiteral("PKEMP"), QStringLiteral("NUMSUBA")));
                // The cancelling entry's number comes from its own NUMSUB and is composed
                // directly, without looking at the court's number. Entry 3 of commitment 120 gives
                // "1203" when no key goes in front.
                l.define(QStringLiteral("NUMERO_ANULACAO"),
                         NumeroLiquidacaoEmpenho(
                             l.texto(QStringLiteral("PKEMP")), l.texto(QStringLiteral("NEMPG")),
                             l.texto(QStringLiteral("NUMSUB")), int(l.numero(QStringLiteral("ANO"))),
                             l.texto(QStringLiteral("RPROC")), c));
                // The statement has already cut the reason to 50 characters. The cleaned text goes
                // into a separate column, and the child element applies the limit of 50 to it
                // again.
                l.define(QStringLiteral("MOTIVO_LIMPO"), LimpaTexto(l.texto(QStringLiteral("MOTIVO"))));
            },
        .ausencias = {kSemUnidade, kSemCredor},
        .verificacoes =
            {
                {QStringLiteral("ANULAÇÃO DE LIQUIDAÇÃO"),
                 [](const Linha& l) {
                     return se(
                         FormataTextoXml(SoNumeros(l.texto(QStringLiteral("INSMF"))), 14).trimmed().isEmpty(),
                         kDocumentoFornecedor + FormataTextoXml(l.texto(QStringLiteral("NEMPG")), 15));
                 }},
            },
        .filhos =
            {
                el(QStringLiteral("NumeroClassificacaoInstitucional"), F::Armazenado,
                   QStringLiteral("CODLO")),
                el(QStringLiteral("NumeroDocumentoLiquidacao"), F::Armazenado,
                   QStringLiteral("NUMERO_LIQUIDACAO")),
                el(QStringLiteral("AnoLiquidacao"), F::Armazenado, QStringLiteral("ANO")),
                el(QStringLiteral("NumeroDocumentoAnulacaoLiquidacao"), F::Armazenado,
                   QStringLiteral("NUMERO_ANULACAO")),
                el(QStringLiteral("ValorAnulacaoLiquidacao"), F::Valor, QStringLiteral("VADEM")),
                el(QStringLiteral("DataAnulacaoLiquidacao"), F::Data, QStringLiteral("DATAE")),
                el(QStringLiteral("MotivoAnulacaoLiquidacao"), F::Texto, QStringLiteral("MOTIVO_LIMPO"), 50),
            },
        .chaves = {{QStringLiteral("VIEWLIQ"),
                    {QStringLiteral("PKEMP_LIQUIDACAO"), QStringLiteral("NUMSUB")}}},
    };
    if (versao == Versao::Anterior)
        // Each invoice of the cancelling entry is checked; the record is written once.
        lista.verificacoes.push_back(
            {QStringLiteral("ANULAÇÃO DE LIQUIDAÇÃO"), {}, [](const Linha& l) {
                 // One text is added for each bad number, so a cancellation with three documents,
                 // two of them bad, is logged twice. Without documents there are no parts to go
                 // through, and nothing is logged.
                 QStringList entradas;
                 // The line feed must stay the same as the ASCII_CHAR(10) with which the statement
                 // joins the numbers. Dots were already taken out there.
                 for (const QString& nota : l.texto(QStringLiteral("NOTAS")).split(u'\n', Qt::SkipEmptyParts))
                     if (texto::TemCaracterInvalido(FormataTextoXml(nota, 9)))
                         entradas.append(QStringLiteral("NÚMERO DA NOTA COM CARACTER INVÁLIDO"));
                 return entradas;
             }});
    return lista;
}

} // namespace

// The versions differ only in the check of invoice numbers, which the older one adds; the elements
// written are the same.
const Lista& ListaAnulacoesLiquidacao(Versao versao) {
    return porVersao<anulacoesLiquidacao>(versao);
}

namespace {

// The payment splits of the month with their payment part and the
// liquidation it pays: one statement for the payments (a positive amount)
// and their cancellations (a negative one, whose order cancels another),
// read once for both lists. The bank accounts have no index on the
// account, so they are joined in memory (CHAVE_CONTA).
const QString kSqlPagamentos =
    QStringLiteral(
        "SELECT R.NEMPG, DS.NUMLIQ, R.ORDPGSEQ, R.DTLAN, WW.NUMSUB_OXB, "
        "DS.PKEMP AS PARCELA_PKEMP, DS.NUMSUB AS PARCELA_NUMSUB, "
        "CASE WHEN EXTRACT(YEAR FROM WW.DATAE) = :ANO THEN R.PKEMP "
        "ELSE COALESCE(D.PKEMPR, R.PKEMP) END AS PKEMP_REGRA, "
        "R.CONTA, R.CONTA AS CHAVE_CONTA, R.CHEQN, R.VALOR, R.TIPODOCFINAN, "
        "EXTRACT(YEAR FROM WW.DATAE) AS ANO, COALESCE(B.RPROC, 'N') AS RPROC, "
        "CASE WHEN R.FICHAREC IS NULL THEN '000' ELSE RD.SUBTIPO_OXB END AS TIPORETENCAO, "
        "ENT.CPF_ADMIN1, O.JUSTIFICATIVA, ENT.EMPRESA AS ACHOU_ENTIDADE, R.EMPRESA AS CHAVE_ENTIDADE, "
        "CASE WHEN R.VALOR < 0 THEN CAST(SUBSTRING(D.PRODU FROM 1 FOR 50) AS VARCHAR(50)) END AS MOTIVO, "
        "X.ORDPG AS ACHOU_ANULADA, X.ORDPGSEQ AS ORDPGSEQ_ORIGEM, -R.VALOR AS VALORANULA, "
        "EXTRACT(YEAR FROM D.DATAE) AS ANO_EMPENHO, R.ID AS ORDEM_RATEIO") +
    kColunasAusencia +
    QStringLiteral("FROM RATEIO_PAGAMENTO R "
                   "INNER JOIN DESPES D ON D.PKEMP = R.PKEMP "
                   "INNER JOIN DESSUB DS ON DS.PKEMP = R.PKEMP AND DS.NUMSUB = R.NUMSUB "
                   "INNER JOIN VIEWLIQ WW ON WW.PKEMP = DS.PKEMP AND WW.NUMSUB = DS.NUMLIQ "
                   "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                   "LEFT JOIN RECDIS RD ON RD.FICHA = R.FICHAREC "
                   "LEFT JOIN ORDPAG O ON O.ORDPG = R.ORDPG "
                   "LEFT JOIN ORDPAG X ON X.ORDPG = O.ORDPG_ANULA "
                   "LEFT JOIN TABEMPRESA ENT ON ENT.EMPRESA = R.EMPRESA "
                   "WHERE R.DTLAN BETWEEN :INICIO AND :FIM") +
    kOrcamentariaOuRestos + QStringLiteral("{FILTRO} {PENDENTE}");
// Their order: the payment part (whose key the split's equals), then the split.
const std::vector<QString> kOrdemPagamentos{QStringLiteral("PARCELA_PKEMP"), QStringLiteral("PARCELA_NUMSUB"),
                                            QStringLiteral("ORDEM_RATEIO")};

// The joins of both payment lists, with the bank account ahead of the unit and the creditor. The
// two lists share the statement, the order and these joins, so a row kept by the payments has the
// columns the cancellations need. A change for one of them has to suit the other.
const std::vector<JuncaoMemoria>& juncoesPagamento() {
    static const std::vector<JuncaoMemoria> juncoes =
        juncoesMovimento({{QStringLiteral("SELECT CONTA AS ACHOU_CONTA, BANCO, AGENCIA FROM DESCON"),
                           QStringLiteral("ACHOU_CONTA"), QStringLiteral("CHAVE_CONTA")}});
    return juncoes;
}

// Identifies the payment part and not the split: several splits of one part give the same key. The
// columns are named PARCELA_ in the statement because PKEMP_REGRA may hold another commitment's
// key.
const Chave kChaveParcela{QStringLiteral("DESSUB"),
                          {QStringLiteral("PARCELA_PKEMP"), QStringLiteral("PARCELA_NUMSUB")}};

// --- Payments of the month.

Lista pagamentos(Versao versao) {
    // Builds the payments, one record per split with a positive amount. The version changes how
    // the liquidation is numbered, the screen named in one of the messages, and whether the
    // justification is written.
    Lista lista{
        .elemento = QStringLiteral("ListaPagamento"),
        .registro = QStringLiteral("Pagamento"),
        .tag = QStringLiteral("PAGAMENTO"),
        .numero = QStringLiteral("NEMPG"),
        .sql = kSqlPagamentos,
        .ordem = kOrdemPagamentos,
        .juncoes = juncoesPagamento(),
        .aliasFicha = QStringLiteral("B"),
        .aliasPendente = QStringLiteral("DS"),
        .prepara =
            [versao](Linha& l, const Contexto& c) {
                defineUnidade(l);
                // PKEMP_REGRA is the split's own commitment when the liquidation is from the
                // file's year, and otherwise the previous commitment's key where there is one.
                // Only the older layout's numbering makes use of it.
                l.define(QStringLiteral("NUMERO_LIQUIDACAO"),
                         numeroLiquidacaoPaga(l, c, versao, QStringLiteral("PKEMP_REGRA"),
                                              QStringLiteral("NUMLIQ")));
                // Defined for both versions, though only the older one has an element that reads
                // it.
                l.define(QStringLiteral("JUSTIFICATIVA_ESCRITA"),
                         FormataTextoXml(l.texto(QStringLiteral("JUSTIFICATIVA")).trimmed(), 255));
                l.define(QStringLiteral("TIPO_DOCUMENTO"),
                         TipoDocumentoPagamento(l.texto(QStringLiteral("TIPODOCFINAN"))));
                l.define(QStringLiteral("BANCO_ESCRITO"), CodigoBanco(l.texto(QStringLiteral("BANCO"))));
                // The cut to four characters comes before the removal of other signs, so a
                // separator counts as one of the four: "123-4" becomes "123-" and then "123".
                // Swapping the two steps would give "1234".
                l.define(QStringLiteral("AGENCIA_ESCRITA"),
                         SoNumeros(l.texto(QStringLiteral("AGENCIA")).trimmed().left(4)));
                // Only the separators go, so a check digit stays at the end of the number:
                // "45678-9" is written as "456789".
                l.define(QStringLiteral("CONTA_ESCRITA"),
                         SoNumeros(l.texto(QStringLiteral("CONTA")).trimmed()));
            },
        .ausencias = {kSemUnidade,
                      kSemCredor,
                      {QStringLiteral("TABEMPRESA"), QStringLiteral("ACHOU_ENTIDADE"),
                       QStringLiteral("CHAVE_ENTIDADE")}},
        .verificacoes =
            {
                {QStringLiteral("PAGAMENTO"),
                 [](const Linha& l) {
                     // The cheque number is only checked; no element of the record carries it.
                     return se(l.texto(QStringLiteral("CHEQN")).trimmed().isEmpty(),
                               QStringLiteral("CHEQUE"));
                 }},
                {QStringLiteral("PAGAMENTO"),
                 [cpf = QStringLiteral(
                            "CPF Responsável pelos empenhos/pagamentos em %1/Cad. Aux./Aut. Desp./Unid. "
                            "Orç. ou no VEXA/Parâmetros / Entidade")
                            .arg(TelaCpf(versao))](const Linha& l) {
                     // The message is put together once, when the list is built, and held by the
                     // check itself, so each version names its own screen.
                     return se(SoNumeros(l.texto(QStringLiteral("CPF_ADMIN1"))).trimmed().isEmpty(), cpf);
                 }},
                {QStringLiteral("PAGAMENTO"),
                 [](const Linha& l) {
                     return se(l.nulo(QStringLiteral("DTLAN")), QStringLiteral("DATA DE PAGAMENTO"));
                 }},
                {QStringLiteral("PAGAMENTO"),
                 [](const Linha& l) {
                     // The statement gives "000" to a split without a revenue line, so this
                     // reports only splits that do have one and whose line has no code.
                     return se(l.texto(QStringLiteral("TIPORETENCAO")).trimmed().isEmpty(),
                               QStringLiteral("CÓD. OXB DA FICHA DESCONTO DO EMPENHO N.º ") +
                                   FormataTextoXml(l.texto(QStringLiteral("NEMPG")), 15));
                 }},
                {QStringLiteral("PAGAMENTO"),
                 [](const Linha& l) {
                     return se(SoNumeros(l.texto(QStringLiteral("INSMF"))).trimmed().isEmpty(),
                               kDocumentoFornecedor + l.texto(QStringLiteral("NEMPG")));
                 }},
            },
        .filhos =
            {
                el(QStringLiteral("NumeroClassificacaoInstitucional"), F::Armazenado,
                   QStringLiteral("CODLO")),
                el(QStringLiteral("NumeroDocumentoLiquidacao"), F::Armazenado,
                   QStringLiteral("NUMERO_LIQUIDACAO")),
                el(QStringLiteral("AnoLiquidacao"), F::Armazenado, QStringLiteral("ANO")),
                el(QStringLiteral("TipoDocumentoPagamento"), F::Armazenado, QStringLiteral("TIPO_DOCUMENTO")),
                el(QStringLiteral("NumeroDocumentoPagamento"), F::Digitos, QStringLiteral("ORDPGSEQ")),
                el(QStringLiteral("DataPagamento"), F::Data, QStringLiteral("DTLAN")),
                el(QStringLiteral("ValorPagamento"), F::Valor, QStringLiteral("VALOR")),
                el(QStringLiteral("DataEfetivaTransferenciaValor"), F::Data, QStringLiteral("DTLAN")),
                el(QStringLiteral("NumeroDocumentoOrdenador"), F::Digitos, QStringLiteral("CPF_ADMIN1")),
                el(QStringLiteral("NumeroDocumentoCredorPagamento"), F::Digitos, QStringLiteral("INSMF")),
                grupo(
                    QStringLiteral("ContaBancaria"),
                    {
                        el(QStringLiteral("CodigoBanco"), F::Armazenado, QStringLiteral("BANCO_ESCRITO")),
                        el(QStringLiteral("NumeroAgencia"), F::Armazenado, QStringLiteral("AGENCIA_ESCRITA")),
                        el(QStringLiteral("NumeroConta"), F::Armazenado, QStringLiteral("CONTA_ESCRITA")),
                    }),
            },
        .chaves = {kChaveParcela},
    };
    // The statement returns payments and cancellations together, and this keeps the payments. A
    // split of zero is accepted by neither list.
    lista.aceita = [](const Linha& l) { return l.numero(QStringLiteral("VALOR")) > 0; };
    lista.guardaLinhas = true; // for the cancellations
    if (versao == Versao::Anterior) {
        const auto transferencia =
            std::find_if(lista.filhos.begin(), lista.filhos.end(), [](const Elemento& e) {
                return e.nome == QLatin1String("DataEfetivaTransferenciaValor");
            });
        // The new element goes right after the transfer date and before the ordering officer's
        // document. The search must find that element, because stepping past the end of the vector
        // is undefined; if the name changes in the children above, change it in the search too.
        lista.filhos.insert(transferencia + 1, el(QStringLiteral("JustificativaQuebraOrdem"), F::Armazenado,
                                                  QStringLiteral("JUSTIFICATIVA_ESCRITA")));
    }
    return lista;
}

} // namespace

// The older version writes one more element in each payment, the justification, and numbers the
// liquidation by the older rule.
const Lista& ListaPagamentos(Versao versao) {
    return porVersao<pagamentos>(versao);
}

// --- Cancellations of payments: the cancelling order names the cancelled one.
namespace {

// Builds the cancellations from the same rows as the payments, taking the negative ones. ORDPGSEQ
// is the cancelling order and ORDPGSEQ_ORIGEM the one it cancels. The amount comes from
// VALORANULA, where the statement has already turned it positive.
Lista anulacoesPagamento(Versao versao) {
    Lista lista{
        .elemento = QStringLiteral("ListaAnulacaoPagamento"),
        .registro = QStringLiteral("AnulacaoPagamento"),
        .tag = QStringLiteral("ANULAÇÃO DE PAGAMENTO"),
        .numero = QStringLiteral("NEMPG"),
        .sql = kSqlPagamentos,
        .ordem = kOrdemPagamentos,
        .juncoes = juncoesPagamento(),
        .aliasFicha = QStringLiteral("B"),
        .aliasPendente = QStringLiteral("DS"),
        .prepara =
            [versao](Linha& l, const Contexto& c) {
                // A cancellation's liquidation is numbered by its commitment's year.
                l.define(QStringLiteral("ANO"), l.valor(QStringLiteral("ANO_EMPENHO")));
                defineUnidade(l);
                // Has to come after ANO was replaced, since the older layout's rule reads ANO: for
                // a 2022 commitment liquidated in 2023 it must see 2022. The current layout's
                // number does not depend on the year.
                l.define(QStringLiteral("NUMERO_LIQUIDACAO"),
                         numeroLiquidacaoPaga(l, c, versao, QStringLiteral("PKEMP_REGRA"),
                                              QStringLiteral("NUMLIQ")));
                // The statement fills MOTIVO only for negative amounts, which are the ones this
                // list accepts.
                l.define(QStringLiteral("MOTIVO_LIMPO"), LimpaTexto(l.texto(QStringLiteral("MOTIVO"))));
            },
        .ausencias = {kSemUnidade, kSemCredor},
        .filhos =
            {
                el(QStringLiteral("NumeroClassificacaoInstitucional"), F::Armazenado,
                   QStringLiteral("CODLO")),
                el(QStringLiteral("NumeroDocumentoLiquidacao"), F::Armazenado,
                   QStringLiteral("NUMERO_LIQUIDACAO")),
                el(QStringLiteral("NumeroDocumentoPagamentoOriginal"), F::Digitos,
                   QStringLiteral("ORDPGSEQ_ORIGEM")),
                el(QStringLiteral("NumeroDocumentoAnulacaoPagamento"), F::Digitos,
                   QStringLiteral("ORDPGSEQ")),
                el(QStringLiteral("ValorAnulacaoPagamento"), F::Valor, QStringLiteral("VALORANULA")),
                el(QStringLiteral("DataAnulacaoPagamento"), F::Data, QStringLiteral("DTLAN")),
                el(QStringLiteral("MotivoAnulacaoPagamento"), F::Texto, QStringLiteral("MOTIVO_LIMPO"), 50),
            },
        .chaves = {kChaveParcela},
    };
    // A negative amount whose order cancels another.
    lista.aceita = [](const Linha& l) {
        // ACHOU_ANULADA comes from a left join and is null when the order cancels no other. Such a
        // negative split goes into neither list, as the payments take only positive amounts.
        return l.numero(QStringLiteral("VALOR")) < 0 && !l.nulo(QStringLiteral("ACHOU_ANULADA"));
    };
    return lista;
}

} // namespace

const Lista& ListaAnulacoesPagamento(Versao versao) {
    return porVersao<anulacoesPagamento>(versao);
}

namespace {

// The payment parts paid in the month. The deductions and revenue entries
// are numbered within their part, so numbering only these parts' rows gives
// each row the number it has among all of them. The parts drive the join
// (their key as an expression): the revenue entries have no index on the
// part's key, and would otherwise each look their part up.
const QString kParcelasDoMes =
    QStringLiteral("DESSUB P INNER JOIN %1 ON %2.PKEMP = P.PKEMP + 0 AND %2.NUMSUB = P.NUMSUB + 0 "
                   "WHERE P.DTPAG BETWEEN :INICIO AND :FIM");

// One record per deduction of a payment part; its revenue entry is the one
// of the same part and revenue line taken in the same order, so that two
// equal deductions are two records and neither is counted twice. One
// statement for the retentions (a positive deduction) and their
// annulments (a negative one), read once for both lists.
QString sqlRetencoes() {
    // The pairing works by rank. Two deductions of 50 on the same part and revenue line are
    // numbered 1 and 2, and so are their two revenue entries; joining on the rank gives two rows,
    // where joining without it would give four. The sign is part of the partition, so a deduction
    // of -50 is ranked apart from the positive ones. A deduction with no entry of the same rank
    // gives no row. PKEMP is the key for numbering, DEDUCAO_PKEMP the deduction's real one.
    return QStringLiteral("SELECT "
                          "CASE WHEN EXTRACT(YEAR FROM VL.DATAE) = :ANO THEN D.PKEMP "
                          "ELSE COALESCE(D.PKEMPR, D.PKEMP) END AS PKEMP, "
                          "D.NEMPG, S.NUMLIQ, G.ORDPG, O.ORDPGSEQ, S.DTPAG, "
                          "RD.SUBTIPO_OXB AS TIPO_RETENCAO, VL.NUMSUB_OXB, RD.FICHA, "
                          "EXTRACT(YEAR FROM D.DATAE) AS ANO, COALESCE(B.RPROC, 'N') AS RPROC, ") +
           QStringLiteral("A.VALOR AS VALOR_DEDUCAO, COALESCE(A.VALOR, 0) AS VALOR, "
                          "-COALESCE(A.VALOR, 0) AS VALOR_ANULADO, R.NLANC, "
                          "A.PKEMP AS DEDUCAO_PKEMP, A.NUMSUB AS DEDUCAO_NUMSUB, A.ID AS DEDUCAO_ID") +
           kColunasAusencia +
           QStringLiteral(
               "FROM (SELECT X.ID, X.PKEMP, X.NUMSUB, X.FICHA, X.VALOR, SIGN(X.VALOR) AS SINAL, ROW_NUMBER() "
               "OVER "
               "(PARTITION BY X.PKEMP, X.NUMSUB, X.FICHA, SIGN(X.VALOR) ORDER BY X.ID) AS ORDEM FROM ") +
           kParcelasDoMes.arg(QStringLiteral("DESCSUB X"), QStringLiteral("X")) +
           QStringLiteral(
               ") A "
               "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
               "INNER JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "
               "INNER JOIN VIEWLIQ VL ON VL.PKEMP = S.PKEMP AND VL.NUMSUB = S.NUMLIQ "
               "INNER JOIN RECDIS RD ON RD.FICHA = A.FICHA "
               "INNER JOIN RECTAB RT ON RT.CODRE = RD.CODRE "
               "INNER JOIN (SELECT Y.NLANC, Y.PKEMP, Y.NUMSUB, Y.FICHA, Y.ORDCRE, Y.DTENVIO_OXB, "
               "SIGN(Y.VAREC) AS SINAL, "
               "ROW_NUMBER() OVER (PARTITION BY Y.PKEMP, Y.NUMSUB, Y.FICHA, SIGN(Y.VAREC) ORDER BY Y.NLANC) "
               "AS ORDEM "
               "FROM ") +
           kParcelasDoMes.arg(QStringLiteral("RECEIT Y"), QStringLiteral("Y")) +
           QStringLiteral(") R ON R.PKEMP = A.PKEMP AND R.NUMSUB = A.NUMSUB AND R.FICHA = A.FICHA "
                          "AND R.SINAL = A.SINAL AND R.ORDEM = A.ORDEM "
                          "INNER JOIN ORDCRE G ON G.ORDCRE = R.ORDCRE "
                          "INNER JOIN ORDPAG O ON O.ORDPG = G.ORDPG "
                          "WHERE S.DTPAG BETWEEN :INICIO AND :FIM") +
           kOrcamentariaOuRestos + QStringLiteral("{FILTRO} {PENDENTE}");
}

// The check for both retention lists; the tag is the one thing that differs, so each logs under
// its own heading. RD is joined by an inner join, so a blank type means that the revenue line
// exists but has no code.
const std::vector<Verificacao> verificacaoRetencao(const QString& tag) {
    return {{tag, [](const Linha& l) {
                 return se(l.texto(QStringLiteral("TIPO_RETENCAO")).trimmed().isEmpty(), kCodigoRetencao);
             }}};
}

// --- Deductions retained on the month's payments, and their annulments:
// one query split by the sign of the amount, the same keys and first
// children; each list names its own elements and closes with its own
// children.

struct NomesRetencao {
    // The fields are filled by position in retencoes and anulacoesRetencao, most of them strings,
    // so their order here must match both initialisers.
    QString elemento;
    QString registro;
    QString tag;
    QString coluna; // of the amount written
    int sinal;      // of the deduction: 1 retained, -1 annulled
    // Name of the element that holds the amount; `coluna` says which column goes into it.
    QString valor;
    // Name of the date element. Its value is the part's payment date, DTPAG, in both lists.
    QString data;
};

// Builds either retention list from the shared statement. `nomes` sets the element names and the
// sign, and `ultimo` is the closing child, the only one whose content differs in kind between the
// two. The record key is the revenue entry's NLANC, while the order follows the deduction.
Lista listaRetencao(Versao versao, const NomesRetencao& nomes, Elemento ultimo) {
    Lista lista{
        .elemento = nomes.elemento,
        .registro = nomes.registro,
        .tag = nomes.tag,
        .numero = QStringLiteral("NEMPG"),
        .sql = sqlRetencoes(),
        .ordem = {QStringLiteral("DEDUCAO_PKEMP"), QStringLiteral("DEDUCAO_NUMSUB"),
                  QStringLiteral("DEDUCAO_ID")},
        .juncoes = juncoesMovimento(),
        .aliasFicha = QStringLiteral("B"),
        .aliasPendente = QStringLiteral("R"),
        .prepara =
            [versao](Linha& l, const Contexto& c) {
                defineUnidade(l);
                // PKEMP matters only to the older layout here; the current one uses the
                // commitment's number and the liquidation's.
                l.define(
                    QStringLiteral("NUMERO_LIQUIDACAO"),
                    numeroLiquidacaoPaga(l, c, versao, QStringLiteral("PKEMP"), QStringLiteral("NUMLIQ")));
            },
        .ausencias = {kSemUnidade, kSemCredor},
        .verificacoes = verificacaoRetencao(nomes.tag),
        .filhos =
            {
                el(QStringLiteral("NumeroClassificacaoInstitucional"), F::Armazenado,
                   QStringLiteral("CODLO")),
                el(QStringLiteral("NumeroDocumentoLiquidacao"), F::Armazenado,
                   QStringLiteral("NUMERO_LIQUIDACAO")),
                el(QStringLiteral("NumeroDocumentoPagamento"), F::Armazenado, QStringLiteral("ORDPGSEQ")),
                el(QStringLiteral("CodigoRetencao"), F::Armazenado, QStringLiteral("TIPO_RETENCAO")),
                el(nomes.valor, F::Valor, nomes.coluna),
                el(nomes.data, F::Data, QStringLiteral("DTPAG")),
                std::move(ultimo),
            },
        .chaves = {{QStringLiteral("RECEIT"), {QStringLiteral("NLANC")}}},
    };
    // The sign is copied into the function because `nomes` refers to a temporary of the caller,
    // which is gone by the time rows are filtered.
    lista.aceita = [sinal = nomes.sinal](const Linha& l) {
        const double deducao = l.numero(QStringLiteral("VALOR_DEDUCAO"));
        // Both comparisons are strict, so a deduction of zero goes into neither list.
        return sinal > 0 ? deducao > 0 : deducao < 0;
    };
    // The retentions keep the rows for their annulments.
    lista.guardaLinhas = nomes.sinal > 0;
    return lista;
}

// The retained amounts: positive deductions, written from VALOR as they are. Each record closes
// with the creditor's document, taken from the creditor join.
Lista retencoes(Versao versao) {
    return listaRetencao(
        versao,
        {QStringLiteral("ListaRetencaoPagamento"), QStringLiteral("RetencaoPagamento"),
         QStringLiteral("RETENÇÃO"), QStringLiteral("VALOR"), 1, QStringLiteral("ValorRetencao"),
         QStringLiteral("DataRetencao")},
        el(QStringLiteral("NumeroDocumentoPessoaRetencaoPagamento"), F::Digitos, QStringLiteral("INSMF")));
}

} // namespace

// The version only affects how the liquidation is numbered; the elements are the same in both.
const Lista& ListaRetencoes(Versao versao) {
    return porVersao<retencoes>(versao);
}

namespace {

// The annulments: the sign -1 selects the negative deductions, and VALOR_ANULADO holds them with
// the sign turned, so that -30.00 is written as 30.00. The statement reads no reason, so each
// record closes with a fixed text.
Lista anulacoesRetencao(Versao versao) {
    return listaRetencao(
        versao,
        {QStringLiteral("ListaAnulacaoRetencaoPagamento"), QStringLiteral("AnulacaoRetencao"),
         QStringLiteral("ANULAÇÃO DE RETENÇÃO"), QStringLiteral("VALOR_ANULADO"), -1,
         QStringLiteral("ValorAnulacaoRetencao"), QStringLiteral("DataAnulacaoRetencao")},
        constante(QStringLiteral("MotivoAnulacaoRetencao"), QStringLiteral("ANULAÇÃO DE RETENÇÃO")));
}

} // namespace

// Works on the rows the retentions keep, since both lists are built on the same statement, order
// and joins. As there, the version changes only the liquidation's number.
const Lista& ListaAnulacoesRetencao(Versao versao) {
    return porVersao<anulacoesRetencao>(versao);
}

} // namespace zuvera::xml::anexo14
