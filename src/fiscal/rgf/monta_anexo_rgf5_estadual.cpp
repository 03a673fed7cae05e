/*
 * Builds the state form of RGF annex 5: the headings, the statement that fetches a line's detail
 * rows by resource source, and the sums that carry those rows up to the totals. A line number maps
 * to a relation code, the relation rows under that code become a bound source condition, and the
 * same condition goes into every select of the statement. The sums then work in place on the
 * shared AnnexRows, telling details, lines and totals apart by each row's filter and outline
 * position. They must run from the lowest level up, since each level reads what the previous one
 * wrote.
 */
#include "data/funcoes.h"
#include "fiscal/rgf/monta_anexo_rgf5.h"

#include <functional>
#include <stdexcept>

// The state layout of RO: the court takes annex 5 by resource source, each
// line a heading under which the run puts one detail row per source that
// the court's relation assigns to the line; from 2023 once per power.
namespace zuvera::fiscal::rgf {

namespace {

// These mark a heading's place in the sums. SOMA2 rows are block totals and feed position 3; SOMA3
// rows are the totals at position 3 and feed position 4; SOMA4 is the general total. SOMA0 marks
// the title row of a power, which the level sums run here never read.
const QString kSoma0 = QStringLiteral("SOMA0");
const QString kSoma2 = QStringLiteral("SOMA2");
const QString kSoma3 = QStringLiteral("SOMA3");
const QString kSoma4 = QStringLiteral("SOMA4");

// The columns the level sums add: every value column but the insufficiency,
// which the totals keep at 0 as the national ones do.
QStringList colunasSomadas() {
    QStringList c = anexo5RgfValueColumns();
    c.removeAll(QStringLiteral("RESTOS_INSU"));
    return c;
}

// The sixteen headings of the general lines of 2019 to 2021, without codes.
QList<LineDef> cabecalhos(bool poder, const QString& totalPoder) {
    // The general set of 2019 is the template whatever exercise the caller is building, so a
    // change to that national set also changes the state headings.
    Anexo5Run geral{2019, QStringLiteral("S"), {}, QStringLiteral("E"), {}};
    QList<LineDef> linhas = TDmMontaAnexoRgf5::linhas(geral);
    for (LineDef& l : linhas) {
        // The code is cleared because a heading gets its values from the sums, not from a
        // statement of its own. The filter follows from the position: a second level makes it a
        // line, first level 3 the overall total, and the rest block totals.
        l.codigo = 0;
        l.filtro = l.nivel2 != 0 ? kFiltroSoma : l.nivel1 == 3 ? kSoma3 : kSoma2;
    }
    // Both renamings go by place in the list, so the template must keep its first block heading
    // first and its overall total last.
    linhas.first().descricao = QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS-Contrato de Rateio (I)");
    if (poder)
        linhas.last().descricao = totalPoder;
    return linhas;
}

// The switch to one section per power: it selects the sectioned sums, the :DATA_FIM bound and
// FiltroPoder instead of FILTRO_EMPRESA. linhasEstaduais tests the year itself, so the two limits
// have to move together.
bool de2023(const Anexo5Run& run) {
    return run.ano >= 2023;
}

// Empty or non-numeric text gives 0, the value the outline uses for a level that is not set.
int inteiro(const QString& s) {
    return s.toInt();
}

} // namespace

QString TDmMontaAnexoRgf5::nomeRelacao(int exercicio) {
    return exercicio <= 2021 ? QStringLiteral("RELACAO_XML_RGF05_SIGAP.XML")
                             : QStringLiteral("RELACAO_XML_RGF05_SIGAP_2022.XML");
}

const QList<int>& TDmMontaAnexoRgf5::codigosEstaduais() {
    // Position in this list decides the relation code, so inserting or reordering an entry shifts
    // the codes of the lines after it.
    static const QList<int> c = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return c;
}

QString TDmMontaAnexoRgf5::relacaoDaLinha(int codigoLinha) {
    const qsizetype i = codigosEstaduais().indexOf(codigoLinha);
    return i < 0 ? QString() : QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

QList<std::pair<QString, LineDef>> TDmMontaAnexoRgf5::linhasEstaduais(int ano) {
    QList<std::pair<QString, LineDef>> linhas;
    // An exercise outside 2019 to 2025 yields no headings, the same range that GetFiltroEstadual
    // accepts.
    if (ano < 2019 || ano > 2025)
        return linhas;
    if (ano <= 2022) {
        for (const LineDef& l : cabecalhos(false, {}))
            linhas.append({kRestos, l});
        return linhas;
    }
    const QString margem(30, u' ');
    // Each power gets a title row and its own copy of the sixteen headings. The same outline
    // positions therefore occur twice, and only the section tells them apart. With the general
    // total that makes 2 * (1 + 16) + 1 = 35 rows.
    for (const auto& [secao, poder] : {std::pair{kRestosLegislativo, QStringLiteral("LEGISLATIVO")},
                                       std::pair{kRestosExecutivo, QStringLiteral("EXECUTIVO")}}) {
        linhas.append(
            {secao, {0, 0, 0, 0, margem + QStringLiteral("PODER ") + poder, kSoma0, QStringLiteral("1")}});
        for (const LineDef& l : cabecalhos(true, QStringLiteral("TOTAL DO PODER ") + poder))
            linhas.append({secao, l});
    }
    linhas.append(
        {kRestosGeral,
         {4, 0, 0, 0, QStringLiteral("TOTAL GERAL DAS DISPONIBILIDADES"), kSoma4, QStringLiteral("8")}});
    return linhas;
}

// The detail rows of each line into the line, the lines of each block into
// its total, the block totals into the grand total.
void TDmMontaAnexoRgf5::somaNiveisEstaduais(const Anexo5Run& run, AnnexRows& rows, const QString& poder) {
    // Before 2023 `poder` is ignored, as there is a single section.
    const auto soma = [&](const QString& n1, const QString& n2, const QString& filtro, int niveis) {
        if (de2023(run))
            FAZ_SOMA_RESTOS_RO_2023(rows, n1, n2, filtro, niveis, poder);
        else
            FAZ_SOMA_RESTOS_RO(rows, n1, n2, filtro, niveis);
    };
    // Thirteen sums bring the details into their lines (two in block 1, eleven in block 2), two
    // bring the lines into the blocks and one brings the blocks into position 3. Run out of this
    // order, a total would add lines that have not been filled yet. Each sum reads one filter and
    // writes to a row of another, so running them again does not count a value twice.
    soma(QStringLiteral("1"), QStringLiteral("1"), kFiltroSql, 2);
    soma(QStringLiteral("1"), QStringLiteral("2"), kFiltroSql, 2);
    for (int n2 = 1; n2 <= 11; ++n2)
        soma(QStringLiteral("2"), QString::number(n2), kFiltroSql, 2);
    soma(QStringLiteral("1"), {}, kFiltroSoma, 1);
    soma(QStringLiteral("2"), {}, kFiltroSoma, 1);
    soma({}, {}, kSoma2, 0);
}

namespace {

// The rows of a filter, summed into the row at an outline position (and,
// from 2023, of a section); nothing when there is no such row.
void somaEm(AnnexRows& rows, const std::function<bool(const AnnexRows::Row&)>& filtro, int n1, int n2,
            const QString& secao) {
    const QStringList colunas = colunasSomadas();
    QList<double> totais(colunas.size(), 0.0);
    AnnexRows::Row* alvo = nullptr;
    // One pass both adds the matching rows and finds the target. The target is the first row at
    // (n1, n2) whose NIVEL_3 is 0, so a detail row needs a third level of its own to avoid being
    // taken for its heading. A null `secao` accepts a row of any section.
    for (AnnexRows::Row& r : rows.rows()) {
        const QVariantMap& c = r.campos;
        if (filtro(r))
            for (int i = 0; i < colunas.size(); ++i)
                totais[i] += rows.value(r, colunas.at(i));
        if (!alvo && c.value(QStringLiteral("NIVEL_1")).toInt() == n1 &&
            c.value(QStringLiteral("NIVEL_2")).toInt() == n2 &&
            c.value(QStringLiteral("NIVEL_3")).toInt() == 0 &&
            (secao.isNull() || c.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao))
            alvo = &r;
    }
    if (!alvo)
        return;
    // The target is overwritten, not added to, so a line without detail rows ends at 0. Rounding
    // comes once, after the addition, which keeps the cents of many rows from drifting.
    for (int i = 0; i < colunas.size(); ++i)
        rows.setValue(*alvo, colunas.at(i), Arredonda(totais.at(i), 2));
}

// The comparison is on text, so a level stored as the number 1 matches "1" but not "01". A missing
// level reads as empty text here, whereas the search for the target in somaEm reads it as 0.
bool nivelDe(const AnnexRows::Row& r, const char* coluna, const QString& valor) {
    return r.campos.value(QString::fromLatin1(coluna)).toString() == valor;
}

} // namespace

// `quantosNiveis` says how many outline levels a row must share with its target: two for details
// into a line, one for lines into a block. Any other count adds the SOMA2 rows into position 3 and
// ignores both level arguments. The null section passed on leaves the target to be found by
// position alone.
void TDmMontaAnexoRgf5::FAZ_SOMA_RESTOS_RO(AnnexRows& rows, const QString& nivel1, const QString& nivel2,
                                           const QString& filtroSoma, int quantosNiveis) {
    const auto filtro = [&](const AnnexRows::Row& r) {
        if (r.filtro() != filtroSoma)
            return false;
        if (quantosNiveis == 2)
            return nivelDe(r, "NIVEL_1", nivel1) && nivelDe(r, "NIVEL_2", nivel2);
        if (quantosNiveis == 1)
            return nivelDe(r, "NIVEL_1", nivel1);
        return filtroSoma == kSoma2;
    };
    if (quantosNiveis == 2)
        somaEm(rows, filtro, inteiro(nivel1), inteiro(nivel2), {});
    else if (quantosNiveis == 1)
        somaEm(rows, filtro, inteiro(nivel1), 0, {});
    else
        somaEm(rows, [](const AnnexRows::Row& r) { return r.filtro() == kSoma2; }, 3, 0, {});
}

void TDmMontaAnexoRgf5::FAZ_SOMA_RESTOS_RO_2023(AnnexRows& rows, const QString& nivel1, const QString& nivel2,
                                                const QString& filtroSoma, int quantosNiveis,
                                                const QString& Poder) {
    // A power's section, or every section for the general total.
    const bool porPoder = !Poder.isEmpty() && Poder != kRestosGeral;
    // `Poder` is compared with TIPO_RELATORIO, so it has to be a section code such as "RESTOS_1",
    // not the name "LEGISLATIVO" that a run carries in PoderAtual.
    const auto filtro = [&](const AnnexRows::Row& r) {
        if (r.filtro() != filtroSoma)
            return false;
        if (porPoder && r.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() != Poder)
            return false;
        if (quantosNiveis == 2)
            return nivelDe(r, "NIVEL_1", nivel1) && nivelDe(r, "NIVEL_2", nivel2);
        if (quantosNiveis == 1)
            return nivelDe(r, "NIVEL_1", nivel1);
        return true;
    };
    // The target must lie in section `Poder` even when rows of all sections are read. With no
    // levels, SOMA2 goes to position 3 of a power and another filter to position 4. The general
    // total is thus filled by SOMA3 with "RESTOS_3", after both powers have their totals;
    // somaNiveisEstaduais does not make that call.
    if (quantosNiveis == 2)
        somaEm(rows, filtro, inteiro(nivel1), inteiro(nivel2), Poder);
    else if (quantosNiveis == 1)
        somaEm(rows, filtro, inteiro(nivel1), 0, Poder);
    else
        somaEm(rows, filtro, filtroSoma == kSoma2 ? 3 : 4, 0, Poder);
}

// ---------------------------------------------------------------------------
// State statements: one row per resource source of the line's relation.

namespace {

// Where a select finds a source's four parts, and the table its entity
// condition (Y) is on.
struct Partes {
    // These are SQL expressions, not values, and they are pasted into the statement as they stand.
    QString uso, grupo, codigo, detalhe;
};

// The source condition, written against Y, on a select's own columns.
QString naPartes(const QString& condicao, const Partes& p) {
    // The replacement is plain text, so a condition has to spell its columns exactly as
    // Y.FONINDUSO, Y.FONGRUPO, Y.FONCODIGO and Y.FONRO. The entity condition does not pass through
    // here and stays on Y.
    QString c = condicao;
    c.replace(QStringLiteral("Y.FONINDUSO"), p.uso);
    c.replace(QStringLiteral("Y.FONGRUPO"), p.grupo);
    c.replace(QStringLiteral("Y.FONCODIGO"), p.codigo);
    c.replace(QStringLiteral("Y.FONRO"), p.detalhe);
    return c;
}

// The order matters: selecao picks its column by index in this list. The eighth value,
// RESTOS_CANCELADOS, is added as a constant 0 by the outer select.
const QStringList kColunasEstado = {QStringLiteral("DISP_CAIXA"),
                                    QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
                                    QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
                                    QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
                                    QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
                                    QStringLiteral("RESTOS_DEMAIS_OBRIG"),
                                    QStringLiteral("RESTOS_INSU")};

// One grouped select: its value in the column `coluna`, 0 in the others.
QString selecao(const Partes& p, int coluna, const QString& valor, const QString& origem,
                const QString& fonte) {
    // Every select returns the same columns with the same types, so they can be united and then
    // summed per source without one measure disturbing another.
    QStringList valores;
    for (int i = 0; i < kColunasEstado.size(); ++i)
        valores.append((i == coluna ? QStringLiteral("CAST(SUM(%1) AS NUMERIC(18,2))").arg(valor)
                                    : QStringLiteral("CAST(0 AS NUMERIC(18,2))")) +
                       QStringLiteral(" AS ") + kColunasEstado.at(i));
    // The parentheses around the source condition keep an OR inside it from bypassing the date and
    // entity conditions before it. `origem` must already contain its WHERE, because the condition
    // is joined on with AND.
    return QStringLiteral("SELECT CAST(%1 AS VARCHAR(4)) AS USO, CAST(%2 AS VARCHAR(4)) AS GRUPO, "
                          "CAST(%3 AS VARCHAR(4)) AS CODIGO, CAST(%4 AS INTEGER) AS DETALHE, %5 %6 AND (%7) "
                          "GROUP BY 1, 2, 3, 4")
        .arg(p.uso, p.grupo, p.codigo, p.detalhe, valores.join(QStringLiteral(", ")), origem,
             naPartes(fonte, p));
}

} // namespace

// The relation's values are bound: the packet comes from a file a user can replace.
FiltroFontes TDmMontaAnexoRgf5::filtroRelacao(const QList<RelacaoFonte>& relacao, const QString& relacionar) {
    FiltroFontes f;
    QStringList marcas;
    for (const RelacaoFonte& r : relacao) {
        if (r.RELACIONAR != relacionar || r.FONINDUSO.isEmpty() || r.FONGRUPO.isEmpty() ||
            r.FONCODIGO.isEmpty() || r.FONRO.isEmpty())
            continue;
        // Numbering by the markers collected so far leaves no gap when a row is skipped. A source
        // with parts 1, 1, 500 and 0001 is bound as FONTE_0 = "115000001", the same concatenation
        // the condition makes of the columns. With no marker the list is NULL, and IN (NULL) is
        // never true.
        const QString nome = QStringLiteral("FONTE_%1").arg(marcas.size());
        marcas.append(u':' + nome);
        f.params.insert(nome, r.FONINDUSO + r.FONGRUPO + r.FONCODIGO + r.FONRO);
    }
    // A line the relation gives no source matches nothing.
    f.texto = QStringLiteral("(Y.FONINDUSO||Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) IN (%1)")
                  .arg(marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QStringLiteral(", ")));
    return f;
}

AnnexStatement TDmMontaAnexoRgf5::GetFiltroEstadual(const Anexo5Run& run, int codigoLinha,
                                                    const QDate& dataFim, const FiltroFontes* filtro) {
    const QString relacao = relacaoDaLinha(codigoLinha);
    // An unknown line or exercise is a caller's error and throws, unlike a known line without
    // sources, which gives a valid statement that returns no rows.
    if (relacao.isEmpty() || run.ano < 2019 || run.ano > 2025)
        throw std::invalid_argument("RGF annex 5: no state statement for this line");
    // A condition given by the caller comes with its own parameters, and run.relacao is then not
    // read at all.
    const FiltroFontes proprio = filtro ? FiltroFontes{} : filtroRelacao(run.relacao, relacao);
    const FiltroFontes& f = filtro ? *filtro : proprio;
    AnnexStatement st;
    st.params = f.params;

    const bool comData = de2023(run);
    // The condition is appended directly after the others, so it must bring its own leading AND or
    // be empty.
    const QString E = comData ? run.FiltroPoder : run.FILTRO_EMPRESA;
    const QString ano = QStringLiteral("'%1'").arg(run.ano);
    const QString anterior = QStringLiteral("'%1'").arg(run.ano - 1);
    // Up to 2022 this adds nothing, so selects that use it alone have no end date and `dataFim`
    // has no effect.
    const auto ate = [&](const QString& coluna) {
        return comData ? QStringLiteral(" AND %1 <= :DATA_FIM").arg(coluna) : QString();
    };
    // Used for the committed amounts, which always need an end: :DATA_FIM from 2023, before that
    // the last day of the exercise, such as '31.12.2020'.
    const auto ateFim = [&](const QString& coluna) {
        return comData ? ate(coluna) : QStringLiteral(" AND %1 <= '31.12.%2'").arg(coluna).arg(run.ano);
    };
    const Partes conta{QStringLiteral("Z.FONINDUSO"), QStringLiteral("Z.FONGRUPO"),
                       QStringLiteral("Z.FONCODIGO"), QStringLiteral("Z.FONRO")};
    const Partes empenho{QStringLiteral("Z.FRI"), QStringLiteral("Z.FRG"), QStringLiteral("Z.FRC"),
                         QStringLiteral("Z.FONRO")};
    const Partes dotacao{QStringLiteral("Y.FONINDUSO"), QStringLiteral("Y.FONGRUPO"),
                         QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO")};
    // The group is the first character of FONTE_STN, so "1.500" gives 1. naPartes puts the same
    // expression into the source condition, so filtering and grouping agree.
    const Partes razao{QStringLiteral("A.FONINDUSO"), QStringLiteral("SUBSTRING(A.FONTE_STN FROM 1 FOR 1)"),
                       QStringLiteral("A.FONCODIGO"), QStringLiteral("A.FONRO")};
    // From 2022 the insufficiency takes the entry's own group.
    const Partes razaoInsu = run.ano >= 2022
                                 ? Partes{QStringLiteral("A.FONINDUSO"), QStringLiteral("A.FONGRUPO"),
                                          QStringLiteral("A.FONCODIGO"), QStringLiteral("A.FONRO")}
                                 : razao;
    const QString& fonte = f.texto;
    const QString joinV = QStringLiteral("FROM VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                                         "INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE ");
    const QString joinR = QStringLiteral("FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                                         "INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE ");
    const QString joinZ = QStringLiteral("FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE ");
    const QString anteriores = QStringLiteral("Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S'");
    const QString joinA = QStringLiteral("FROM CONDIA_OXB A INNER JOIN TABEMPRESA Y ON Y.EMPRESA = A.UG "
                                         "WHERE A.UG IS NOT NULL AND ");

    // Columns 1 to 4 each take two selects, one adding and one subtracting. With Z.VADEM 100,
    // V.VADEM 70 and V.VALOR 50, the unpaid part is 70 - 50 = 20 and the part not yet in VIEWLIQ
    // is 100 - 70 = 30. They stay separate because joining the tables in one select would repeat
    // an amount for every matching row. Columns 1 and 3 read the EXTRA = 'S' entries, 2 and 4 the
    // EXTRA = 'N' ones.
    const QStringList selecoes = {
        selecao(conta, 0, QStringLiteral("O.CREDI - O.DEBIT"),
                QStringLiteral(
                    "FROM ORDCAI O INNER JOIN DESCON_DETALHE Z ON Z.CONTA = O.CONTA AND Z.CONTAD = "
                    "O.CONTAD INNER JOIN DESCON Y ON Y.CONTA = O.CONTA WHERE Z.BALCO_OXB LIKE '111%'") +
                    ate(QStringLiteral("O.DTLAN")) + E,
                fonte),
        selecao(empenho, 1, QStringLiteral("V.VADEM"),
                joinV + anteriores + QStringLiteral(" AND EXTRACT(YEAR FROM Z.DATAE) <= ") + anterior +
                    ate(QStringLiteral("V.DATAE")) + E,
                fonte),
        selecao(empenho, 1, QStringLiteral("-V.VALOR"),
                joinR + anteriores + QStringLiteral(" AND EXTRACT(YEAR FROM Z.DATAE) <= ") + anterior +
                    ate(QStringLiteral("V.DTLAN")) + E,
                fonte),
        selecao(dotacao, 2, QStringLiteral("V.VADEM"),
                joinV + QStringLiteral("Y.EXTRA = 'N' AND EXTRACT(YEAR FROM V.DATAE) = ") + ano +
                    ate(QStringLiteral("V.DATAE")) + E,
                fonte),
        selecao(dotacao, 2, QStringLiteral("-V.VALOR"),
                joinR + QStringLiteral("Y.EXTRA = 'N' AND EXTRACT(YEAR FROM V.DTLAN) = ") + ano +
                    ate(QStringLiteral("V.DTLAN")) + E,
                fonte),
        selecao(empenho, 3, QStringLiteral("Z.VADEM"),
                joinZ + anteriores + ateFim(QStringLiteral("Z.DATAE")) + E, fonte),
        selecao(empenho, 3, QStringLiteral("-V.VADEM"),
                joinV + anteriores + ateFim(QStringLiteral("V.DATAE")) + E, fonte),
        selecao(dotacao, 4, QStringLiteral("Z.VADEM"),
                joinZ + QStringLiteral("Y.EXTRA = 'N'") + ateFim(QStringLiteral("Z.DATAE")) + E, fonte),
        selecao(dotacao, 4, QStringLiteral("-V.VADEM"),
                joinV + QStringLiteral("Y.EXTRA = 'N'") + ateFim(QStringLiteral("V.DATAE")) + E, fonte),
        selecao(razao, 5, QStringLiteral("COALESCE(A.CREDI, 0) - COALESCE(A.DEBIT, 0)"),
                joinA + QStringLiteral("A.BALCO LIKE '2188%'") + ate(QStringLiteral("A.DATAE")) + E, fonte),
        selecao(razaoInsu, 6, QStringLiteral("COALESCE(A.CREDI, 0) - COALESCE(A.DEBIT, 0)"),
                joinA + QStringLiteral("A.BALCO LIKE '8535%'") + ate(QStringLiteral("A.DATAE")) + E, fonte),
    };
    // 2019 to 2021 name a source by group, code and detail; from 2022 by its use digit too.
    const QString descricao =
        run.ano <= 2021
            ? QStringLiteral(
                  "'(' || LPAD(COALESCE(X.GRUPO, ''), 2, '0') || '.' || LPAD(COALESCE(X.CODIGO, ''), 3, "
                  "'0') || '.' || LPAD(COALESCE(CAST(X.DETALHE AS VARCHAR(4)), ''), 4, '0') || ') '")
            : QStringLiteral("'(' || COALESCE(X.USO, '') || '.' || COALESCE(X.GRUPO, '') || '.' || "
                             "LPAD(COALESCE(X.CODIGO, ''), 3, '0') || '.' || LPAD(COALESCE(CAST(X.DETALHE AS "
                             "VARCHAR(4)), ''), 4, '0') || ') '");
    // Detail 0 takes the name of the code first, another detail its own name first, and each falls
    // back on the other. Before the name stands the source: group 1, code 500, detail 0 reads
    // "(01.500.0000) " up to 2021 and, with use 1, "(1.1.500.0000) " from 2022.
    const QString nome = QStringLiteral("CASE WHEN COALESCE(X.DETALHE, 0) = 0 THEN COALESCE(C.FONCODIGODESC, "
                                        "R.DESCRICAO) ELSE COALESCE(R.DESCRICAO, C.FONCODIGODESC) END");
    QStringList somas;
    for (const QString& c : kColunasEstado)
        somas.append(QStringLiteral("SUM(X.%1) AS %1").arg(c));
    // The outer select folds the rows of the separate selects into one per source. The left joins
    // keep a source that has no name in either table; its description is then just the code in
    // parentheses.
    st.sql =
        QStringLiteral(
            "WITH X AS (%1) SELECT X.USO, X.GRUPO, X.CODIGO, X.DETALHE, %2 || COALESCE(%3, '') AS "
            "DESCRICAO, %4, CAST(0 AS NUMERIC(18,2)) AS RESTOS_CANCELADOS FROM X "
            "LEFT JOIN FONRO R ON R.FONRO = X.DETALHE LEFT JOIN FONCODIGO C ON C.FONCODIGO = X.CODIGO "
            "GROUP BY X.USO, X.GRUPO, X.CODIGO, X.DETALHE, R.DESCRICAO, C.FONCODIGODESC "
            "ORDER BY X.USO, X.GRUPO, X.CODIGO, X.DETALHE")
            .arg(selecoes.join(run.ano <= 2021 ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL ")),
                 descricao, nome, somas.join(QStringLiteral(", ")));
    // The date is bound only when the text has the :DATA_FIM marker, so from 2023 the caller must
    // pass a valid `dataFim`.
    if (comData)
        st.params.insert(QStringLiteral("DATA_FIM"), dataFim);
    return st;
}

} // namespace zuvera::fiscal::rgf
