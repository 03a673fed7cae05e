/*
 * Loads explanatory notes from stored rich-text documents and lets the user edit, delete and print
 * them. Preencher_Notas() rewrites the table directly in one transaction, while edits and
 * deletions go through CdsNotas, whose pending changes aplicaNotas() writes to the database. The
 * screen is reached through ExecutaTela(), which acts on the controls in Tela by property name and
 * passes over a control that is null. DM must exist before the object is constructed, since the
 * queries are bound to DM->Conexao.
 */
#include "resolucao/nota_explicativa.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/os/win1252.h"
#include "platform/report/print_routine.h"
#include "platform/report/report_layout.h"
#include "platform/rtf/rtf_reader.h"
#include "resolucao/pacotes.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <stdexcept>

namespace zuvera::resolucao {

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// Counted in characters, which equal bytes in the column's page once TextoDaNota() has replaced
// the signs the page lacks.
constexpr int kTamanhoNota = 8000;

QString mensagemDe(const std::exception& e) {
    if (const auto* usuario = dynamic_cast<const UserError*>(&e))
        return usuario->text();
    return QString::fromUtf8(e.what());
}

void informa(const QString& texto) {
    MostraMensagem(texto, ui::DialogType::Information, ui::DialogButton::OK);
}

// Runs `grava` on the current exercise's connection, in its transaction
// when one is open, else in one of its own that commits only when `grava`
// reports success.
bool naTransacao(const std::function<bool()>& grava) {
    dataset::Connection& conexao = DM->Conexao;
    // Remembers who opened the transaction: one found open is neither committed nor rolled back
    // here, even when `grava` fails, and stays its owner's to end.
    const bool propria = !conexao.inTransaction();
    if (propria)
        conexao.startTransaction();
    bool ok = false;
    try {
        ok = grava();
    } catch (...) {
        if (propria)
            conexao.rollback();
        throw;
    }
    if (propria)
        ok ? conexao.commit() : conexao.rollback();
    return ok;
}

// Applies the notes' changes in one transaction; true when every one was
// written. A note another user changed or removed since it was read adds
// the refusal's reason to `motivo`.
bool aplicaNotas(dataset::ClientDataSet& notas, QString& motivo) {
    // The handler holds a reference to the caller's `motivo`, so it is removed on both ways out;
    // left in place, it would write to a dead variable at a later refusal. Only the first reason
    // is kept.
    notas.onReconcileError = [&motivo](const dataset::RefusedRow& linha) {
        if (linha.error.kind() == dataset::DatabaseError::Kind::RecordChanged && motivo.isEmpty())
            motivo = QStringLiteral("\n\n") + linha.error.text();
    };
    try {
        // Anything but a count of 0 is reported as failure, so naTransacao() also rolls back the
        // rows that were written, when the transaction is its own.
        const bool gravou = naTransacao([&notas] { return notas.applyUpdates(0) == 0; });
        notas.onReconcileError = nullptr;
        return gravou;
    } catch (...) {
        notas.onReconcileError = nullptr;
        throw;
    }
}

// The notes as the report reads them, with ZEBRA set on every second one.
class LinhasDasNotas : public LinhasDataSet {
public:
    using LinhasDataSet::LinhasDataSet;
    QStringList fieldNames() const override { return LinhasDataSet::fieldNames() << QStringLiteral("ZEBRA"); }
    QVariant value(const QString& field) const override {
        if (field.compare(QLatin1String("ZEBRA"), Qt::CaseInsensitive) == 0)
            return m_linha % 2 == 1;
        return LinhasDataSet::value(field);
    }
    void first() override {
        LinhasDataSet::first();
        m_linha = 0;
    }
    void next() override {
        LinhasDataSet::next();
        ++m_linha;
    }

private:
    // Counts from 0 at first(), so the second, fourth and sixth rows give ZEBRA true. It matches
    // the dataset only while the reader moves through first() and next().
    int m_linha = 0;
};

} // namespace

