/*
 * Writes the A19_ text file from table ANEXO_RGF_05, with one record layout for the legislature
 * and another for the other entities. GeraAnexo19 derives the entity's type from the client's and
 * the entity's names, prepares the query and the computation request, and hands EscreveAnexoRreo a
 * callback that turns rows into records. That single type decides the query filter, the request,
 * the line table and the layout, so it is worked out once and passed along. The layout year then
 * chooses among the line tables in LinhaAnexo19.
 */
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rgf.h"

namespace zuvera::texto {

namespace {

const QString kExecutivo = QStringLiteral("A19_ 1");
const QString kLegislativo = QStringLiteral("A19_ L");
const QString kTabela = QStringLiteral("ANEXO_RGF_05");

constexpr const char* kAntes[] = {"DISP_CAIXA", "RESTOS_LIQUIDADOS_ANTERIORES", "RESTOS_LIQUIDADOS_EXERC",
                                  "RESTOS_EMPENHADOS_ANTERIORES", "RESTOS_DEMAIS_OBRIG"};
constexpr const char* kDepois[] = {"RESTOS_DISP_LIQ_ANT", "RESTOS_EMPENHADOS_EXERC", "RESTOS_CANCELADOS"};

// Court line by CODIGO.
constexpr int kLinhasExecutivo[] = {1,  2,  3,  4,  5, 6,  7,  9,  10, 11, 24, 25, 26, 17,
                                    18, 21, 22, 27, 8, 12, 13, 14, 15, 16, 19, 20, 23};
constexpr int kLinhasLegislativo[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 4};
// The tables of 2022; 0 for a code without court line.
constexpr int kLinhasExecutivo2022[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18, 13, 16};
constexpr int kLinhasLegislativo2022[] = {1, 0, 0, 2, 3, 4, 5, 6, 7, 9, 10, 0, 0, 0, 0, 0, 0, 8};

// The table's size is deduced from the array, so the range check follows when entries are added.
// Both a code outside the table and a 0 entry give an empty result.
template <size_t N> std::optional<int> linhaDaTabela(const int (&tabela)[N], int codigo) {
    if (codigo < 1 || codigo > int(N) || tabela[codigo - 1] == 0)
        return std::nullopt;
    return tabela[codigo - 1];
}

// Expects text already in upper case, and accepts the word with or without its accent.
bool contemCamara(const QString& texto) {
    return texto.contains(QStringLiteral("CÂMARA")) || texto.contains(QStringLiteral("CAMARA"));
}

} // namespace

// For a client whose name contains PREFEITURA or PM, the chosen entity's name decides: the
// prefecture is E, a chamber L, anything else C. For other clients the entity's name is not
// consulted: a chamber is L and the rest, an empty name included, is E. So client "Prefeitura"
// with entity "Câmara" gives L, and with entity "Fundo" gives C.
QString TipoEntidadeAnexo19(const QString& nomeCliente, const QString& entidade) {
    // Upper-cased in full, so that "Câmara" reads as "CÂMARA".
    const QString cliente = nomeCliente.toUpper();
    if (cliente.contains(QStringLiteral("PREFEITURA")) || cliente.contains(QStringLiteral("PM"))) {
        const QString item = entidade.toUpper();
        if (item.contains(QStringLiteral("PREFEITURA")))
            return QStringLiteral("E");
        return contemCamara(item) ? QStringLiteral("L") : QStringLiteral("C");
    }
    return contemCamara(cliente) ? QStringLiteral("L") : QStringLiteral("E");
}

std::optional<LinhaRgf> LinhaAnexo19(const QString& tipoEntidade, int codigo, int ano) {
    const bool legislativo = tipoEntidade == QLatin1String("L");
    const std::optional<int> linha = ano < 2022 ? std::optional<int>(codigo) // as stored
                                     : ano == 2022
                                         ? (legislativo ? linhaDaTabela(kLinhasLegislativo2022, codigo)
                                                        : linhaDaTabela(kLinhasExecutivo2022, codigo))
                                         : (legislativo ? linhaDaTabela(kLinhasLegislativo, codigo)
                                                        : linhaDaTabela(kLinhasExecutivo, codigo));
    if (!linha)
        return std::nullopt;
    return LinhaRgf{QString::number(*linha), legislativo ? 2 : 1};
}

std::vector<TipoRegistro> tiposAnexo19() {
    MontaRegistro executivo(kExecutivo, QStringLiteral("1 "), 391);
    executivo.campo("LINHA", 2, TipoCampo::Codigo).brancos("BRANCOS_LINHA", 7);
    for (const char* coluna : kAntes)
        executivo.campo(coluna, 14, TipoCampo::Valor);
    // RESTOS_INSU sits between the two column groups and exists only in this layout, which is why
    // the columns are kept in two arrays.
    executivo.campo("RESTOS_INSU", 14, TipoCampo::Valor);
    for (const char* coluna : kDepois)
        executivo.campo(coluna, 14, TipoCampo::Valor);
    executivo.brancos("BRANCO_CANCELADOS", 1).campo("RESTOS_DISP_LIQ_APOS", 14, TipoCampo::Valor);
    // The legislature's record is one character shorter, as the court receives it.
    MontaRegistro legislativo(kLegislativo, QStringLiteral("1 "), 390);
    legislativo.campo("LINHA", 2, TipoCampo::Codigo).brancos("BRANCOS_LINHA", 7);
    for (const char* coluna : kAntes)
        legislativo.campo(coluna, 14, TipoCampo::Valor);
    for (const char* coluna : kDepois)
        legislativo.campo(coluna, 14, TipoCampo::Valor);
    legislativo.campo("RESTOS_DISP_LIQ_APOS", 14, TipoCampo::Valor);
    return {executivo.fim(), legislativo.fim()};
}

// The text from CondicaoBimestre stands between two ANDs, so it has to be one complete condition.
// GeraAnexo19 runs VinculaBimestre on the query after setting this SQL.
QString instrucaoAnexo19() {
    return QStringLiteral(
               "SELECT * FROM ANEXO_RGF_05 WHERE TIPO_ENTIDADE = CAST(:TIPO_ENTIDADE AS VARCHAR(2)) "
               "AND %1 AND LAYOUT_STN = 'S' ORDER BY CODIGO")
        .arg(CondicaoBimestre());
}

void GeraAnexo19(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::ClientDataSet& cliente = DM->cdscliente();
    // The client dataset belongs to DM, so it is opened only when it is not active yet; it is left
    // open and on its first row.
    if (!cliente.active())
        cliente.open();
    cliente.first();
    // Without a client row the name is empty, and the type comes out as E.
    const QString tipoEntidade = TipoEntidadeAnexo19(
        cliente.isEmpty() ? QString() : cliente.fieldByName(u"CLNT1").asString(), g.Escolhas.Entidade);

    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo19());
    consulta.paramByName(u"TIPO_ENTIDADE").setText(tipoEntidade);
    VinculaBimestre(consulta, g);

