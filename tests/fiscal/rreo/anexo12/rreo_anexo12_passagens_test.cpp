#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo12/regras.h"
#include "fiscal/rreo/anexo12/rreo_anexo12.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <QRegularExpression>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using namespace zuvera::fiscal::rreo::regras12;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The values a condition admits for a column expression by its tests that
// are not negated: each LIKE pattern ("_" made a digit of `digitos`, "%"
// left for the caller to complete), each compared or listed value.
QStringList admitidos(const QString& texto, const QString& coluna,
                      const QString& digitos = QStringLiteral("12")) {
    QStringList valores;
    const QRegularExpression teste(QRegularExpression::escape(coluna) +
                                   QStringLiteral(R"(\s+(NOT\s+)?(LIKE|=|IN)\s+('[^']*'|\([^)]*\)))"));
    const QRegularExpression literal(QStringLiteral("'([^']*)'"));
    for (auto it = teste.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty())
            continue;
        for (auto l = literal.globalMatch(m.captured(3)); l.hasNext();) {
            const QString p = l.next().captured(1);
            for (const QChar d : digitos)
                valores.append(QString(p).replace(u'_', d));
        }
    }
    valores.removeDuplicates();
    return valores;
}

// A LIKE pattern's prefix completed from a template of the same shape.
QString completa(QString valor, const QString& modelo) {
    if (!valor.endsWith(u'%'))
        return valor;
    valor.chop(1);
    return valor + modelo.mid(valor.size());
}

// The k-th admitted value, or the k-th of the pool when the condition
// names none.
QVariant escolhe(const QStringList& admitidos, const QList<QVariant>& pool, int k) {
    if (!admitidos.isEmpty())
        return admitidos.at(k % admitidos.size());
    return pool.isEmpty() ? QVariant() : pool.at(k % pool.size());
}

QString elementoDe(const QVariant& padrao) {
    const QString p = padrao.toString();
    return completa(p, p.startsWith(u'4') ? QStringLiteral("4.4.90.51.00.00")
                                          : QStringLiteral("3.3.90.39.00.00"));
}

class Anexo12PorTabela : public ::testing::TestWithParam<int> {
protected:
    zuvera::test::TestDatabase db;
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    zuvera::test::fiscal::RegistroAnexo registro;
    int m_n = 0;
    int m_ficha = 0;
    qint64 m_pkemp = 0;
    qint64 m_ultimoRd = 0;

    // A value of its own for every row, so that a row counted twice or
    // missed changes a sum.
    double valor() {
        ++m_n;
        return 10 * m_n + 0.01 * (m_n % 97);
    }

    // The dates a movement can fall on: January, the end of the third
    // bimester and the day after, the end of the year, and none.
    QVariant dia(int ano, int k) {
        const QList<QVariant> d = {QDate(ano, 1, 15), QDate(ano, 6, 30), QDate(ano, 7, 1), QDate(ano, 12, 31),
                                   QVariant()};
        return d.at(k % d.size());
    }

