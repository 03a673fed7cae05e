/*
 * Does the least work annex 14 calls for and reports its figures: every table read once, the
 * records of each list counted and summed in cents, then blank bytes of the documents' size saved.
 * The period's reads run one after another inside pisoAnexo14, each in its own scope with its own
 * Leitura, and all add to the same FigurasAnexo14 through two small lambdas. The creditors must be
 * loaded first, because the later reads only gather codes and turn them into distinct persons at
 * their end. figurasDocumentos fills the same lists from XML files already written, so both
 * results carry the same list names and can be set side by side.
 */
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "platform/os/whole_file.h"

#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zuvera::bench {

namespace {

// The amount of a NUMERIC of two decimals in cents; 0 for null.
qint64 centavos(const dataset::Field& f) {
    if (f.isNull())
        return 0;
    // A third decimal could not be held in whole cents, so such a column stops the run instead of
    // being rounded.
    if (f.type() != dataset::FieldType::Decimal || f.scale() > 2)
        throw std::runtime_error("the annex 14 floor reads amounts of two decimals");
    // The raw value is the number without its decimal point: at scale 1, 12.5 is raw 125, times 10
    // gives 1250 cents; at scale 2 the factor is 1.
    return f.rawValue().toLongLong() * dataset::value::pow10(2 - f.scale());
}

// Budget allotments of the unit, or the unit's unpaid commitments carried
// over (3211...).
bool orcamentariaOuRestos(const dataset::Field& extra, const dataset::Field& balco) {
    // An "N" line passes whatever its account; an "S" line passes only when its account begins
    // with 3211; any other mark fails.
    const QString e = extra.asString();
    return e == QLatin1String("N") || (e == QLatin1String("S") && balco.asString().startsWith(u"3211"));
}

// A person as the documents list it: kind, document, name.
using Pessoa = std::tuple<int, QString, QString>;

// Kinds of liquidation whose fiscal document is the liquidation itself.
bool documentoUnico(const QString& doc) {
    // The match is on the whole text, so the cut-off payroll name must stay as it is. The accented
    // name goes through QStringLiteral because a Latin-1 view would take its UTF-8 bytes one by
    // one and never match.
    return doc == QLatin1String("OUTROS") || doc == QLatin1String("CONTRATO") ||
           doc == QLatin1String("BILHETE PASSAGEM") || doc == QLatin1String("FOLHA DE PAGAMEN") ||
           doc == QStringLiteral("DIÁRIA");
}

// Opens a query on construction and owns it. The fields handed out are references into that query,
// so they must not outlive the Leitura; callers look them up once before the loop and read the
// current row through them.
class Leitura {
public:
    Leitura(dataset::Connection& c, const QDate& inicio, const QDate& fim, const QString& sql)
        : m_q(c) {
        m_q.setSql(sql);
        // A statement without the parameter gives a null pointer here, which lets the whole-table
        // reads share this constructor with the reads of a period.
        if (dataset::Param* p = m_q.params().find(u"INICIO"))
            p->setDate(inicio);
        if (dataset::Param* p = m_q.params().find(u"FIM"))
            p->setDate(fim);
        // Opened last, since the dates have to be bound before the statement runs.
        m_q.open();
    }
    dataset::Query* operator->() { return &m_q; }
    const dataset::Field& operator[](const char* nome) { return m_q.fieldByName(QString::fromLatin1(nome)); }

private:
    dataset::Query m_q;
};

} // namespace

