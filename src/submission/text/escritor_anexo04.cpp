/*
 * Writes the RREO annex 4 file, where the section and plan of a table row decide which record it
 * becomes and which court codes it carries. The statement of instrucaoAnexo04 numbers the rows by
 * section and plan in TIPO_REG, which both sorts them and leads registroDoTipo to the record.
 * GeraAnexo04 then asks CodigoLinhaAnexo04 and CodigoPlanoAnexo04 for the codes of the layout year
 * and fills the amounts named by valores(). The same name list builds the record types, so layout
 * and filling agree. The years up to 2021 have their own line table, plan codes and field widths.
 */
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

namespace {

// The record of each TIPO_REG the statement gives a row (by section and plan).
struct TipoRegistroAnexo4 {
    // Also the first sort key of the statement, so renumbering the entries reorders the sections
    // in the file.
    int tipoReg;
    const char* secao;
    const char* plano; // "P", "F", or any plan when empty
    // Sections can share a record: RPPS_ANT and RPPS_ORC, types 3 and 4, both become record "3".
    const char* registro;
};
constexpr TipoRegistroAnexo4 kTiposRegistro[] = {
    {1, "RECEITA", "P", "1"},       {2, "DESPESA", "P", "2"},      {3, "RPPS_ANT", "P", "3"},
    {4, "RPPS_ORC", "P", "3"},      {5, "APORTE", "P", "4"},       {6, "DIREITO_RPPS", "P", "5"},
    {7, "RECEITA", "F", "1"},       {8, "DESPESA", "F", "2"},      {9, "APORTE", "F", "4"},
    {10, "DIREITO_RPPS", "F", "5"}, {11, "REC_ADM", "", "1"},      {12, "DESP_ADM", "", "2"},
    {13, "DIREITO_ADM", "", "5"},   {14, "REC_PREV_TES", "", "1"}, {15, "DESP_PREV_TES", "", "2"},
};

// Runs of the court's line codes: lines `de` to `ate` of a section and plan
// ("P", "outro" for any plan but P, empty for any) are numbered from `primeiro`.
struct FaixaLinha {
    const char* secao;
    const char* plano;
    int de;
    int ate;
    // The code is primeiro + codigo - de, so `de` itself gets `primeiro`.
    int primeiro;
};
constexpr FaixaLinha kLinhas[] = {
    {"RECEITA", "P", 1, 23, 1},      {"RECEITA", "outro", 1, 16, 41},     {"RECEITA", "outro", 18, 23, 57},
    {"DESPESA", "P", 1, 8, 24},      {"DESPESA", "outro", 1, 8, 63},      {"RPPS_ORC", "", 1, 2, 32},
    {"RPPS_ANT", "", 1, 2, 32},      {"APORTE", "P", 1, 4, 34},           {"APORTE", "outro", 1, 2, 71},
    {"DIREITO_RPPS", "P", 1, 3, 38}, {"DIREITO_RPPS", "outro", 1, 3, 73}, {"REC_ADM", "", 1, 2, 76},
    {"DESP_ADM", "", 1, 6, 78},      {"DIREITO_ADM", "", 1, 3, 84},       {"REC_PREV_TES", "", 1, 3, 87},
    {"DESP_PREV_TES", "", 1, 5, 90},
};

// Up to 2021 the administration and treasury lines came first and neither
// the pay-as-you-go plan's rights nor the administration's were listed.
constexpr FaixaLinha kLinhasAnteriores[] = {
    {"RECEITA", "P", 1, 23, 1},      {"RECEITA", "outro", 1, 16, 41}, {"RECEITA", "outro", 18, 23, 57},
    {"DESPESA", "P", 1, 8, 24},      {"DESPESA", "outro", 1, 8, 63},  {"RPPS_ORC", "", 1, 2, 32},
    {"RPPS_ANT", "", 1, 2, 32},      {"APORTE", "P", 1, 4, 34},       {"APORTE", "outro", 1, 2, 71},
    {"DIREITO_RPPS", "P", 1, 3, 38}, {"REC_ADM", "", 1, 2, 73},       {"DESP_ADM", "", 1, 6, 75},
    {"REC_PREV_TES", "", 1, 3, 81},  {"DESP_PREV_TES", "", 1, 5, 84},
};

// An empty plan in the row counts as "outro", because only the text "P" is excluded there; any
// other entry needs an exact match.
bool planoConfere(const char* plano, const QString& tipoPlano) {
    const QLatin1String p(plano);
    if (p.isEmpty())
        return true;
    if (p == QLatin1String("outro"))
        return tipoPlano != QLatin1String("P");
    return tipoPlano == p;
}

// Gives nullptr for a number outside the table, which the caller treats as a row without record.
const char* registroDoTipo(int tipoReg) {
    for (const TipoRegistroAnexo4& t : kTiposRegistro) {
        if (t.tipoReg == tipoReg)
            return t.registro;
    }
    return nullptr;
}

QString nomeRegistro(const char* registro) {
    return QStringLiteral("A04_ ") + QLatin1String(registro);
}

// The values of each record after its codes.
std::vector<const char*> valores(const QString& registro) {
    // The texts are field names of the record and column names of the table at once, and their
    // order is the order of the fields. A record other than "1", "2" and "3", that is "4" and "5",
    // takes the accumulated amount alone.
    if (registro == QLatin1String("1"))
        return {"DOT_ATUAL", "ACUMULADA"};
    if (registro == QLatin1String("2"))
        return {"DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_NAO_PROCESSADO"};
    if (registro == QLatin1String("3"))
        return {"DOT_INICIAL"};
    return {"ACUMULADA"};
}

} // namespace

