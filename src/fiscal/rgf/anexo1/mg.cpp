/*
 * Supplies the MG rules of the annex as a table of functions found by name: some build the lines,
 * some build a line's statement and some total the rows. The steps are tied together by text.
 * leClasses puts the class code at the head of a description and a marker or class prefix in the
 * filter; statementMG cuts that code out again to select the settlements, and somasMG matches
 * detail lines to their groups by the same two texts. A change to the form of a description or
 * filter therefore reaches all three. The sums come last, since they work on amounts already
 * placed in the rows.
 */
#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

#include <cmath>
#include <map>

// The MG state layout of RGF annex 1 from 2023: one expense line per
// personnel class of the expense-class table TABCATEC (the current
// exercise's classes, then those only the previous one has), group lines
// totalled from their detail lines, the exclusions section and the RCL
// block. Lines that stay zero in every month are dropped. A class line's
// statement takes the class from the line's description, as a bound value:
// the description holds the class's name as users typed it.
namespace zuvera::fiscal::rgf {

using namespace regras;

namespace {

const QString kSecaoExclusoes = QStringLiteral("EXCLUSÕES");

// The codes of the fixed lines. Class lines are numbered around them, so
// that a line is found by its code alone.
bool codigoFixo(int codigo) {
    // Class lines therefore take 1 to 16, go on from 25 to 999 and then from 1010. A new fixed
    // line needs its code added here, or a class line could be given the same one.
    return (codigo >= 17 && codigo <= 24) || (codigo >= 1000 && codigo <= 1009);
}

struct Classe {
    QString nome;   // the line's description
    QString filtro; // "SQL", or the group's class prefix
};

// The personnel classes of one database, by class code.
void leClasses(dataset::Connection& conexao, bool desde2024, std::map<QString, Classe>& classes) {
    dataset::Query q(conexao);
    q.setSql(desde2024 ? QStringLiteral("SELECT CATEC, TIPO_CAT, NOME FROM TABCATEC WHERE VALIDO = 'S' AND "
                                        "(CATEC LIKE '3.1%' OR CATEC LIKE '3.3.__.34%' OR CATEC LIKE "
                                        "'3.3.90.04%') ORDER BY CATEC")
                       : QStringLiteral("SELECT CATEC, TIPO_CAT, NOME FROM TABCATEC WHERE VALIDO = 'S' AND "
                                        "(CATEC LIKE '3.1%' OR CATEC LIKE '3.3.90.34%') ORDER BY CATEC"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString catec = q.fieldByName(u"CATEC").asString();
        if (classes.count(catec))
            continue; // the current exercise's class wins
        const bool sintetica = q.fieldByName(u"TIPO_CAT").asString().trimmed() == u"S";
        const bool grupoII = desde2024 ? (catec.startsWith(u"3.3.") && catec.mid(6, 3) == u".34") ||
                                             catec.startsWith(u"3.3.90.04")
                                       : catec.startsWith(u"3.3.90.34");
        // The code must stay in front of the first hyphen, because the filter below and
        // statementMG both take the text before it. Lines of groups (I) and (II) are left without
        // indentation, and somasMG depends on that for group (II): it tests the start of the
        // description without trimming it.
        QString nome = catec + QStringLiteral(" - ") + q.fieldByName(u"NOME").asString();
        if (sintetica && catec.startsWith(u"3.1.00.00.00"))
            nome += QStringLiteral(" (I)");
        else if (grupoII)
            nome += QStringLiteral(" (II)");
        else
            nome = (sintetica ? QStringLiteral("  ") : QStringLiteral("    ")) + nome;
        // Detail classes keep the SQL marker and group classes get a prefix instead. This is how
        // somasMG later tells the two apart.
        Classe c{nome, kFiltroSql};
        if (sintetica) {
            // The class code without its trailing zero levels: 3.1.90.00.00 is 3.1.9.
            QString grupo = nome.section(u'-', 0, 0).trimmed();
            while (grupo.endsWith(u'0') || grupo.endsWith(u'.'))
                grupo.chop(1);
            c.filtro = grupo;
        }
        classes.emplace(catec, c);
    }
}

LinhaRgf1 fixa(int codigo, const QString& secao, int n1, const QString& filtro, const char* impressao,
               const QString& descricao) {
    return {{n1, 0, 0, codigo, descricao, filtro, QString::fromLatin1(impressao)}, secao};
}

// A null connection is passed over; with neither one there are no class lines, just the fixed
// ones. The map is ordered by class code, so classes found only in the previous exercise fall into
// their place among the current ones, and the numbering follows that merged order.
QList<LinhaRgf1> linhasMG(const AnexoRgf1Run& run, bool desde2024) {
    std::map<QString, Classe> classes;
    if (run.conexao)
        leClasses(*run.conexao, desde2024, classes);
    if (run.conexaoAnterior)
        leClasses(*run.conexaoAnterior, desde2024, classes);

    QList<LinhaRgf1> r;
    int codigo = 0;
    for (const auto& [catec, c] : classes) {
        // The code is raised before it is tested, so the first class gets 1 and code 0 stays free
        // for the MESES line. After 16 the loop steps over 17 to 24 and stops at 25.
        do
            ++codigo;
        while (codigoFixo(codigo));
        r.append({{1, 1, codigo, codigo, c.nome, c.filtro, QStringLiteral("1")}, kSecaoDespesa});
    }
    r.append(fixa(1000, kSecaoDespesa, 2, kFiltroSoma, "1",
                  QStringLiteral("TOTAL DA DESPESA COM PESSOAL (III) = (I + II)")));
    r.append(fixa(0, kSecaoDespesa, 0, kFiltroMes, "1", QStringLiteral("MESES")));
    r.append(fixa(1001, kSecaoExclusoes, 1, kFiltroSql, "1",
                  desde2024 ? QStringLiteral("(-) Inativos e Pensionistas com Recursos Vinculados")
                            : QStringLiteral("(-) Inativos e Pensionistas com Fonte de Custeio Próprio")));
    r.append(fixa(1002, kSecaoExclusoes, 2, kFiltroSql, "1",
                  QStringLiteral("(-) Indenização por Demissão de Servidores ou Empregados")));
    r.append(fixa(1003, kSecaoExclusoes, 3, kFiltroSql, "1",
                  QStringLiteral("(-) Incentivos a Demissão Voluntária")));
    r.append(fixa(1004, kSecaoExclusoes, 4, kFiltroSql, "1",
                  QStringLiteral("(-) Despesa de Exercícios Anteriores")));
    r.append(fixa(1005, kSecaoExclusoes, 5, kFiltroSql, "1",
                  QStringLiteral("(-) Sentenças Judiciais Anteriores")));
    if (desde2024) {
        r.append(
            fixa(1009, kSecaoExclusoes, 6, kFiltroSql, "1",
                 QStringLiteral("(-) Agentes Comunitários de Saúde e de Combate às Endemias com Recursos "
                                "Vinculados (CF, art. 198, §11)")));
        r.append(
            fixa(1008, kSecaoExclusoes, 7, kFiltroSql, "1",
                 QStringLiteral("(-) Parcela dedutível referente ao piso salarial do Enfermeiro, Técnico "
                                "de Enfermagem, Auxiliar de Enfermagem e Parteira (ADCT, art. 38, §2º)")));
    }
    // The totals follow the last exclusion: five of them in 2023 put the totals at 6 and 7, seven
    // from 2024 put them at 8 and 9.
    const int n1 = desde2024 ? 8 : 6;
    r.append(fixa(1006, kSecaoExclusoes, n1, kFiltroSoma, "1", QStringLiteral("TOTAL DAS EXCLUSÕES")));
    r.append(fixa(1007, kSecaoExclusoes, n1 + 1, kFiltroSoma, "1",
                  QStringLiteral("TOTAL DA DESPESA COM PESSOAL PARA FINS DE APURAÇÃO DE LIMITE")));
    // The RCL block of the national rows of 2023.
    static const char* const impressao[] = {"1", "1", "1", "1", "2", "3", "4", "5"};
    for (const LineDef& d : linhasNacionaisDe(2023)) {
        // The range test also keeps the index below inside the eight entries of impressao: code 17
        // reads the first "1", 21 reads "2" and 24 reads "5".
        if (d.filtro == kFiltroMes || d.codigo < 17 || d.codigo > 24)
            continue;
        const QString descricao =
            d.codigo == 21 ? QStringLiteral("DESPESA TOTAL COM PESSOAL - DTP") : d.descricao;
        r.append(fixa(d.codigo, kSecaoRcl, d.codigo - 16, kFiltroSoma, impressao[d.codigo - 17], descricao));
    }
    return r;
}

// ---------------------------------------------------------------------------
// Statements

QString sub(const char* cabeca, std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(elementoProprio(QString::fromLatin1(cabeca) + u'.' + QString::fromLatin1(i)));
    return ou(r);
}

QString proprios(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(elementoProprio(QString::fromLatin1(i)));
    return ou(r);
}

// The %1 is the placeholder and the last % the SQL wildcard: 800 gives LIKE '_.800%', which
// accepts one character, a dot and then any text beginning with 800.
QString fonte(std::initializer_list<const char*> fontes) {
    QStringList r;
    for (const char* f : fontes)
        r.append(QStringLiteral("C.FONTE_STN LIKE '_.%1%'").arg(QLatin1String(f)));
    return ou(r);
}

// Despite its look the pattern is a prefix test: the first % belongs to the placeholder, so 1121
// gives LIKE '1121%'.
QString composicao(std::initializer_list<const char*> codigos) {
    QStringList r;
    for (const char* c : codigos)
        r.append(QStringLiteral("C.COMPFR_STN LIKE '%1%'").arg(QLatin1String(c)));
    return ou(r);
}

const QString kPrevidencia =
    QStringLiteral("C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8)");

// The exclusions of 2023, which the previous exercise's pass of 2024 keeps.
QString exclusao2023(int linha) {
    switch (linha) {
    case 1001:
        return proprios({"3.1.90.01.01", "3.1.90.03.01", "3.1.90.05.01", "3.1.90.05.02"});
    case 1002:
        return proprios(
            {"3.1.90.94.01", "3.1.90.94.03", "3.1.91.94.01", "3.1.91.94.03", "3.1.96.94.01", "3.1.96.94.03"});
    case 1003:
        return proprios({"3.1.90.94.02", "3.1.91.94.02", "3.1.96.94.02"});
    case 1004:
        return ou({sub("3.1.90.92", {"01", "02", "03"}), sub("3.1.91.92", {"01", "02", "03"}),
                   sub("3.1.96.92", {"01", "02", "03"})});
    case 1005:
        return ou({sub("3.1.90.91", {"01", "02", "03"}), sub("3.1.91.91", {"01", "02", "03"}),
                   sub("3.1.96.91", {"01", "02", "03"})});
    // A line without an exclusion in 2023, such as 1008, comes back empty, and statementMG turns
    // that into a condition that matches nothing.
    default:
        return {};
    }
}

// The inactive staff paid from linked resources, as the current exercise
// reads them from 2024.
QString vinculados2024(const AnexoRgf1Run& run) {
    const QString elementos =
        ou({proprios({"3.1.__.91", "3.1.__.92", "3.1.__.94", "3.1.__.01", "3.1.__.03", "3.1.90.86"})});
    const QString proprios0103 = proprios({"3.1.__.01", "3.1.__.03"});
    const QString intra = composicao({"1121", "2121"});
    if (run.legislativo())
        return ou({e({elementos, fonte({"800", "801", "803"}), intra, kPrevidencia}),
                   e({proprios0103, fonte({"802"}), intra})});
    const QString executivo = composicao({"1111", "2111", "1151", "2151"});
    QStringList vinculadas = {e({elementos, fonte({"800", "801", "803"}), executivo})};
    if (run.tipoEntidade == u"C")
        vinculadas.append(e({elementos, fonte({"800", "801", "803"}), intra, kPrevidencia}));
    vinculadas.append(e({proprios0103, fonte({"802"}), executivo}));
    return ou(vinculadas);
}

// The part of a linked source among the personnel elements (1008 the
// nursing floor, 1009 the health agents).
QString pisoOuAgentes(const char* fonteVinculada) {
    return e({ou({elemento(QStringLiteral("3.1")), elemento(QStringLiteral("3.3.__.34"))}),
              fonte({fonteVinculada})});
}

// The exclusion of a line from 2024; the current-pass conditions of lines
// 1001, 1008 and 1009 also serve the previous pass when todasAsPassagens.
QString exclusao2024(const AnexoRgf1Run& run, int linha, bool atual, bool todasAsPassagens) {
    const bool novo = atual || todasAsPassagens;
    switch (linha) {
    case 1001:
        return novo ? vinculados2024(run) : exclusao2023(1001);
    case 1002:
        return e({ou({exclusao2023(1002), proprios({"3.1.90.94.99", "3.1.91.94.99", "3.1.96.94.99"})}),
                  QStringLiteral("COALESCE(C.FONTE_STN, '') NOT LIKE '_.604%'"),
                  QStringLiteral("COALESCE(C.FONTE_STN, '') NOT LIKE '_.605%'")});
    case 1003:
        return ou({exclusao2023(1003), proprios({"3.1.90.94.98", "3.1.91.94.98", "3.1.96.94.98"})});
    case 1005:
        return e({exclusao2023(1005), QStringLiteral("B.BALCO_DEBITO LIKE '211110501%'")});
    case 1008:
        // The pattern has no wildcard, so it accepts just the literal code -1. The statement stays
        // valid and finds no class, since class codes begin with a digit.
        return novo ? pisoOuAgentes("605") : QStringLiteral("B.CATEC LIKE '-1'");
    case 1009:
        return novo ? pisoOuAgentes("604") : QStringLiteral("B.CATEC LIKE '-1'");
    default:
        return exclusao2023(linha);
    }
}

DeclaracaoRgf1 statementMG(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                           const QString& mes, int ano) {
    // Every line starts from the run's entity condition.
    QString empresa = run.filtroEmpresaBkp;
    QString condicao;
    QVariantMap classe;
    if (linha >= 1001 && linha <= 1009) {
        condicao = ano == 2023 ? exclusao2023(linha) : exclusao2024(run, linha, atual, ano >= 2025);
        // This test must stay in step with novo in exclusao2024. When vinculados2024 is used for a
        // chamber, its own condition names the pension entities, and the run's entity condition
        // beside it would shut them out. In the previous pass of 2024 the 2023 exclusion applies
        // and the entity condition stays.
        if (linha == 1001 && ano >= 2024 && run.legislativo() && (atual || ano >= 2025))
            empresa.clear(); // the pension entities pay the chamber's retired
    } else {
        // A class line: its class code leads its description.
        const QString prefixo = run.descricaoLinha.section(u'-', 0, 0).trimmed();
        // STARTING WITH an empty text is true for every class, so a line without a code must not
        // reach the bound form.
        if (prefixo.isEmpty()) {
            condicao = QStringLiteral("B.CATEC LIKE '-1'");
        } else {
            // A description "    3.1.90.11.01 - NAME" binds 3.1.90.11.01. The CAST gives the
            // parameter a type of its own, not one taken from the column.
            condicao = QStringLiteral("B.CATEC STARTING WITH CAST(:CLASSE_LINHA AS VARCHAR(50))");
            classe.insert(QStringLiteral("CLASSE_LINHA"), prefixo);
        }
    }
    // An empty condition would leave "AND ()" in the statement, which is not valid SQL.
    if (condicao.isEmpty())
        condicao = QStringLiteral("B.CATEC LIKE '-1'");
    DeclaracaoRgf1 s =
        declaracao(run,
                   PartesLiquidacoes{forma(2023), QStringLiteral(" AND (") + condicao + QStringLiteral(") "),
                                     filtroAno, empresa, QString()},
                   mes);
    // The bound class is added once declaracao has returned, beside the parameters already in the
    // statement. For exclusion lines the map is empty and nothing is added.
    for (auto it = classe.cbegin(); it != classe.cend(); ++it)
        s.params.insert(it.key(), it.value());
    return s;
}

// The year is captured by value because the returned function outlives this call.
BuilderFiltro filtroMG(int ano) {
    return [ano](const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                 const QString& mes) { return statementMG(run, linha, atual, filtroAno, mes, ano); };
}

// ---------------------------------------------------------------------------
// Sums

// Amounts are added as fixed-point values of four decimals.
qint64 quatroCasas(double v) {
    // Whole numbers keep binary fractions from piling up: 0.1 and 0.2 become 1000 and 2000, and
    // 3000 gives back 0.3. A NaN counts as zero, since llround has no defined result for it.
    return std::isnan(v) ? 0 : std::llround(v * 10000);
}

// The order of the steps matters: group lines, then 1000, which reads group (I), then 1006, then
// 1007, which reads both, and the removal of zero lines last, when the totals are known.
void somasMG(AnnexRows& linhas, bool desde2024) {
    QStringList colunas;
    for (int n = 1; n <= 12; ++n)
        colunas.append(QStringLiteral("MES%1").arg(n));
    colunas.append(QStringLiteral("TOTAL"));
    if (desde2024)
        colunas.append(QStringLiteral("RNPROC"));
    const auto descricao = [](const AnnexRows::Row& r) {
        return r.campos.value(QStringLiteral("DESCRICAO")).toString();
    };
    const auto secao = [](const AnnexRows::Row& r) {
        return r.campos.value(QStringLiteral("TIPO_RELATORIO")).toString();
    };
    // Sets a line to the sum of the copied lines that pass.
    const auto totaliza = [&](AnnexRows::Row& alvo, const QList<AnnexRows::Row>& copia, const auto& passa) {
        // Each column is summed by itself, so TOTAL comes from the TOTAL of the source lines and
        // not from the months just written.
        for (const QString& c : colunas) {
            qint64 soma = 0;
            for (const AnnexRows::Row& r : copia)
                if (passa(r))
                    soma += quatroCasas(linhas.value(r, c));
            linhas.setValue(alvo, c, soma / 10000.0);
        }
    };

    // The group lines from their detail lines.
    QList<AnnexRows::Row> copia = linhas.rows();
    for (AnnexRows::Row& r : linhas.rows()) {
        // What remains are the group lines, whose filter is a class prefix beginning with 3.
        if (secao(r) != kSecaoDespesa || r.filtro() == kFiltroSql || !r.filtro().startsWith(u'3'))
            continue;
        const QString grupo = r.filtro();
        // Group 3.1 takes each detail line whose code begins with 3.1, whatever its level. Other
        // group lines are left out, or their details would count again. The trim removes the
        // indentation given by leClasses.
        totaliza(r, copia, [&](const AnnexRows::Row& d) {
            return d.filtro() == kFiltroSql && secao(d) == kSecaoDespesa &&
                   descricao(d).trimmed().startsWith(grupo);
        });
    }
    // Line 1000: group (I) and the detail lines of group (II). A group
    // line of group (II) already totals its details, which count once.
    copia = linhas.rows();
    // The rows are copied again because the first copy was taken before the group lines had their
    // totals, and group (I) is read from this one.
    if (AnnexRows::Row* total = linhas.find(1000))
        totaliza(*total, copia, [&](const AnnexRows::Row& d) {
            if (secao(d) != kSecaoDespesa)
                return false;
            // Deeper groups such as 3.1.9 fail this exact match, as their details are already
            // inside 3.1.
            if (d.filtro() == u"3.1")
                return true;
            const QString t = descricao(d);
            const bool grupoII = t.startsWith(u"3.3.90.34") ||
                                 (desde2024 && ((t.startsWith(u"3.3.") && t.mid(6, 3) == u".34") ||
                                                t.startsWith(u"3.3.90.04")));
            return grupoII && d.filtro() == kFiltroSql;
        });
    linhas.soma(1006, desde2024 ? QStringLiteral("1001+1002+1003+1004+1005+1008+1009+")
                                : QStringLiteral("1001+1002+1003+1004+1005+"));
    linhas.soma(1007, QStringLiteral("1000+1006-"));
    // Lines that stay zero in every month are not shown.
    linhas.rows().removeIf([&](const AnnexRows::Row& r) {
        // Lines of the RCL section are kept even when zero. The totals 1000, 1006 and 1007 lie in
        // the other two sections and can be dropped like any other line.
        if (secao(r) != kSecaoDespesa && secao(r) != kSecaoExclusoes)
            return false;
        for (int n = 1; n <= 12; ++n) {
            // NaN compares as different from zero, so without the isnan test a blank month would
            // keep the line. Months are tested instead of TOTAL because 100 in one month and -100
            // in another cancel out there, yet the line must stay.
            const double v = linhas.value(r, QStringLiteral("MES%1").arg(n));
            if (!std::isnan(v) && v != 0)
                return false;
        }
        return true;
    });
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const RegrasEstaduais& regrasMG() {
    static const RegrasEstaduais regras = [] {
        RegrasEstaduais r;
        r.linhas = {
            {QStringLiteral("SetLinhasRelatorio2023MG"),
             [](const AnexoRgf1Run& run) { return linhasMG(run, false); }},
            {QStringLiteral("SetLinhasRelatorio2024MG"),
             [](const AnexoRgf1Run& run) { return linhasMG(run, true); }},
        };
        // These formulas repeat the ones in somasMG under the same names; change both together.
        r.somas = {
            {QStringLiteral("SetSomaLinhas2023MG"),
             {{1006, QStringLiteral("1001+1002+1003+1004+1005+")}, {1007, QStringLiteral("1000+1006-")}}},
            {QStringLiteral("SetSomaLinhas2024MG"),
             {{1006, QStringLiteral("1001+1002+1003+1004+1005+1008+1009+")},
              {1007, QStringLiteral("1000+1006-")}}},
        };
        r.somasCalculadas = {
            {QStringLiteral("SetSomaLinhas2023MG"),
             [](const AnexoRgf1Run&, AnnexRows& l) { somasMG(l, false); }},
            {QStringLiteral("SetSomaLinhas2024MG"),
             [](const AnexoRgf1Run&, AnnexRows& l) { somasMG(l, true); }},
        };
        // 2025 has a filter of its own but no lines or sums of its own here: it differs from 2024
        // in the conditions of the previous pass.
        r.filtros = {
            {QStringLiteral("GetFiltro2023MG"), filtroMG(2023)},
            {QStringLiteral("GetFiltro2024MG"), filtroMG(2024)},
            {QStringLiteral("GetFiltro2025MG"), filtroMG(2025)},
        };
        return r;
    }();
    return regras;
}

} // namespace zuvera::fiscal::rgf