// Both dates are inclusive in the period's reads. empresa picks the unit whose movements are
// counted, and with bytesDocumentos at 0 or less nothing is saved. Throws if an amount has more
// than two decimals or the save fails.
FigurasAnexo14 pisoAnexo14(dataset::Connection& c, const QDate& inicio, const QDate& fim, int empresa,
                           qint64 bytesDocumentos, const QString& pastaRascunho) {
    FigurasAnexo14 f;
    QElapsedTimer relogio;
    relogio.start();
    // Indexing creates a list that is not there yet, so a misspelt name would silently add a new
    // list.
    const auto da = [&f](const char* lista) -> FigurasAnexo14::Lista& {
        return f.listas[QString::fromLatin1(lista)];
    };
    // Callers negate cancellations before the call, so amounts in the lists are kept positive.
    const auto soma = [](FigurasAnexo14::Lista& l, qint64 centavos) {
        ++l.registros;
        l.centavos += centavos;
    };
    // Named once up front so that a list without records is still present in the result.
    da("Pessoa"), da("Empenho"), da("AnulacaoEmpenho"), da("Liquidacao"), da("NotaFiscal");
    da("AnulacaoLiquidacao"), da("Pagamento"), da("AnulacaoPagamento"), da("RetencaoPagamento");
    da("AnulacaoRetencao"), da("Programa"), da("InstrumentoPrograma");

    // The creditors, read whole: the persons' rows and every movement's creditor.
    std::unordered_map<qint64, Pessoa> credores;
    {
        Leitura q(c, inicio, fim, QStringLiteral("SELECT CODIF, CODTIP, INSMF, NOME FROM DESFOR"));
        const dataset::Field &codigo = q["CODIF"], &tipo = q["CODTIP"], &doc = q["INSMF"], &nome = q["NOME"];
        for (q->first(); !q->eof(); q->next()) {
            const QString t = tipo.asString();
            // A code seen twice keeps its first person, as emplace does not overwrite. Type "01"
            // becomes kind 2, "02" becomes 1, and anything else, null included, becomes 3.
            credores.emplace(codigo.asLargeInt(), Pessoa{t == QLatin1String("01")   ? 2
                                                         : t == QLatin1String("02") ? 1
                                                                                    : 3,
                                                         doc.asString(), nome.asString()});
        }
    }
    // Each part of the persons: the distinct persons of its codes.
    const auto pessoas = [&](const std::unordered_set<qint64>& codigos) {
        // Two codes with the same kind, document and name are one person here: codes 5, 8 and 9,
        // where 5 and 8 agree, add 2. The set lasts for one call only, so a person found in both
        // the commitments and the payments is counted once in each.
        std::set<Pessoa> distintas;
        // A code without a row among the creditors adds nothing.
        for (const qint64 codigo : codigos)
            if (const auto it = credores.find(codigo); it != credores.end())
                distintas.insert(it->second);
        da("Pessoa").registros += int(distintas.size());
    };

    // The small tables the movements' elements take (class, unit, entity,
    // function, subfunction, bank account), each read whole once.
    for (const char* tabela :
         {"SELECT CATEC, COD_OXB FROM TABCATEC", "SELECT CODLO, CODOXB FROM TABUNIDADE",
          "SELECT EMPRESA, CPF_ADMIN1 FROM TABEMPRESA", "SELECT FUNCAO, FUNCAO_OXB FROM TABFUNCAO",
          "SELECT SUBFUNCAO, SUBFUNCAO_OXB FROM TABSUBFUNCAO", "SELECT CONTA, BANCO, AGENCIA FROM DESCON"}) {
        Leitura q(c, inicio, fim, QString::fromLatin1(tabela));
        // The rows are walked to the end only for the cost of fetching them; no column feeds a
        // figure.
        for (q->first(); !q->eof(); q->next()) {
        }
    }

    // The month's commitments, once: the commitments and their
    // cancellations, and the creditors of every one of them.
    {
        // The left joins keep a commitment whose allotment, bidding, contract or original is not
        // found. Z is the commitment that a cancellation points to through PKEMPA.
        Leitura q(c, inicio, fim,
                  QStringLiteral(
                      "SELECT A.PKEMP, A.NEMPG, A.CODIF, A.VADEM, A.TPEM, A.DATAE, A.PROC, A.LICIT, "
                      "A.LICITACAO_OXB, "
                      "A.CONTRATO_OXB, A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.ORDEMCROTIPOE, "
                      "A.FUNDLEGAL, "
                      "A.CONTRATO, A.CATEC, A.CATEC_ANT, A.CODLO_ANT, "
                      "CAST(SUBSTRING(A.PRODU FROM 1 FOR 4096) AS VARCHAR(4096)) AS PRODU, "
                      "B.EXTRA, B.BALCO, B.EMPRESA, B.CODLO, B.PROJATIV, B.FUNCAO, B.SUBFUNCAO, B.FONINDUSO, "
                      "B.FONGRUPO, B.FONCODIGO, LIC.CARONA, CO.ORDEMCROTIPO, CO.PRAZO_PAGAMENTO_OXB, "
                      "Z.PKEMP AS ORIGINAL, Z.NEMPG AS NEMPG_ORIGINAL, Z.DATAE AS DATA_ORIGINAL "
                      "FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA "
                      "LEFT JOIN DESPES Z ON Z.PKEMP = A.PKEMPA "
                      "LEFT JOIN CADLICITACAO LIC ON LIC.NLICITACAO = A.NUMLIC "
                      "LEFT JOIN CONTRATOS CO ON CO.PK_CONTRATOS = A.FK_CONTRATOS "
                      "WHERE A.DATAE BETWEEN :INICIO AND :FIM"));
        const dataset::Field &credor = q["CODIF"], &valor = q["VADEM"], &tipo = q["TPEM"],
                             &extra = q["EXTRA"], &balco = q["BALCO"], &unidade = q["EMPRESA"],
                             &original = q["ORIGINAL"];
        std::unordered_set<qint64> codigos;
        for (q->first(); !q->eof(); q->next()) {
            // Taken before the unit is tested, so creditors of other units' commitments count
            // among the persons too.
            if (!credor.isNull())
                codigos.insert(credor.asLargeInt());
            if (unidade.isNull() || unidade.asInteger() != empresa)
                continue;
            const qint64 v = centavos(valor);
            // Only "N" lines give a commitment; the carried-over ones, which the cancellations
            // below do accept, are left out here.
            if (v > 0 && extra.asString() == QLatin1String("N"))
                soma(da("Empenho"), v);
            const QString t = tipo.asString();
            // A cancellation needs a negative amount, one of the two types and an original that
            // the join found. Its amount changes sign on the way in: -15000 cents are listed as
            // 15000.
            if (v < 0 && (t == QLatin1String("AN") || t == QLatin1String("DA")) && !original.isNull() &&
                orcamentariaOuRestos(extra, balco))
                soma(da("AnulacaoEmpenho"), -v);
        }
        pessoas(codigos);
    }

    // The month's payment splits, once: payments and their cancellations,
    // and the creditors of the commitments paid. Only a split that pays a
    // liquidation counts, so only those look their allotment up.
    {
        // Without a liquidation the CASE on the budget line yields null, which equals no FICHA, so
        // that join finds nothing and B's columns come back null.
        Leitura q(
            c, inicio, fim,
            QStringLiteral(
                "SELECT R.PKEMP, R.NEMPG, R.ORDPGSEQ, R.DTLAN, R.VALOR, R.CONTA, R.CHEQN, R.TIPODOCFINAN, "
                "R.FICHAREC, R.EMPRESA AS ENTIDADE, D.CODIF, D.DATAE, D.PKEMPR, D.PRODU, "
                "DS.NUMLIQ, WW.PKEMP AS LIQUIDADO, WW.NUMSUB_OXB, WW.DATAE AS DATA_LIQUIDACAO, "
                "B.EXTRA, B.BALCO, B.EMPRESA, B.RPROC, B.CODLO, RD.SUBTIPO_OXB, "
                "O.JUSTIFICATIVA, O.ORDPG_ANULA, X.ORDPG AS ANULADA, X.ORDPGSEQ AS ORDPGSEQ_ORIGEM "
                "FROM RATEIO_PAGAMENTO R LEFT JOIN DESPES D ON D.PKEMP = R.PKEMP "
                "LEFT JOIN DESSUB DS ON DS.PKEMP = R.PKEMP AND DS.NUMSUB = R.NUMSUB "
                "LEFT JOIN VIEWLIQ WW ON WW.PKEMP = DS.PKEMP AND WW.NUMSUB = DS.NUMLIQ "
                "LEFT JOIN DESDIS B ON B.FICHA = CASE WHEN WW.PKEMP IS NOT NULL THEN D.FICHA END "
                "LEFT JOIN ORDPAG O ON O.ORDPG = R.ORDPG LEFT JOIN ORDPAG X ON X.ORDPG = O.ORDPG_ANULA "
                "LEFT JOIN RECDIS RD ON RD.FICHA = R.FICHAREC "
                "WHERE R.DTLAN BETWEEN :INICIO AND :FIM"));
        const dataset::Field &pagas = q["PKEMP"], &credor = q["CODIF"], &valor = q["VALOR"],
                             &liquidado = q["LIQUIDADO"], &extra = q["EXTRA"], &balco = q["BALCO"],
                             &unidade = q["EMPRESA"], &anulada = q["ANULADA"];
        std::unordered_set<qint64> codigos;
        for (q->first(); !q->eof(); q->next()) {
            // Gathered before the filters below, so the creditor of a split that is not counted
            // still enters the persons.
            if (!credor.isNull() && !pagas.isNull())
                codigos.insert(credor.asLargeInt());
            if (liquidado.isNull() || unidade.isNull() || unidade.asInteger() != empresa ||
                !orcamentariaOuRestos(extra, balco))
                continue;
            const qint64 v = centavos(valor);
            // A negative split counts only when its payment order names an annulled order that
            // exists; without one it is dropped, as is an amount of zero.
            if (v > 0)
                soma(da("Pagamento"), v);
            else if (v < 0 && !anulada.isNull())
                soma(da("AnulacaoPagamento"), -v);
        }
        pessoas(codigos);
    }

    // The month's liquidations, once, with their fiscal documents: the
    // liquidations, their cancellations, the documents, and the
    // certifying officers.
    {
        // A liquidation comes back once per fiscal document, or once with null N columns if it has
        // none. Its row key, LINHA, is what tells the repeats from different liquidations.
        Leitura q(
            c, inicio, fim,
            QStringLiteral(
                "SELECT V.RDB$DB_KEY AS LINHA, V.PKEMP, V.NUMSUB, V.VADEM, V.DATAE, V.NUMSUB_OXB, V.DOC, "
                "V.CODIF_RESPATESTO, V.DTATESTO, V.DATA_RECEBIMENTO_NF, V.PRODU, V.NUMSUBA, "
                "D.NEMPG, D.COD_OXB, D.PROC, D.CODIF, D.DATAE AS DATA_EMPENHO, D.PKEMPR, D.CODLO_ANT, "
                "B.EXTRA, B.BALCO, B.EMPRESA, B.RPROC, B.CODLO, A.NUMSUB AS ANULADA, A.DATAE AS "
                "DATA_ANULADA, "
                "N.PKEMP AS NOTA_DE, N.NOTA, N.SERIE, N.DTLAN AS DATA_NOTA, N.VALOR AS VALOR_NOTA, "
                "N.NFE_CHAVE_ACESSO, "
                "N.CHAVE_NOTA "
                "FROM VIEWLIQ V LEFT JOIN DESPES D ON D.PKEMP = V.PKEMP "
                "LEFT JOIN DESDIS B ON B.FICHA = D.FICHA "
                "LEFT JOIN VIEWLIQ A ON A.PKEMP = CASE WHEN V.NUMSUBA IS NOT NULL THEN V.PKEMP END "
                "AND A.NUMSUB = V.NUMSUBA "
                "LEFT JOIN NOTA N ON N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB "
                "WHERE V.DATAE BETWEEN :INICIO AND :FIM"));
        const dataset::Field &linha = q["LINHA"], &valor = q["VADEM"], &doc = q["DOC"],
                             &atesto = q["CODIF_RESPATESTO"], &extra = q["EXTRA"], &balco = q["BALCO"],
                             &unidade = q["EMPRESA"], &anulada = q["ANULADA"], &nota = q["VALOR_NOTA"],
                             &temNota = q["NOTA_DE"];
        std::unordered_set<qint64> codigos;
        // Each liquidation once (a row per fiscal document): its amount and
        // how many documents it has.
        struct Liquidacao {
            // Signed, in cents: negative for a cancellation.
            qint64 valor = 0;
            // Set when the liquidation stands as its own fiscal document, whatever notes are
            // joined to it.
            bool unico = false;
            bool anulacao = false;
            int notas = 0;
            // Kept apart from valor, because the notes need not add up to the liquidation.
            qint64 valorNotas = 0;
        };
        QHash<QByteArray, Liquidacao> liquidacoes;
        for (q->first(); !q->eof(); q->next()) {
            // The certifying officer is gathered for every row, before the unit and the allotment
            // are tested.
            if (!atesto.isNull())
                codigos.insert(atesto.asLargeInt());
            if (unidade.isNull() || unidade.asInteger() != empresa || !orcamentariaOuRestos(extra, balco))
                continue;
            const qint64 v = centavos(valor);
            // A negative liquidation must name one that exists under the same commitment, or it is
            // not taken as a cancellation.
            if (v == 0 || (v < 0 && anulada.isNull()))
                continue;
            Liquidacao& l = liquidacoes[linha.asBytes()];
            // Assigned, not added: rows of the same liquidation repeat its amount. With 100.00 and
            // notes of 60.00 and 40.00, two rows arrive, valor stays 10000, notas reaches 2 and
            // valorNotas 10000.
            l.valor = v;
            l.anulacao = v < 0;
            l.unico = documentoUnico(doc.asString());
            // Tests the joined key and not the amount, so a note with a null amount still counts
            // as a document, of 0 cents.
            if (!temNota.isNull()) {
                ++l.notas;
                l.valorNotas += centavos(nota);
            }
        }
        // The hash gives no fixed order, which is harmless as the loop only counts and adds.
        for (const Liquidacao& l : std::as_const(liquidacoes)) {
            // Cancellations leave here, so none of them adds a fiscal document.
            if (l.anulacao) {
                soma(da("AnulacaoLiquidacao"), -l.valor);
                continue;
            }
            soma(da("Liquidacao"), l.valor);
            // One document of the liquidation's own amount stands in when there is no note or the
            // kind needs none.
            if (l.unico || l.notas == 0) {
                soma(da("NotaFiscal"), l.valor);
            } else {
                // Added directly because soma would count a single record, while here each note is
                // one.
                da("NotaFiscal").registros += l.notas;
                da("NotaFiscal").centavos += l.valorNotas;
            }
        }
        pessoas(codigos);
    }

    // The retentions of the month's payment parts: the deductions and the
    // revenue entries that collect them, each read once, paired in the
    // order of each part, revenue line and sign.
    {
        using Chave = std::tuple<qint64, int, int, int>; // commitment, part, revenue line, sign
        // The position in each vector is the deduction's number within its key, and the entries
        // below are matched by that number.
        std::map<Chave, std::vector<std::pair<qint64, qint64>>> deducoes; // (ID, amount) in ID order
        {
            Leitura q(
                c, inicio, fim,
                QStringLiteral(
                    "SELECT X.ID, X.PKEMP, X.NUMSUB, X.FICHA, X.VALOR, S.NUMLIQ, D.NEMPG, D.CODIF, "
                    "D.DATAE, D.PKEMPR, B.EXTRA, B.BALCO, B.EMPRESA, B.RPROC, B.CODLO, RD.SUBTIPO_OXB, "
                    "VL.PKEMP AS LIQUIDADO, VL.NUMSUB_OXB, VL.DATAE AS DATA_LIQUIDACAO, RT.CODRE "
                    "FROM DESSUB S INNER JOIN DESCSUB X ON X.PKEMP = S.PKEMP AND X.NUMSUB = S.NUMSUB "
                    "LEFT JOIN DESPES D ON D.PKEMP = X.PKEMP LEFT JOIN DESDIS B ON B.FICHA = D.FICHA "
                    "LEFT JOIN VIEWLIQ VL ON VL.PKEMP = S.PKEMP AND VL.NUMSUB = S.NUMLIQ "
                    "LEFT JOIN RECDIS RD ON RD.FICHA = X.FICHA LEFT JOIN RECTAB RT ON RT.CODRE = RD.CODRE "
                    "WHERE S.DTPAG BETWEEN :INICIO AND :FIM ORDER BY X.ID"));
            const dataset::Field &id = q["ID"], &pkemp = q["PKEMP"], &parte = q["NUMSUB"],
                                 &ficha = q["FICHA"], &valor = q["VALOR"], &extra = q["EXTRA"],
                                 &balco = q["BALCO"], &unidade = q["EMPRESA"], &liquidado = q["LIQUIDADO"],
                                 &receita = q["CODRE"];
            // Each deduction is numbered among its part's, whatever its
            // joins find; only those they find are written.
            for (q->first(); !q->eof(); q->next()) {
                const qint64 v = centavos(valor);
                // All the joins must have found their row and the allotment must qualify before
                // the deduction's amount is kept.
                const bool conta = !unidade.isNull() && unidade.asInteger() == empresa &&
                                   orcamentariaOuRestos(extra, balco) && !liquidado.isNull() &&
                                   !receita.isNull();
                // A deduction that does not count is stored as 0 to hold its place. If the first
                // of two is such a one and the second is 30.00, the vector holds 0 and 3000, and
                // the second entry still meets 3000. The sign in the key keeps reversals from
                // pairing with deductions.
                deducoes[{pkemp.asLargeInt(), parte.asInteger(), ficha.asInteger(),
                          v > 0   ? 1
                          : v < 0 ? -1
                                  : 0}]
                    .emplace_back(id.asLargeInt(), conta ? v : 0);
            }
        }
        // The order by NLANC numbers the entries, just as the order by ID numbers the deductions;
        // changing either would pair different rows.
        Leitura q(c, inicio, fim,
                  QStringLiteral(
                      "SELECT Y.NLANC, Y.PKEMP, Y.NUMSUB, Y.FICHA, Y.VAREC, O.ORDPG, O.ORDPGSEQ "
                      "FROM DESSUB S INNER JOIN RECEIT Y ON Y.PKEMP = S.PKEMP AND Y.NUMSUB = S.NUMSUB "
                      "LEFT JOIN ORDCRE G ON G.ORDCRE = Y.ORDCRE LEFT JOIN ORDPAG O ON O.ORDPG = G.ORDPG "
                      "WHERE S.DTPAG BETWEEN :INICIO AND :FIM ORDER BY Y.NLANC"));
        const dataset::Field &pkemp = q["PKEMP"], &parte = q["NUMSUB"], &ficha = q["FICHA"],
                             &valor = q["VAREC"], &ordem = q["ORDPG"];
        std::map<Chave, size_t> vistas;
        for (q->first(); !q->eof(); q->next()) {
            // An entry without an amount is passed over before the numbering, so it takes up no
            // place.
            if (valor.isNull())
                continue;
            const qint64 v = centavos(valor);
            const Chave chave{pkemp.asLargeInt(), parte.asInteger(), ficha.asInteger(),
                              v > 0   ? 1
                              : v < 0 ? -1
                                      : 0};
            const auto d = deducoes.find(chave);
            // Advanced before the tests below, so an entry without a payment order still uses up
            // its deduction.
            const size_t n = vistas[chave]++;
            if (d == deducoes.end() || n >= d->second.size() || ordem.isNull())
                continue;
            // The sum takes the deduction's amount, not the entry's; a stored 0 falls through both
            // branches.
            const qint64 deducao = d->second[n].second;
            if (deducao > 0)
                soma(da("RetencaoPagamento"), deducao);
            else if (deducao < 0)
                soma(da("AnulacaoRetencao"), -deducao);
        }
    }

    // The complementary document: every programme, and the programmes'
    // instruments the allotments use.
    {
        Leitura p(c, inicio, fim, QStringLiteral("SELECT PROGRAMA, NOME FROM TABPROGRAMA"));
        // Programmes carry no amount, so only the count grows.
        for (p->first(); !p->eof(); p->next())
            soma(da("Programa"), 0);
        // The grouping leaves one row per programme and instrument in use, and the inner joins
        // drop pairs missing from either table.
        Leitura i(
            c, inicio, fim,
            QStringLiteral("SELECT K.PROGRAMA, K.PROJATIV, B.TIPO, B.NOME FROM (SELECT PROGRAMA, PROJATIV "
                           "FROM DESDIS GROUP BY PROGRAMA, PROJATIV) K "
                           "INNER JOIN TABPROGRAMA A ON A.PROGRAMA = K.PROGRAMA "
                           "INNER JOIN TABPROJATIV B ON B.PROJATIV = K.PROJATIV"));
        for (i->first(); !i->eof(); i->next())
            soma(da("InstrumentoPrograma"), 0);
    }

    // Taken before the save, so the time covers the reads and the tallying only.
    f.segundosLeitura = double(relogio.nsecsElapsed()) / 1e9;
    // The documents' bytes, held in memory in blocks of the size the
    // program's XML writer grows by (a contiguous buffer would cost more
    // than the program pays to hold them), saved once through the
    // program's save routine.
    if (bytesDocumentos > 0) {
        constexpr qsizetype kBloco = qsizetype(1) << 20;
        std::vector<QByteArray> blocos;
        // Blocks of 1 MiB with the remainder last: 2621440 bytes give 1048576, 1048576 and 524288.
        for (qsizetype resta = bytesDocumentos; resta > 0; resta -= kBloco)
            blocos.emplace_back(std::min(resta, kBloco), ' ');
        const QString rascunho = pastaRascunho + QStringLiteral("/piso_anexo14.xml");
        os::WholeFile arquivo(rascunho);
        bool salvo = arquivo.open();
        // Once a write fails, the && skips the rest, and the commit is reached only if the opening
        // and every write succeeded.
        for (const QByteArray& bloco : blocos)
            salvo = salvo && arquivo.write(bloco);
        if (!salvo || !arquivo.commit())
            throw std::runtime_error("cannot save " + rascunho.toStdString());
        // The scratch file served only to pay for the save.
        QFile::remove(rascunho);
    }
    return f;
}

