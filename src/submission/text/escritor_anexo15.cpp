/*
 * Writes the A15_ text file from table ANEXO_RGF_01 and supplies the record layouts, the SQL and
 * the code-to-line tables it needs. GeraAnexo15 writes the header, finds the entity's type, has
 * g.AbreAnexo open the query, turns each row into a monthly or a limit record through
 * LinhaAnexo15, and ends with the trailer. The layout year from g.anoLeiaute() steers both the
 * statement and the line table, while g.vAno filters the rows. The names in kMeses are layout
 * fields and table columns at once, so a rename must reach both.
 */
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rgf.h"

namespace zuvera::texto {

namespace {

const QString kMensal = QStringLiteral("A15_ 1");
const QString kLimite = QStringLiteral("A15_ 2");
const QString kTabela = QStringLiteral("ANEXO_RGF_01");

constexpr const char* kMeses[] = {"MES1", "MES2", "MES3",  "MES4",  "MES5",  "MES6",  "MES7",
                                  "MES8", "MES9", "MES10", "MES11", "MES12", "TOTAL", "RNPROC"};

// Court line by CODIGO 1 to 30; 0 for the codes the statement leaves out.
constexpr int kLinhas[] = {1,  2,  3,  4,  0,  6,  7,  8,  0,  9,  11, 12, 13, 14, 15,
                           19, 20, 21, 22, 25, 26, 27, 28, 29, 10, 16, 17, 18, 23, 24};

// Up to 2023: court line by CODIGO 1 to 25 (10 shares line 09 with 9).
constexpr int kLinhasAnteriores[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  9,  11, 12, 13,
                                     14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 10};

} // namespace

std::optional<LinhaRgf> LinhaAnexo15(int codigo, int ano) {
    if (ano < 2024) {
        if (codigo < 1 || codigo > int(std::size(kLinhasAnteriores)))
            return std::nullopt;
        // The limits from 17 on, except line 10 (CODIGO 25).
        return LinhaRgf{StrZero(kLinhasAnteriores[codigo - 1], 2), codigo >= 17 && codigo != 25 ? 2 : 1};
    }
    // The range is tested before the lookup, so the table is never indexed outside its 30 entries.
    if (codigo < 1 || codigo > 30 || kLinhas[codigo - 1] == 0)
        return std::nullopt;
    // Monthly amounts up to 16 and from 25 to 28; the limits otherwise.
    const int tipo = codigo <= 16 || (codigo >= 25 && codigo <= 28) ? 1 : 2;
    return LinhaRgf{StrZero(kLinhas[codigo - 1], 2), tipo};
}

// Empty or non-numeric text gives no type at all, whereas a number other than 0, 1 or 2 falls to
// UG: " 3 " gives UG, "" gives nothing.
std::optional<QString> TipoEntidadeAnexo15(const QString& codTipoEntidade) {
    bool numero = false;
    const int tipo = codTipoEntidade.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    switch (tipo) {
    case 0:
        return QStringLiteral("C");
    case 1:
        return QStringLiteral("E");
    case 2:
        return QStringLiteral("L");
    default:
        return QStringLiteral("UG");
    }
}

std::vector<TipoRegistro> tiposAnexo15() {
    MontaRegistro mensal(kMensal, QStringLiteral("1 "), 219);
    mensal.campo("LINHA", 2, TipoCampo::Codigo).brancos("BRANCOS_LINHA", 7);
    for (const char* coluna : kMeses)
        mensal.campo(coluna, 14, TipoCampo::Valor);
    return {mensal.fim(), MontaRegistro(kLimite, QStringLiteral("2 "), 219)
                              .campo("LINHA", 2, TipoCampo::Codigo)
                              .brancos("BRANCOS_LINHA", 7)
                              .campo("VALOR", 14, TipoCampo::Valor)
                              .campo("PERC1", 14, TipoCampo::Valor)
                              .fim()};
}

QString instrucaoAnexo15(bool porEntidade, int ano) {
    // A management unit's rows are told apart by its entity number. Up to
    // 2023 the court's lines follow the codes; since, the report's levels.
    return QStringLiteral(
               "SELECT * FROM ANEXO_RGF_01 WHERE TIPO_ENTIDADE = CAST(:TIPO_ENTIDADE AS VARCHAR(2)) "
               "AND ANO = CAST(:ANO AS VARCHAR(4)) AND MES = CAST(:MES AS VARCHAR(2)) "
               "AND LAYOUT_STN = 'S' AND CODIGO NOT IN (0, 5, 9)%1 "
               "ORDER BY %2CODIGO")
        .arg(porEntidade ? QStringLiteral(" AND ENTIDADE = CAST(:ENTIDADE AS VARCHAR(3))") : QString(),
             ano < 2024 ? QString() : QStringLiteral("NIVEL_1, NIVEL_2, NIVEL_3, "));
}

void GeraAnexo15(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("A15_"));
    g.AbreArquivo(arquivo, lstArqs);
    g.NumeraLinha();
    g.GravaCabecalho(arquivo);
    const QString radical = arquivo.radical(g.vAno, g.vBim);

