/*
 * Writes an annex file from its frame prefix, its query and a callback that writes the rows, and
 * gives the helpers that bind the bimester and build the computation's period. A caller puts
 * CondicaoBimestre into its statement, binds it with VinculaBimestre and passes the query to
 * EscreveAnexoRreo. The record types of the single annexes are gathered here into one list for the
 * current layout and one for earlier years.
 */
#include "submission/text/anexo_rreo_texto.h"

#include "data/funcoes.h"
#include "platform/dataset/query.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

QString BimestreSemZero(const TDmGerarArquivosBase& g) {
    return QString::number(g.vBim.toInt());
}

// The column name goes into the SQL text as it stands, so it must come from the code. The two
// parameters it names are the ones VinculaBimestre sets: "3" and "03" for bimester 3.
QString CondicaoBimestre(const QString& coluna) {
    return coluna + QStringLiteral(" IN (CAST(:BIMESTRE AS VARCHAR(2)), CAST(:BIMESTRE_ZERO AS VARCHAR(2)))");
}

void VinculaBimestre(dataset::Query& q, const TDmGerarArquivosBase& g) {
    q.paramByName(u"BIMESTRE").setText(BimestreSemZero(g));
    q.paramByName(u"BIMESTRE_ZERO").setText(StrZero(g.vBim.toInt(), 2));
}

fiscal::ParametrosPeriodo PeriodoAnexoBimestral(const TDmGerarArquivosBase& g) {
    TRetPeriodoBim datas;
    g.PeriodoBimestre(StrZero(g.vBim.toInt(), 2), g.vAno, datas);
    fiscal::ParametrosPeriodo p;
    p.layoutStn = QStringLiteral("S");
    p.periodo = BimestreSemZero(g);
    p.periodoReferencia = p.periodo;
    // The dates come as text with dots, as in "01.05.2024"; any other form would give an invalid
    // QDate without an error.
    p.dataIni = QDate::fromString(datas.DtInicial, QStringLiteral("dd.MM.yyyy"));
    p.dataFim = QDate::fromString(datas.DtFinal, QStringLiteral("dd.MM.yyyy"));
    p.apaga = true;
    p.divisor = 1;
    return p;
}

std::vector<TipoRegistro> tiposAnexosRreo() {
    std::vector<TipoRegistro> tipos;
    // The elements of a braced list are const, so the types are copied into the result, in annex
    // order.
    for (auto&& doArquivo : {tiposAnexo03(), tiposAnexo04(), tiposAnexo06(), tiposAnexo07(), tiposAnexo08(),
                             tiposAnexo09(), tiposAnexo10(), tiposAnexo11(), tiposAnexo12(), tiposAnexo39()})
        tipos.insert(tipos.end(), doArquivo.begin(), doArquivo.end());
    return tipos;
}

std::vector<TipoRegistro> tiposAnexosRreoAnteriores(int ano) {
    std::vector<TipoRegistro> tipos;
    for (auto&& doArquivo :
         {tiposAnexo03Anteriores(ano), tiposAnexo04Anteriores(ano), tiposAnexo06Anteriores(ano),
          tiposAnexo09Anteriores(ano), tiposAnexo11Anteriores(ano), tiposAnexo12Anteriores(ano),
          tiposAnexo39Anteriores(ano)})
        tipos.insert(tipos.end(), doArquivo.begin(), doArquivo.end());
    return tipos;
}

double ValorColuna(dataset::Query& q, const QString& coluna) {
    const dataset::Field& campo = q.fieldByName(coluna);
    return campo.isNull() ? 0.0 : campo.asFloat();
}

void EscreveAnexoRreo(TDmGerarArquivosBase& g, ListaArquivos& lstArqs, const AnexoRreoTexto& anexo,
                      dataset::Query& consulta, const std::function<void(dataset::Query&)>& linhas) {
    const LeiauteArquivo& arquivo = leiauteArquivo(anexo.prefixo);
    g.AbreArquivo(arquivo, lstArqs);
    g.NumeraLinha();
    g.GravaCabecalho(arquivo);

    bool comLinhas = true;
    if (anexo.calculo) {
        comLinhas = g.AbreAnexo(consulta, anexo.tabela, *anexo.calculo, QStringLiteral("1"));
    } else {
        // The query is run here, so its parameters must be bound before the call. Closing it first
        // makes open run the statement again if the caller had left it open.
        consulta.close();
        consulta.open();
        if (consulta.isEmpty()) {
            MostraAviso(anexo.avisoSemLinhas, 0);
            g.GravaErro(arquivo.radical(g.vAno, g.vBim), QStringLiteral("1"), g.vSeq, {}, anexo.tabela, 2,
                        g.Escolhas.Local);
            comLinhas = false;
        }
    }
    // Without rows the callback is not called, but the trailer is still written and the file
    // closed, so an empty annex gives a complete file.
    if (comLinhas)
        linhas(consulta);
    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

} // namespace zuvera::texto
