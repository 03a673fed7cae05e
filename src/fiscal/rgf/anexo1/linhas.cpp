/*
 * Decides which rows, sums and filter builder a run gets, and creates the annex rows from them. A
 * run is reduced to a key, the key and exercise give a builder name in each of three tables, and
 * the name is looked up in the state rule sets and, for rows and sums, then in the national ones.
 * Names are therefore the joint between dispatch and content, and an unknown one yields an empty
 * result. Rows have to be added before aplicaSomas() can total them. The remaining functions give
 * the side tables' labels, the month labels and the yearly factors.
 */
#include "data/funcoes.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "fiscal/rgf/anexo1/regras.h"

#include <map>

// Lines, sums and dispatch of RGF annex 1: the national lines of 2019 and
// the changes of each later year, the sum sets by their builders' names,
// and the three dispatch tables keyed by exercise and layout key ("S", a
// state, "SP/N" for the N builders of SP in 2020).
namespace zuvera::fiscal::rgf {

namespace {

LineDef linha(int codigo, int n1, int n2, int n3, const QString& filtro, const char* impressao,
              const QString& descricao) {
    return {n1, n2, n3, codigo, descricao, filtro, QString::fromLatin1(impressao)};
}

LineDef sql(int codigo, int n1, int n2, int n3, const QString& descricao) {
    return linha(codigo, n1, n2, n3, kFiltroSql, "1", descricao);
}

LineDef soma(int codigo, int n1, int n2, int n3, const char* impressao, const QString& descricao) {
    return linha(codigo, n1, n2, n3, kFiltroSoma, impressao, descricao);
}

// National lines of 2019; the rows after "MESES" are the RCL section.
QList<LineDef> linhas2019() {
    // The code, not the position, is what later changes and sum formulas use to name a row. Here
    // the codes run from 1 in list order, with 0 for the "MESES" row.
    return {
        soma(1, 1, 0, 0, "1", QStringLiteral("DESPESA BRUTA COM PESSOAL(I)")),
        soma(2, 1, 1, 0, "1", QStringLiteral("    Pessoal Ativo")),
        sql(3, 1, 1, 10, QStringLiteral("        Vencimentos, Vantagens e Outras Despesas Variáveis")),
        sql(4, 1, 1, 20, QStringLiteral("        Obrigações Patronais")),
        sql(5, 1, 1, 30, QStringLiteral("        Benefícios Previdênciários")),
        soma(6, 1, 2, 0, "1", QStringLiteral("    Pessoal Inativo e Pensionistas")),
        sql(7, 1, 2, 10, QStringLiteral("        Aposentadorias, Reserva e Reformas")),
        sql(8, 1, 2, 20, QStringLiteral("        Pensões")),
        sql(9, 1, 2, 30, QStringLiteral("        Outros Benefícios Previdenciários")),
        sql(10, 1, 3, 0,
            QStringLiteral(
                "    Outras despesas de pessoal decorrentes de contratos de terceirização (§1º do art. "
                "18 da LRF)")),
        soma(11, 2, 0, 0, "1", QStringLiteral("DESPESAS NÃO COMPUTADAS (II) (§1º do art. 19 da LRF)")),
        sql(12, 2, 1, 0, QStringLiteral("    Indenizações por Demissão e Incentivos à Demissão Voluntária")),
        sql(13, 2, 2, 0,
            QStringLiteral("    Decorrentes de Decisão Judicial de período anterior ao da apuração")),
        sql(14, 2, 3, 0,
            QStringLiteral("    Despesas de Exercícios Anteriores de período anterior ao da apuração")),
        sql(15, 2, 4, 0, QStringLiteral("    Inativos e Pensionistas com Recursos Vinculados")),
        soma(16, 3, 0, 0, "2", QStringLiteral("DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)")),
        linha(0, 0, 0, 0, kFiltroMes, "1", QStringLiteral("MESES")),
        soma(17, 1, 0, 0, "1", QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL (IV)")),
        soma(18, 2, 0, 0, "1",
             QStringLiteral(
                 "(-) Transferências obrigatórias da União relativas às emendas individuais(V) (§13, "
                 "art. 166 da CF)")),
        soma(19, 3, 0, 0, "1", QStringLiteral("=RECEITA CORRENTE LÍQUIDA AJUSTADA (VI)")),
        soma(20, 4, 0, 0, "2", QStringLiteral("DESPESA TOTAL COM PESSOAL - DTP (VII) = (III a + III b)")),
        soma(21, 5, 0, 0, "3", QStringLiteral("LIMITE MÁXIMO (VIII) (incisos I, II e III, art. 20 da LRF)")),
        soma(22, 6, 0, 0, "4",
             QStringLiteral("LIMITE PRUDENCIAL (IX) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)")),
        soma(23, 7, 0, 0, "5",
             QStringLiteral("LIMITE DE ALERTA (X) =  (0,90 x VIII) (inciso II do §1º do art. 59 da LRF)")),
    };
}

// Used for a code the layout already has; -1 takes the place of the preceding row's code.
LineChange troca(const LineDef& l) {
    return {l, -1};
}

// Used for a new code, with the code of the row it follows, which must be in the layout by then.
LineChange apos(int anterior, const LineDef& l) {
    return {l, anterior};
}

// Each entry holds just the differences from the year before, so an edit to one year carries into
// the later ones. A code can change meaning between years: 20 is the DTP in 2019 but the adjusted
// RCL from 2020, when the DTP moves to 21 and the limits to 22, 23 and 24. Code that looks for a
// row by number has to take the exercise into account.
const std::map<int, LayoutChanges>& mudancasNacionais() {
    // Keep the order of the entries in 2024: rows 27 and 28 are placed after 26 and 27, and row 30
    // after 29, which the same list has just introduced. Rows 29 and 30 share first level 3 with
    // row 19, so rows 20 to 24 keep their levels.
    static const std::map<int, LayoutChanges> mudancas = {
        {2020,
         {{
             troca(soma(
                 18, 2, 0, 0, "1",
                 QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas individuais "
                                "(art. 166-A, § 1º, da CF) (V) "))),
             troca(soma(
                 19, 3, 0, 0, "1",
                 QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas de bancada "
                                "(art. 166, § 16 da CF) (VI)"))),
             troca(soma(
                 20, 4, 0, 0, "1",
                 QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                                "PESSOAL (VII) = (IV - V - VI)"))),
             troca(soma(21, 5, 0, 0, "2",
                        QStringLiteral("DESPESA TOTAL COM PESSOAL - DTP (VIII) = (III a + III b)"))),
             troca(soma(22, 6, 0, 0, "3",
                        QStringLiteral("LIMITE MÁXIMO (IX) (incisos I, II e III, art. 20 da LRF)"))),
             troca(soma(
                 23, 7, 0, 0, "4",
                 QStringLiteral("LIMITE PRUDENCIAL (X) =  (0,95 x IX) (parágrafo único do art. 22 da LRF)"))),
             apos(23, soma(24, 8, 0, 0, "5",
                           QStringLiteral(
                               "LIMITE DE ALERTA (XI) =  (0,90 x IX) (inciso II do §1º do art. 59 da LRF)"))),
         }}},
        {2021,
         {{apos(10, linha(25, 1, 4, 0, kFiltroManual, "1",
                          QStringLiteral("    Despesa com Pessoal não Executada Orçamentariamente")))}}},
        {2022,
         {{troca(
              sql(25, 1, 4, 0, QStringLiteral("    Despesa com Pessoal não Executada Orçamentariamente")))},
          {5, 9}}},
        {2023,
         {{
             troca(sql(12, 2, 1, 0,
                       QStringLiteral("    Indenizações por Demissão e Incentivos à Demissão Voluntária e "
                                      "Deduções Constitucionais"))),
             troca(soma(
                 19, 3, 0, 0, "1",
                 QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas de bancada "
                                "(art. 166, § 16, da CF) e ao vencimento dos agentes comunitários de saúde "
                                "e de combate às endemias (CF, art. 198, § 11) (VI)"))),
         }}},
        {2024,
         {{
             troca(sql(
                 10, 1, 3, 0,
                 QStringLiteral("    Outras despesas de pessoal decorrentes de contratos de terceirização "
                                "ou de contratação de forma indireta (§1º do art. 18 da LRF)"))),
             troca(sql(12, 2, 1, 0,
                       QStringLiteral("    Indenizações por Demissão e Incentivos à Demissão Voluntária"))),
             troca(sql(
                 13, 2, 2, 0,
                 QStringLiteral("    Decorrentes de Decisão Judicial de Período Anterior ao da Apuração"))),
             troca(sql(
                 14, 2, 3, 0,
                 QStringLiteral("    Despesas de Exercícios Anteriores de Período Anterior ao da Apuração"))),
             apos(15, sql(26, 2, 5, 0,
                          QStringLiteral(
                              "    Agentes Comunitários de Saúde e de Combate às Endemias com Recursos "
                              "Vinculados (CF, art. 198, §11)"))),
             apos(26, sql(27, 2, 6, 0,
                          QStringLiteral(
                              "    Parcela dedutível referente ao piso salarial do Enfermeiro, Técnico "
                              "de Enfermagem, Auxiliar de Enfermagem e Parteira (ADCT, art. 38, §2º)"))),
             apos(27, sql(28, 2, 7, 0, QStringLiteral("    Outras Deduções Constitucionais ou Legais"))),
             troca(soma(
                 18, 2, 0, 0, "1",
                 QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas individuais "
                                "(art. 166-A, § 1º, da CF)"))),
             troca(soma(
                 19, 3, 0, 0, "1",
                 QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas de bancada "
                                "(art. 166, § 16, da CF)"))),
             apos(19,
                  soma(29, 3, 0, 0, "1",
                       QStringLiteral("(-) Transferências da União relativas à remuneração dos agentes "
                                      "comunitários de saúde e de combate às endemias (CF, art. 198, §11)"))),
             apos(29,
                  soma(30, 3, 0, 0, "1", QStringLiteral("(-) Outras Deduções Constitucionais ou Legais"))),
             troca(soma(
                 20, 4, 0, 0, "1",
                 QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                                "PESSOAL (V)"))),
             troca(soma(21, 5, 0, 0, "2",
                        QStringLiteral("DESPESA TOTAL COM PESSOAL - DTP (VI) = (III a + III b)"))),
             troca(soma(22, 6, 0, 0, "3",
                        QStringLiteral("LIMITE MÁXIMO (VII) (incisos I, II e III, art. 20 da LRF)"))),
             troca(soma(23, 7, 0, 0, "4",
                        QStringLiteral(
                            "LIMITE PRUDENCIAL (VIII) =  (0,95 x VII) (parágrafo único do art. 22 da LRF)"))),
             troca(soma(24, 8, 0, 0, "5",
                        QStringLiteral(
                            "LIMITE DE ALERTA (IX) =  (0,90 x VII) (inciso II do §1º do art. 59 da LRF)"))),
         }}},
    };
    return mudancas;
}