    const std::optional<QString> tipoEntidade = TipoEntidadeAnexo15(g.Escolhas.CodTipoEntidade);
    if (!tipoEntidade) {
        // The entity's type is needed to know whose rows to send.
        g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {}, QStringLiteral("TIPO DA ENTIDADE"), 1,
                    g.Escolhas.Local);
    } else {
        // This one flag picks the statement and decides whether ENTIDADE is bound; the two must
        // not drift apart.
        const bool ug = *tipoEntidade == QLatin1String("UG");
        fiscal::EntidadeAnexo entidade{*tipoEntidade, {}, {}};
        if (ug) {
            // The unit keeps its own type number, such as "3", because UG alone no longer tells
            // it. For the entity number, the first four characters pass through an integer, so
            // "0012" becomes "12".
            entidade.tipoUG = g.Escolhas.CodTipoEntidade.trimmed();
            // The table keeps the number without its zeros ("12").
            entidade.entidade = QString::number(g.Escolhas.Entidade.left(4).toInt());
        }
        // The table is keyed by month, so the bimester becomes its closing month: 3 gives "06".
        const QString mes = StrZero(2 * g.vBim.toInt(), 2);
        dataset::Query consulta(DM->Conexao);
        consulta.setSql(instrucaoAnexo15(ug, g.anoLeiaute()));
        consulta.paramByName(u"TIPO_ENTIDADE").setText(*tipoEntidade);
        consulta.paramByName(u"ANO").setText(g.vAno);
        consulta.paramByName(u"MES").setText(mes);
        if (ug)
            consulta.paramByName(u"ENTIDADE").setText(entidade.entidade);

        fiscal::ParametrosPeriodo periodo;
        periodo.layoutStn = QStringLiteral("S");
        // The request carries the same two-digit month that the query filters on, so both speak of
        // one period.
        periodo.periodo = mes;
        periodo.periodoReferencia = mes;
        periodo.apaga = true;
        periodo.divisor = 1;
        fiscal::PedidoAnexo pedido{{fiscal::Relatorio::RGF, 1}, periodo};
        // RGF annex 1 computes with its report, whose preview opens during the run.
        pedido.comImpressao = true;
        pedido.entidade = entidade;
        if (g.AbreAnexo(consulta, kTabela, pedido, QStringLiteral("1"))) {
            for (consulta.first(); !consulta.eof(); consulta.next()) {
                g.NumeraLinha();
                const int codigo = consulta.fieldByName(u"CODIGO").asInteger();
                const std::optional<LinhaRgf> linha = LinhaAnexo15(codigo, g.anoLeiaute());
                // NumeraLinha has already run for this row. The error names the table and the
                // code, and the loop goes on with the next row instead of giving up the file.
                if (!linha) {
                    g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {},
                                kTabela + QStringLiteral(" CODIGO ") + QString::number(codigo), 4,
                                g.Escolhas.Local);
                    continue;
                }
                Registro r(g.TipoDeRegistro(linha->tipo == 1 ? kMensal : kLimite));
                r.set(QStringLiteral("LINHA"), linha->linha);
                if (linha->tipo == 1) {
                    for (const char* coluna : kMeses)
                        r.set(QString::fromLatin1(coluna),
                              ValorColuna(consulta, QString::fromLatin1(coluna)));
                } else {
                    r.set(QStringLiteral("VALOR"), ValorColuna(consulta, QStringLiteral("VALOR")))
                        .set(QStringLiteral("PERC1"), ValorColuna(consulta, QStringLiteral("PERC1")));
                }
                g.GravaRegistro(r);
            }
        }
    }
    // Reached on every path above, so a file without detail records still gets its trailer and is
    // closed.
    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

} // namespace zuvera::texto