    // Two revenue records aimed at every revenue line (code, source,
    // complement and GO's resource codes from the line's own tests), one of
    // them extra-budgetary or without a budget at times, with changes and
    // collections on every date; deduction records of some, budgeted
    // (twice, or without a value), with their own changes and collections
    // and those of another record.
    void receitas(int ano, const QList<RegrasReceita>& conjuntos) {
        const QList<QVariant> fontes = {"1.500.0000", "1.001.0000", "2.211.0000", QVariant()};
        const QList<QVariant> complementos = {"1002", "5001", QVariant(), "0000"};
        QList<int> registros;
        for (const RegrasReceita& regras : conjuntos)
            for (const RegraReceita& r : regras)
                for (int k = 0; k < 2; ++k) {
                    const QString t = r.r + u' ' + r.deducao;
                    const int f = ++m_ficha;
                    const QVariant codre =
                        completa(escolhe(admitidos(t, kCodre), {"1112.50"}, k + f).toString(),
                                 QStringLiteral("0000.00.0.0.00.00"));
                    QString triplo =
                        escolhe(
                            admitidos(t, QStringLiteral("({R}.FONGRUPO || {R}.FONCODIGO || {R}.VINGRUPO)")),
                            {"107000", "131008"}, k + f)
                            .toString();
                    if (const QStringList codigos = admitidos(t, QStringLiteral("{R}.FONCODIGO"));
                        !codigos.isEmpty())
                        triplo = triplo.left(1) + codigos.at((k + f) % codigos.size()) + triplo.mid(3);
                    QVariant fonte = escolhe(admitidos(t, kFonteR), fontes, k + f);
                    if (fonte.isValid())
                        fonte = completa(fonte.toString(), QStringLiteral("1.000.0000"));
                    insertRow(conexao, "RECDIS",
                              {{"FICHA", f},
                               {"CODRE", codre},
                               {"EXTRA", f % 7 == 3 ? "S" : "N"},
                               {"TOTOR", f % 5 == 2 ? QVariant() : QVariant(valor())},
                               {"FONTE_STN", fonte},
                               {"COMPFR_STN", complementos.at(f % complementos.size())},
                               {"FONGRUPO", triplo.left(1)},
                               {"FONCODIGO", triplo.mid(1, 2)},
                               {"VINGRUPO", triplo.mid(3)}});
                    registros.append(f);
                    insertRow(conexao, "RECALP", {{"FICHA", f}, {"DTLAN", dia(ano, f)}, {"VALOR", valor()}});
                    insertRow(
                        conexao, "RECEIT",
                        {{"NLANC", ++m_n}, {"FICHA", f}, {"DTLAN", dia(ano, f + 1)}, {"VAREC", valor()}});
                    insertRow(
                        conexao, "RECEIT",
                        {{"NLANC", ++m_n}, {"FICHA", f}, {"DTLAN", dia(ano, f + 3)}, {"VAREC", -valor()}});
                }
        for (qsizetype i = 0; i < registros.size(); i += 2) {
            const int deduzida = registros.at(i);
            const int f = ++m_ficha;
            // Some deduction codes are of the kinds left out (95, 97, 999).
            const char* prefixos[] = {"91", "92", "95", "999"};
            const QString codigo = QString::fromLatin1(prefixos[f % 4]) + QString::number(f);
            insertRow(conexao, "RECDIS",
                      {{"FICHA", f}, {"CODRE", codigo}, {"EXTRA", f % 9 == 4 ? "S" : "N"}, {"TOTOR", 0.0}});
            insertRow(conexao, "RECORC_DEDUCOES",
                      {{"FICHA", deduzida},
                       {"CODRE_REF", codigo},
                       {"VALOR", f % 6 == 1 ? QVariant() : QVariant(-valor())}});
            if (f % 4 == 1)
                insertRow(conexao, "RECORC_DEDUCOES",
                          {{"FICHA", deduzida}, {"CODRE_REF", codigo}, {"VALOR", -valor()}});
            const int outra = registros.at((i + 7) % registros.size());
            for (const int deduz : {deduzida, deduzida, outra}) {
                insertRow(conexao, "RECALP",
                          {{"FICHA", f},
                           {"DTLAN", dia(ano, f + deduz)},
                           {"VALOR", -valor()},
                           {"FICHA_DEDUZ", deduz}});
                insertRow(conexao, "RECEIT",
                          {{"NLANC", ++m_n},
                           {"FICHA", f},
                           {"DTLAN", dia(ano, f + deduz + 1)},
                           {"VAREC", -valor()},
                           {"FICHADEDUZ", deduz}});
            }
        }
    }

