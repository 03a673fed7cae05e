#include "fiscal/rgf/rgf_anexo5.h"

#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_store.h"
#include "fiscal/layout_years.h"
#include "fiscal/rgf/rgf_periodo.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/row_source.h"

#include <algorithm>

namespace zuvera::fiscal::rgf {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_05");
const JanelaLayout kJanela{{Relatorio::RGF, 5}, 2019, 2025};

// The eight values a line's statement gives, in the table's columns.
const QStringList& colunasConsulta() {
    static const QStringList c = {QStringLiteral("DISP_CAIXA"),
                                  QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
                                  QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
                                  QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
                                  QStringLiteral("RESTOS_DEMAIS_OBRIG"),
                                  QStringLiteral("RESTOS_INSU"),
                                  QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
                                  QStringLiteral("RESTOS_CANCELADOS")};
    return c;
}

} // namespace

TDM_RGF_ANEXO5::TDM_RGF_ANEXO5(dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto)
    : ModuloAnexo({Relatorio::RGF, 5}, Periodicidade::Nenhuma, Conn, std::move(parametros),
                  std::move(contexto))
    , m_linhas(TDmMontaAnexoRgf5::novasLinhas()) {}

TDM_RGF_ANEXO5::~TDM_RGF_ANEXO5() = default;

bool TDM_RGF_ANEXO5::CALCULA_ANEXO_RGF5(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return executa([&] {
        PREPARA_CALCULO();
        m_linhas = TDmMontaAnexoRgf5::novasLinhas();
        TDmMontaAnexoRgf5::SetLinhasRelatorio(m_run, m_linhas);
        for (AnnexRows::Row& row : m_linhas.rows())
            row.campos.insert(QStringLiteral("BIMESTRE"), m_bimestre);
        CALCULA_LINHAS_SQL();
        TDmMontaAnexoRgf5::SetSomaLinhas(m_run, m_linhas);
        if (!NAO_SALVA)
            salva(apagaPeriodo(), kTabela, m_linhas);
        if (COM_IMPRESSAO)
            IMPRIMIR();
    });
}

void TDM_RGF_ANEXO5::PREPARA_CALCULO() {
    // Everything that can refuse the run comes before any row is touched.
    const QString tipo = parametros().tipoEntidade.trimmed().toUpper();
    if (tipo != u"C" && tipo != u"E" && tipo != u"L" && tipo != u"O")
        throw ParametroInvalido(QStringLiteral("Tipo de entidade inválido: \"%1\". Informe C, E, L ou O.")
                                    .arg(parametros().tipoEntidade));
    m_bimestre = parametros().periodo.trimmed();
    bool ok = false;
    const int bimestre = m_bimestre.toInt(&ok);
    if (!m_bimestre.isEmpty() && (!ok || bimestre < 1 || bimestre > 6))
        throw ParametroInvalido(
            QStringLiteral("Bimestre inválido: \"%1\". Informe de 1 a 6, ou nenhum para o exercício.")
                .arg(parametros().periodo));
    exigeCodigoLayout(parametros().layoutStn);
    kJanela.exige(Ano(), QStringLiteral("S"), UF());
    // From 2023 every value counts up to the period's last day.
    if (Ano() >= 2023 && !parametros().dataFim.isValid())
        throw ParametroInvalido(QStringLiteral("Data final do período não informada para o Anexo 5 do RGF."));

    m_run = Anexo5Run{Ano(), parametros().layoutStn, UF(), tipo, TDmMontaAnexoRgf5::filtroEmpresa(tipo)};
    if (TDmMontaAnexoRgf5::conjunto(m_run) == ConjuntoAnexo5::Estadual)
        throw AnnexNotAvailable(kJanela.estadualNaoDisponivel(UF(), Ano()));
}

void TDM_RGF_ANEXO5::CALCULA_LINHAS_SQL() {
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    const int d = parametros().divisor;
    for (AnnexRows::Row* row : consultadas) {
        auto q =
            abreConsulta(conexao(), TDmMontaAnexoRgf5::GetFiltro(m_run, row->codigo(), parametros().dataFim));
        for (const QString& c : colunasConsulta())
            m_linhas.setValue(*row, c, valorAnexo(q->fieldByName(c).asFloat(), d));
        // From the values already divided: the net columns are not divided twice.
        const auto v = [&](const char* c) { return m_linhas.value(*row, QString::fromLatin1(c)); };
        const double antes = Arredonda(v("DISP_CAIXA") -
                                           (v("RESTOS_LIQUIDADOS_EXERC") + v("RESTOS_LIQUIDADOS_ANTERIORES") +
                                            v("RESTOS_EMPENHADOS_ANTERIORES") + v("RESTOS_DEMAIS_OBRIG")) -
                                           v("RESTOS_INSU"),
                                       2);
        m_linhas.setValue(*row, QStringLiteral("RESTOS_DISP_LIQ_ANT"), antes);
        m_linhas.setValue(*row, QStringLiteral("RESTOS_DISP_LIQ_APOS"),
                          Arredonda(antes - v("RESTOS_EMPENHADOS_EXERC"), 2));
    }
}

