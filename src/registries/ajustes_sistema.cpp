/*
 * Loads one of three lists into a client dataset and writes the typed numbers back in a single
 * transaction. The chosen Ajuste selects both the query and a description with the table, key and
 * row order, and the two must agree. The constructor links query, provider and dataset; Abre then
 * fills the rows that FiltraEmpenho narrows and Grava saves. The path of the text editor is kept
 * apart from this, in an INI file.
 */
#include "registries/ajustes_sistema.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "platform/os/ini_file.h"
#include "platform/os/ini_writer.h"
#include "registries/gravacao.h"

#include <optional>
#include <QDate>

namespace zuvera::registries {

namespace {

const QString kSecaoEditor = QStringLiteral("PCEQJ");
const QString kChaveEditor = QStringLiteral("BLOCO_NOTAS");

// The settlements and commitments listed are those of the processed unpaid
// commitments: allocations of ledger account 3211 outside the budget.
const QString kSqlLiquidacoes =
    QStringLiteral("SELECT DD.EMPRESA, D.NEMPG, L.NUMSUB, L.NUMSUB_OXB, L.PKEMP "
                   "FROM VIEWLIQ L "
                   "JOIN DESPES D ON D.PKEMP = L.PKEMP "
                   "JOIN DESDIS DD ON DD.FICHA = D.FICHA "
                   "WHERE L.DATAE <= :DATA AND DD.BALCO LIKE '3211%' AND DD.EXTRA = 'S'");
const QString kSqlCodigosLocais = QStringLiteral("SELECT NOME, CODLO, CODOXB FROM TABUNIDADE");
// Numbers of commitments after 2022 are the court's own.
const QString kSqlEmpenhos =
    QStringLiteral("SELECT DD.EMPRESA, D.NEMPG, D.COD_OXB, D.PKEMP "
                   "FROM DESPES D "
                   "JOIN DESDIS DD ON DD.FICHA = D.FICHA "
                   "WHERE DD.EXTRA = 'S' AND DD.BALCO LIKE '3211%' AND D.DATAE <= :DATA "
                   "AND EXTRACT(YEAR FROM D.DATAE) <= 2022");

// The queries for settlements and commitments contain the parameter DATA, and their descriptions
// set usaAno; the one for local codes has neither. A change to one side needs the same change to
// the other.
const QString& sqlDe(Ajuste ajuste) {
    switch (ajuste) {
    case Ajuste::LiquidacoesRestos:
        return kSqlLiquidacoes;
    case Ajuste::CodigosLocais:
        return kSqlCodigosLocais;
    case Ajuste::EmpenhosRestos:
        break;
    }
    return kSqlEmpenhos;
}

} // namespace

QString LeCaminhoEditor() {
    return os::IniFile(ArquivoParametrosModulo()).value(kSecaoEditor, kChaveEditor);
}

bool GravaCaminhoEditor(const QString& caminho) {
    os::IniWriter ini(ArquivoParametrosModulo());
    ini.setValue(kSecaoEditor, kChaveEditor, caminho);
    return ini.save();
}

// The descriptions are static, so the reference TDMAjuste keeps stays valid. The values are
// positional: the last two are filtroEmpenho and usaAno, in that order.
const DescricaoAjuste& Descricao(Ajuste ajuste) {
    static const DescricaoAjuste liquidacoes{
        QStringLiteral("  RELACIONAMENTO DAS LIQUIDAÇÕES DOS RESTOS A PAGAR"),
        QStringLiteral("LIQUIDAÇÕES - RESTOS PROCESSADOS"),
        QStringLiteral("VIEWLIQ"),
        QStringLiteral("PKEMP;NUMSUB"),
        QStringLiteral("EMPRESA;NEMPG;NUMSUB"),
        QStringLiteral("NUMSUB_OXB"),
        true,
        true};
    static const DescricaoAjuste codigosLocais{
        QStringLiteral("  RELACIONAMENTO DOS CÓDIGOC LOCAIS DE ACORDO COM O VEXA"),
        QStringLiteral("CÓDIGO LOCAL"),
        QStringLiteral("TABUNIDADE"),
        QStringLiteral("CODLO"),
        QStringLiteral("CODLO"),
        QStringLiteral("CODOXB"),
        false,
        false};
    static const DescricaoAjuste empenhos{QStringLiteral("  RELACIONAMENTO DOS EMPENHOS DOS RESTOS A PAGAR"),
                                          QStringLiteral("LIQUIDAÇÕES - RESTOS PROCESSADOS"),
                                          QStringLiteral("DESPES"),
                                          QStringLiteral("PKEMP"),
                                          QStringLiteral("EMPRESA;NEMPG"),
                                          QStringLiteral("COD_OXB"),
                                          true,
                                          true};
    switch (ajuste) {
    case Ajuste::LiquidacoesRestos:
        return liquidacoes;
    case Ajuste::CodigosLocais:
        return codigosLocais;
    case Ajuste::EmpenhosRestos:
        break;
    }
    return empenhos;
}

TDMAjuste::TDMAjuste(dataset::Connection& conexao, Ajuste ajuste)
    : Qr(conexao)
    , Dsp(Qr)
    , m_conexao(conexao)
    , m_ajuste(ajuste)
    , m_descricao(Descricao(ajuste)) {
    Dsp.setUpdateMode(dataset::UpdateMode::WhereChanged);
    Dsp.setUpdateTable(m_descricao.tabela);
    Cds.setProvider(&Dsp);
    // The key is defined again after each opening. The handler captures this, so it is tied to the
    // object at its present address.
    Cds.afterOpen = [this](dataset::DataSet& ds) { DefineChave(ds, m_descricao.chave); };
}

// The year is checked before the dataset is closed, so an invalid one leaves the loaded rows in
// place.
void TDMAjuste::Abre(const QString& vAno) {
    std::optional<QDate> limite;
    if (m_descricao.usaAno) {
        bool numero = false;
        const int ano = vAno.trimmed().toInt(&numero);
        // Year 1 is refused too, because the limit would fall in year 0, which QDate does not
        // have.
        if (!numero || ano < 2)
            throw ErroConversao(QStringLiteral("Exercício inválido: \"%1\".").arg(vAno));
        // Exercise 2023 gives a limit of 31 December 2022.
        limite = QDate(ano - 1, 12, 31);
    }
    Cds.close();
    Cds.setCommandText(sqlDe(m_ajuste));
    // The limit is captured by value because the handler outlives this call and serves any later
    // opening of the dataset.
    Cds.beforeOpen = [limite](dataset::DataSet& ds) {
        if (limite)
            static_cast<dataset::ClientDataSet&>(ds).params().byName(u"DATA").setDate(*limite);
    };
    Cds.open();
    Cds.setIndexFieldNames(m_descricao.ordem);
    Cds.first();
}

// Blank text removes the filter; an invalid number raises before the filter is touched, so the
// previous one stays. The text is rebuilt from the number: "007" filters by NEMPG = 7. The list
// must have a NEMPG column, which the local codes lack.
void TDMAjuste::FiltraEmpenho(const QString& texto) {
    const QString empenho = texto.trimmed();
    if (empenho.isEmpty()) {
        Cds.setFiltered(false);
        Cds.setFilter({});
        return;
    }
    bool numero = false;
    const qlonglong nempg = empenho.toLongLong(&numero);
    if (!numero)
        throw ErroConversao(QStringLiteral("\"%1\" não é um número de empenho válido.").arg(empenho));
    // Only a number checked above reaches the filter's text.
    Cds.setFilter(QStringLiteral("NEMPG = %1").arg(nempg));
    Cds.setFiltered(true);
}

void TDMAjuste::Grava() {
    // Posts the row still being edited, so that it is counted by changeCount below and saved with
    // the rest.
    if (Cds.state() == dataset::DataSetState::Edit || Cds.state() == dataset::DataSetState::Insert)
        Cds.post();
    if (Cds.changeCount() == 0)
        return;
    // A transaction that is already open is joined, and the commit or rollback below ends it
    // together with whatever it held before.
    if (!m_conexao.inTransaction())
        m_conexao.startTransaction();
    std::optional<dataset::DatabaseError> recusa;
    const auto anterior = Cds.onReconcileError;
    // Keeps the first refusal only. The handler refers to a local variable, so the earlier handler
    // must be back in place on every way out of this method.
    Cds.onReconcileError = [&recusa](const dataset::RefusedRow& row) {
        if (!recusa)
            recusa = row.error;
    };
    try {
        const int erros = Cds.applyUpdates(0);
        Cds.onReconcileError = anterior;
        if (erros > 0) {
            m_conexao.rollback();
            // This throw lands in the catch below, where the inTransaction test keeps a second
            // rollback from being attempted.
            throw recusa ? *recusa
                         : dataset::DatabaseError(QStringLiteral("Os números digitados não foram gravados."));
        }
        m_conexao.commit();
    } catch (...) {
        Cds.onReconcileError = anterior;
        if (m_conexao.inTransaction())
            m_conexao.rollback();
        throw;
    }
}

} // namespace zuvera::registries