    // The computed rows carry the bimester, so that this statement finds them.
    fiscal::ParametrosPeriodo periodo = PeriodoAnexoBimestral(g);
    // The request must name the same type as the query's TIPO_ENTIDADE, or the rows computed and
    // the rows read would be for different entities.
    periodo.tipoEntidade = tipoEntidade;
    const AnexoRreoTexto anexo{
        QStringLiteral("A19_"), kTabela, fiscal::PedidoAnexo{{fiscal::Relatorio::RGF, 5}, periodo}, {}};
    const QString radical = leiauteArquivo(anexo.prefixo).radical(g.vAno, g.vBim);
    const bool legislativo = tipoEntidade == QLatin1String("L");
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        // The layout is looked up once, before the loop, because all rows of a run belong to one
        // entity type.
        const TipoRegistro& tipo = g.TipoDeRegistro(legislativo ? kLegislativo : kExecutivo);
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            const int codigo = q.fieldByName(u"CODIGO").asInteger();
            const std::optional<LinhaRgf> linha = LinhaAnexo19(tipoEntidade, codigo, g.anoLeiaute());
            if (!linha) {
                g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {},
                            kTabela + QStringLiteral(" CODIGO ") + QString::number(codigo), 4,
                            g.Escolhas.Local);
                continue;
            }
            Registro r(tipo);
            r.set(QStringLiteral("LINHA"), linha->linha);
            for (const char* coluna : kAntes)
                r.set(QString::fromLatin1(coluna), ValorColuna(q, QString::fromLatin1(coluna)));
            for (const char* coluna : kDepois)
                r.set(QString::fromLatin1(coluna), ValorColuna(q, QString::fromLatin1(coluna)));
            r.set(QStringLiteral("RESTOS_DISP_LIQ_APOS"),
                  ValorColuna(q, QStringLiteral("RESTOS_DISP_LIQ_APOS")));
            // The legislature's layout declares no such field, so the column is set only for the
            // executive record.
            if (!legislativo)
                r.set(QStringLiteral("RESTOS_INSU"), ValorColuna(q, QStringLiteral("RESTOS_INSU")));
            g.GravaRegistro(r);
        }
    });
}

} // namespace zuvera::texto