    // An allotment aimed at an expense condition (the k-th of the values
    // each of its tests admits, the pools for the columns it does not
    // test), with credit changes, and commitments of its element, of
    // another and of none; some of kind RD, or referring to one, or of no
    // kind, of every shortfall year; each with liquidations and payments on
    // every date.
    void ficha(int ano, const QString& c, int k) {
        const int f = ++m_ficha;
        auto de = [&](const QString& coluna, const QList<QVariant>& pool) {
            return escolhe(admitidos(c, coluna), pool, k + f);
        };
        const QString elemento = elementoDe(de(kElemento, {"3.3.90.39", "4.4.90.51", "3.1.90.11", "3.3.71"}));
        QString sf =
            de(QStringLiteral("{SF}"), {"301", "302", "303", "304", "305", "306", "122", "031", "846"})
                .toString();
        QString cfpro = de(kCfpro, {"10", "04.122", "28.843"}).toString();
        cfpro.remove(u'%');
        if (cfpro.size() >= 6)
            sf = cfpro.mid(3, 3);
        cfpro = cfpro.left(2) + u'.' + sf + QStringLiteral(".0001");
        const QString fonte = completa(de(kFonteD, {"1.500.0000", "1.502.0000", "1.600.0000", "2.500.0000",
                                                    "1.001.0000", "1.211.0000", "1.212.0000"})
                                           .toString(),
                                       QStringLiteral("0.000.0000"));
        QString vinculo = completa(de(QStringLiteral("({C}.FONGRUPO || {C}.FONCODIGO || {C}.VINGRUPO)"),
                                      {"102000", "114000", "190023"})
                                       .toString(),
                                   QStringLiteral("100000"));
        if (const QStringList pares = admitidos(c, QStringLiteral("({C}.FONGRUPO || {C}.FONCODIGO)"));
            !pares.isEmpty())
            vinculo = completa(pares.at((k + f) % pares.size()), QStringLiteral("100")) + vinculo.mid(3);
        if (const QString codigo = de(QStringLiteral("{C}.FONCODIGO"), {}).toString(); !codigo.isEmpty())
            vinculo = vinculo.left(1) + codigo + vinculo.mid(3);
        const QVariant catec = completa(de(QStringLiteral("{C}.CATEC"), {elemento}).toString(), elemento);
        insertRow(conexao, "DESDIS",
                  {{"FICHA", f},
                   {"CFPRO", cfpro},
                   {"FUNCAO", cfpro.left(2)},
                   {"SUBFUNCAO", sf},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN",
                    de(QStringLiteral("{C}.COMPFR_STN"), {"1002", "1001", "1070", QVariant(), "0000"})},
                   {"TIPO_MSC", de(QStringLiteral("{C}.TIPO_MSC"), {"SD", "N", QVariant()})},
                   {"MODALIDADE", de(QStringLiteral("{C}.MODALIDADE"), {"90", "36", "35", "91", "46"})},
                   {"ELEMENTO", de(QStringLiteral("{C}.ELEMENTO"), {"01", "39", "03", "05"})},
                   {"GRUPO", de(QStringLiteral("{C}.GRUPO"), {"1", "3"})},
                   {"FONGRUPO", vinculo.left(1)},
                   {"FONCODIGO", vinculo.mid(1, 2)},
                   {"VINGRUPO", vinculo.mid(3)},
                   {"CATEC_STN", f % 4 == 1 ? QVariant() : QVariant(elemento)},
                   {"CATEC", catec},
                   {"DOTAC", f % 6 == 5 ? QVariant() : QVariant(valor())},
                   {"EXTRA", f % 11 == 7 ? "S" : "N"}});
        insertRow(conexao, "DESALD", {{"FICHA", f}, {"DTLAN", dia(ano, f)}, {"VALOR", valor()}});
        insertRow(conexao, "DESALD", {{"FICHA", f}, {"DTLAN", dia(ano, f + 2)}, {"VALOR", -valor()}});
        const QList<QVariant> elementos = {elemento, QStringLiteral("3.1.90.01.00"), QVariant()};
        const QList<QVariant> anos = {QVariant(), QString::number(ano - 1), QString::number(ano - 2),
                                      QString::number(ano - 3)};
        for (qsizetype e = 0; e < elementos.size(); ++e) {
            const qint64 pk = ++m_pkemp;
            const bool rd = pk % 13 == 4;
            const qint64 referida = pk % 7 == 3 ? m_ultimoRd : pk % 7 == 5 ? pk - 1 : 0;
            if (rd)
                m_ultimoRd = pk;
            insertRow(conexao, "DESPES",
                      {{"PKEMP", pk},
                       {"FICHA", f},
                       {"DATAE", dia(ano, pk + e)},
                       {"VADEM", pk % 10 == 9 ? -valor() : valor()},
                       {"CATEC_STN", elementos.at(e)},
                       {"CATEC", e == 2 ? QVariant(catec) : elementos.at(e)},
                       {"TPEM", rd            ? QVariant("RD")
                                : pk % 5 == 0 ? QVariant()
                                              : QVariant("OR")},
                       {"PKEMPA", referida ? QVariant(referida) : QVariant()},
                       {"ANO_REF", anos.at(pk % anos.size())}});
            for (int j = 0; j < 2; ++j) {
                insertRow(conexao, "VIEWLIQ",
                          {{"PKEMP", pk}, {"DATAE", dia(ano, pk + j + 1)}, {"VADEM", valor() / 4}});
                insertRow(conexao, "RATEIO_PAGAMENTO",
                          {{"PKEMP", pk}, {"DTLAN", dia(ano, pk + 2 * j + 3)}, {"VALOR", valor() / 8}});
            }
        }
    }

    // A consortium's budget line aimed at a condition, with its execution
    // detailed by class on either side of the end dates.
    void consorcio(int ano, const QString& c, int k) {
        const int f = ++m_ficha;
        auto de = [&](const QString& coluna, const QList<QVariant>& pool) {
            return escolhe(admitidos(c, coluna), pool, k + f);
        };
        QString cfpro = de(kCfpro, {"10.301"}).toString();
        cfpro.remove(u'%');
        if (cfpro.size() < 6)
            cfpro += QStringLiteral(".122");
        insertRow(
            conexao, "CONSORCIO_FICHA",
            {{"PK_CONSORCIO_FICHA", f},
             {"CFPRO", cfpro + QStringLiteral(".0001")},
             {"FONTE_STN", completa(de(kFonteD, {"1.500.0000"}).toString(), QStringLiteral("0.000.0000"))},
             {"COMPFR_STN", de(QStringLiteral("{C}.COMPFR_STN"), {"1002", "1001"})}});
        const QString elemento = elementoDe(de(kElemento, {"3.3.90.39", "4.4.90.51"}));
        for (int j = 0; j < 3; ++j) {
            const int prestacao = ++m_n;
            insertRow(conexao, "CONSORCIO_PREST",
                      {{"PK_CONSORCIO_PREST", prestacao}, {"DTCONTABIL", dia(ano, f + j)}});
            insertRow(conexao, "CONSORCIO_PDETALHE",
                      {{"FK_CONSORCIO_PREST", prestacao},
                       {"FK_CONSORCIO_FICHA", f},
                       {"CATEC", elemento},
                       {"CATEC_STN", j == 1 ? QVariant() : QVariant(elemento)},
                       {"VLR_EMPENHADO", valor()},
                       {"VLR_EMPENHADOA", j == 2 ? QVariant() : QVariant(valor() / 10)},
                       {"VLR_LIQUIDADO", valor()},
                       {"VLR_LIQUIDADOA", 1.0},
                       {"VLR_PAGO", valor()},
                       {"VLR_PAGOA", 0.0}});
        }
    }

    // Bank accounts of health's resources and of others, with movements
    // either side of the year's end.
    void caixa(int ano) {
        const struct {
            const char* fonte;
            QVariant tipoMsc;
        } contas[] = {{"1.211.0000", QVariant()}, {"1.001.0000", "SD"}, {"1.001.0000", QVariant()},
                      {"2.211.0000", "N"},        {"2.001.0000", "SD"}, {"1.500.0000", "SD"}};
        int n = 0;
        for (const auto& c : contas) {
            ++n;
            insertRow(conexao, "DESCON_DETALHE",
                      {{"CONTA", 1}, {"CONTAD", n}, {"FONTE_STN", c.fonte}, {"TIPO_MSC", c.tipoMsc}});
            for (const QVariant& dia : {QVariant(QDate(ano, 3, 1)), QVariant(QDate(ano, 12, 31)),
                                        QVariant(QDate(ano + 1, 1, 1)), QVariant()})
                insertRow(conexao, "ORDCAI",
                          {{"CONTA", 1},
                           {"CONTAD", n},
                           {"DTLAN", dia},
                           {"CREDI", valor() * 3},
                           {"DEBIT", n % 2 ? valor() : 0.0}});
        }
    }

    void despesas(int ano, const QList<RegrasDespesa>& conjuntos) {
        for (const RegrasDespesa& regras : conjuntos)
            for (const RegraDespesa& r : regras)
                for (int k = 0; k < 3; ++k) {
                    ficha(ano, r.c, k);
                    if (r.consorcio)
                        consorcio(ano, r.c, k);
                }
        // A commitment of an allotment the table does not hold.
        insertRow(conexao, "DESPES",
                  {{"PKEMP", ++m_pkemp},
                   {"FICHA", 99999},
                   {"DATAE", QDate(ano, 1, 15)},
                   {"VADEM", valor()},
                   {"CATEC_STN", "3.3.90.39"}});
    }
};

