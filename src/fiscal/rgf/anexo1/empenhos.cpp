/*
 * Keeps two client datasets side by side: the list of distinct classes, and the commitments
 * filtered to the class in view. abreEmpenhos builds them once, reads both, fills in the national
 * class names and then applies the filter, in that order. PREENCHER_CATEC_STN copies the current
 * commitment's national class to the others in view, and SALVA_BANCO writes the gathered changes
 * in one transaction. The accessors open the data on first use, while the two handlers use
 * m_empenhos directly and need it built already.
 */
#include "data/funcoes.h"
#include "fiscal/rgf/anexo1/rgf_anexo1.h"

// The commitment class mapping of RGF annex 1: personnel commitments of the
// catch-all elements (05, 91, 92 and 94 outside their listed sub-elements),
// each with the national class the user gives it, named from the court's
// chart of accounts. No screen of this module opens it.
namespace zuvera::fiscal::rgf {

namespace {

// The commitments whose class needs a national one: constants of the program.
const QString kFiltroEmpenhos = QStringLiteral(
    "DESPES.VADEM > 0 AND (DESPES.CATEC LIKE '3.1.__.05%' OR DESPES.CATEC LIKE '3.1.__.91%' OR DESPES.CATEC "
    "LIKE '3.1.__.92%' OR DESPES.CATEC LIKE '3.1.__.94%') "
    "AND NOT (DESPES.CATEC LIKE '3.1.__.05.01%' OR DESPES.CATEC LIKE '3.1.__.05.03%' OR DESPES.CATEC LIKE "
    "'3.1.__.05.04%' OR DESPES.CATEC LIKE '3.1.__.05.05%' OR DESPES.CATEC LIKE '3.1.__.05.06%' OR "
    "DESPES.CATEC "
    "LIKE '3.1.__.05.07%' OR DESPES.CATEC LIKE '3.1.__.05.08%' OR DESPES.CATEC LIKE '3.1.__.05.09%' OR "
    "DESPES.CATEC LIKE '3.1.__.05.10%' OR DESPES.CATEC LIKE '3.1.__.05.98%' OR DESPES.CATEC LIKE "
    "'3.1.__.05.99%' "
    "OR DESPES.CATEC LIKE '3.1.__.91.01%' OR DESPES.CATEC LIKE '3.1.__.91.02%' OR DESPES.CATEC LIKE "
    "'3.1.__.91.08%' OR DESPES.CATEC LIKE '3.1.__.91.09%' OR DESPES.CATEC LIKE '3.1.__.91.1%' OR "
    "DESPES.CATEC "
    "LIKE '3.1.__.91.20%' OR DESPES.CATEC LIKE '3.1.__.91.23%' OR DESPES.CATEC LIKE '3.1.__.91.24%' OR "
    "DESPES.CATEC LIKE '3.1.__.91.25%' OR DESPES.CATEC LIKE '3.1.__.91.26%' OR DESPES.CATEC LIKE "
    "'3.1.__.91.27%' "
    "OR DESPES.CATEC LIKE '3.1.__.91.28%' OR DESPES.CATEC LIKE '3.1.__.91.29%' OR DESPES.CATEC LIKE "
    "'3.1.__.91.3%' OR DESPES.CATEC LIKE '3.1.__.91.5%' OR DESPES.CATEC LIKE '3.1.__.91.97%' OR DESPES.CATEC "
    "LIKE '3.1.__.91.99%' OR DESPES.CATEC LIKE '3.1.__.92.01%' OR DESPES.CATEC LIKE '3.1.__.92.03%' OR "
    "DESPES.CATEC LIKE '3.1.__.92.05%' OR DESPES.CATEC LIKE '3.1.__.92.07%' OR DESPES.CATEC LIKE "
    "'3.1.__.92.11%' "
    "OR DESPES.CATEC LIKE '3.1.__.92.12%' OR DESPES.CATEC LIKE '3.1.__.92.13%' OR DESPES.CATEC LIKE "
    "'3.1.__.92.16%' OR DESPES.CATEC LIKE '3.1.__.92.17%' OR DESPES.CATEC LIKE '3.1.__.92.59%' OR "
    "DESPES.CATEC "
    "LIKE '3.1.__.92.91%' OR DESPES.CATEC LIKE '3.1.__.92.92%' OR DESPES.CATEC LIKE '3.1.__.92.94%' OR "
    "DESPES.CATEC LIKE '3.1.__.92.96%' OR DESPES.CATEC LIKE '3.1.__.92.98%' OR DESPES.CATEC LIKE "
    "'3.1.__.92.99%' "
    "OR DESPES.CATEC LIKE '3.1.__.94.01%' OR DESPES.CATEC LIKE '3.1.__.94.02%' OR DESPES.CATEC LIKE "
    "'3.1.__.94.03%' OR DESPES.CATEC LIKE '3.1.__.94.04%' OR DESPES.CATEC LIKE '3.1.__.94.06%' OR "
    "DESPES.CATEC "
    "LIKE '3.1.__.94.13%' OR DESPES.CATEC LIKE '3.1.__.94.14%' OR DESPES.CATEC LIKE '3.1.__.94.15%' OR "
    "DESPES.CATEC LIKE '3.1.__.94.98%' OR DESPES.CATEC LIKE '3.1.__.94.99%') ");

} // namespace

// Holds the two query, provider and client dataset chains. Only the commitments' chain is set up
// to write back; the class list is just read here.
struct TDM_RGF_ANEXO1::Empenhos {
    explicit Empenhos(dataset::Connection& conexao)
        : sqlEmpenhosSTN(conexao)
        , dspEmpenhosSTN(sqlEmpenhosSTN)
        , sqlEmpenhos(conexao)
        , dspEmpenhos(sqlEmpenhos) {
        // DESCRICAO is no column of DESPES: it is an empty text of 250 characters that gives the
        // client rows a place for the class name.
        sqlEmpenhosSTN.setSql(
            QStringLiteral("SELECT DESPES.PKEMP, DESPES.NEMPG, CAST('' AS VARCHAR(250)) AS "
                           "DESCRICAO, DESPES.VADEM, DESPES.CATEC_STN, DESPES.CATEC FROM DESPES "
                           "WHERE ") +
            kFiltroEmpenhos + QStringLiteral("ORDER BY 1"));
        // Updates go to DESPES and find their row by the key alone, which is the field flagged
        // InKey after opening.
        dspEmpenhosSTN.setUpdateMode(dataset::UpdateMode::WhereKeyOnly);
        dspEmpenhosSTN.setUpdateTable(QStringLiteral("DESPES"));
        cdsEmpenhosSTN.setProvider(&dspEmpenhosSTN);
        // The flags are set on every opening, since they belong to fields that are reached through
        // the open dataset.
        cdsEmpenhosSTN.afterOpen = [](dataset::DataSet& ds) {
            ds.fieldByName(u"PKEMP").setProviderFlags(dataset::ProviderFlag::InUpdate |
                                                      dataset::ProviderFlag::InWhere |
                                                      dataset::ProviderFlag::InKey);
            // The class's name is shown, never written.
            ds.fieldByName(u"DESCRICAO").setProviderFlags({});
        };
        // DISTINCT gives one row per class and name, however many commitments use it. The LEFT
        // JOIN keeps a class that TABCATEC does not name, so its commitments can still be reached.
        sqlEmpenhos.setSql(
            QStringLiteral("SELECT DISTINCT DESPES.CATEC, TABCATEC.NOME AS TITCO FROM DESPES INNER "
                           "JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA LEFT JOIN TABCATEC ON "
                           "TABCATEC.CATEC = DESPES.CATEC WHERE ") +
            kFiltroEmpenhos + QStringLiteral("ORDER BY 1"));
        cdsEmpenhos.setProvider(&dspEmpenhos);
    }