const LayoutYears<QList<LineDef>>& linhasNacionais() {
    // Starts from the 2019 rows and applies the yearly changes through applyLineChanges. Being
    // static, it is set up once, on first use.
    static const LayoutYears<QList<LineDef>> anos(2019, linhas2019(), mudancasNacionais(), applyLineChanges);
    return anos;
}

// Line builders by name: the national builders are the national lines of
// their year.
const std::map<QString, int>& anoDasLinhas() {
    // Turns a builder name into a year of the national layout, which need not be the exercise of
    // the run: TO in 2025 is sent to SetLinhasRelatorio2023 and so prints the 2023 rows.
    static const std::map<QString, int> anos = {
        {QStringLiteral("SetLinhasRelatorio2019"), 2019}, {QStringLiteral("SetLinhasRelatorio2020"), 2020},
        {QStringLiteral("SetLinhasRelatorio2021"), 2021}, {QStringLiteral("SetLinhasRelatorio2022"), 2022},
        {QStringLiteral("SetLinhasRelatorio2023"), 2023}, {QStringLiteral("SetLinhasRelatorio2024"), 2024},
    };
    return anos;
}

const std::map<QString, QList<SumDef>>& conjuntosSomas() {
    static const QList<SumDef> somas2019 = {
        {2, QStringLiteral("3+4+5+")},        {6, QStringLiteral("7+8+9+")}, {1, QStringLiteral("2+6+10+")},
        {11, QStringLiteral("12+13+14+15+")}, {16, QStringLiteral("1+11-")},
    };
    static const QList<SumDef> somas2021 =
        applySumChanges(somas2019, {{}, {}, {{1, QStringLiteral("2+6+10+25+")}}});
    static const QList<SumDef> somas2024 =
        applySumChanges(somas2021, {{},
                                    {},
                                    {{2, QStringLiteral("3+4+")},
                                     {6, QStringLiteral("7+8+")},
                                     {11, QStringLiteral("12+13+14+15+26+27+28+")}}});
    static const std::map<QString, QList<SumDef>> conjuntos = {
        {QStringLiteral("SetSomaLinhas2019"), somas2019},
        {QStringLiteral("SetSomaLinhas2021"), somas2021},
        {QStringLiteral("SetSomaLinhas2024"), somas2024},
    };
    return conjuntos;
}