// The layouts a year's test runs: national, RO, GO, and in 2022 RS's
// revenue and the alternative national rules.
struct Forma {
    const char* uf;
    const char* layout;
    bool layout1506;
};

QList<Forma> formas(int ano) {
    QList<Forma> f = {{"SC", "S", false}, {"RO", "N", false}, {"GO", "N", false}};
    if (ano == 2022)
        f << Forma{"RS", "S", false} << Forma{"SC", "S", true};
    return f;
}

// The rule sets of a year's layouts.
std::pair<QList<RegrasReceita>, QList<RegrasDespesa>> regrasDoAno(int ano) {
    QList<RegrasReceita> receitas;
    QList<RegrasDespesa> despesas;
    if (ano == 2019) {
        receitas = {receita2019()};
        despesas = {despesa2019(), despesa2019RO(), despesa2019GO()};
    } else {
        receitas = {ano == 2020 || ano == 2021 ? receita2020()
                    : ano == 2022              ? receita2022()
                    : ano <= 2024              ? receita2023()
                                               : receita2025()};
        despesas = {ano <= 2021   ? despesa2020()
                    : ano == 2022 ? despesa2022()
                    : ano <= 2024 ? despesa2023()
                                  : despesa2025(excetoCatec()),
                    despesa2020RO()};
        if (ano <= 2022)
            despesas << despesa2019GO();
        else
            despesas << despesa2023GO();
        // RO's revenue is that of 2020 in every later year; GO's that of
        // 2019 up to 2022, its own after.
        if (ano >= 2022)
            receitas << receita2020();
        receitas << (ano <= 2022 ? receita2019() : receita2023GO());
        if (ano == 2022) {
            receitas << receita2022RS() << receita2022Layout1506();
            despesas << despesa2022Layout1506();
        }
    }
    return {receitas, despesas};
}

