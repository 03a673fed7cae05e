#include "fiscal/rgf/rgf_anexo5.h"

#include <algorithm>

// The older per-variant builders of exercises 2019 to 2021, kept for the
// suite's other modules: the computation uses the rule class, and these
// repeat its tables, sums and statements on the module's own fields.
namespace zuvera::fiscal::rgf {

Anexo5Run TDM_RGF_ANEXO5::camposDoModulo(int ano) const {
    const QString tipo = parametros().tipoEntidade.trimmed().toUpper();
    Anexo5Run r{ano, parametros().layoutStn, UF(), tipo, TDmMontaAnexoRgf5::filtroEmpresa(tipo)};
    r.relacao = m_run.relacao;
    return r;
}

int TDM_RGF_ANEXO5::anoEntre(int primeiro, int ultimo) const {
    return std::clamp(Ano(), primeiro, ultimo);
}

// The variant's lines, stored under the module's own layout, type and period.
void TDM_RGF_ANEXO5::insere(const Anexo5Run& run) {
    const qsizetype antes = m_linhas.rows().size();
    TDmMontaAnexoRgf5::SetLinhasRelatorio(run, m_linhas);
    const Anexo5Run proprio = camposDoModulo(0);
    for (qsizetype i = antes; i < m_linhas.rows().size(); ++i) {
        QVariantMap& c = m_linhas.rows()[i].campos;
        c.insert(QStringLiteral("LAYOUT_STN"), proprio.layout);
        c.insert(QStringLiteral("TIPO_ENTIDADE"), proprio.TIPO_ENTIDADE);
        c.insert(QStringLiteral("BIMESTRE"), parametros().periodo.trimmed());
    }
}

void TDM_RGF_ANEXO5::SetLinhasRelatorio() {
    const QString tipo = parametros().tipoEntidade.trimmed().toUpper();
    const bool nacional = parametros().layoutStn == u"S";
    if (Ano() < 2019 || Ano() > 2021)
        return;
    if (!nacional)
        montaLinhasRO2019();
    else if (tipo == u"L")
        montaLinhasCamara2019();
    else if (tipo == u"O" && Ano() == 2021)
        montaLinhasConsorcio2021();
    else
        montaLinhas2019();
}

void TDM_RGF_ANEXO5::SetSomaLinhas() {
    const QString tipo = parametros().tipoEntidade.trimmed().toUpper();
    const bool nacional = parametros().layoutStn == u"S";
    if (Ano() < 2019 || Ano() > 2021)
        return;
    if (!nacional)
        somaLinhasRO2019();
    else if (tipo == u"L")
        Ano() == 2021 ? somaLinhasCamara2021() : somaLinhasCamara2019();
    else if (tipo == u"O" && Ano() == 2021)
        somaLinhasConsorcio2021();
    else
        somaLinhas2019();
}

// The rule class's run of one variant, on the module's fields.
Anexo5Run TDM_RGF_ANEXO5::variante(int ano, const QString& layout, const QString& tipo) const {
    Anexo5Run r = camposDoModulo(ano);
    r.layout = layout;
    r.TIPO_ENTIDADE = tipo;
    if (layout != u"S")
        r.uf = QStringLiteral("RO");
    return r;
}

void TDM_RGF_ANEXO5::montaLinhas2019() {
    insere(variante(anoEntre(2019, 2021), QStringLiteral("S"), QStringLiteral("E")));
}

void TDM_RGF_ANEXO5::montaLinhasConsorcio2021() {
    insere(variante(2021, QStringLiteral("S"), QStringLiteral("O")));
}

void TDM_RGF_ANEXO5::montaLinhasCamara2019() {
    insere(variante(anoEntre(2019, 2021), QStringLiteral("S"), QStringLiteral("L")));
}

// The state headings, whose first one here keeps the blanks around its hyphen.
void TDM_RGF_ANEXO5::montaLinhasRO2019() {
    const qsizetype antes = m_linhas.rows().size();
    insere(variante(anoEntre(2019, 2021), QStringLiteral("N"), camposDoModulo(0).TIPO_ENTIDADE));
    if (m_linhas.rows().size() > antes)
        m_linhas.rows()[antes].campos.insert(
            QStringLiteral("DESCRICAO"),
            QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS - Contrato de Rateio (I)"));
}

void TDM_RGF_ANEXO5::somaLinhas2019() {
    TDmMontaAnexoRgf5::SetSomaLinhas(variante(anoEntre(2019, 2021), QStringLiteral("S"), QStringLiteral("E")),
                                     m_linhas);
}

void TDM_RGF_ANEXO5::somaLinhasConsorcio2021() {
    TDmMontaAnexoRgf5::SetSomaLinhas(variante(2021, QStringLiteral("S"), QStringLiteral("O")), m_linhas);
}

void TDM_RGF_ANEXO5::somaLinhasCamara2021() {
    TDmMontaAnexoRgf5::SetSomaLinhas(variante(2021, QStringLiteral("S"), QStringLiteral("L")), m_linhas);
}

// The chamber's lines have codes and no detail rows: level sums would write
// every total over itself, 0. They take the chamber's formulas.
void TDM_RGF_ANEXO5::somaLinhasCamara2019() {
    somaLinhasCamara2021();
}

void TDM_RGF_ANEXO5::somaLinhasRO2019() {
    TDmMontaAnexoRgf5::SetSomaLinhas(
        variante(anoEntre(2019, 2021), QStringLiteral("N"), camposDoModulo(0).TIPO_ENTIDADE), m_linhas);
}

// The sum of the listed lines into a line; its insufficiency stays 0.
void TDM_RGF_ANEXO5::FAZ_SOMA_RESTOS(int CODIGO_SOMA, const QString& CODIGO_SQL) {
    m_linhas.soma(CODIGO_SOMA, CODIGO_SQL);
    if (AnnexRows::Row* total = m_linhas.find(CODIGO_SOMA))
        m_linhas.setValue(*total, QStringLiteral("RESTOS_INSU"), 0);
}

AnnexStatement TDM_RGF_ANEXO5::retornaNacional(Anexo5Run r, int tipo) {
    r.layout = QStringLiteral("S");
    FiltroRestos = {TDmMontaAnexoRgf5::FiltroFonte(r, tipo), {}};
    return TDmMontaAnexoRgf5::GetFiltro(r, tipo);
}

AnnexStatement TDM_RGF_ANEXO5::retornaSqlRestos2019(int tipo) {
    Anexo5Run r = variante(anoEntre(2019, 2020), QStringLiteral("S"), QStringLiteral("E"));
    r.FILTRO_EMPRESA = camposDoModulo(0).FILTRO_EMPRESA;
    return retornaNacional(r, tipo);
}

AnnexStatement TDM_RGF_ANEXO5::retornaSqlRestos2021(int tipo) {
    Anexo5Run r = variante(2021, QStringLiteral("S"), QStringLiteral("E"));
    r.FILTRO_EMPRESA = camposDoModulo(0).FILTRO_EMPRESA;
    return retornaNacional(r, tipo);
}

AnnexStatement TDM_RGF_ANEXO5::retornaSqlRestosConsorcio2021(int tipo) {
    return retornaNacional(variante(2021, QStringLiteral("S"), QStringLiteral("O")), tipo);
}

AnnexStatement TDM_RGF_ANEXO5::retornaSqlRestosCamara2021(int tipo) {
    return retornaNacional(variante(2021, QStringLiteral("S"), QStringLiteral("L")), tipo);
}

// The state statement of 2019 to 2021, its sources by montaFiltro.
AnnexStatement TDM_RGF_ANEXO5::retornaSqlRestosRO2019(int tipo) {
    const Anexo5Run r = variante(anoEntre(2019, 2021), QStringLiteral("N"), camposDoModulo(0).TIPO_ENTIDADE);
    montaFiltro(TDmMontaAnexoRgf5::relacaoDaLinha(tipo));
    return TDmMontaAnexoRgf5::GetFiltroEstadual(r, tipo, {}, &FiltroRestos);
}

AnnexStatement TDM_RGF_ANEXO5::retornaSqlRestosCamara2019(int tipo) {
    return retornaSqlRestosRO2019(tipo);
}

// The relation rows of a relation code as LIKE tests of group, code and
// detail joined by OR; their values are bound.
void TDM_RGF_ANEXO5::montaFiltro(const QString& FILTRO) {
    if (!cdsXML && m_run.relacao.isEmpty())
        m_run.relacao = carregaRelacao(TDmMontaAnexoRgf5::nomeRelacao(Ano()));
    FiltroRestos = {};
    QStringList testes;
    for (const RelacaoFonte& r : m_run.relacao) {
        if (r.RELACIONAR != FILTRO)
            continue;
        const QString nome = QStringLiteral("FONTE_%1").arg(testes.size());
        testes.append(QStringLiteral("((Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) LIKE (:%1))").arg(nome));
        FiltroRestos.params.insert(nome, r.FONGRUPO + r.FONCODIGO + r.FONRO);
    }
    FiltroRestos.texto = testes.isEmpty() ? QStringLiteral("((Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) LIKE (-1)) ")
                                          : u'(' + testes.join(QStringLiteral(" OR ")) + u')';
}

} // namespace zuvera::fiscal::rgf