const QList<OrigemNota>& OrigensNotas() {
    // QD5 has no document: Preencher_Notas() creates it when absent and does not overwrite it, and
    // it is the one origin Alterar() lets the user edit. The 114 of BL14C sorts it after 18, not
    // after 14, since the screen orders by NUMERONOTA.
    static const QList<OrigemNota> origens{
        {s("BL12"), s("Anexo 12 - Balanço Orçamentário"), s("12"), 12},
        {s("BL13"), s("Anexo 13 - Balanço Financeiro"), s("13"), 13},
        {s("BL14"), s("Anexo 14 - Balanço Patrimonial"), s("14"), 14},
        {s("BL14C"),
         s("Anexo 14 C - Demonstrativo do Superávit/Déficit Financeiro Apurado no Balanço Patrimonial"),
         s("114"), 114},
        {s("BL15"), s("Anexo 15 - Demonstrativo das Variações Patrimoniais"), s("15"), 15},
        {s("BL18"), s("Anexo 18 - Demonstrativo dos Fluxos de Caixas"), s("18"), 18},
        {s("QD5"), s("Quadro 5 - Créditos Adicionais"), {}, 5},
    };
    return origens;
}

QString TextoDaNota(const QString& texto) {
    // The column is Windows-1252: a sign the page lacks ("≥", an arrow)
    // becomes "?" instead of refusing the whole load.
    QString limpo;
    // Goes by code point, so a sign that takes two UTF-16 units becomes one "?" and not two. The
    // cut to length comes after the replacement, on the final text.
    for (const char32_t c : LimpaTexto(texto).toUcs4())
        limpo += os::win1252::representable(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("?");
    return limpo.left(kTamanhoNota);
}

TDMNotaExplicativa::TDMNotaExplicativa(report::ReportService* relatorios, QString autor)
    : SqlNotas(DM->Conexao)
    , DspNotas(SqlNotas)
    , SqlRTF(DM->Conexao)
    , DspRTF(SqlRTF)
    , m_relatorios(relatorios)
    , m_autor(std::move(autor)) {
    // The screen lists the notes as the annual-accounts document does.
    SqlNotas.setSql(
        QStringLiteral("SELECT * FROM NOTA_EXPLICATIVA ORDER BY NUMERONOTA, NUMERO, TIPO, CHAVE"));
    DspNotas.setUpdateTable(QStringLiteral("NOTA_EXPLICATIVA"));
    DspNotas.setUpdateMode(dataset::UpdateMode::WhereChanged); // another user's edit is never overwritten
    CdsNotas.setProvider(&DspNotas);
    CdsNotas.afterOpen = [](dataset::DataSet& ds) {
        using dataset::ProviderFlag;
        for (const char16_t* chave : {u"NUMERO", u"TIPO", u"CHAVE"})
            ds.fieldByName(chave).setProviderFlags(ProviderFlag::InWhere | ProviderFlag::InKey);
    };
    CdsRTF.setProvider(&DspRTF);
}

TDMNotaExplicativa::~TDMNotaExplicativa() {
    CdsNotas.afterOpen = nullptr;
}

void TDMNotaExplicativa::ExecutaTela(const QString& tipo, const QString& comando, QVariant& resultado,
                                     const QByteArray& stream, const QVariant& valor, QObject* controle) {
    // `resultado` keeps the value it came with when the control is null or the pair of `tipo` and
    // `comando` is unknown, so a caller cannot count on its being filled.
    if (!controle)
        return;
    const auto eh = [&](const char* t, const char* c) {
        return tipo == QLatin1String(t) && comando == QLatin1String(c);
    };
    if (eh("EDIT", "PEGA_TEXTO"))
        resultado = controle->property("text").toString().trimmed();
    else if (eh("EDIT", "HABILITA") || eh("BOTAO", "HABILITA") || eh("COMBO", "HABILITA"))
        controle->setProperty("enabled", valor.toBool());
    else if (eh("EDIT", "ATRIBUI") || eh("BOTAO", "RENOMEIA"))
        controle->setProperty("text", valor.toString());
    else if (eh("BOTAO", "CLICK"))
        QMetaObject::invokeMethod(controle, "click");
    else if (eh("BOTAO", "PEGA_ENABLED"))
        resultado = controle->property("enabled").toBool();
    else if (eh("RICHEDIT", "CARREGA"))
        controle->setProperty("plainText", rtf::plainText(stream));
    else if (eh("RICHEDIT", "TRANSFERE"))
        // The control's lines, each ended as the suite's controls end them.
        resultado = controle->property("plainText").toString().replace(u'\n', QStringLiteral("\r\n"));
}

void TDMNotaExplicativa::botao(QObject* controle, const QString& comando, const QVariant& valor) {
    QVariant nada;
    ExecutaTela(QStringLiteral("BOTAO"), comando, nada, {}, valor, controle);
}

// One button both cancels and closes: Alterar() names it Cancelar for the length of an edit, and
// Gravar() and Cancelar() come here to name it Fechar again.
void TDMNotaExplicativa::fechaComo(const QString& legenda) {
    botao(Tela.BtnCancel, QStringLiteral("HABILITA"), true);
    botao(Tela.BtnCancel, QStringLiteral("RENOMEIA"), legenda);
}

void TDMNotaExplicativa::abreNotas() {
    CdsNotas.close();
    CdsNotas.open();
}

void TDMNotaExplicativa::Show() {
    botao(Tela.BtnCancel, QStringLiteral("HABILITA"), true);
    abreNotas();
}

void TDMNotaExplicativa::Preencher_Notas() {
    // Without the control ExecutaTela() would return silently with no text, and the stored notes
    // would be replaced by blank ones.
    if (!Tela.RichEdit1)
        throw std::logic_error("the notes were loaded without their rich-text control");
    try {
        // commit() is reached only when every document has been dealt with, so a failure at the
        // fourth leaves the first three uncommitted too. A catch below runs after this guard has
        // gone out of scope, so its abreNotas() reads outside this transaction.
        dataset::TransactionGuard transacao(DM->Conexao);
        data::TFDQuery qr(DM->Conexao);
        qr.setSql(QStringLiteral("SELECT * FROM NOTA_EXPLICATIVA WHERE ORIGEM = 'QD5' "));
        qr.open();
        const bool temQuadro5 = !qr.isEmpty();
        qr.close();
        const QString insere = QStringLiteral(
            "INSERT INTO NOTA_EXPLICATIVA (NUMERO, TIPO, CHAVE, ORIGEM, NUMERONOTA, DESCR_NOTA) "
            "VALUES (:NUMERO, :TIPO, :CHAVE, :ORIGEM, :NUMERONOTA, :DESCR_NOTA)");
        // Created once with an empty text; later loads find it and leave what the user typed.
        if (!temQuadro5) {
            qr.setSql(insere);
            qr.paramByName(u"NUMERO").setInteger(0);
            qr.paramByName(u"TIPO").setInteger(0);
            qr.paramByName(u"CHAVE").setText(QStringLiteral("0"));
            qr.paramByName(u"ORIGEM").setText(QStringLiteral("QD5"));
            qr.paramByName(u"NUMERONOTA").setInteger(5);
            qr.paramByName(u"DESCR_NOTA").setText(QString());
            qr.execSql();
        }
        for (const OrigemNota& o : OrigensNotas()) {
            if (o.documento.isEmpty())
                continue;
            CdsRTF.close();
            // The document number is the program's own constant.
            CdsRTF.setCommandText(QStringLiteral("SELECT * FROM DOCUMENTOS_RTF WHERE NUMERO = '%1' AND "
                                                 "TIPO = 1000 ORDER BY CHAVE")
                                      .arg(o.documento));
            CdsRTF.open();
            // A report without a document keeps the note it has.
            if (CdsRTF.isEmpty()) {
                CdsRTF.close();
                continue;
            }
            CdsRTF.first();
            QVariant texto;
            try {
                ExecutaTela(QStringLiteral("RICHEDIT"), QStringLiteral("CARREGA"), texto,
                            CdsRTF.fieldByName(u"RTF").asBytes(), {}, Tela.RichEdit1);
            } catch (const rtf::RtfError& e) {
                throw Erro(s("A nota do relatório \"%1\" no módulo Diário Razão não pôde ser lida. %2")
                               .arg(o.item, e.text()));
            }
            // The pass through the control turns the RTF into plain text with CR LF line ends.
            // CARREGA only fills the control; it is this second call that sets `texto`.
            ExecutaTela(QStringLiteral("RICHEDIT"), QStringLiteral("TRANSFERE"), texto, {}, {},
                        Tela.RichEdit1);
            // Deleted by origin before the insert, so a reload replaces the note even when the
            // document's CHAVE has changed.
            qr.setSql(QStringLiteral("DELETE FROM NOTA_EXPLICATIVA WHERE ORIGEM = :ORIGEM"));
            qr.paramByName(u"ORIGEM").setText(o.origem);
            qr.execSql();
            qr.setSql(insere);
            qr.paramByName(u"NUMERO").setInteger(CdsRTF.fieldByName(u"NUMERO").asInteger());
            qr.paramByName(u"TIPO").setInteger(CdsRTF.fieldByName(u"TIPO").asInteger());
            qr.paramByName(u"CHAVE").setText(CdsRTF.fieldByName(u"CHAVE").asString());
            qr.paramByName(u"ORIGEM").setText(o.origem);
            qr.paramByName(u"NUMERONOTA").setInteger(o.numeroNota);
            qr.paramByName(u"DESCR_NOTA").setText(TextoDaNota(texto.toString()));
            qr.execSql();
            CdsRTF.close();
        }
        transacao.commit();
    } catch (const OperacaoAbortada&) {
        // An abort goes on to the caller without the warning that other errors get below.
        CdsRTF.close();
        abreNotas();
        throw;
    } catch (const std::exception& e) {
        CdsRTF.close();
        abreNotas();
        // The error ends here: the caller gets a normal return, and the success message is
        // skipped.
        MostraAviso(s("Não foi possível carregar as notas explicativas; nenhuma nota foi alterada.\r\r"
                      "O seguinte erro ocorreu: ") +
                        mensagemDe(e),
                    1);
        return;
    }
    abreNotas();
    informa(s("Dados Carregados com Sucesso"));
}

bool TDMNotaExplicativa::Alterar() {
    if (!CdsNotas.active() || CdsNotas.isEmpty())
        return false;
    // A note of another origin is replaced at the next load that finds its document, which would
    // lose an edit made here.
    if (CdsNotas.fieldByName(u"ORIGEM").asString().trimmed() != QLatin1String("QD5")) {
        informa(s("Essa nota explicativa possui origem no módulo Diário Razão.\rAltere na origem e clique em "
                  "Carregar Notas"));
        return false;
    }
    CdsNotas.edit();
    botao(Tela.BtnCancel, QStringLiteral("RENOMEIA"), QStringLiteral("Cancelar"));
    return true;
}

bool TDMNotaExplicativa::Gravar() {
    // post() turns the typed values into a pending change, which changeCount() then sees; an edit
    // still open would otherwise be missed.
    if (CdsNotas.state() == dataset::DataSetState::Edit || CdsNotas.state() == dataset::DataSetState::Insert)
        CdsNotas.post();
    if (CdsNotas.changeCount() > 0) {
        QString motivo;
        if (!aplicaNotas(CdsNotas, motivo)) {
            informa(s("Erro ao efetuar a Alteração!") + motivo);
            CdsNotas.edit(); // what was typed stays, to be saved again or cancelled
            return false;
        }
        // Only after the write: the loaded rows now match the table, so the same changes are not
        // sent again.
        CdsNotas.mergeChangeLog();
        informa(s("Alteração efetuada com sucesso!"));
    }
    fechaComo(QStringLiteral("Fechar"));
    return true;
}

bool TDMNotaExplicativa::Cancelar() {
    QVariant alterar;
    ExecutaTela(QStringLiteral("BOTAO"), QStringLiteral("PEGA_ENABLED"), alterar, {}, {}, Tela.BtnAltera);
    // An enabled BtnAltera is taken to mean that no edit is under way, and false tells the caller
    // that nothing was cancelled. A null button leaves `alterar` invalid, which reads as false,
    // and the cancelling goes on.
    if (alterar.toBool())
        return false;
    // Drops first the values not yet posted, then the posted ones not yet written.
    CdsNotas.cancel();
    CdsNotas.cancelUpdates();
    abreNotas();
    fechaComo(QStringLiteral("Fechar"));
    return true;
}

void TDMNotaExplicativa::Excluir() {
    if (!CdsNotas.active() || CdsNotas.isEmpty())
        return;
    if (Pergunta(s("Deseja realmente excluir o Registro?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::No) != ui::ModalResult::Yes)
        return;
    // Removes the note from the loaded rows only; aplicaNotas() deletes it from the table.
    CdsNotas.deleteRecord();
    QString motivo;
    if (!aplicaNotas(CdsNotas, motivo)) {
        // The note is still stored: it is shown again.
        CdsNotas.cancelUpdates();
        informa(s("Erro ao Gravar os Dados!!!") + motivo);
        return;
    }
    CdsNotas.mergeChangeLog();
    informa(s("Registro Excluído com Sucesso!"));
}

std::unique_ptr<report::Report> TDMNotaExplicativa::Rel() {
    // The report keeps a bare pointer to these rows, so a member owns them. A second call replaces
    // them, and a report from an earlier call must not be used after that.
    m_pipeNotas = std::make_unique<LinhasDasNotas>(CdsNotas);
    auto rel = std::make_unique<report::Report>();
    rel->name = QStringLiteral("Rel");
    rel->rows = m_pipeNotas.get();
    const double largura = rel->page.widthMm() - rel->page.leftMm - rel->page.rightMm;
    rel->pageHeader.heightMm = 22;
    rel->pageHeader.items = {
        report::label({0, 0, largura, 7}, s("QUADRO 11 - NOTAS EXPLICATIVAS"))
            .bold()
            .sized(12)
            .aligned(Qt::AlignCenter),
        report::label({0, 12, 35, 6}, s("Número Nota")).bold().sized(12),
        report::label({38, 12, largura - 38, 6}, s("Descrição da Nota Explicativa")).bold().sized(12),
        report::line(0, 20, largura, 20),
    };
    // Five notes fill a page; a longer text grows its note and pushes the next on.
    const double util = rel->page.heightMm() - rel->page.topMm - rel->page.bottomMm;
    // With 277 mm usable, for instance, (277 - 22) / 5 gives bands of 51 mm.
    rel->detail.heightMm = (util - rel->pageHeader.heightMm) / 5;
    rel->detail.items = {
        // Every second note on the button face's grey.
        report::rectangle({0, 0, largura, rel->detail.heightMm}, 0)
            .filled(QColor(240, 240, 240))
            .shownWhen(
                [](const report::RowValues& linha) { return linha.value(QStringLiteral("ZEBRA")).toBool(); }),
        // Holds the band at its full height on the notes left unshaded.
        report::label({0, rel->detail.heightMm - 0.5, 0.5, 0.5}, {}),
        report::field({0, 1, 35, 5}, QStringLiteral("NUMERONOTA")).sized(10),
        report::memoField({38, 1, largura - 38, 5}, QStringLiteral("DESCR_NOTA")).sized(10).wrapped(),
    };
    return rel;
}

void TDMNotaExplicativa::Imprimir() {
    if (!m_relatorios)
        throw std::logic_error("TDMNotaExplicativa printed without a report service");
    // Notes already open are printed as they are loaded, without reading the table again.
    if (!CdsNotas.active())
        abreNotas();
    std::unique_ptr<report::Report> rel = Rel();
    report::ImprimeRelatorio(*rel, *m_relatorios, m_autor);
}

} // namespace zuvera::resolucao