// How a section's rows are filled: the kind of their statements, whether a
// row asks by its position (NIVEL_1) rather than its code, and the stored
// columns with the statement columns they take.
struct Secao {
    int tipo;
    bool porPosicao;
    QList<std::pair<const char*, const char*>> colunas;
};

const QList<std::pair<const char*, const char*>> kReceita = {
    {"DOT_INICIAL", "VLPREVISTO"}, {"DOT_ATUAL", "VLATUALIZADO"}, {"ACUMULADA", "VLACUMULADO"}};
const QList<std::pair<const char*, const char*>> kDespesa = {
    {"DOT_INICIAL", "DOT_INICIAL"},       {"DOT_ATUAL", "DOT_ATUAL"},
    {"DEMP_ACUMULADA", "DEMP_ACUMULADA"}, {"DLIQ_ACUMULADA", "DLIQ_ACUMULADA"},
    {"DPAG_ACUMULADA", "DPAG_ACUMULADA"}, {"RP_NAO_PROCESSADO", "NPROCESSADA"}};
// The 2019 structure's expense rows leave the paid column out.
const QList<std::pair<const char*, const char*>> kDespesa2019 = {{"DOT_INICIAL", "DOT_INICIAL"},
                                                                 {"DOT_ATUAL", "DOT_ATUAL"},
                                                                 {"DEMP_ACUMULADA", "DEMP_ACUMULADA"},
                                                                 {"DLIQ_ACUMULADA", "DLIQ_ACUMULADA"},
                                                                 {"RP_NAO_PROCESSADO", "NPROCESSADA"}};
const QList<std::pair<const char*, const char*>> kExecucao = {{"DEMP_ACUMULADA", "DEMP_ACUMULADA"},
                                                              {"DLIQ_ACUMULADA", "DLIQ_ACUMULADA"},
                                                              {"DPAG_ACUMULADA", "DPAG_ACUMULADA"}};

