/*
 * Derives one state's table of rows and sum formulas from the national one for the years before
 * 2021 instead of listing it whole. linhasGO walks the national rows, moves their codes to leave
 * gaps and fills the gaps with new rows; somasGO keeps the sums of the low groups and adds
 * formulas written in the moved codes. The public function joins both into one constant table, so
 * an edit to the national rows shows up here too.
 */
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/regras.h"

// GO's state rows and sums of annex 8 before 2023: the national rows before
// 2021 with a third FUNDEB deduction group (63 to 65) and a deduction of the
// limit (94), the codes after them shifted, and its own sums of groups 5 to 8.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

LinhaAnexo8 nova(const QString& secao, int n1, int n2, int codigo, const char* descricao, bool sql) {
    return {secao,
            {n1, n2, 0, codigo, QString::fromUtf8(descricao), sql ? kFiltroSql : kFiltroSoma,
             QStringLiteral("1")}};
}

QList<LinhaAnexo8> linhasGO() {
    QList<LinhaAnexo8> linhas;
    for (LinhaAnexo8 l : linhasAte2020().linhas) {
        // A reference, so the shift lands in the row appended below, and the switch and later
        // tests see the new code.
        int& codigo = l.linha.codigo;
        // The higher bound is tested first, as 91 and up would also pass the second test. National
        // 62 stays, 63 becomes 66, 90 becomes 93 and 91 becomes 95.
        if (codigo >= 91)
            codigo += 4;
        else if (codigo >= 63)
            codigo += 3;
        switch (codigo) {
        case 66:
            l.linha.nivel1 = 4;
            l.linha.descricao = QStringLiteral(
                "18- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16 + 17 + SN)");
            break;
        case 75: // the creche rows get neither statement nor formula
        case 76:
            l.linha.filtro = kFiltroSoma;
            break;
        case 95:
            l.linha.descricao = QStringLiteral("35- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE "
                                               "CONSTITUCIONAL (29 + 30 + 31 + 32 + 33 + 34 + SN)");
            break;
        default:
            break;
        }
        // New rows go in just before the row that follows their gap, which keeps the list in code
        // order there.
        if (codigo == 66) {
            linhas.append(
                nova(DEDUCAO_FUNDEB, 3, 0, 63,
                     "SN- DEDUÇÕES PARA FINS DE CUMPRIMENTO DOS ARTIGOS 21 E 23 DA LEI Nº 11.494/07 "
                     "(LEI DO FUNDEB)",
                     false));
            linhas.append(nova(DEDUCAO_FUNDEB, 3, 1, 64, "  SN - FUNDEB 60%", true));
            linhas.append(nova(DEDUCAO_FUNDEB, 3, 2, 65, "  SN - FUNDEB 40%", true));
        } else if (codigo == 95) {
            linhas.append(nova(DEDUCAO_LIMITE, 6, 0, 94,
                               "SN- DEDUÇÕES PARA FINS DE CUMPRIMENTO DOS ARTIGOS 70 E 71 DA LEI Nº "
                               "9.394/96(LDB)",
                               true));
        }
        linhas.append(l);
    }
    return linhas;
}

// Groups 1 to 4 are the national ones; early childhood (73) is the
// pre-school alone.
QList<SomaAnexo8> somasGO() {
    QList<SomaAnexo8> somas;
    for (const SomaAnexo8& s : linhasAte2020().somas)
        if (s.grupo <= 4)
            somas.append(s);
    using A = AvaliadorSoma;
    // Each total stands after the totals its formula reads, across groups too: 77 feeds 73, 73 and
    // 80 feed 87, and 87 and 102 feed 103.
    const struct {
        int grupo;
        A avaliador;
        int alvo;
        const char* formula;
    } kGO[] = {
        {5, A::Despesa, 77, "78+79+"},
        {5, A::Despesa, 73, "77+"},
        {5, A::Despesa, 80, "81+82+"},
        {5, A::Despesa, 87, "73+80+83+84+85+86+"},
        {6, A::Despesa, 102, "98+99+100+101+"},
        {6, A::Despesa, 103, "87+102+"},
        {7, A::Despesa, 104, "105+106+"},
        {8, A::Disponibilidade, 109, "110+111+"},
        {8, A::Disponibilidade, 113, "107+108+109-112+"},
        {8, A::Disponibilidade, 114, "115+116-117+118+"},
        {8, A::Disponibilidade, 119, "113+114+"},
    };
    for (const auto& s : kGO)
        somas.append({s.grupo, {s.alvo, QString::fromLatin1(s.formula)}, s.avaliador});
    return somas;
}

} // namespace

const LinhasAnexo8& linhasGOAte2022() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const LinhasAnexo8 l{linhasGO(), somasGO()};
    return l;
}

} // namespace zuvera::fiscal::rreo::anexo8