// Ties one exercise and key to one builder name. A table should hold a pair once, since busca()
// returns the first match and would not reach a second.
struct Despacho {
    int ano;
    const char* chave; // "S", a state, or "SP/N"
    const char* builder;
};

// The national rows; the state layouts add theirs.
// The rows of builders that serve a key in every exercise of a range.
struct Faixa {
    int de, ate;
    const char* chave;
    const char* builder;
};

// Spreads each range into one row per exercise, both ends included: {2021, 2025, "RO", ...} gives
// five rows. A range whose start is after its end gives none.
QList<Despacho> expande(std::initializer_list<Faixa> faixas) {
    QList<Despacho> r;
    for (const Faixa& f : faixas)
        for (int ano = f.de; ano <= f.ate; ++ano)
            r.append({ano, f.chave, f.builder});
    return r;
}

const QList<Despacho>& despachoFiltro() {
    // A key without a row for an exercise has no layout there: TO starts in 2022, and no key goes
    // beyond 2025. To open a new exercise, add rows to all three tables, as disponivel() requires
    // a name from each.
    static const QList<Despacho> tabela = expande({
        {2019, 2019, "S", "GetFiltro2019"},       {2020, 2020, "S", "GetFiltro2020"},
        {2021, 2021, "S", "GetFiltro2021"},       {2022, 2022, "S", "GetFiltro2022"},
        {2023, 2023, "S", "GetFiltro2023"},       {2024, 2024, "S", "GetFiltro2024"},
        {2025, 2025, "S", "GetFiltro2025"},       {2019, 2019, "SP", "GetFiltro2019SP"},
        {2020, 2020, "SP/N", "GetFiltro2020SPN"}, {2020, 2020, "SP", "GetFiltro2020SP"},
        {2021, 2021, "SP", "GetFiltro2021SP"},    {2022, 2022, "SP", "GetFiltro2022SP"},
        {2023, 2023, "SP", "GetFiltro2023SP"},    {2024, 2024, "SP", "GetFiltro2024SP"},
        {2025, 2025, "SP", "GetFiltro2025SP"},    {2019, 2019, "RO", "GetFiltro2019RO"},
        {2020, 2020, "RO", "GetFiltro2020RO"},    {2021, 2025, "RO", "GetFiltro2021RO"},
        {2019, 2019, "MA", "GetFiltro2019MA"},    {2020, 2025, "MA", "GetFiltro2020MA"},
        {2019, 2019, "PI", "GetFiltro2019PI"},    {2020, 2025, "PI", "GetFiltro2020PI"},
        {2022, 2025, "TO", "GetFiltro2022TO"},    {2019, 2019, "GO", "GetFiltro2019GO"},
        {2020, 2021, "GO", "GetFiltro2020GO"},    {2022, 2022, "GO", "GetFiltro2022GO"},
        {2019, 2019, "RS", "GetFiltro2019RS"},    {2020, 2020, "RS", "GetFiltro2020RS"},
        {2021, 2025, "RS", "GetFiltro2021RS"},    {2023, 2024, "GO", "GetFiltro2023GO"},
        {2025, 2025, "GO", "GetFiltro2025GO"},
    });
    return tabela;
}

