/*
 * Turns a run (exercise, layout letter, state) into the rows of annex 3 and into the SQL that
 * fills them. Rows and sums come from the run's layout and work on the same AnnexRows. Reading
 * starts at a line code: leituraDaLinha settles how the line is read, as condition texts for a
 * shared template or as a complete statement, and GetFiltro renders the text and binds the month.
 * National runs go from line code to revenue type, state runs look the code up in the state's
 * filters. Nothing but constant tables outlives a call, so the run is passed in again each time.
 */
#include "fiscal/rreo/anexo3/monta_anexo3.h"

#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo3/regras.h"

#include <QHash>

namespace zuvera::fiscal::rreo {

using namespace anexo3;

namespace {

// The national layouts, and the five states' layouts over the same years.
const JanelaLayout kJanela{{Relatorio::RREO, 3},
                           2019,
                           2025,
                           {{QStringLiteral("SP"), 2019, 2025},
                            {QStringLiteral("RO"), 2019, 2025},
                            {QStringLiteral("GO"), 2019, 2025},
                            {QStringLiteral("PI"), 2019, 2025},
                            {QStringLiteral("RS"), 2019, 2025}}};

const Layout& layoutDaExecucao(const Anexo3Run& run) {
    // Has to come first: conjuntoEstadual gives null for a state without a set, and its result is
    // dereferenced below without a test.
    kJanela.exige(run.ano, run.layout, run.uf);
    if (run.nacional())
        return layoutNacional(run.ano);
    return conjuntoEstadual(run.uf, run.ano)->layout;
}

// The conditions of a line that selects nothing.
CondicoesLinha nada() {
    // The pattern has no wildcard, so it matches only a code that is exactly "-1". Both records
    // need the test, because a condition text left empty adds no restriction to its part of the
    // statement.
    return {.linha = QStringLiteral("AND (Y.CODRE LIKE '-1') "),
            .deducao = QStringLiteral("AND (X.CODRE LIKE '-1') ")};
}

// Revenue of the given resource links (VINGRUPO followed by VINCODIGO),
// each bound as a LIKE pattern; none selects nothing.
CondicoesLinha porVinculos(const Anexo3Run& run, const QStringList& vinculos) {
    if (vinculos.isEmpty())
        return nada();
    QStringList testes;
    QVariantMap params;
    for (qsizetype i = 0; i < vinculos.size(); ++i) {
        // The text carries only numbered placeholders and the links travel as bound values: links
        // "0107" and "02" become :VINCULO_1 = "0107%" and :VINCULO_2 = "02%".
        const QString nome = QStringLiteral("VINCULO_%1").arg(i + 1);
        testes.append(QStringLiteral("((Y.VINGRUPO||Y.VINCODIGO) LIKE CAST(:%1 AS VARCHAR(260)))").arg(nome));
        params.insert(nome, vinculos.at(i) + u'%');
    }
    // The OR chain is wrapped in parentheses so that it stays one term of the surrounding ANDs.
    // The placeholders mean nothing to condicoes, so the bound values are attached afterwards.
    CondicoesLinha c =
        condicoes({.algum = {QStringLiteral("1")},
                   .extra = QStringLiteral("AND (%1) ").arg(testes.join(QStringLiteral(" OR ")))},
                  run);
    c.params = params;
    return c;
}

// The PACS/PSF programmes of RO by their resource sources.
const QString kFontesPacsRo =
    QStringLiteral("AND (Y.FONCODIGO IN ('07', '27', '28')) AND (Y.FONRO IN (9, 10, 11)) ");
// Tests the expense line D, as consultaDespesaPessoal expects, and not the revenue record Y of the
// constant above.
const QString kFontesPacsRoDespesa = QStringLiteral("AND (D.FONCODIGO IN ('07', '27', '28')) ");

// Loss to FUNDEB of RS: the formation deductions and the FUNDEB transfers
// received, as the revenue classification (RECTAB) codes them; a loss is positive.
QString perdaFundebRs(const QString& op) {
    // Subtracting from 0 turns the sign: deductions of -500 and transfers of 300 sum to -200 and
    // come out as 200. Codes are listed both without and with dots between the digits. Only %1 is
    // replaced by arg; the LIKE wildcards survive because a quote, not a digit, follows each of
    // them. Month 6 is padded to "06", the form the other statements yield.
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) "
               "AS MES, 0 - SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DOTACAO FROM RECEIT Z "
               "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECTAB C ON C.CODRE = Y.CODRE "
               "WHERE Y.EXTRA = 'N' AND ((C.CODRE LIKE '95%') OR (C.CODRE LIKE '97%') "
               "OR (C.CODRE LIKE '1758.01%') OR (C.CODRE LIKE '1718.09%') OR (C.CODRE LIKE '1751.50%') "
               "OR (C.CODRE LIKE '1715%') OR (C.CODRE LIKE '9.5%') OR (C.CODRE LIKE '9.7%') "
               "OR (C.CODRE LIKE '1.7.5.8.01%') OR (C.CODRE LIKE '1.7.1.8.09%')) "
               "AND EXTRACT(MONTH FROM Z.DTLAN) %1 :MES_REFERENCIA GROUP BY 1 ) "
               "SELECT MES, SUM(VALOR) AS VALOR, SUM(VALOR_DOTACAO) AS VALOR_DOTACAO "
               "FROM PREVISAO_RECEITA GROUP BY 1")
        .arg(op);
}

