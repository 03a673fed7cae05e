/*
 * Builds the rows of the statement for one run and the ordered steps that add them up. A base set
 * of lines and a base program for 2019 are carried forward by per-year changes, while the SP form
 * has one fixed set of each. linhas picks the set by form and year, SetLinhasRelatorio writes it
 * into the annex rows, and SetSomaLinhas hands out the steps of one section. Lines and steps are
 * tied together by the line code alone, so a renumbering has to be made in both, and in equilibrio
 * too.
 */
#include "fiscal/rreo/anexo1/monta_anexo1.h"
#include "fiscal/rreo/anexo1/regras.h"

#include <map>
#include <optional>

// Annex 1's lines, sections and sum programs of every layout year.
namespace zuvera::fiscal::rreo {

namespace anexo1 {

// SP and RO take the annex in layouts of their own in every exercise.
const JanelaLayout kJanela{{Relatorio::RREO, 1},
                           2019,
                           2025,
                           {{QStringLiteral("SP"), 2019, 2025}, {QStringLiteral("RO"), 2019, 2025}}};

namespace {

// The brace list fills LineDef in member order, which goes from the third level straight to the
// code, so the fourth level is set afterwards. Lines made here all get print type "1"; the other
// types occur in the SP rows alone. The text is read as UTF-8 because the descriptions carry
// accents.
LineDef L(int n1, int n2, int n3, int n4, int codigo, const char* descricao, const QString& filtro) {
    LineDef l{n1, n2, n3, codigo, QString::fromUtf8(descricao), filtro, QStringLiteral("1")};
    l.nivel4 = n4;
    return l;
}

// Marks a line that sum steps read but do not write. Being a reference, it binds without reading
// the string, and the functions that copy it run later, when first called.
const QString& S = kFiltroSql;
const QString& T = kFiltroSoma;

// ---------------------------------------------------------------------------
// Lines: the 2019 statement, then what each later year changes. The intra
// revenue section repeats revenue lines 1 to 64 under codes raised by the
// year's offset; the intra expense section is the same nine lines in every
// year, from its first code.

QList<LineDef> receita2019() {
    return {
        L(1, 0, 0, 0, 1, "RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)", T),
        L(1, 1, 0, 0, 2, "  RECEITAS CORRENTES", T),
        L(1, 1, 1, 0, 3, "    IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA", T),
        L(1, 1, 1, 10, 4, "      Impostos", S),
        L(1, 1, 1, 20, 5, "      Taxas", S),
        L(1, 1, 1, 30, 6, "      Contribuição de Melhoria", S),
        L(1, 1, 2, 0, 7, "    CONTRIBUIÇÕES", T),
        L(1, 1, 2, 10, 8, "      Contribuições Sociais", S),
        L(1, 1, 2, 20, 9, "      Contribuições Econômicas", S),
        L(1, 1, 2, 30, 10,
          "      Contribuições para Entidades Privadas de Serviço Social e de Formação Profissional", S),
        L(1, 1, 2, 40, 11, "      Contribuição para o Custeio do Serviço de Iluminação Pública", S),
        L(1, 1, 3, 0, 12, "    RECEITA PATRIMONIAL", T),
        L(1, 1, 3, 10, 13, "      Exploração do Patrimônio Imobiliário do Estado", S),
        L(1, 1, 3, 20, 14, "      Valores Mobiliários", S),
        L(1, 1, 3, 30, 15,
          "      Delegação de Serviços Públicos Mediante Concessão, Permissão, Autorização ou Licença", S),
        L(1, 1, 3, 40, 16, "      Exploração de Recursos Naturais", S),
        L(1, 1, 3, 50, 17, "      Exploração do Patrimônio Intangível", S),
        L(1, 1, 3, 60, 18, "      Cessão de Direitos", S),
        L(1, 1, 3, 70, 19, "      Demais Receitas Patrimoniais", S),
        L(1, 1, 4, 0, 20, "    RECEITA AGROPECUÁRIA", S),
        L(1, 1, 5, 0, 21, "    RECEITA INDUSTRIAL", S),
        L(1, 1, 6, 0, 22, "    RECEITA DE SERVIÇOS", T),
        L(1, 1, 6, 10, 23, "      Serviços Administrativos e Comerciais Gerais", S),
        L(1, 1, 6, 20, 24, "      Serviços e Atividades Referentes à Navegação e ao Transporte", S),
        L(1, 1, 6, 30, 25, "      Serviços e Atividades referentes à Saúde", S),
        L(1, 1, 6, 40, 26, "      Serviços e Atividades Financeiras", S),
        L(1, 1, 6, 50, 27, "      Outros Serviços", S),
        L(1, 1, 7, 0, 28, "    TRANSFERÊNCIAS CORRENTES", T),
        L(1, 1, 7, 10, 29, "      Transferências da União e de suas Entidades", S),
        L(1, 1, 7, 20, 30, "      Transferências dos Estados e do Distrito Federal e de suas Entidades", S),
        L(1, 1, 7, 30, 31, "      Transferências dos Municípios e de suas Entidades", S),
        L(1, 1, 7, 40, 32, "      Transferências de Instituições Privadas", S),
        L(1, 1, 7, 50, 33, "      Transferências de Outras Instituições Públicas", S),
        L(1, 1, 7, 60, 34, "      Transferências do Exterior", S),
        L(1, 1, 7, 70, 35, "      Transferências de Pessoas Físicas", S),
        L(1, 1, 7, 80, 36, "      Transferências Provenientes de Depósitos Não Identificados", S),
        L(1, 1, 8, 0, 37, "    OUTRAS RECEITAS CORRENTES", T),
        L(1, 1, 8, 10, 38, "      Multas Administrativas, Contratuais e Judiciais", S),
        L(1, 1, 8, 20, 39, "      Indenizações, Restituições e Ressarcimentos", S),
        L(1, 1, 8, 30, 40, "      Bens, Direitos e Valores Incorporados ao Patrimônio Público", S),
        L(1, 1, 8, 40, 41, "      Demais Receitas Correntes", S),
        L(1, 2, 0, 0, 42, "  RECEITAS DE CAPITAL", T),
        L(1, 2, 1, 0, 43, "    OPERAÇÕES DE CRÉDITO", T),
        L(1, 2, 1, 10, 44, "      Operações de Crédito - Mercado Interno", S),
        L(1, 2, 1, 20, 45, "      Operações de Crédito - Mercado Externo", S),
        L(1, 2, 2, 0, 46, "    ALIENAÇÃO DE BENS", T),
        L(1, 2, 2, 10, 47, "      Alienação de Bens Móveis", S),
        L(1, 2, 2, 20, 48, "      Alienação de Bens Imóveis", S),
        L(1, 2, 2, 30, 49, "      Alienação de Bens Intangíveis", S),
        L(1, 2, 3, 0, 50, "    AMORTIZAÇÕES DE EMPRÉSTIMOS", S),
        L(1, 2, 4, 0, 51, "    TRANSFERÊNCIAS DE CAPITAL", T),
        L(1, 2, 4, 10, 52, "      Transferências da União e de suas Entidades", S),
        L(1, 2, 4, 20, 53, "      Transferências dos Estados e do Distrito Federal e de suas Entidades", S),
        L(1, 2, 4, 30, 54, "      Transferências dos Municípios e de suas Entidades", S),
        L(1, 2, 4, 40, 55, "      Transferências de Instituições Privadas", S),
        L(1, 2, 4, 50, 56, "      Transferências de Outras Instituições Públicas", S),
        L(1, 2, 4, 60, 57, "      Transferências do Exterior", S),
        L(1, 2, 4, 70, 58, "      Transferências de Pessoas Físicas", S),
        L(1, 2, 4, 80, 59, "      Transferências Provenientes de Depósitos Não Identificados", S),
        L(1, 2, 5, 0, 60, "    OUTRAS RECEITAS DE CAPITAL", T),
        L(1, 2, 5, 10, 61, "      Integralização do Capital Social", S),
        L(1, 2, 5, 20, 62, "      Remuneração das Disponibilidades do Tesouro", S),
        L(1, 2, 5, 30, 63, "      Resgate de Títulos do Tesouro", S),
        L(1, 2, 5, 40, 64, "      Demais Receitas de Capital", S),
        L(2, 0, 0, 0, 65, "RECEITAS (INTRA-ORÇAMENTÁRIAS) (II)", S),
        L(3, 0, 0, 0, 66, "SUBTOTAL DAS RECEITAS (III) = (I + II)", T),
        L(4, 0, 0, 0, 67, "OPERAÇÕES DE CRÉDITO / REFINANCIAMENTO (IV)", T),
        L(4, 1, 0, 0, 68, "  Operações de Crédito - Mercado Interno", T),
        L(4, 1, 1, 0, 69, "    Mobiliária", S),
        L(4, 1, 2, 0, 70, "    Contratual", S),
        L(4, 2, 0, 0, 71, "  Operações de Crédito - Mercado Externo", T),
        L(4, 2, 2, 0, 72, "    Mobiliária", S),
        L(4, 2, 3, 0, 73, "    Contratual", S),
        L(5, 0, 0, 0, 74, "SUBTOTAL COM REFINANCIAMENTO (V) = (III + IV)", T),
        L(6, 0, 0, 0, 75, "DÉFICIT (VI)", T),
        L(7, 0, 0, 0, 76, "TOTAL (VII) = (V + VI)", T),
        L(8, 0, 0, 0, 77, "SALDOS DE EXERCÍCIOS ANTERIORES", T),
        L(8, 1, 0, 0, 78, "  Recursos Arrecadados em Exercícios Anteriores - RPPS", S),
        L(8, 2, 0, 0, 79, "  Superávit Financeiro Utilizado para Créditos Adicionais", T),
    };
}

QList<LineDef> despesa2019() {
    return {
        L(1, 0, 0, 0, 80, "DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (VIII)", T),
        L(1, 1, 0, 0, 81, "  DESPESAS CORRENTES", T),
        L(1, 1, 1, 0, 82, "    PESSOAL E ENCARGOS SOCIAIS", S),
        L(1, 1, 2, 0, 83, "    JUROS E ENCARGOS DA DÍVIDA", S),
        L(1, 1, 3, 0, 84, "    OUTRAS DESPESAS CORRENTES", S),
        L(1, 2, 0, 0, 85, "  DESPESAS DE CAPITAL", T),
        L(1, 2, 1, 0, 86, "    INVESTIMENTOS", S),
        L(1, 2, 2, 0, 87, "    INVERSÕES FINANCEIRAS", S),
        L(1, 2, 3, 0, 88, "    AMORTIZAÇÃO DA DÍVIDA", S),
        L(1, 3, 0, 0, 89, "  RESERVA DE CONTINGÊNCIA", S),
        L(2, 0, 0, 0, 90, "DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)", S),
        L(3, 0, 0, 0, 91, "SUBTOTAL DAS DESPESAS (X) = (VIII + IX)", T),
        L(4, 0, 0, 0, 92, "AMORTIZAÇÃO DA DÍV. / REFINANCIAMENTO (XI)", T),
        L(4, 1, 0, 0, 93, "  Amortização da Dívida Interna", T),
        L(4, 1, 1, 0, 94, "    Dívida Mobiliária", S),
        L(4, 1, 2, 0, 95, "    Outras Dívidas", S),
        L(4, 2, 0, 0, 96, "  Amortização da Dívida Externa", T),
        L(4, 2, 1, 0, 97, "    Dívida Mobiliária", S),
        L(4, 2, 2, 0, 98, "    Outras Dívidas", S),
        L(5, 0, 0, 0, 99, "SUBTOTAL C/ REFINANCIAMENTO (XII) = (X + XI)", T),
        L(6, 0, 0, 0, 100, "SUPERÁVIT (XIII)", T),
        L(7, 0, 0, 0, 101, "TOTAL (XIV) = (XII + XIII)", T),
        L(8, 0, 0, 0, 102, "RESERVA DO RPPS", S),
    };
}

// The intra expense section from its first code.
QList<LineDef> despesaIntra(int primeiro) {
    // The codes here are offsets from the section's first code, 0 to 8. They become 167 to 175
    // when it starts at 167, and 169 to 177 from 2022 on, which are the codes that section 4 of
    // the sum program names.
    const QList<LineDef> base = {
        L(1, 0, 0, 0, 0, "DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)", T),
        L(1, 1, 0, 0, 1, "  DESPESAS CORRENTES", T),
        L(1, 1, 1, 0, 2, "    PESSOAL E ENCARGOS SOCIAIS", S),
        L(1, 1, 2, 0, 3, "    JUROS E ENCARGOS DA DÍVIDA", S),
        L(1, 1, 3, 0, 4, "    OUTRAS DESPESAS CORRENTES", S),
        L(1, 2, 0, 0, 5, "  DESPESAS DE CAPITAL", T),
        L(1, 2, 1, 0, 6, "    INVESTIMENTOS", S),
        L(1, 2, 2, 0, 7, "    INVERSÕES FINANCEIRAS", S),
        L(1, 2, 3, 0, 8, "    AMORTIZAÇÃO DA DÍVIDA", S),
    };
    QList<LineDef> lines;
    // Each line is taken by value, so the shift changes the copy and leaves the base as it is.
    for (LineDef l : base) {
        l.codigo += primeiro;
        lines.append(l);
    }
    return lines;
}

// One year's lines with the numbers needed to derive its intra sections, which are not stored but
// built on request by receitaIntra and despesaIntra. The defaults are the 2019 values. A field
// added here must also be carried over in aplica, or it would fall back to its default in the
// years that have changes.
struct Conjunto {
    QList<LineDef> receita;
    QList<LineDef> despesa;
    // The offset equals the last code of the expense section, so the intra codes start right after
    // it: with 102, revenue codes 1 to 64 become 103 to 166, and the intra expense follows at 167.
    int deslocaIntra = 102;       // intra revenue code = revenue code + this
    // Written with the codes they have after the offset is added, not with those of their twins.
    QList<LineDef> ajustesIntra;  // intra revenue lines that differ from their twins
    int inicioDespesaIntra = 167; // first code of the intra expense section
};

// What a year changes: lines of both sections (expense codes from
// `renumeraDesde` raised by `renumera` first), the intra offsets and the
// intra lines that differ from their twins.
struct MudancaConjunto {
    // The members have defaults so that a year names just what it changes. The names in the table
    // must keep the order of declaration here, as designated initializers require.
    LayoutChanges receita = {};
    LayoutChanges despesa = {};
    int renumeraDesde = 0;
    // Zero means that no code moves, whatever `renumeraDesde` holds.
    int renumera = 0;
    // Left unset, this and the two members below keep the value of the year before.
    std::optional<int> deslocaIntra = {};
    std::optional<int> inicioDespesaIntra = {};
    // An empty list is not the same as an unset one: it would drop the adjustments inherited from
    // the year before, while unset keeps them, as 2023 does with those of 2022.
    std::optional<QList<LineDef>> ajustesIntra = {};
};

QList<LineDef> renumerada(QList<LineDef> lines, int desde, int delta) {
    for (LineDef& l : lines)
        if (delta && l.codigo >= desde)
            l.codigo += delta;
    return lines;
}

// A change without a second value puts the line in place of the one with the same code. The two
// lines that 2022 adds to the expenses do give a second value, the code of the line they follow:
// 84 for the new 85, and 85 for the new 86.
LineChange troca(const LineDef& l) {
    return {l};
}

const std::map<int, MudancaConjunto>& mudancasConjunto() {
    static const std::map<int, MudancaConjunto> mudancas = {
        {2020,
         {.receita = {.lines = {troca(L(5, 0, 0, 0, 74, "TOTAL DAS RECEITAS (V) = (III + IV)", T)),
                                troca(L(7, 0, 0, 0, 76, "TOTAL COM DÉFICIT (VII) = (V + VI)", T))}},
          .despesa = {.lines = {troca(L(4, 1, 2, 0, 95, "    Dívida Contratual", S)),
                                troca(L(4, 2, 2, 0, 98, "    Dívida Contratual", S)),
                                troca(L(5, 0, 0, 0, 99, "TOTAL DAS DESPESAS (XII) = (X + XI)", T)),
                                troca(L(7, 0, 0, 0, 101, "TOTAL COM SUPERÁVIT (XIV) = (XII + XIII)", T))}}}},
        {2022,
         {.receita =
              {.lines = {troca(L(1, 1, 7, 70, 35, "      Demais Transferências Correntes", S)),
                         troca(L(1, 1, 8, 0, 36, "    OUTRAS RECEITAS CORRENTES", T)),
                         troca(
                             L(1, 1, 8, 10, 37, "      Multas Administrativas, Contratuais e Judiciais", S)),
                         troca(L(1, 1, 8, 20, 38, "      Indenizações, Restituições e Ressarcimentos", S)),
                         troca(L(1, 1, 8, 30, 39,
                                 "      Bens, Direitos e Valores Incorporados ao Patrimônio Público", S)),
                         troca(L(1, 1, 8, 40, 40, "      Multas e Juros de Mora das Receitas de Capital", S)),
                         troca(L(1, 1, 8, 50, 41, "      Demais Receitas Correntes", S))}},
          .despesa = {.lines = {{L(1, 1, 4, 10, 85, "      Transferências a Municípios", S), 84},
                                {L(1, 1, 4, 20, 86, "      Demais Despesas Correntes", S), 85}}},
          .renumeraDesde = 85,
          .renumera = 2,
          .deslocaIntra = 104,
          .inicioDespesaIntra = 169,
          // The intra section prints its 145 before its 144.
          .ajustesIntra =
              QList<LineDef>{L(1, 1, 7, 70, 139, "      Demais Tranferências Correntes", S),
                             L(1, 1, 8, 50, 144, "      Multas e Juros de Mora das Receitas de Capital", S),
                             L(1, 1, 8, 40, 145, "      Demais Receitas Correntes", S)}}},
        {2023,
         {.receita = {.lines = {troca(L(1, 2, 4, 70, 58, "      Demais Tranferências de Capital", S)),
                                troca(L(8, 2, 0, 0, 79,
                                        "  Superávit Financeiro Utilizado para Créditos Adicionais (CC "
                                        "5.2.2.1.3.01.00)",
                                        T))},
                      .removedLines = {59}}}},
    };
    return mudancas;
}

// Makes one year's set from the year before without altering it, because `antes` still serves the
// years that have no changes of their own.
Conjunto aplica(const Conjunto& antes, const MudancaConjunto& m) {
    Conjunto c;
    c.receita = applyLineChanges(antes.receita, m.receita);
    // Renumbering has to come before the line changes, since these use the new codes. The other
    // way round, the lines added in 2022 as 85 and 86 would themselves be raised to 87 and 88 and
    // clash with the old 85 and 86.
    c.despesa = applyLineChanges(renumerada(antes.despesa, m.renumeraDesde, m.renumera), m.despesa);
    c.deslocaIntra = m.deslocaIntra.value_or(antes.deslocaIntra);
    c.inicioDespesaIntra = m.inicioDespesaIntra.value_or(antes.inicioDespesaIntra);
    // The list is replaced as a whole and not merged, so a year that sets it must repeat the
    // adjustments it wants to keep.
    c.ajustesIntra = m.ajustesIntra.value_or(antes.ajustesIntra);
    return c;
}

// The sets are built once, at the first call, and then shared by the runs. Building them late also
// means that the filter texts defined elsewhere are not read while the program's globals are still
// being set up.
const LayoutYears<Conjunto>& conjuntos() {
    static const LayoutYears<Conjunto> anos(kJanela.primeiroAno,
                                            Conjunto{receita2019(), despesa2019(), 102, {}, 167},
                                            mudancasConjunto(), aplica);
    return anos;
}

QList<LineDef> receitaIntra(const Conjunto& c) {
    QList<LineDef> lines;
    for (LineDef l : c.receita) {
        if (l.codigo > 64)
            continue;
        l.codigo += c.deslocaIntra;
        if (lines.isEmpty())
            l.descricao = QStringLiteral("RECEITAS (INTRA-ORÇAMENTÁRIAS) (II)");
        lines.append(l);
    }
    LayoutChanges ajustes;
    for (const LineDef& l : c.ajustesIntra)
        ajustes.lines.append(troca(l));
    return applyLineChanges(lines, ajustes);
}

// The SP layout, every exercise: no intra sections, rows printed in four styles.
QList<LinhaAnexo1> linhasSP() {
    // The columns stand in another order than the arguments of L: section, code and filter come
    // before the levels. There is no fourth level.
    struct SP {
        int secao;
        int codigo;
        const QString& filtro;
        int n1, n2, n3;
        const char* impressao;
        const char* descricao;
    };
    // One run of codes serves both sections: 22 closes the revenue and 23 opens the expenses. They
    // have nothing to do with the national codes, so this table goes with programaSP and with no
    // other program.
    const SP linhas[] = {
        {kSecaoReceita, 1, T, 1, 1, 0, "1", "RECEITAS CORRENTES"},
        {kSecaoReceita, 2, S, 1, 1, 1, "1", "    Impostos, Taxas e Contribuições de Melhoria"},
        {kSecaoReceita, 3, S, 1, 1, 2, "1", "    Contribuições"},
        {kSecaoReceita, 4, S, 1, 1, 3, "1", "    Receita Patrimonial"},
        {kSecaoReceita, 5, S, 1, 1, 4, "1", "    Receita Agropecuária"},
        {kSecaoReceita, 6, S, 1, 1, 5, "1", "    Receita Industrial"},
        {kSecaoReceita, 7, S, 1, 1, 6, "1", "    Receita de Serviços"},
        {kSecaoReceita, 8, S, 1, 1, 7, "1", "    Transferências correntes"},
        {kSecaoReceita, 9, S, 1, 1, 8, "1", "    Outras Receitas Correntes"},
        {kSecaoReceita, 10, T, 1, 2, 0, "1", "RECEITAS DE CAPITAL"},
        {kSecaoReceita, 11, S, 1, 2, 1, "1", "    Operações de Crédito"},
        {kSecaoReceita, 12, S, 1, 2, 2, "1", "    Alienação de Bens"},
        {kSecaoReceita, 13, S, 1, 2, 3, "1", "    Amortizações de Empréstimos"},
        {kSecaoReceita, 14, S, 1, 2, 4, "1", "    Transferências de Capital"},
        {kSecaoReceita, 15, S, 1, 2, 5, "1", "    Outras Receitas de Capital"},
        {kSecaoReceita, 16, S, 2, 0, 0, "1", "(-) DEDUÇÕES DA RECEITA"},
        {kSecaoReceita, 17, S, 3, 0, 0, "1", "RECEITAS INTRA-ORÇAMENTÁRIAS"},
        {kSecaoReceita, 18, T, 4, 0, 0, "2", "SUBTOTAL DAS RECEITAS (I) "},
        {kSecaoReceita, 19, S, 5, 0, 0, "2", "OPERAÇÕES DE CRÉDITO - REFINANCIAMENTO (II)"},
        {kSecaoReceita, 20, T, 6, 0, 0, "3", "SUBTOTAL COM REFINANCIAMENTO (III) = (I + II)"},
        {kSecaoReceita, 21, T, 7, 0, 0, "3", "DÉFICIT (IV)"},
        {kSecaoReceita, 22, T, 8, 0, 0, "4", "TOTAL (V) = (III + IV)"},
        {kSecaoDespesa, 23, T, 1, 1, 0, "1", "DESPESAS CORRENTES"},
        {kSecaoDespesa, 24, S, 1, 1, 1, "1", "    PESSOAL E ENCARGOS SOCIAIS"},
        {kSecaoDespesa, 25, S, 1, 1, 2, "1", "    JUROS E ENCARGOS DA DÍVIDA"},
        {kSecaoDespesa, 26, S, 1, 1, 3, "1", "    OUTRAS DESPESAS CORRENTES"},
        {kSecaoDespesa, 27, T, 1, 2, 0, "1", "DESPESAS DE CAPITAL"},
        {kSecaoDespesa, 28, S, 1, 2, 1, "1", "    INVESTIMENTOS"},
        {kSecaoDespesa, 29, S, 1, 2, 2, "1", "    INVERSÕES FINANCEIRAS"},
        {kSecaoDespesa, 30, S, 1, 2, 3, "1", "    AMORTIZAÇÃO DA DÍVIDA"},
        {kSecaoDespesa, 31, S, 2, 0, 0, "1", "RESERVA DE CONTINGÊNCIA"},
        {kSecaoDespesa, 32, S, 3, 0, 0, "1", "DESPESAS INTRAORÇAMENTARIAS"},
        {kSecaoDespesa, 33, T, 4, 0, 0, "2", "SUBTOTAL DAS DESPESAS (VIII)"},
        {kSecaoDespesa, 34, S, 5, 0, 0, "2", "AMORTIZAÇÃO DA DÍVIDA - REFINANC. (IX)"},
        {kSecaoDespesa, 35, T, 6, 0, 0, "3", "SUBTOTAL COM REFINANC. (X) = (VIII + IX) "},
        {kSecaoDespesa, 36, T, 7, 0, 0, "3", "SUPERÁVIT (XI)"},
        {kSecaoDespesa, 37, T, 8, 0, 0, "4", "TOTAL (XII) = (X + XI)"},
    };
    QList<LinhaAnexo1> all;
    for (const SP& l : linhas)
        all.append({l.secao,
                    {l.n1, l.n2, l.n3, l.codigo, QString::fromUtf8(l.descricao), l.filtro,
                     QString::fromLatin1(l.impressao)}});
    return all;
}

// ---------------------------------------------------------------------------
// Sum programs: 2019 to 2021, then the steps that 2022 and 2023 change, by
// section and step number.

struct Passo {
    // A sum step with its place in the program. Section and number exist to select, order and
    // replace steps; SetSomaLinhas returns the inner step without them.
    int secao = 0;
    int numero = 0;
    PassoSoma passo;