const QList<Despacho>& despachoLinhas() {
    // The ranges need not match those of the filters. For "S", 2025 reuses the 2024 rows and sums
    // but has its own filter builder, and TO borrows the national 2022 and 2023 rows.
    static const QList<Despacho> tabela = expande({
        {2019, 2019, "S", "SetLinhasRelatorio2019"},    {2020, 2020, "S", "SetLinhasRelatorio2020"},
        {2021, 2021, "S", "SetLinhasRelatorio2021"},    {2022, 2022, "S", "SetLinhasRelatorio2022"},
        {2023, 2023, "S", "SetLinhasRelatorio2023"},    {2024, 2025, "S", "SetLinhasRelatorio2024"},
        {2019, 2019, "SP", "SetLinhasRelatorio2019SP"}, {2020, 2020, "SP/N", "SetLinhasRelatorio2020SPN"},
        {2020, 2020, "SP", "SetLinhasRelatorio2020SP"}, {2021, 2021, "SP", "SetLinhasRelatorio2021SP"},
        {2022, 2022, "SP", "SetLinhasRelatorio2022SP"}, {2023, 2023, "SP", "SetLinhasRelatorio2023SP"},
        {2024, 2025, "SP", "SetLinhasRelatorio2024SP"}, {2019, 2019, "RO", "SetLinhasRelatorio2019RO"},
        {2020, 2025, "RO", "SetLinhasRelatorio2020RO"}, {2019, 2019, "MA", "SetLinhasRelatorio2019MA"},
        {2020, 2025, "MA", "SetLinhasRelatorio2020MA"}, {2019, 2019, "PI", "SetLinhasRelatorio2019PI"},
        {2020, 2025, "PI", "SetLinhasRelatorio2020PI"}, {2022, 2022, "TO", "SetLinhasRelatorio2022"},
        {2023, 2025, "TO", "SetLinhasRelatorio2023"},   {2019, 2019, "GO", "SetLinhasRelatorio2019GO"},
        {2020, 2021, "GO", "SetLinhasRelatorio2020GO"}, {2022, 2022, "GO", "SetLinhasRelatorio2022GO"},
        {2019, 2019, "RS", "SetLinhasRelatorio2019RS"}, {2020, 2025, "RS", "SetLinhasRelatorio2020RS"},
        {2023, 2024, "GO", "SetLinhasRelatorio2023GO"}, {2025, 2025, "GO", "SetLinhasRelatorio2025GO"},
    });
    return tabela;
}