const std::map<QString, Secao>& secoes() {
    static const std::map<QString, Secao> s = {
        {"RECEITA_IMPOSTOS", {kTipoReceita, false, kReceita}},
        {"RECEITA_FINANCIAMENTO", {kTipoReceita, false, kReceita}},
        {"RECEITA_APLICACAO", {kTipoReceita, false, kReceita}},
        {"RECEITAS_ADICIONAIS", {kTipoReceita, false, kReceita}},
        {"DESPESAS_ACOES", {kTipoDespesa, false, kDespesa}},
        {"DESPESAS_NAO_COMPUTADAS", {kTipoDespesa, false, kDespesa}},
        {"DESPESA_SAUDE", {kTipoDespesa, false, kDespesa2019}},
        {"DESPESA_NAO_COMPUTADAS", {kTipoDespesa, false, kDespesa2019}},
        {"DESPESA_SUBFUNCAO", {kTipoDespesa, true, kDespesa2019}},
        {"APURACAO", {kTipoDespesa, false, kExecucao}},
        {"CONTROLE_PERCENTUAL", {kTipoControlePercentual, false, kExecucao}},
        {"CONTROLE_RESTOS", {kTipoControleRestos, false, kExecucao}},
    };
    return s;
}

// Every queried line of every layout of the year (national, RO, GO, and in
// 2022 RS and the alternative rules) gets, from the passes per table, the
// figures of its own statement, in a bimester before the sixth and in the
// sixth; all but two at most have figures that are not 0.
TEST_P(Anexo12PorTabela, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const int ano = GetParam();
    const auto [regrasReceita, regrasDespesa] = regrasDoAno(ano);
    conexao.startTransaction();
    zuvera::test::fiscal::insereCliente(conexao, ano);
    receitas(ano, regrasReceita);
    despesas(ano, regrasDespesa);
    caixa(ano);
    conexao.commit();
    int comparadas = 0;
    for (const Forma& forma : formas(ano)) {
        conexao.execute(QStringLiteral("UPDATE CADCLI SET EST = '%1'").arg(QString::fromLatin1(forma.uf)));
        for (const int bimestre : {3, 6}) {
            const std::string onde =
                QStringLiteral("%1 %2 %3%4 bimester %5")
                    .arg(ano)
                    .arg(QString::fromLatin1(forma.uf), QString::fromLatin1(forma.layout),
                         forma.layout1506 ? QStringLiteral(" 1506") : QString())
                    .arg(bimestre)
                    .toStdString();
            ParametrosPeriodo p = ParametrosPeriodo::doBimestre(ano, bimestre);
            p.dataIni = QDate(ano, 2 * bimestre - 1, 1);
            p.layoutStn = QString::fromLatin1(forma.layout);
            TDM_RREO_ANEXO12 modulo(db.params(), {}, p, {}, forma.layout1506, false, registro.contexto());
            ASSERT_TRUE(modulo.CALCULA_ANEXO12(false, true)) << onde << modulo.mensagem().toStdString();
            const AnnexRows& linhas = modulo.cdsGeral();
            int consultadas = 0, naoZero = 0;
            QStringList zeros;
            for (const AnnexRows::Row& row : linhas.rows()) {
                const auto secao =
                    secoes().find(row.campos.value(QStringLiteral("TIPO_RELATORIO")).toString());
                const bool linha107 =
                    row.codigo() == 107 && ano <= 2022 &&
                    !TDmMontaAnexo12::estrutura2019(ano, p.layoutStn, QString::fromLatin1(forma.uf));
                if (row.filtro() != kFiltroSql || (secao == secoes().end() && !linha107))
                    continue;
                const Secao& s = linha107 ? secoes().at(QStringLiteral("DESPESAS_ACOES")) : secao->second;
                const int codigo =
                    s.porPosicao ? row.campos.value(QStringLiteral("NIVEL_1")).toInt() : row.codigo();
                const auto q =
                    abreConsulta(conexao, TDmMontaAnexo12::GetFiltro(modulo.run(), codigo, s.tipo));
                bool temValor = false, comparou = false;
                for (const auto& [coluna, daConsulta] : s.colunas) {
                    const double v = linhas.value(row, QString::fromLatin1(coluna));
                    const auto* campo = q->findField(QString::fromLatin1(daConsulta));
                    // Cells the run leaves empty, or columns the statement lacks.
                    if (std::isnan(v) || !campo)
                        continue;
                    EXPECT_EQ(v, valorAnexo(campo->asFloat(), 1))
                        << onde << " line " << row.codigo() << " " << coluna;
                    ++comparadas;
                    comparou = true;
                    temValor = temValor || v != 0;
                }
                if (comparou) {
                    ++consultadas;
                    naoZero += temValor;
                    if (!temValor)
                        zeros << QString::number(row.codigo());
                }
            }
            EXPECT_GT(consultadas, 40) << onde;
            // Line 45 of the sixth bimester, from one read of the unpaid
            // amounts, as the pair of statements that read them twice.
            const bool ro = forma.uf == QByteArray("RO");
            if (bimestre == 6 &&
                !TDmMontaAnexo12::estrutura2019(ano, p.layoutStn, QString::fromLatin1(forma.uf))) {
                const auto c = TDM_RREO_ANEXO12::consultasLinha45(ano, ro);
                const double naoProcessados =
                    abreConsulta(conexao, c.naoProcessados)->fieldByName(u"EMPENHOS").asFloat();
                const double saldo = abreConsulta(conexao, c.saldo)->fieldByName(u"SALDO").asFloat();
                const AnnexRows::Row* l45 = linhas.find(45);
                ASSERT_TRUE(l45) << onde;
                EXPECT_EQ(linhas.value(*l45, QStringLiteral("DEMP_ACUMULADA")),
                          valorAnexo(naoProcessados > saldo ? naoProcessados - saldo : 0, 1))
                    << onde;
                EXPECT_NE(saldo, 0) << onde;
                EXPECT_GT(naoProcessados, saldo) << onde;
            }
            EXPECT_LE(consultadas - naoZero, 2)
                << onde << " lines without figures: " << zeros.join(u' ').toStdString();
        }
    }
    EXPECT_GT(comparadas, 800);
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo12PorTabela, ::testing::Range(2019, 2026));