AnnexStatement TDM_RGF_ANEXO5::apagaPeriodo() const {
    return {QStringLiteral("DELETE FROM ANEXO_RGF_05 WHERE LAYOUT_STN = :LAYOUT AND TIPO_ENTIDADE = :TIPO "
                           "AND COALESCE(BIMESTRE, '') = :BIMESTRE"),
            {{QStringLiteral("LAYOUT"), m_run.layout},
             {QStringLiteral("TIPO"), m_run.TIPO_ENTIDADE},
             {QStringLiteral("BIMESTRE"), m_bimestre}}};
}

report::Report TDM_RGF_ANEXO5::relatorio(report::RowSource& rows) {
    using namespace report;
    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.rows = &rows;
    const bool consolidado = m_run.TIPO_ENTIDADE == u"C";
    const QString periodo = m_bimestre.isEmpty()
                                ? QStringLiteral("Referência: JANEIRO A DEZEMBRO /%1").arg(Ano())
                                : QStringLiteral("JANEIRO/%1 A %2/%1")
                                      .arg(Ano())
                                      .arg(MesExtenso(2 * m_bimestre.toInt()).toUpper());
    rel.title.heightMm = 30;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        label({0, 5, 277, 4.5}, QStringLiteral("RELATÓRIO DE GESTÃO FISCAL")).aligned(Qt::AlignCenter).bold(),
        label({0, 9.5, 277, 4.5},
              consolidado ? QStringLiteral(
                                "DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR")
                          : QStringLiteral("DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR"))
            .named(QStringLiteral("ppANEXO_DES"))
            .aligned(Qt::AlignCenter)
            .bold(),
        label({0, 14, 277, 4.5}, periodo)
            .named(QStringLiteral("ppPERIODO"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 25, 200, 4}, QStringLiteral("RGF - ANEXO 5 (LRF, art. 55, Inciso III, alínea \"a\")"))
            .sized(7),
        label({200, 25, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
    };
    // The chamber has no insufficiency column.
    QStringList colunas = anexo5RgfValueColumns();
    if (m_run.TIPO_ENTIDADE == u"L" && m_run.layout == u"S")
        colunas.removeAll(QStringLiteral("RESTOS_INSU"));
    const double largura = 167.0 / colunas.size();
    const QString formato = formatoValor(parametros().divisor);
    rel.pageHeader.heightMm = 8;
    rel.pageHeader.items = {
        label({0, 0, 110, 8}, QStringLiteral("IDENTIFICAÇÃO DOS RECURSOS")).bold().sized(6)};
    rel.detail.heightMm = 4;
    rel.detail.items = {field({0, 0, 110, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped()};
    for (int i = 0; i < colunas.size(); ++i) {
        rel.pageHeader.items.append(
            label({110 + i * largura, 0, largura, 8}, QStringLiteral("(%1)").arg(QChar(u'a' + i)))
                .aligned(Qt::AlignCenter)
                .bold()
                .sized(6));
        rel.detail.items.append(field({110 + i * largura, 0, largura, 4}, colunas.at(i), formato)
                                    .aligned(Qt::AlignRight | Qt::AlignVCenter)
                                    .sized(6));
    }
    rel.groups.append(Group{QStringLiteral("TIPO_IMPRESSAO"), {}, {}});
    rel.summary.heightMm = 60;
    rel.summary.items = {
        memo({0, 2, 277, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 11, 277, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.summary.items.append(itensAssinaturas(24, 276));
    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    reposicionaAssinaturas(rel, 122.767, 89.591, 159.504);
    preparaNotas(rel, QStringLiteral("1"), AvisoNota::Informacao);
    return rel;
}

void TDM_RGF_ANEXO5::IMPRIMIR() {
    auto q = linhasGravadas(
        {QStringLiteral("SELECT * FROM ANEXO_RGF_05 WHERE LAYOUT_STN = :LAYOUT AND TIPO_ENTIDADE = :TIPO "
                        "AND COALESCE(BIMESTRE, '') = :BIMESTRE ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"),
         apagaPeriodo().params});
    report::TableRowSource linhas = linhasRelatorio(*q);
    report::Report rel = relatorio(linhas);
    imprime(rel);
}

} // namespace zuvera::fiscal::rgf