// Searches the generation of the set's own routine year, which need not be the run's exercise. A
// type that generation lacks selects nothing.
CondicoesLinha doTipo(const Anexo3Run& run, int rotina, int tipo, bool atual) {
    for (const TipoReceita& t : geracaoDaRotina(rotina, run.uf, atual))
        if (t.tipo == tipo)
            return condicoes(t, run);
    return nada();
}

// How a state line is read: the template's conditions, or a statement of its own.
LeituraLinha leituraEstadual(const Anexo3Run& run, const ConjuntoEstadual& conjunto, int codigo, bool atual,
                             const QString& op) {
    LeituraLinha l{.modelo = conjunto.modelo};
    const auto it = conjunto.filtros.find(codigo);
    // A line without a filter still gets a valid statement, one that finds no rows.
    if (it == conjunto.filtros.end()) {
        l.condicoes = nada();
        return l;
    }
    const FiltroEstadual& f = it->second;
    CondicoesLinha c;
    switch (f.especial) {
    case Especial::Nenhum:
        // The set's own conditions win over the type number. The previous exercise uses their
        // `anterior` form only where one is given; otherwise `proprio` serves both passes.
        if (f.proprio)
            c = condicoes(!atual && f.anterior ? *f.anterior : *f.proprio, run);
        else
            c = doTipo(run, conjunto.rotina, f.tipo, atual);
        break;
    case Especial::IrrfRo:
        // Only "S" reads amounts; an empty switch counts as off.
        c = run.irrfRo == u"S" ? condicoes({.algum = {QStringLiteral("1113.03.1")}}, run) : nada();
        break;
    case Especial::PacsRo:
        if (run.pacsRo != u"S")
            c = nada();
        else if (run.pacsReDespRo == u"D") {
            // Returning here leaves `condicoes` unset, which is how GetFiltro knows to take the
            // statement in `propria`.
            l.propria = {consultaDespesaPessoal(kFontesPacsRoDespesa, op), {}};
            return l;
        } else if (!atual && !run.filtroPacsRo.isEmpty())
            c = porVinculos(run, run.filtroPacsRo);
        else
            c = condicoes({.algum = {QStringLiteral("1")}, .extra = kFontesPacsRo}, run);
        break;
    case Especial::PacsPi:
        // Each pass has its own list, and an empty one selects nothing; there is no fallback to
        // fixed sources as for RO.
        c = porVinculos(run, atual ? run.filtroPacsPi : run.filtroPacsPiAnterior);
        break;
    case Especial::PerdaFundebRs:
        l.propria = {perdaFundebRs(op), {}};
        return l;
    }
    l.condicoes = c;
    return l;
}

} // namespace

