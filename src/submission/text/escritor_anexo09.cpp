#include "data/global_data.h"
#include "platform/dataset/query.h"
#include "submission/text/anexo_rreo_texto.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

namespace {

const QString kLinha = QStringLiteral("A09_ 1");

// The projection's amounts after the year: up to 2022 with the result of each year.
TipoRegistro registroProjecao(int ano) {
    // Up to 2021 the line carries the row's code, one character, in front of the year.
    MontaRegistro r(kLinha, ano <= 2021 ? QStringLiteral("1  ") : QStringLiteral("1   "), 160);
    if (ano <= 2021)
        r.campo("CODIGO", 1, TipoCampo::Texto);
    r.campo("ANO", 4, TipoCampo::Codigo)
        .brancos("BRANCOS_ANO", 3)
        .campo("RECEITA", 14, TipoCampo::Valor)
        .campo("DESPESA", 14, TipoCampo::Valor);
    if (ano <= 2022)
        r.campo("RESULTADO", 14, TipoCampo::Valor);
    return r.campo("SALDO", 14, TipoCampo::Valor).campo("PLANO", 1, TipoCampo::Numero).fim();
}

// Up to 2022 the plan letter stood in TIPO; tables of those years that
// lack that column keep it in TIPO_PLANO only.
QString colunaPlano(int ano) {
    if (ano >= 2023)
        return QStringLiteral("TIPO_PLANO");
    dataset::Query q(DM->Conexao);
    q.setSql(QStringLiteral("SELECT CAST(COUNT(*) AS INTEGER) AS TOT FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = 'ANEXO_RREO_10' AND RDB$FIELD_NAME = 'TIPO'"));
    q.open();
    return q.fieldByName(u"TOT").asInteger() > 0 ? QStringLiteral("TIPO") : QStringLiteral("TIPO_PLANO");
}

} // namespace

QString RetornaTipoPlano(const QString& tipoPlano) {
    const QString plano = tipoPlano.trimmed();
    if (plano.isEmpty() || plano == QLatin1String("P"))
        return QStringLiteral("1");
    return plano == QLatin1String("F") ? QStringLiteral("2") : QStringLiteral("3");
}

std::vector<TipoRegistro> tiposAnexo09() {
    return {registroProjecao(2024)};
}

std::vector<TipoRegistro> tiposAnexo09Anteriores(int ano) {
    if (ano == 2019 || ano == 2022 || ano == 2023)
        return {registroProjecao(ano)};
    return {};
}

// The projection is typed in elsewhere, for every year at once.
QString instrucaoAnexo09() {
    return QStringLiteral("SELECT * FROM ANEXO_RREO_10 ORDER BY CODIGO");
}

void GeraAnexo09(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    dataset::Query consulta(DM->Conexao);
    consulta.setSql(instrucaoAnexo09());
    const AnexoRreoTexto anexo{
        QStringLiteral("A09_"), QStringLiteral("ANEXO_RREO_10"), std::nullopt,
        QStringLiteral(
            "Relatório não digitado, favor acessar o módulo DA101 -> RREO -> Anexo X, e digitar o mesmo!")};
    const QString plano = colunaPlano(g.anoLeiaute());
    EscreveAnexoRreo(g, lstArqs, anexo, consulta, [&](dataset::Query& q) {
        const TipoRegistro& tipo = g.TipoDeRegistro(kLinha);
        for (q.first(); !q.eof(); q.next()) {
            g.NumeraLinha();
            Registro r(tipo);
            for (const CampoRegistro& campo : tipo.campos) {
                if (campo.tipo == TipoCampo::Valor)
                    r.set(campo.nome, ValorColuna(q, campo.nome));
            }
            // The court's field holds the code's first character, by design.
            if (tipo.campo(QStringLiteral("CODIGO")))
                r.set(QStringLiteral("CODIGO"), q.fieldByName(u"CODIGO").asString().trimmed().left(1));
            r.set(QStringLiteral("ANO"), q.fieldByName(u"ANO").asString())
                .set(QStringLiteral("PLANO"), RetornaTipoPlano(q.fieldByName(plano).asString()));
            g.GravaRegistro(r);
        }
    });
}

} // namespace zuvera::texto