    // The order of declaration matters: each provider is built on its query, so the query comes
    // first, and on destruction the client dataset goes before the provider it points to.
    dataset::Query sqlEmpenhosSTN;
    dataset::Provider dspEmpenhosSTN;
    dataset::ClientDataSet cdsEmpenhosSTN;
    dataset::Query sqlEmpenhos;
    dataset::Provider dspEmpenhos;
    dataset::ClientDataSet cdsEmpenhos;
};

// Calling it again reads both lists anew on the same objects. The handlers are called by hand,
// names first: naming lifts the filter and walks all commitments, and the scroll handler then
// narrows them to the current class. In the other order the list would be left unfiltered.
void TDM_RGF_ANEXO1::abreEmpenhos() {
    if (!m_empenhos)
        m_empenhos = std::make_shared<Empenhos>(conexao());
    m_empenhos->cdsEmpenhos.close();
    m_empenhos->cdsEmpenhos.open();
    m_empenhos->cdsEmpenhosSTN.close();
    m_empenhos->cdsEmpenhosSTN.open();
    cdsEmpenhosSTNAfterOpen();
    cdsEmpenhosAfterScroll();
}

dataset::ClientDataSet& TDM_RGF_ANEXO1::cdsEmpenhosSTN() {
    if (!m_empenhos)
        abreEmpenhos();
    return m_empenhos->cdsEmpenhosSTN;
}

dataset::ClientDataSet& TDM_RGF_ANEXO1::cdsEmpenhos() {
    if (!m_empenhos)
        abreEmpenhos();
    return m_empenhos->cdsEmpenhos;
}

// The national class's name from the chart of accounts, for every
// commitment that has one.
void TDM_RGF_ANEXO1::cdsEmpenhosSTNAfterOpen() {
    // Must run only right after opening: the merge at the end settles whatever is in the change
    // log, so edits of the user still waiting to be saved would be lost to SALVA_BANCO.
    dataset::ClientDataSet& cds = m_empenhos->cdsEmpenhosSTN;
    cds.disableControls();
    // With the filter on, only the commitments of one class would get a name.
    cds.setFiltered(false);
    for (cds.first(); !cds.eof(); cds.next()) {
        const QString stn = cds.fieldByName(u"CATEC_STN").asString().trimmed();
        if (stn.isEmpty())
            continue;
        // The chart keeps its codes without dots, so 3.1.90.91.01 is searched as 31909101%. The
        // lowest code with that beginning wins: the class itself when it is listed, else the first
        // one below it.
        auto q = consulta(
            _ConexaoPCASP,
            QStringLiteral("SELECT FIRST 1 DESCRICAO FROM TABCATEC WHERE UF = 'ZZ' AND ANO = :ANO AND "
                           "CATEC LIKE :CATEC ORDER BY CATEC"),
            {{QStringLiteral("ANO"), QString::number(Ano())},
             {QStringLiteral("CATEC"), QString(stn).remove(u'.') + u'%'}});
        if (q->isEmpty())
            continue;
        cds.edit();
        cds.fieldByName(u"DESCRICAO").setValue(q->fieldByName(u"DESCRICAO").asString());
        cds.post();
    }
    // The names are shown only: they are no change to save.
    cds.mergeChangeLog();
    cds.first();
    cds.enableControls();
}

// The commitments of the class row in view.
void TDM_RGF_ANEXO1::cdsEmpenhosAfterScroll() {
    // Without any class there is nothing to filter by, and all commitments are shown.
    dataset::ClientDataSet& classes = m_empenhos->cdsEmpenhos;
    dataset::ClientDataSet& cds = m_empenhos->cdsEmpenhosSTN;
    if (classes.isEmpty()) {
        cds.setFiltered(false);
        return;
    }
    // The class is a code of the suite's table; its quotes are doubled for the filter.
    cds.setFilter(QStringLiteral("CATEC = '%1'")
                      .arg(classes.fieldByName(u"CATEC").asString().replace(u'\'', QStringLiteral("''"))));
    cds.setFiltered(true);
    cds.setIndexFieldNames(QStringLiteral("NEMPG"));
    cds.first();
}

// Works on the filtered view, so only commitments of the class in view change. The walk is steady
// because neither the filter (CATEC) nor the index (NEMPG) uses a field written here. Nothing
// reaches the database until SALVA_BANCO.
void TDM_RGF_ANEXO1::PREENCHER_CATEC_STN(const QString& DESCRICAO) {
    dataset::ClientDataSet& cds = cdsEmpenhosSTN();
    if (cds.isEmpty())
        return;
    // Read before first() moves the cursor off the row that serves as the model.
    const QString stn = cds.fieldByName(u"CATEC_STN").asString();
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.fieldByName(u"CATEC_STN").asString() == stn)
            continue; // already of that class, and named so
        cds.edit();
        cds.fieldByName(u"CATEC_STN").setValue(stn);
        cds.fieldByName(u"DESCRICAO").setValue(DESCRICAO);
        cds.post();
    }
    cds.first();
}

// Returns false only when the database refuses a change; with nothing to save it still commits and
// reports success.
bool TDM_RGF_ANEXO1::SALVA_BANCO() {
    dataset::ClientDataSet& cds = cdsEmpenhosSTN();
    // A row still being edited is posted first, or its values would be missing from the changes
    // applied.
    if (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert)
        cds.post();
    dataset::TransactionGuard transacao(conexao());
    // No error is tolerated: one refused row is enough to give up the whole save.
    if (cds.changeCount() > 0 && cds.applyUpdates(0) > 0) {
        MostraMensagem(QStringLiteral("Erro ao tentar salvar!"), ui::DialogType::Information,
                       ui::DialogButton::OK);
        return false; // the guard rolls back
    }
    transacao.commit();
    MostraMensagem(QStringLiteral("Salvo com sucesso!"), ui::DialogType::Information, ui::DialogButton::OK);
    return true;
}

} // namespace zuvera::fiscal::rgf