// Keyed by the first year of each change: 2019 starts the older layout, 2022 the one tiposAnexo04
// still describes, and other years return nothing.
std::vector<TipoRegistro> tiposAnexo04Anteriores(int ano) {
    if (ano == 2022)
        return tiposAnexo04();
    if (ano != 2019)
        return {};
    // Up to 2021: codes of two characters and a gap of five; records 3 and 5 without kind.
    std::vector<TipoRegistro> tipos;
    // Plan, gap, line and gap take 1 + 1 + 2 + 5 = 9 characters, the same as the 1 + 1 + 3 + 4 of
    // tiposAnexo04, so the amounts start at the same position in both layouts.
    for (const char* registro : {"1", "2", "4"}) {
        MontaRegistro r(nomeRegistro(registro), QLatin1String(registro) + QStringLiteral(" "), 418);
        r.campo("PLANO", 1, TipoCampo::Codigo)
            .brancos("BRANCO_PLANO", 1)
            .campo("LINHA", 2, TipoCampo::Codigo)
            .brancos("BRANCOS_LINHA", 5);
        for (const char* valor : valores(QString::fromLatin1(registro)))
            r.campo(valor, 14, TipoCampo::Valor);
        tipos.push_back(r.fim());
    }
    // Without a plan the gap grows to keep the nine characters before the amounts: 2 + 7.
    for (const char* registro : {"3", "5"}) {
        MontaRegistro r(nomeRegistro(registro), QLatin1String(registro) + QStringLiteral(" "), 418);
        r.campo("LINHA", 2, TipoCampo::Codigo).brancos("BRANCOS_LINHA", 7);
        for (const char* valor : valores(QString::fromLatin1(registro)))
            r.campo(valor, 14, TipoCampo::Valor);
        tipos.push_back(r.fim());
    }
    return tipos;
}

std::vector<TipoRegistro> tiposAnexo04() {
    std::vector<TipoRegistro> tipos;
    // Record "5" is in this group and so carries PLANO here, unlike in the layout that starts in
    // 2019.
    for (const char* registro : {"1", "2", "4", "5"}) {
        MontaRegistro r(nomeRegistro(registro), QLatin1String(registro) + QStringLiteral(" "), 418);
        r.campo("PLANO", 1, TipoCampo::Codigo)
            .brancos("BRANCO_PLANO", 1)
            .campo("LINHA", 3, TipoCampo::Codigo)
            .brancos("BRANCOS_LINHA", 4);
        for (const char* valor : valores(QString::fromLatin1(registro)))
            r.campo(valor, 14, TipoCampo::Valor);
        tipos.push_back(r.fim());
    }
    // Record "3" has no PLANO; its 3 + 6 characters keep the amount aligned with the other
    // records.
    tipos.push_back(MontaRegistro(nomeRegistro("3"), QStringLiteral("3 "), 418)
                        .campo("LINHA", 3, TipoCampo::Codigo)
                        .brancos("BRANCOS_LINHA", 6)
                        .campo("DOT_INICIAL", 14, TipoCampo::Valor)
                        .fim());
    return tipos;
}

// From 2022 the section is tested before the plan, so administration and treasury rows get "3" and
// "4" whatever their TIPO_PLANO. Up to 2021 only the plan counts: a DESP_ADM row of plan "F" gives
// "2" in 2021 and "3" in 2022.
QString CodigoPlanoAnexo04(const QString& tipoRelatorio, const QString& tipoPlano, int ano) {
    if (ano <= 2021)
        return tipoPlano == QLatin1String("P") ? QStringLiteral("1") : QStringLiteral("2");
    if (tipoRelatorio == QLatin1String("DIREITO_ADM") || tipoRelatorio == QLatin1String("REC_ADM") ||
        tipoRelatorio == QLatin1String("DESP_ADM"))
        return QStringLiteral("3");
    if (tipoRelatorio == QLatin1String("REC_PREV_TES") || tipoRelatorio == QLatin1String("DESP_PREV_TES"))
        return QStringLiteral("4");
    return tipoPlano == QLatin1String("P") ? QStringLiteral("1") : QStringLiteral("2");
}

QString CodigoLinhaAnexo04(const QString& tipoRelatorio, const QString& tipoPlano, int codigo, int ano) {
    const auto doQuadro = [&](const auto& quadro) -> QString {
        for (const FaixaLinha& f : quadro) {
            if (tipoRelatorio == QLatin1String(f.secao) && planoConfere(f.plano, tipoPlano) &&
                codigo >= f.de && codigo <= f.ate)
                return QString::number(f.primeiro + codigo - f.de);
        }
        return QStringLiteral("0");
    };
    return ano <= 2021 ? doQuadro(kLinhasAnteriores) : doQuadro(kLinhas);
}

