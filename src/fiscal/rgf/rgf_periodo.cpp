#include "fiscal/rgf/rgf_periodo.h"

#include "data/funcoes.h"
#include "fiscal/annex_run.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo3/rreo_anexo3.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zuvera::fiscal::rgf {

namespace {

// Rows typed in by another module of the suite; the RGF reads leave them out.
const QString kSemTransferencias =
    QStringLiteral("AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') ");

bool temLinhasDoMes(dataset::Connection& conexao, const QString& mes, int ano, const QString& layout) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("SELECT FIRST 1 MES FROM ANEXO_RREO_03 WHERE MES = :MES AND ANO = :ANO "
                            "AND LAYOUT_STN = :LAYOUT ") +
             kSemTransferencias);
    q.paramByName(u"MES").setText(mes);
    q.paramByName(u"ANO").setText(QString::number(ano));
    q.paramByName(u"LAYOUT").setText(layout);
    q.open();
    return !q.isEmpty();
}

void calculaAnexo3(const FonteRcl& fonte, const QString& mes, const QString& anoReferencia) {
    ParametrosPeriodo p;
    p.layoutStn = fonte.layoutStn;
    p.periodo = mes;
    p.apaga = fonte.apaga;
    p.divisor = 1;
    rreo::TDM_RREO_ANEXO3 anexo3(fonte.atual, fonte.anterior, p, fonte.contexto);
    if (!anexo3.CALCULA_ANEXO3(false, anoReferencia, false)) {
        // Only a missing layout keeps its own status: anything else means
        // the revenue could not be obtained.
        const SituacaoAnexo s = anexo3.situacao() == SituacaoAnexo::NaoDisponivel
                                    ? SituacaoAnexo::NaoDisponivel
                                    : SituacaoAnexo::Falhou;
        throw AnexoNaoCalculado(s, anexo3.mensagem());
    }
}

// TOTAL of line `linha` and of the line after it, none for a missing row.
std::pair<std::optional<double>, std::optional<double>> leLinhas(const FonteRcl& fonte, const QString& mes,
                                                                 int linha) {
    dataset::Query q(fonte.conexao);
    q.setSql(QStringLiteral("SELECT CODIGO, TOTAL FROM ANEXO_RREO_03 WHERE CODIGO IN (:L, :L1) "
                            "AND MES = :MES AND ANO = :ANO AND LAYOUT_STN = :LAYOUT ") +
             kSemTransferencias);
    q.paramByName(u"L").setInteger(linha);
    q.paramByName(u"L1").setInteger(linha + 1);
    q.paramByName(u"MES").setText(mes);
    q.paramByName(u"ANO").setText(QString::number(fonte.ano));
    q.paramByName(u"LAYOUT").setText(fonte.layoutStn);
    q.open();
    // The first row of each line counts, as a lookup by code finds it.
    std::optional<double> rcl;
    std::optional<double> ded;
    for (q.first(); !q.eof(); q.next()) {
        const int codigo = q.fieldByName(u"CODIGO").asInteger();
        const double total = q.fieldByName(u"TOTAL").asFloat();
        if (codigo == linha && !rcl)
            rcl = total;
        else if (codigo == linha + 1 && !ded)
            ded = total;
    }
    return {rcl, ded};
}

// Lines `linha` and `linha + 1` of each column: index 0 the previous
// December (every row), then each end month (no transfer rows).
struct LinhasRcl {
    std::array<std::optional<double>, 4> rcl;
    std::array<std::optional<double>, 4> ded;
};

// One read for every column, as the reads of one month each would give them:
// without an order the rows come in storage order, so the first row of a
// line in a month is the one a read of that month alone finds first.
LinhasRcl leMeses(const FonteRcl& fonte, const QStringList& meses, int linha) {
    QStringList marcas;
    for (int p = 1; p <= meses.size(); ++p)
        marcas.append(QStringLiteral(":M%1").arg(p));
    dataset::Query q(fonte.conexao);
    q.setSql(QStringLiteral("SELECT ANO, MES, CODIGO, TOTAL FROM ANEXO_RREO_03 WHERE CODIGO IN (:L, :L1) "
                            "AND LAYOUT_STN = :LAYOUT AND ((ANO = :ANO AND MES IN (%1) %2) "
                            "OR (ANO = :ANTERIOR AND MES = '12'))")
                 .arg(marcas.join(QStringLiteral(", ")), kSemTransferencias));
    q.paramByName(u"L").setInteger(linha);
    q.paramByName(u"L1").setInteger(linha + 1);
    q.paramByName(u"LAYOUT").setText(fonte.layoutStn);
    q.paramByName(u"ANO").setText(QString::number(fonte.ano));
    q.paramByName(u"ANTERIOR").setText(QString::number(fonte.ano - 1));
    for (int p = 1; p <= meses.size(); ++p)
        q.paramByName(QStringLiteral("M%1").arg(p)).setText(meses.at(p - 1));
    q.open();
    LinhasRcl r;
    const QString anterior = QString::number(fonte.ano - 1);
    for (q.first(); !q.eof(); q.next()) {
        const bool doAnterior = q.fieldByName(u"ANO").asString() == anterior;
        const qsizetype mes = meses.indexOf(q.fieldByName(u"MES").asString());
        if (!doAnterior && mes < 0)
            continue;
        const qsizetype p = doAnterior ? 0 : mes + 1;
        const int codigo = q.fieldByName(u"CODIGO").asInteger();
        auto& valor = codigo == linha ? r.rcl.at(p) : r.ded.at(p);
        if (!valor)
            valor = q.fieldByName(u"TOTAL").asFloat();
    }
    return r;
}

} // namespace