// The passes read only the budget lines a test on the line alone admits:
// one every row of the condition meets, taken from its terms that do not
// name the element (whole, through ANDs and ORs, skipping quotes).
TEST(Anexo12TesteDaFicha, TakesTheTermsOnTheBudgetLineThatTheConditionImplies) {
    const QString cfpro10 = cfpro({"10"});
    const QString fonte = QStringLiteral("({C}.FONTE_STN LIKE '1.500%')");
    const struct {
        QString condicao;
        QString teste;
    } casos[] = {
        {cfpro10, cfpro10},
        {e({cfpro10, kSaude}), e({cfpro10, kSaude})},
        {e({cfpro10, elemento("3"), fonte}), e({cfpro10, fonte})},
        {e({e({cfpro10, elemento("3", {"3.1.71"})}), fonte}), e({cfpro10, fonte})},
        {ou({e({cfpro10, elemento("3")}), e({cfpro({"28.843"}), elemento("3.2")})}),
         ou({cfpro10, cfpro({"28.843"})})},
        {QStringLiteral("({C}.A = 1) AND ({E} LIKE '3%')"), QStringLiteral("({C}.A = 1)")},
        // A quoted AND or parenthesis is text.
        {QStringLiteral("({C}.B = 'x AND (y' AND {E} LIKE '3%')"), QStringLiteral("({C}.B = 'x AND (y')")},
        // No test: the element alone, an alternative without one, a term
        // that cannot be split, a BETWEEN's AND.
        {elemento("3"), {}},
        {ou({cfpro10, elemento("3")}), {}},
        {QStringLiteral("NOT ({E} LIKE '3%' AND {C}.CFPRO LIKE '10%')"), {}},
        {QStringLiteral("({C}.A BETWEEN 1 AND 2 AND {E} LIKE '3%')"), {}},
        {QStringLiteral("({C}.A = 1 AND ({E} LIKE '3%')"), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(testeDaFicha(c.condicao), c.teste) << c.condicao.toStdString();
}

// Every expense line of every rule set has such a test, so that none is
// left to a statement of its own.
TEST(Anexo12TesteDaFicha, EveryExpenseLineHasOne) {
    for (int ano = 2019; ano <= 2025; ++ano)
        for (const RegrasDespesa& regras : regrasDoAno(ano).second)
            for (const RegraDespesa& r : regras)
                EXPECT_FALSE(testeDaFicha(r.c).isEmpty()) << ano << " line " << r.codigo;
}

} // namespace