    // Keys stay distinct while step numbers are below 100: step 11 of section 3 gives 311. The
    // highest number in use is 20.
    int chave() const { return secao * 100 + numero; }
};

Passo R(int secao, int numero, int codigo, const char* formula) {
    return {secao, numero, {PassoSoma::FAZ_SOMA, codigo, QString::fromLatin1(formula)}};
}
// As R, for a target among the expense lines. The routine depends on the line summed and not on
// the section of the program: step 10 of section 2 uses R, because its target, 76, is a revenue
// line.
Passo D(int secao, int numero, int codigo, const char* formula) {
    return {secao, numero, {PassoSoma::FAZ_SOMA_DESPESA, codigo, QString::fromLatin1(formula)}};
}
// A step done by a named routine instead of a formula. The code stays 0 where the routine is given
// no target line.
Passo X(int secao, int numero, PassoSoma::Rotina rotina, int codigo = 0) {
    return {secao, numero, {rotina, codigo, {}}};
}

QList<Passo> programa2019() {
    return {
        R(1, 1, 3, "4+5+6+"),
        R(1, 2, 7, "8+9+10+11+"),
        R(1, 3, 12, "13+14+15+16+17+18+19+"),
        R(1, 4, 22, "23+24+25+26+27+"),
        R(1, 5, 28, "29+30+31+32+33+34+35+36+"),
        R(1, 6, 37, "38+39+40+41+"),
        R(1, 7, 43, "44+45+"),
        R(1, 8, 46, "47+48+49+"),
        R(1, 9, 51, "52+53+54+55+56+57+58+59+"),
        R(1, 10, 60, "61+62+63+64+"),
        R(1, 11, 2, "3+7+12+20+21+22+28+37+"),
        R(1, 12, 42, "43+46+50+51+60+"),
        R(1, 13, 1, "2+42+"),
        R(1, 14, 66, "1+65+"),
        R(1, 15, 68, "69+70+"),
        R(1, 16, 71, "72+73+"),
        R(1, 17, 67, "68+71+"),
        R(1, 18, 74, "66+67+"),
        X(1, 19, PassoSoma::FAZ_SOMA_OUTROS_SQL, 79),
        R(1, 20, 77, "78+79+"),
        D(2, 1, 81, "82+83+84+"),
        D(2, 2, 85, "86+87+88+"),
        D(2, 3, 93, "94+95+"),
        D(2, 4, 96, "97+98+"),
        D(2, 5, 92, "93+96+"),
        D(2, 6, 80, "81+85+89+"),
        D(2, 7, 91, "80+90+"),
        D(2, 8, 99, "91+92+"),
        X(2, 9, PassoSoma::SUPERAVIT_DEFICIT),
        // Revenue with the deficit: its deficit row is filled only just above.
        R(2, 10, 76, "74+75+"),
        D(2, 11, 101, "99+100+"),
        X(2, 12, PassoSoma::AJUSTA_CAMPOS),
        R(3, 1, 105, "106+107+108+"),
        R(3, 2, 109, "110+111+112+113+"),
        R(3, 3, 114, "115+116+117+118+119+120+121+"),
        R(3, 4, 124, "125+126+127+128+129+"),
        R(3, 5, 130, "131+132+133+134+135+136+137+138+"),
        R(3, 6, 139, "140+141+142+143+"),
        R(3, 7, 145, "146+147+"),
        R(3, 8, 148, "149+150+151+"),
        R(3, 9, 153, "154+155+156+157+158+159+160+161+"),
        R(3, 10, 162, "163+164+165+166+"),
        R(3, 11, 104, "105+109+114+122+123+124+130+139+"),
        R(3, 12, 144, "145+148+152+153+162+"),
        R(3, 13, 103, "104+144+"),
        D(4, 1, 168, "169+170+171+"),
        D(4, 2, 172, "173+174+175+"),
        D(4, 3, 167, "168+172+"),
    };
}

// A step given here takes the place of the one with the same section and number, so steps keep
// their numbers even when their target moves. Step 2 of section 2 is missing from no renumbering:
// its target goes from 85 to 87 with the expense codes. Step 1 of that section needs no entry, as
// codes 81 to 84 lie below the first one raised. In 2023 two formulas lose their last term, 59 and
// 163, and the codes after them do not close up.
const std::map<int, QList<Passo>>& mudancasPrograma() {
    static const std::map<int, QList<Passo>> mudancas = {
        {2022,
         {
             R(1, 5, 28, "29+30+31+32+33+34+35+"),
             R(1, 6, 36, "37+38+39+40+41+"),
             R(1, 11, 2, "3+7+12+20+21+22+28+36+"),
             D(2, 2, 87, "88+89+90+"),
             D(2, 3, 95, "96+97+"),
             D(2, 4, 98, "99+100+"),
             D(2, 5, 94, "95+98+"),
             D(2, 6, 80, "81+87+91+"),
             D(2, 7, 93, "80+92+"),
             D(2, 8, 101, "93+94+"),
             D(2, 11, 103, "101+102+"),
             R(3, 1, 107, "108+109+110+"),
             R(3, 2, 111, "112+113+114+115+"),
             R(3, 3, 116, "117+118+119+120+121+122+123+"),
             R(3, 4, 126, "127+128+129+130+131+"),
             R(3, 5, 132, "133+134+135+136+137+138+139+"),
             R(3, 6, 140, "141+142+143+144+145+"),
             R(3, 7, 147, "148+149+"),
             R(3, 8, 150, "151+152+153+"),
             R(3, 9, 155, "156+157+158+159+160+161+162+163+"),
             R(3, 10, 164, "165+166+167+168+"),
             R(3, 11, 106, "107+111+116+124+125+126+132+140+"),
             R(3, 12, 146, "147+150+154+155+164+"),
             R(3, 13, 105, "106+146+"),
             D(4, 1, 170, "171+172+173+"),
             D(4, 2, 174, "175+176+177+"),
             D(4, 3, 169, "170+174+"),
         }},
        {2023,
         {
             R(1, 9, 51, "52+53+54+55+56+57+58+"),
             R(3, 9, 155, "156+157+158+159+160+161+162+"),
         }},
    };
    return mudancas;
}

const LayoutYears<QList<Passo>>& programas() {
    static const LayoutYears<QList<Passo>> anos(kJanela.primeiroAno, programa2019(), mudancasPrograma(),
                                                [](QList<Passo> antes, const QList<Passo>& m) {
                                                    // Steps are matched by chave, not by target code.
                                                    // Matching by code would fail for step 6 of section
                                                    // 1, whose target is 37 before 2022 and 36 after.
                                                    return applyRuleChanges(
                                                        std::move(antes), RuleChanges<Passo>{m},
                                                        [](const Passo& p) { return p.chave(); });
                                                });
    return anos;
}

// The SP program: the clearing first in both sections.
QList<Passo> programaSP() {
    // Section 1 has to run before section 2 here too. The surplus and deficit step comes after the
    // subtotals 20 and 35 and before the totals 22 and 37, which add the deficit in 21 and the
    // surplus in 36.
    return {
        X(1, 1, PassoSoma::AJUSTA_CAMPOS_SP),
        R(1, 2, 1, "2+3+4+5+6+7+8+9+"),
        R(1, 3, 10, "11+12+13+14+15+"),
        // The deductions are subtracted, the intra-budget revenue added.
        R(1, 4, 18, "01+10+16-17+"),
        R(1, 5, 20, "18+19+"),
        X(2, 1, PassoSoma::AJUSTA_CAMPOS_SP),
        D(2, 2, 23, "24+25+26+"),
        D(2, 3, 27, "28+29+30+"),
        D(2, 4, 33, "23+27+31+32+"),
        D(2, 5, 35, "33+34+"),
        X(2, 6, PassoSoma::SUPERAVIT_DEFICIT_SP),
        R(2, 7, 22, "20+21+"),
        D(2, 8, 37, "35+36+"),
    };
}

} // namespace

// The state layouts keep the national numbering of 2019 to 2021 (RO) or
// have one set for every exercise (SP): their lines and sums are those of
// this year.
int anoDasLinhas(const Anexo1Run& run) {
    if (run.forma() == FormaAnexo1::RO)
        return run.ano == 2019 ? 2019 : 2020;
    // Reached by the SP form as well, but linhas and SetSomaLinhas choose the SP tables before
    // they would use this year.
    return run.ano;
}

// There is no result to test: once this returns, the callers go on to look up the year without
// checking it themselves.
void exigeLayout(const Anexo1Run& run) {
    kJanela.exige(run.ano, run.layout, run.uf);
}

} // namespace anexo1

using namespace anexo1;

// Layout "S" is decisive, and the state is looked at just for other layouts. A state other than SP
// then reads as RO, so linhas and SetSomaLinhas call exigeLayout before they ask for the form.
FormaAnexo1 Anexo1Run::forma() const {
    if (layout == u"S")
        return FormaAnexo1::Nacional;
    return uf == u"SP" ? FormaAnexo1::SP : FormaAnexo1::RO;
}

// Tests the year of the lines and not that of the run, so an RO run of 2023 answers false: its
// lines are still those of 2020.
bool Anexo1Run::numeracao2022() const {
    return anoDasLinhas(*this) >= 2022;
}

const JanelaLayout& TdmMontaAnexo1::janela() {
    return kJanela;
}

// These texts are stored in TIPO_RELATORIO, so changing one changes what the rows hold. A number
// outside the four sections gives a null string.
QString TdmMontaAnexo1::nomeSecao(int secao) {
    switch (secao) {
    case kSecaoReceita:
        return QStringLiteral("RECEITA");
    case kSecaoDespesa:
        return QStringLiteral("DESPESA");
    case kSecaoReceitaIntra:
        return QStringLiteral("RECEITA_INTRA");
    case kSecaoDespesaIntra:
        return QStringLiteral("DESPESA_INTRA");
    }
    return {};
}

// Lists the sections in the order of their codes. The SP form returns early and ignores both intra
// flags, as its intra revenue and expense are single rows, 17 and 32, of the main sections.
QList<LinhaAnexo1> TdmMontaAnexo1::linhas(const Anexo1Run& run) {
    exigeLayout(run);
    if (run.forma() == FormaAnexo1::SP)
        return linhasSP();
    const Conjunto& c = conjuntos().at(anoDasLinhas(run));
    QList<LinhaAnexo1> all;
    auto secao = [&all](int numero, const QList<LineDef>& lines) {
        for (const LineDef& l : lines)
            all.append({numero, l});
    };
    secao(kSecaoReceita, c.receita);
    secao(kSecaoDespesa, c.despesa);
    // The two intra sections are independent, so a run may have one without the other. Codes do
    // not close up when one is left out: the intra expense keeps its first code.
    if (run.temReceitaIntra)
        secao(kSecaoReceitaIntra, receitaIntra(c));
    if (run.temDespesaIntra)
        secao(kSecaoDespesaIntra, despesaIntra(c.inicioDespesaIntra));
    return all;
}

// The seven column names that somaDespesas uses as keys, such as DOT_ATUAL and DEMP_BIM, are
// spelled the same here, so a rename has to be made in both places.
QStringList TdmMontaAnexo1::colunasValor() {
    return {
        QStringLiteral("DOT_INICIAL"),      QStringLiteral("DOT_ATUAL"),  QStringLiteral("PERIODO"),
        QStringLiteral("ACUMULADA"),        QStringLiteral("PERC1"),      QStringLiteral("PERC2"),
        QStringLiteral("AREALIZAR"),        QStringLiteral("DEMP_BIM"),   QStringLiteral("DEMP_PERC"),
        QStringLiteral("DEMP_ACUMULADA"),   QStringLiteral("SALDO_EMP"),  QStringLiteral("DLIQ_BIM"),
        QStringLiteral("DLIQ_ACUMULADA"),   QStringLiteral("DLIQ_SALDO"), QStringLiteral("DPAG_ACUMULADA"),
        QStringLiteral("RP_NAO_PROCESSADO")};
}

// SetLinhasRelatorio fills these eleven columns under the same names; a column added here needs
// its value there.
QStringList TdmMontaAnexo1::colunasCampo() {
    return {QStringLiteral("BIMESTRE"),   QStringLiteral("NIVEL_1"),       QStringLiteral("NIVEL_2"),
            QStringLiteral("NIVEL_3"),    QStringLiteral("NIVEL_4"),       QStringLiteral("CODIGO"),
            QStringLiteral("DESCRICAO"),  QStringLiteral("FILTRO"),        QStringLiteral("TIPO_RELATORIO"),
            QStringLiteral("LAYOUT_STN"), QStringLiteral("TIPO_IMPRESSAO")};
}

AnnexRows TdmMontaAnexo1::novasLinhas() {
    return AnnexRows(colunasCampo(), colunasValor());
}

// Adds the rows after those already present and clears nothing, so a second call with the same
// rows would repeat the lines. The value columns are not set here.
void TdmMontaAnexo1::SetLinhasRelatorio(const Anexo1Run& run, AnnexRows& rows) {
    for (const LinhaAnexo1& l : linhas(run))
        rows.append({
            {QStringLiteral("BIMESTRE"), run.bimestre},
            {QStringLiteral("NIVEL_1"), l.linha.nivel1},
            {QStringLiteral("NIVEL_2"), l.linha.nivel2},
            {QStringLiteral("NIVEL_3"), l.linha.nivel3},
            {QStringLiteral("NIVEL_4"), l.linha.nivel4},
            {QStringLiteral("CODIGO"), l.linha.codigo},
            {QStringLiteral("DESCRICAO"), l.linha.descricao},
            {QStringLiteral("FILTRO"), l.linha.filtro},
            {QStringLiteral("TIPO_RELATORIO"), nomeSecao(l.secao)},
            {QStringLiteral("LAYOUT_STN"), run.layout},
            {QStringLiteral("TIPO_IMPRESSAO"), l.linha.tipoImpressao},
        });
}

// Gives the steps of one section in program order, which the caller must keep. The intra flags of
// the run are not consulted, so sections 3 and 4 return their steps whether or not linhas lists
// those lines. For the SP form, or an unknown section, the list is empty where the program has no
// step of that section.
QList<PassoSoma> TdmMontaAnexo1::SetSomaLinhas(const Anexo1Run& run, int tipoRelatorio) {
    exigeLayout(run);
    QList<PassoSoma> passos;
    static const QList<Passo> sp = programaSP();
    // RO keeps the 2019 to 2021 numbering, so its sums are those of 2019 in every exercise.
    for (const Passo& p : run.forma() == FormaAnexo1::SP ? sp : programas().at(anoDasLinhas(run)))
        if (p.secao == tipoRelatorio)
            passos.append(p.passo);
    return passos;
}

// From 2022 the expense codes are two higher, 99 becoming 101 and 102 becoming 104, while the
// revenue codes 74 and 75 stay. The values are positional, so their order must follow the members
// of LinhasEquilibrio.
LinhasEquilibrio TdmMontaAnexo1::equilibrio(const Anexo1Run& run) {
    if (run.numeracao2022())
        return {74, 101, 75, 102, 103, 104};
    return {74, 99, 75, 100, 101, 102};
}

} // namespace zuvera::fiscal::rreo