const QList<Despacho>& despachoSomas() {
    static const QList<Despacho> tabela = expande({
        {2019, 2020, "S", "SetSomaLinhas2019"},
        {2021, 2023, "S", "SetSomaLinhas2021"},
        {2024, 2025, "S", "SetSomaLinhas2024"},
        {2019, 2019, "SP", "SetSomaLinhas2019SP"},
        {2020, 2020, "SP/N", "SetSomaLinhas2020SPN"},
        {2020, 2020, "SP", "SetSomaLinhas2020SP"},
        {2021, 2021, "SP", "SetSomaLinhas2021SP"},
        {2022, 2022, "SP", "SetSomaLinhas2022SP"},
        {2023, 2023, "SP", "SetSomaLinhas2023SP"},
        {2024, 2025, "SP", "SetSomaLinhas2024SP"},
        {2019, 2020, "RO", "SetSomaLinhas2019RO"},
        {2021, 2025, "RO", "SetSomaLinhas2021RO"},
        {2019, 2025, "MA", "SetSomaLinhas2019MA"},
        {2019, 2025, "PI", "SetSomaLinhas2019PI"},
        {2022, 2025, "TO", "SetSomaLinhas2021"},
        {2019, 2022, "GO", "SetSomaLinhas2019GO"},
        {2019, 2025, "RS", "SetSomaLinhas2019RS"},
        {2023, 2025, "GO", "SetSomaLinhas2019GO"},
    });
    return tabela;
}

// Layout "S" wins over the state, so a GO run with it gets the national builders. The "N" layout
// matters for SP in 2020 alone; in 2021 the same run simply uses "SP". Any other run is keyed by
// its state, and a state without rows then finds nothing.
QString chaveDespacho(const AnexoRgf1Run& run) {
    if (run.layout == u"S")
        return QStringLiteral("S");
    if (run.uf == u"SP" && run.ano == 2020 && run.layout == u"N")
        return QStringLiteral("SP/N");
    return run.uf;
}

// An empty string means that the exercise and key have no builder; disponivel() relies on this.
QString busca(const QList<Despacho>& tabela, const AnexoRgf1Run& run) {
    const QString chave = chaveDespacho(run);
    for (const Despacho& d : tabela)
        if (d.ano == run.ano && chave == QLatin1String(d.chave))
            return QString::fromLatin1(d.builder);
    return {};
}