// MES1 to MES12 are places in a twelve-month window, not calendar months: InsereLinha labels MES12
// with the reference month.
QStringList anexo3ValueColumns() {
    QStringList columns;
    for (int n = 1; n <= 12; ++n)
        columns.append(QStringLiteral("MES%1").arg(n));
    columns << QStringLiteral("TOTAL") << QStringLiteral("DOT_ATUAL");
    return columns;
}

// InsereLinha fills these same eleven names, so a column added or renamed here must change there
// too.
QStringList anexo3FieldColumns() {
    return {QStringLiteral("NIVEL_1"),        QStringLiteral("NIVEL_2"),       QStringLiteral("NIVEL_3"),
            QStringLiteral("CODIGO"),         QStringLiteral("MES"),           QStringLiteral("DESCRICAO"),
            QStringLiteral("TIPO_RELATORIO"), QStringLiteral("FILTRO"),        QStringLiteral("ANO"),
            QStringLiteral("LAYOUT_STN"),     QStringLiteral("TIPO_IMPRESSAO")};
}

QList<LineDef> TDmMontaAnexo3::linhas(const Anexo3Run& run) {
    return layoutDaExecucao(run).lines;
}

QList<SumDef> TDmMontaAnexo3::somas(const Anexo3Run& run) {
    return layoutDaExecucao(run).sums;
}

AnnexRows TDmMontaAnexo3::novasLinhas() {
    return AnnexRows(anexo3FieldColumns(), anexo3ValueColumns());
}

void TDmMontaAnexo3::SetLinhasRelatorio(const Anexo3Run& run, AnnexRows& rows) {
    for (const LineDef& line : linhas(run))
        InsereLinha(run, rows, line);
}

void TDmMontaAnexo3::SetSomaLinhas(const Anexo3Run& run, AnnexRows& rows) {
    for (const SumDef& sum : somas(run))
        rows.soma(sum.codigo, sum.formula);
}

void TDmMontaAnexo3::InsereLinha(const Anexo3Run& run, AnnexRows& rows, const LineDef& line) {
    AnnexRows::Row& row = rows.append({
        {QStringLiteral("NIVEL_1"), line.nivel1},
        {QStringLiteral("NIVEL_2"), line.nivel2},
        {QStringLiteral("NIVEL_3"), line.nivel3},
        {QStringLiteral("CODIGO"), line.codigo},
        {QStringLiteral("MES"), run.mes},
        {QStringLiteral("DESCRICAO"), line.descricao},
        {QStringLiteral("TIPO_RELATORIO"), QStringLiteral("RECEITA")},
        {QStringLiteral("FILTRO"), line.filtro},
        {QStringLiteral("ANO"), run.anoLinhas},
        {QStringLiteral("LAYOUT_STN"), run.layout},
        {QStringLiteral("TIPO_IMPRESSAO"), line.tipoImpressao},
    });
    // Other lines leave their value columns untouched here; only the month heading line carries
    // labels.
    if (line.filtro != kFiltroMes)
        return;
    // Month labels: the month's digits followed by its year, counted back
    // from the reference month of the rows' own year.
    int m = run.mes.toInt();
    int y = run.anoLinhas.toInt();
    for (int n = 12; n >= 1; --n) {
        // January leaves m at 0, so the step back to December of the year before is made before
        // the next label is written. With month "02" of 2023, MES12 gets 22023, MES11 12023, MES10
        // 122022 and MES1 32022.
        if (m < 1) {
            m = 12;
            --y;
        }
        rows.setValue(row, QStringLiteral("MES%1").arg(n), double(m * 10000 + y));
        --m;
    }
}