// Names the sections that kLinhasAnteriores leaves out, so a change to that table has to be
// repeated here. It looks at section and plan alone, not at the line number.
bool SecaoListadaAnexo04(const QString& tipoRelatorio, const QString& tipoPlano, int ano) {
    if (ano > 2021)
        return true;
    return tipoRelatorio != QLatin1String("DIREITO_ADM") &&
           (tipoRelatorio != QLatin1String("DIREITO_RPPS") || tipoPlano == QLatin1String("P"));
}

// The CASE is built from kTiposRegistro, which keeps the statement and registroDoTipo on the same
// numbers. The first entry becomes WHEN A.TIPO_RELATORIO = 'RECEITA' AND A.TIPO_PLANO = 'P' THEN
// 1. There is no ELSE, so a row that fits no entry comes back with a null TIPO_REG.
QString instrucaoAnexo04() {
    QString casos;
    for (const TipoRegistroAnexo4& t : kTiposRegistro) {
        casos += QStringLiteral(" WHEN A.TIPO_RELATORIO = '%1'").arg(QLatin1String(t.secao));
        // An entry with an empty plan adds no plan condition and takes the section's rows of any
        // plan.
        if (*t.plano)
            casos += QStringLiteral(" AND A.TIPO_PLANO = '%1'").arg(QLatin1String(t.plano));
        casos += QStringLiteral(" THEN %1").arg(t.tipoReg);
    }
    // Rows typed for the previous exercise (ANO set) are not this period's.
    return QStringLiteral("SELECT CASE%1 END AS TIPO_REG, A.* FROM ANEXO_RREO_04 A WHERE %2 "
                          "AND A.LAYOUT_STN = 'S' AND A.ANO IS NULL "
                          "ORDER BY 1, A.NIVEL_1, A.NIVEL_2, A.NIVEL_3, A.NIVEL_4, A.CODIGO")
        .arg(casos, CondicaoBimestre(QStringLiteral("A.BIMESTRE")));
}

void GeraAnexo04(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo04());
    VinculaBimestre(consulta, g);
    fiscal::ParametrosPeriodo periodo = PeriodoAnexoBimestral(g);
    // Only the reference period is replaced, by the last month of the bimester ("06" for bimester
    // 3); the rest stays as PeriodoAnexoBimestral set it.
    periodo.periodoReferencia = StrZero(2 * g.vBim.toInt(), 2);
    const AnexoRreoTexto anexo{QStringLiteral("A04_"),
                               QStringLiteral("ANEXO_RREO_04"),
                               fiscal::PedidoAnexo{{fiscal::Relatorio::RREO, 4}, periodo},
                               {}};
    const QString radical = leiauteArquivo(anexo.prefixo).radical(g.vAno, g.vBim);

    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            // Section and plan are compared as whole texts in the tables below, so blanks around a
            // stored value would make each comparison fail.
            const QString secao = q.fieldByName(u"TIPO_RELATORIO").asString().trimmed();
            const QString plano = q.fieldByName(u"TIPO_PLANO").asString().trimmed();
            // Null is tested before the number is read: it marks a row no WHEN accepted, such as
            // an APORTE row whose plan is neither "P" nor "F".
            const char* registro = q.fieldByName(u"TIPO_REG").isNull()
                                       ? nullptr
                                       : registroDoTipo(q.fieldByName(u"TIPO_REG").asInteger());
            // A row the court has no record for takes no line number.
            if (!registro) {
                g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {},
                            QStringLiteral("ANEXO_RREO_04 ") + secao + u' ' + plano +
                                QStringLiteral(" CODIGO ") + q.fieldByName(u"CODIGO").asString(),
                            4, g.Escolhas.Local);
                continue;
            }
            const int ano = g.anoLeiaute();
            // A kind the exercise's table does not list keeps its code "0" and is logged.
            if (!SecaoListadaAnexo04(secao, plano, ano))
                g.GravaErro(radical, QString::fromLatin1(registro), g.vSeq, {},
                            QStringLiteral("ANEXO_RREO_04 ") + secao + u' ' + plano +
                                QStringLiteral(" CODIGO ") + q.fieldByName(u"CODIGO").asString(),
                            4, g.Escolhas.Local);
            Registro r(g.TipoDeRegistro(nomeRegistro(registro)));
            const QString linha = CodigoLinhaAnexo04(secao, plano, q.fieldByName(u"CODIGO").asInteger(), ano);
            r.set(QStringLiteral("LINHA"), linha);
            // Asks the layout in force instead of the year: record "3" has no such field, and
            // record "5" has it only from 2022.
            if (r.tipo().campo(QStringLiteral("PLANO")))
                r.set(QStringLiteral("PLANO"), CodigoPlanoAnexo04(secao, plano, ano));
            for (const char* valor : valores(QString::fromLatin1(registro)))
                r.set(QString::fromLatin1(valor), ValorColuna(q, QString::fromLatin1(valor)));
            g.GravaRegistro(r);
        }
    });
}

} // namespace zuvera::texto