// The state rule sets, by builder name.
const QList<const RegrasEstaduais*>& regrasEstaduais() {
    // The sets are searched in this order and the first hit wins, so a builder name must belong to
    // one set only.
    static const QList<const RegrasEstaduais*> todas = {&regrasSP(), &regrasROMAPI(), &regrasTO(),
                                                        &regrasGO(), &regrasRS()};
    return todas;
}

} // namespace

const QList<LineDef>& linhasNacionaisDe(int ano) {
    return linhasNacionais().at(ano);
}

// The section changes after the "MES" row has been added, so that row still belongs to the expense
// section and the next one opens the RCL section. A table without it would stay in the expense
// section to the end. Labels are read as UTF-8 because they carry accents.
QList<LinhaRgf1> linhasDaTabela(const QList<LinhaEstadual>& tabela) {
    QList<LinhaRgf1> r;
    QString secao = kSecaoDespesa;
    for (const LinhaEstadual& x : tabela) {
        const QString filtro = QString::fromLatin1(x.filtro);
        r.append({{x.n1, x.n2, x.n3, x.codigo, QString::fromUtf8(x.descricao), filtro,
                   QString::fromLatin1(x.impressao)},
                  secao});
        if (filtro == kFiltroMes)
            secao = kSecaoRcl;
    }
    return r;
}

// Covers state builders only. For a name that no set holds, the result is an empty BuilderFiltro,
// which the caller must test before calling it.
BuilderFiltro filtroEstadual(const QString& nome) {
    for (const RegrasEstaduais* r : regrasEstaduais())
        if (const auto it = r->filtros.find(nome); it != r->filtros.end())
            return it->second;
    return {};
}

// MES1 to MES12 hold the twelve months of the period, oldest first, as rotuloMes() numbers them.
// They are distinct from the field column MES, which holds the month of the run.
QStringList rgf1ValueColumns() {
    QStringList colunas;
    for (int n = 1; n <= 12; ++n)
        colunas.append(QStringLiteral("MES%1").arg(n));
    colunas << QStringLiteral("RNPROC") << QStringLiteral("TOTAL") << QStringLiteral("VALOR")
            << QStringLiteral("PERC1");
    return colunas;
}

QStringList rgf1FieldColumns() {
    // AdicionaLinha() fills these same names, so a column added or renamed here has to be changed
    // there too.
    return {QStringLiteral("NIVEL_1"),   QStringLiteral("NIVEL_2"),       QStringLiteral("NIVEL_3"),
            QStringLiteral("CODIGO"),    QStringLiteral("MES"),           QStringLiteral("DESCRICAO"),
            QStringLiteral("ENTIDADE"),  QStringLiteral("TIPO_ENTIDADE"), QStringLiteral("TIPO_RELATORIO"),
            QStringLiteral("FILTRO"),    QStringLiteral("ANO"),           QStringLiteral("TIPO_IMPRESSAO"),
            QStringLiteral("LAYOUT_STN")};
}

QString TdmMontaAnexoRgf1::builderFiltro(const AnexoRgf1Run& run) {
    return busca(despachoFiltro(), run);
}

QString TdmMontaAnexoRgf1::builderLinhas(const AnexoRgf1Run& run) {
    return busca(despachoLinhas(), run);
}

QString TdmMontaAnexoRgf1::builderSomas(const AnexoRgf1Run& run) {
    return busca(despachoSomas(), run);
}

// True only when all three tables know the run, which avoids rows without sums or filters. TO in
// 2021 outside layout "S" gives false, as its first row is for 2022.
bool TdmMontaAnexoRgf1::disponivel(const AnexoRgf1Run& run) {
    return !builderFiltro(run).isEmpty() && !builderLinhas(run).isEmpty() && !builderSomas(run).isEmpty();
}