// Works on the raw bytes by text search, without an XML parser, and adds up over all the files
// given. Throws on the first file that cannot be opened.
FigurasAnexo14 figurasDocumentos(const QStringList& caminhos) {
    FigurasAnexo14 r;
    // Each record element and the element of its amount.
    static const std::pair<const char*, const char*> kListas[] = {
        {"Pessoa", nullptr},
        {"Empenho", "ValorEmpenho"},
        {"AnulacaoEmpenho", "ValorAnulacaoEmpenho"},
        {"Liquidacao", "ValorLiquidacao"},
        {"NotaFiscal", "ValorDocumentoFiscal"},
        {"AnulacaoLiquidacao", "ValorAnulacaoLiquidacao"},
        {"Pagamento", "ValorPagamento"},
        {"AnulacaoPagamento", "ValorAnulacaoPagamento"},
        {"RetencaoPagamento", "ValorRetencao"},
        {"AnulacaoRetencao", "ValorAnulacaoRetencao"},
        {"Programa", nullptr},
        {"InstrumentoPrograma", nullptr},
    };
    for (const QString& caminho : caminhos) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + caminho.toStdString());
        const QByteArray xml = f.readAll();
        r.bytes += xml.size();
        for (const auto& [registro, valor] : kListas) {
            // Created even when the files hold no such record, so the list is present with its
            // zero.
            FigurasAnexo14::Lista& l = r.listas[QString::fromLatin1(registro)];
            // The closing bracket is part of the search, so a longer name such as one starting
            // with Empenho is not counted, nor is a tag with attributes.
            l.registros += int(xml.count('<' + QByteArray(registro) + '>'));
            if (!valor)
                continue;
            const QByteArray abre = '<' + QByteArray(valor) + '>';
            for (qsizetype i = xml.indexOf(abre); i >= 0; i = xml.indexOf(abre, i)) {
                // Moves past the opening tag, both to reach the amount and so that the next search
                // does not find the same tag again.
                i += abre.size();
                // Reads up to the next tag and rounds, since 0.29 * 100 is slightly below 29 in
                // binary and truncating would lose a cent.
                l.centavos += qRound64(xml.mid(i, xml.indexOf('<', i) - i).toDouble() * 100);
            }
        }
    }
    return r;
}

} // namespace zuvera::bench
