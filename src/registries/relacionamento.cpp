/*
 * Gives the mapping registries their common steps: matching and padding court codes, writing
 * posted rows and reading the court's tables. Once GravaAoPostar has wired a dataset, a post,
 * GravaCampo's included, is applied from afterPost, and a row the database refuses stays in the
 * change log until a later applyUpdates, such as the one in GravaPendentes. An automatic relation
 * loads its table with CarregaTabelaTribunal, then takes the codes to compare with through
 * CodigosTribunal.
 */
#include "registries/relacionamento.h"

#include "data/caminhos.h"
#include "data/erros_banco.h"
#include "data/global_data.h"
#include "data/tabela_receita.h"
#include "platform/dataset/data_packet.h"
#include "registries/gravacao.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace zuvera::registries {

namespace {

Q_LOGGING_CATEGORY(lcRelacionamento, "zuvera.registries.relacionamento")

bool editando(const dataset::DataSet& ds) {
    return ds.state() == dataset::DataSetState::Edit || ds.state() == dataset::DataSetState::Insert;
}

} // namespace

bool ContemCodigo(const QList<CodigoTribunal>& codigos, const QString& codigo) {
    return std::any_of(codigos.begin(), codigos.end(),
                       [&](const CodigoTribunal& c) { return codigo == QLatin1String(c.codigo); });
}

QString LinhaCodigo(const CodigoTribunal& c) {
    const QString descricao = QString::fromUtf8(c.descricao);
    return descricao.isEmpty() ? QString::fromLatin1(c.codigo)
                               : QStringLiteral("%1     %2").arg(QLatin1String(c.codigo), descricao);
}

QStringList LinhasCodigos(const QList<CodigoTribunal>& codigos) {
    QStringList linhas;
    for (const CodigoTribunal& c : codigos)
        linhas << LinhaCodigo(c);
    return linhas;
}

void GravaAoPostar(dataset::ClientDataSet& cds) {
    cds.onReconcileError = [](const dataset::RefusedRow& row) { TraduzErroBanco(row.error.text()); };
    // The cast holds because the handler is installed on a ClientDataSet, which is the dataset it
    // is then called with.
    cds.afterPost = [](dataset::DataSet& ds) {
        auto& tabela = static_cast<dataset::ClientDataSet&>(ds);
        if (tabela.changeCount() > 0)
            tabela.applyUpdates(-1);
    };
}

bool GravaPendentes(std::initializer_list<dataset::ClientDataSet*> tabelas) {
    for (dataset::ClientDataSet* cds : tabelas) {
        if (!cds->active())
            continue;
        if (editando(*cds))
            cds->post(); // a refused check raises and the screen stays
        // Stops at the first table with a refused row, so the tables after it keep their open
        // edits and logged changes.
        if (cds->changeCount() > 0 && cds->applyUpdates(-1) > 0)
            return false;
    }
    return true;
}

void CompletaComZeros(dataset::Field& campo, int digitos) {
    const QString limpo = campo.asString().trimmed();
    // The padded text is compared with the untrimmed one, so with two digits " 7" and " 07" are
    // both rewritten, while "07" and the longer "123" stay as they are.
    if (!limpo.isEmpty() && limpo.rightJustified(digitos, u'0') != campo.asString())
        campo.setValue(limpo.rightJustified(digitos, u'0'));
}

void GravaCampo(dataset::DataSet& ds, const QString& campo, const QVariant& valor) {
    dataset::Field& f = ds.fieldByName(campo);
    // A null field equals only an invalid value; otherwise the texts are compared. Returning here
    // means no post, so neither beforePost nor the write to the database runs.
    if (f.isNull() ? !valor.isValid() : valor.isValid() && f.asString() == valor.toString())
        return;
    ds.edit();
    f.setValue(valor);
    ds.post();
}

void Abre(dataset::DataSet& ds) {
    if (!ds.active())
        ds.open();
}

QString MensagemAtualizarTabelas() {
    return QStringLiteral("Atualizar antes  \"MUVO - Auxiliares(Tabdef)\" - auxqz8.exe");
}

bool CarregaTabelaTribunal(dataset::DataSet& cds, const QString& nomeArquivo, ui::DialogType tipo) {
    cds.close();
    try {
        const std::optional<TabelaReceita> tabela =
            LeTabelaTribunal(nomeArquivo, RetornaCaminho(QStringLiteral("TD")), &DM->Conexao);
        if (tabela) {
            dataset::packet::load(cds, tabela->pacote);
            if (cds.findField(u"codigo"))
                return true;
            qCWarning(lcRelacionamento).noquote() << tabela->caminho << "não tem o campo codigo";
            // Closed so that a failed load never leaves an open table without codigo behind.
            cds.close();
        }
    } catch (const std::exception& e) {
        qCWarning(lcRelacionamento).noquote() << nomeArquivo << e.what();
        cds.close();
    }
    Informa(MensagemAtualizarTabelas(), tipo);
    return false;
}

void CarregaListagem(dataset::DataSet& cds, const QString& nomeArquivo) {
    DM->LOAD_XML_DB(cds, RetornaCaminho(QStringLiteral("TD")) + nomeArquivo);
}

QStringList CodigosTribunal(dataset::DataSet& tabela) {
    QStringList codigos;
    // One reference serves the whole loop, since the field reads whichever row is current; the
    // cursor ends past the last row.
    const dataset::Field& codigo = tabela.fieldByName(u"codigo");
    for (tabela.first(); !tabela.eof(); tabela.next())
        codigos << codigo.asString();
    return codigos;
}

void ProcessaMensagens() {
    // Clicks and keys are held back, so the user cannot start a second action while a run is
    // drawing.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace zuvera::registries