// State sets are asked first, then the national years. The second step also serves states sent to
// a national builder, such as TO. A run with no builder gets an empty list. As in
// linhasDaTabela(), the month row itself closes the expense section.
QList<LinhaRgf1> TdmMontaAnexoRgf1::SetLinhasRelatorio(const AnexoRgf1Run& run) {
    const QString nome = builderLinhas(run);
    for (const RegrasEstaduais* r : regrasEstaduais())
        if (const auto e = r->linhas.find(nome); e != r->linhas.end())
            return e->second(run);
    const auto it = anoDasLinhas().find(nome);
    if (it == anoDasLinhas().end())
        return {};
    QList<LinhaRgf1> linhas;
    QString secao = kSecaoDespesa;
    for (const LineDef& l : linhasNacionais().at(it->second)) {
        linhas.append({l, secao});
        if (l.filtro == kFiltroMes)
            secao = kSecaoRcl;
    }
    return linhas;
}

QList<SumDef> TdmMontaAnexoRgf1::SetSomaLinhas(const AnexoRgf1Run& run) {
    const QString nome = builderSomas(run);
    for (const RegrasEstaduais* r : regrasEstaduais())
        if (const auto e = r->somas.find(nome); e != r->somas.end())
            return e->second;
    const auto it = conjuntosSomas().find(nome);
    return it == conjuntosSomas().end() ? QList<SumDef>{} : it->second;
}

void TdmMontaAnexoRgf1::aplicaSomas(const AnexoRgf1Run& run, AnnexRows& linhas) {
    for (const SumDef& s : SetSomaLinhas(run))
        linhas.soma(s.codigo, s.formula);
}

AnnexRows TdmMontaAnexoRgf1::novasLinhas() {
    return AnnexRows(rgf1FieldColumns(), rgf1ValueColumns());
}

// Walks back from the run's month, which is column 12, and returns month and year joined as one
// number. For month 3 of 2024, column 12 gives 32024, column 10 gives 12024, column 9 wraps to
// 122023 and column 1 gives 42023. The month has no leading zero, so the last four digits are the
// year. A month that is not a number counts as 0 and starts at December of the year before; a
// column outside 1 to 12 gives 0.
int TdmMontaAnexoRgf1::rotuloMes(const QString& mes, int ano, int coluna) {
    int m = mes.toInt();
    int y = ano;
    for (int n = 12; n >= 1; --n) {
        if (m <= 0) {
            m = 12;
            --y;
        }
        if (n == coluna)
            return QStringLiteral("%1%2").arg(m).arg(y).toInt();
        --m;
    }
    return 0;
}

// Copies a row definition and the run's identity into the annex. Just the month row gets values
// here, namely the labels of its twelve columns. The reference from append() is used before any
// further row is added, which could make it stale.
void TdmMontaAnexoRgf1::AdicionaLinha(const AnexoRgf1Run& run, AnnexRows& linhas, const LinhaRgf1& l) {
    AnnexRows::Row& row = linhas.append({{QStringLiteral("NIVEL_1"), l.linha.nivel1},
                                         {QStringLiteral("NIVEL_2"), l.linha.nivel2},
                                         {QStringLiteral("NIVEL_3"), l.linha.nivel3},
                                         {QStringLiteral("CODIGO"), l.linha.codigo},
                                         {QStringLiteral("MES"), run.mes},
                                         {QStringLiteral("DESCRICAO"), l.linha.descricao},
                                         {QStringLiteral("ENTIDADE"), run.entidade},
                                         {QStringLiteral("TIPO_ENTIDADE"), run.tipoEntidade},
                                         {QStringLiteral("TIPO_RELATORIO"), l.secao},
                                         {QStringLiteral("FILTRO"), l.linha.filtro},
                                         {QStringLiteral("ANO"), QString::number(run.ano)},
                                         {QStringLiteral("TIPO_IMPRESSAO"), l.linha.tipoImpressao},
                                         {QStringLiteral("LAYOUT_STN"), run.layout}});
    if (l.linha.filtro == kFiltroMes)
        for (int n = 1; n <= 12; ++n)
            linhas.setValue(row, QStringLiteral("MES%1").arg(n), rotuloMes(run.mes, run.ano, n));
}