QStringList PeriodoRgf::mesesFinais() const {
    QStringList meses;
    int mes = FILTRO_MES1.toInt();
    for (int p = 1; p <= numero(); ++p, mes += semestral() ? 6 : 4)
        meses.append(StrZero(mes, 2));
    return meses;
}

QString PeriodoRgf::mesInicial() const {
    return StrZero((numero() - 1) * (semestral() ? 6 : 4) + 1, 2);
}

QString PeriodoRgf::mesFinal() const {
    return StrZero(numero() * (semestral() ? 6 : 4), 2);
}

PeriodoRgf PeriodoRgf::de(const ParametrosPeriodo& parametros) {
    PeriodoRgf p;
    p.SEMESTRAL = parametros.semestral.trimmed().toUpper();
    if (p.SEMESTRAL != u"S" && p.SEMESTRAL != u"N")
        throw ParametroInvalido(
            QStringLiteral("Tipo de período inválido: \"%1\". Informe S (semestre) ou N (quadrimestre).")
                .arg(parametros.semestral));
    const int ultimo = p.semestral() ? 2 : 3;
    bool ok = false;
    const int n = parametros.periodo.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > ultimo)
        throw ParametroInvalido(
            QStringLiteral("%1 inválido: \"%2\". Informe de 1 a %3.")
                .arg(p.semestral() ? QStringLiteral("Semestre") : QStringLiteral("Quadrimestre"),
                     parametros.periodo)
                .arg(ultimo));
    p.QUADRIMESTRE = QString::number(n);
    p.FILTRO_MES1 = p.semestral() ? QStringLiteral("06") : QStringLiteral("04");
    if (n == 2)
        p.FILTRO_MES2 = p.semestral() ? QStringLiteral("12") : QStringLiteral("08");
    return p;
}

void exigeCodigoLayout(const QString& layoutStn) {
    if (layoutStn.size() != 1)
        throw ParametroInvalido(
            QStringLiteral("Código de layout inválido: \"%1\". Informe uma letra (S para o layout nacional).")
                .arg(layoutStn));
}

int linhaRcl(const QString& layoutStn, const QString& uf, int ano) {
    if (layoutStn == u"N") {
        if (uf == u"SP")
            return ano == 2019 ? 15 : 17;
        if (uf == u"RO")
            return 31;
        if (uf == u"PI")
            return 30;
        if (uf == u"GO")
            return 27;
    }
    return 29;
}

std::pair<double, double> rclDoMes(const FonteRcl& fonte, const QString& mes, int linha) {
    // A month that holds either line holds annex 3: only one without both
    // is looked at again, and computed when it has no row at all.
    if (const auto lidas = leLinhas(fonte, mes, linha); lidas.first || lidas.second)
        return {lidas.first.value_or(0), lidas.second.value_or(0)};
    if (!temLinhasDoMes(fonte.conexao, mes, fonte.ano, fonte.layoutStn)) {
        calculaAnexo3(fonte, mes, {});
        const auto lidas = leLinhas(fonte, mes, linha);
        return {lidas.first.value_or(0), lidas.second.value_or(0)};
    }
    return {0, 0};
}

ValoresRcl CALCULA_RCL(const FonteRcl& fonte, const PeriodoRgf& periodo, int linha, bool temAnoAnterior) {
    const QStringList meses = periodo.mesesFinais();
    LinhasRcl lidas = leMeses(fonte, meses, linha);
    // A month with neither line may still hold annex 3: only one without a
    // row at all is computed, and then everything is read again.
    bool calculou = false;
    for (int p = 1; p <= meses.size(); ++p)
        if (!lidas.rcl[p] && !lidas.ded[p] &&
            !temLinhasDoMes(fonte.conexao, meses.at(p - 1), fonte.ano, fonte.layoutStn)) {
            calculaAnexo3(fonte, meses.at(p - 1), {});
            calculou = true;
        }
    if (temAnoAnterior) {
        calculaAnexo3(fonte, QStringLiteral("12"), QString::number(fonte.ano - 1));
        calculou = true;
    }
    if (calculou)
        lidas = leMeses(fonte, meses, linha);
    ValoresRcl v;
    for (int p = 0; p <= meses.size(); ++p) {
        v.RCL[p] = lidas.rcl[p].value_or(0);
        // The deduction from 2020, for the previous December from 2021.
        if (fonte.ano >= (p == 0 ? 2021 : 2020))
            v.DED[p] = lidas.ded[p].value_or(0);
    }
    return v;
}

bool alcancaAnterior(dataset::Connection& anterior) {
    if (anterior.params().database.isEmpty())
        return false;
    try {
        dataset::Query q(anterior);
        q.setSql(QStringLiteral("SELECT 1 AS UM FROM RDB$DATABASE"));
        q.open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void preencheSaldosSecao(AnnexRows& linhas, const QString& secao, dataset::Connection& conexao, int divisor,
                         const std::function<AnnexStatement(int codigo)>& instrucao) {
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : linhas.rows())
        if (row.filtro() == kFiltroSql &&
            row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString() == secao)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    for (AnnexRows::Row* row : consultadas) {
        auto q = abreConsulta(conexao, instrucao(row->codigo()));
        row->valores = {valorAnexo(q->fieldByName(u"SALDO_ANT").asFloat(), divisor),
                        valorAnexo(q->fieldByName(u"SALDO_QUADRIMESTRE_1").asFloat(), divisor),
                        valorAnexo(q->fieldByName(u"SALDO_QUADRIMESTRE_2").asFloat(), divisor),
                        valorAnexo(q->fieldByName(u"SALDO_QUADRIMESTRE_3").asFloat(), divisor)};
    }
}

} // namespace zuvera::fiscal::rgf