// The type is the position of the line code in this list: 3 gives 1, 10 gives 7 and 36 gives 28.
// Inserting a code in the middle would therefore renumber every type after it. Codes left out,
// such as 9 or 15, give 0.
int TDmMontaAnexo3::tipoReceita(int codigoLinha) {
    static const QHash<int, int> tipos = [] {
        QHash<int, int> t;
        int tipo = 0;
        for (int c : {3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 16, 17, 18,
                      19, 20, 21, 22, 23, 24, 26, 27, 28, 30, 32, 34, 35, 36})
            t.insert(c, ++tipo);
        return t;
    }();
    return tipos.value(codigoLinha, 0);
}

CondicoesLinha TDmMontaAnexo3::FiltroTipoReceita(const Anexo3Run& run, int tipo, bool filtroAnoAtual) {
    for (const TipoReceita& t : geracaoDaRotina(run.ano, run.uf, filtroAnoAtual))
        if (t.tipo == tipo)
            return condicoes(t, run);
    return {};
}

LeituraLinha anexo3::leituraDaLinha(const Anexo3Run& run, int codigoLinha, bool filtroAnoAtual,
                                    const QString& filtroAno) {
    // Called only for its check, so that an unavailable layout throws before the state's set is
    // dereferenced.
    layoutDaExecucao(run);
    // The comparison is spliced into the SQL as text and cannot be bound, hence only these two
    // forms pass.
    if (filtroAno != u"<=" && filtroAno != u">=")
        throw std::invalid_argument("month comparison must be <= or >=");
    if (!run.nacional())
        return leituraEstadual(run, *conjuntoEstadual(run.uf, run.ano), codigoLinha, filtroAnoAtual,
                               filtroAno);
    // The national conditions bind nothing.
    const int tipo = TDmMontaAnexo3::tipoReceita(codigoLinha);
    CondicoesLinha c = tipo ? TDmMontaAnexo3::FiltroTipoReceita(run, tipo, filtroAnoAtual) : CondicoesLinha{};
    c.params.clear();
    return {.condicoes = c, .modelo = modeloDoAno(run.ano)};
}

AnnexStatement TDmMontaAnexo3::GetFiltro(const Anexo3Run& run, int codigoLinha, bool filtroAnoAtual,
                                         const QString& filtroAno, int mesReferencia, bool comDotacao) {
    const LeituraLinha l = leituraDaLinha(run, codigoLinha, filtroAnoAtual, filtroAno);
    // `comDotacao` reaches only the template; a statement of its own is taken as it stands.
    AnnexStatement s = l.condicoes ? AnnexStatement{consulta(*l.condicoes, filtroAno, l.modelo, comDotacao),
                                                    l.condicoes->params}
                                   : l.propria;
    // Bound last and for both kinds of statement, since those in `propria` arrive with
    // :MES_REFERENCIA still open.
    s.params.insert(QStringLiteral("MES_REFERENCIA"), mesReferencia);
    return s;
}

int TDmMontaAnexo3::indiceRestos(const Anexo3Run& run) {
    // The national line is the same in every year and is returned without checking that the
    // exercise has a layout.
    if (run.nacional())
        return 28;
    layoutDaExecucao(run);
    return conjuntoEstadual(run.uf, run.ano)->indiceRestos;
}

QList<int> TDmMontaAnexo3::linhasOcultas(const Anexo3Run& run) {
    if (run.nacional() || run.uf != u"RO")
        return {};
    QList<int> ocultas;
    // Only an explicit "N" hides a line. With an empty switch it stays in the report, although
    // leituraEstadual reads amounts only for "S".
    if (run.irrfRo == u"N")
        ocultas.append(29);
    if (run.pacsRo == u"N")
        ocultas.append(30);
    return ocultas;
}

} // namespace zuvera::fiscal::rreo