// The numerals must agree with the main table: the maximum limit is VII in the 2024 national
// layout and IX in that of 2020. By the labels, a DTP of 60% against a limit of 54% is an excess
// of 6 and a yearly reduction of 0.6.
QList<LinhaLateral> TdmMontaAnexoRgf1::linhasParamRedu(int ano) {
    if (ano == 2024 || ano == 2025)
        return {{1, QStringLiteral(" Limite Máximo (VII) (%) (LRF, art. 20)")},
                {2, QStringLiteral(" DTP em 2021 (X) (%)")},
                {3, QStringLiteral(" Excedente em 2021 (XI) = (X - VII) (%)")},
                {4, QStringLiteral(" Redutor anual (XII) = (0,10 x XI) (%)")}};
    return {{1, QStringLiteral(" Limite Máximo (IX) (%) (LRF, art. 20)")},
            {2, QStringLiteral(" DTP em 2021 (XII) (%)")},
            {3, QStringLiteral(" Excedente em 2021 (XIII) = (XII - IX) (%)")},
            {4, QStringLiteral(" Redutor anual (XIV) = (0,10 x XIII) (%)")}};
}

// Here too the numerals follow the national rows: adjusted RCL and DTP are V and VI in 2024 and
// 2025, and VII and VIII otherwise.
QList<LinhaLateral> TdmMontaAnexoRgf1::linhasTrajRetorno(int ano) {
    const bool novo = ano == 2024 || ano == 2025;
    return {
        {1, novo
                ? QStringLiteral(" RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                                 "PESSOAL (V)")
                : QStringLiteral(" RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                                 "PESSOAL (VII)")},
        {2, novo ? QStringLiteral(" DESPESA TOTAL COM PESSOAL - DTP (VI)")
                 : QStringLiteral(" DESPESA TOTAL COM PESSOAL - DTP (VIII)")},
        {3, novo ? QStringLiteral(" % DTP (VI/V)") : QStringLiteral(" % DTP (VIII/VII)")},
        {4, QStringLiteral(" LIMITE CONFORME ART. 15 DA LC 178/2021 (%)")}};
}

// Translates an expense code for 2021 to 2025 and returns it unchanged outside those years or when
// it is not in the map. The result can be a list, as 15 becomes "7,8", so it cannot be read as a
// single number. The second parameter is not used.
QString TdmMontaAnexoRgf1::CADDESPESA(const QString& codigo, const QString&, const QString& Exercicio) {
    const int ano = Exercicio.toInt(); // 0 when not a number
    if (ano < 2021 || ano > 2025)
        return codigo;
    static const std::map<QString, QString> mapa = {{QStringLiteral("6"), QStringLiteral("6")},
                                                    {QStringLiteral("15"), QStringLiteral("7,8")},
                                                    {QStringLiteral("16"), QStringLiteral("6")},
                                                    {QStringLiteral("28"), QStringLiteral("25")}};
    const auto it = mapa.find(codigo);
    return it == mapa.end() ? codigo : it->second;
}

// Returns text with a decimal point, ready to be joined into SQL as valorFaseado() does. The share
// grows by a quarter a year from 2025; any other year, earlier or from 2028 on, counts in full.
QString TdmMontaAnexoRgf1::RETORNA_FATOR(int PANO) {
    switch (PANO) {
    case 2025:
        return QStringLiteral("0.25");
    case 2026:
        return QStringLiteral("0.50");
    case 2027:
        return QStringLiteral("0.75");
    default:
        return QStringLiteral("1");
    }
}

// Takes off a tenth for each year from 2024 on: 1.0 up to 2023, 0.9 in 2024 and 0.8 in 2025, or
// 0.81 under layout "S", which starts from 1.01 in that year alone. Rounding removes the residue
// of repeatedly subtracting 0.1, which has no exact binary form, and the factor stops at 0.
double TdmMontaAnexoRgf1::FATOR_PISO_ENFERMAGEM(int ano, const QString& layout) {
    double fator = layout == u"S" && ano == 2025 ? 1.01 : 1.0;
    for (int y = 2024; y <= ano; ++y)
        fator -= 0.1;
    return fator < 0 ? 0 : Arredonda(fator, 2);
}

// The layout is tested first because codes belong to a layout: 27 is the nursing floor row in the
// national table from 2024, and the same number could mean something else elsewhere. Outside "S"
// only MG has such a row, under code 1008.
bool TdmMontaAnexoRgf1::linhaPisoEnfermagem(const AnexoRgf1Run& run, int codigo) {
    if (run.layout == u"S")
        return codigo == 27;
    return run.uf == u"MG" && codigo == 1008;
}

} // namespace zuvera::fiscal::rgf
