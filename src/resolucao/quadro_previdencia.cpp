/*
 * Shared behaviour of the pension quadros: it moves values between the screen's boxes, the
 * datasets and the stored packets. A derived quadro hands its packets to montaPacotes once, before
 * anything else, because loading, editing, removal and the agreements all work on m_kit and
 * m_parcelamentos. Controls are reached through ComandoTela by property name, so no widget type is
 * needed here. Printing and importing end in Relatorio and ImportaArquivo, which the derived
 * quadro supplies.
 */
#include "resolucao/quadro_previdencia.h"

#include "data/formato_br.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/report/print_routine.h"
#include "platform/ui/dialog_service.h"

#include <QMetaObject>
#include <QObject>
#include <stdexcept>
#include <string>

namespace zuvera::resolucao {

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// A box that was never assigned reads as empty text, because ComandoTela returns no value for a
// null control.
QString texto(QObject* edit) {
    return QuadroPrevidencia::ComandoTela(QStringLiteral("EDIT"), QStringLiteral("PEGA_TEXTO"), edit, {},
                                          nullptr)
        .value_or(QVariant())
        .toString();
}

QString data(QObject* edit) {
    const QString t = QuadroPrevidencia::ComandoTela(QStringLiteral("DATE"), QStringLiteral("PEGA_TEXTO"),
                                                     edit, {}, nullptr)
                          .value_or(QVariant())
                          .toString();
    // Text that TemData does not take for a date is passed on as empty, the same as a box left
    // blank.
    return TemData(t) ? t : QString();
}

// The grids and the bound boxes hand their text to the dataset, which takes
// any number it can read: an amount the statement cannot hold (NaN, an
// infinity, more integer digits than the court's field) is refused when
// its row is posted, naming the field and the row's month.
void confereValores(dataset::DataSet& ds) {
    const dataset::Field* mes = ds.findField(u"MES");
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const dataset::Field& f = ds.field(i);
        // An empty amount passes: only values present are checked.
        if (f.type() != dataset::FieldType::Float || f.isNull())
            continue;
        // For the row of "Janeiro" the text becomes: O campo "X" de Janeiro, with the field's name
        // for X. Rows without MES, such as agreements, name the field alone.
        QString onde = QStringLiteral("O campo \"%1\"").arg(f.name());
        if (mes && !mes->isNull())
            onde += QStringLiteral(" de %1").arg(mes->asString());
        br::checkAmount(f.asFloat(), onde);
    }
}

void limpa(QObject* edit, bool dataEdit) {
    QuadroPrevidencia::ComandoTela(dataEdit ? QStringLiteral("DATE") : QStringLiteral("EDIT"),
                                   QStringLiteral("LIMPAR"), edit, {}, nullptr);
}

} // namespace

QuadroPrevidencia::QuadroPrevidencia(report::ReportService* relatorios, QString autor, const char* nome)
    : m_relatorios(relatorios)
    , m_autor(std::move(autor))
    , m_nome(nome) {}

QuadroPrevidencia::~QuadroPrevidencia() = default;

// acordos and pagamentos are positions in pacotes, counted from zero: quadro 9 passes 2 and 3 for
// its third and fourth packets. Both must lie within the list.
void QuadroPrevidencia::montaPacotes(QList<Pacote> pacotes, qsizetype acordos, qsizetype pagamentos,
                                     Parcelamentos::Fechados fechados) {
    for (const Pacote& p : pacotes)
        p.cds->beforePost = confereValores;
    // m_kit is filled first because the agreements are built on it and on packets inside it, not
    // on the list passed in.
    m_kit = KitPacotes(std::move(pacotes));
    m_parcelamentos = std::make_unique<Parcelamentos>(m_kit, m_kit.pacotes().at(acordos),
                                                      m_kit.pacotes().at(pagamentos), fechados);
}

// An empty result means that the command gives no value, which lets a caller leave its own
// variable untouched. That covers a null control, an unknown pair and the commands that only act,
// such as LIMPAR. Without a signal or slot name in clique, CLICK does nothing.
std::optional<QVariant> QuadroPrevidencia::ComandoTela(const QString& tipo, const QString& comando,
                                                       QObject* controle, const QVariant& valor,
                                                       const char* clique) {
    if (!controle)
        return std::nullopt;
    const bool edit = tipo == QLatin1String("EDIT") || tipo == QLatin1String("DATE");
    if ((edit || tipo == QLatin1String("LABEL")) && comando == QLatin1String("PEGA_TEXTO"))
        return controle->property("text").toString().trimmed();
    if (edit && comando == QLatin1String("LIMPAR")) {
        controle->setProperty("text", QString());
        return std::nullopt;
    }
    if (tipo != QLatin1String("BOTAO"))
        return std::nullopt;
    if (comando == QLatin1String("HABILITAR"))
        controle->setProperty("enabled", valor.toBool());
    else if (comando == QLatin1String("PEGA_ENABLED"))
        return controle->property("enabled");
    else if (comando == QLatin1String("RENOMEAR"))
        controle->setProperty("text", valor.toString());
    else if (comando == QLatin1String("CLICK") && clique)
        QMetaObject::invokeMethod(controle, clique);
    return std::nullopt;
}

// The client record is closed and reopened so that it is read afresh. Missing packets are created
// before the load, so a quadro never stored still opens with its months.
void QuadroPrevidencia::CARREGAR_XML() {
    DM->cdscliente().close();
    DM->cdscliente().open();
    m_kit.criaFaltantes();
    m_kit.carregaTodos();
}

// Opens the client dataset if needed and leaves it open. Without a client row or the MEXER field
// the result is an empty string.
QString QuadroPrevidencia::exercicioAberto() {
    dataset::DataSet& cliente = DM->cdscliente();
    if (!cliente.active())
        cliente.open();
    const dataset::Field* f = cliente.isEmpty() ? nullptr : cliente.findField(u"MEXER");
    return f ? f->asString().trimmed() : QString();
}

// The first packet stands for the whole quadro, so the order given to montaPacotes matters: for
// quadro 9 it is block A.
bool QuadroPrevidencia::gravado() const {
    return m_kit.existe(m_kit.pacotes().first());
}

// Unlike CARREGAR_XML this creates nothing: merely opening the screen of a quadro not yet stored
// must not store one.
void QuadroPrevidencia::mostra(QObject* incluir) {
    const bool existe = gravado();
    ComandoTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITAR"), incluir, !existe, nullptr);
    if (existe)
        m_kit.carregaTodos();
}

void QuadroPrevidencia::editaComLinhas() {
    // Only datasets that show a row: an edit of an empty one would add a
    // blank agreement or a payment without agreement.
    for (const Pacote& p : m_kit.pacotes())
        if (p.cds->active() && !p.cds->isEmpty())
            p.cds->edit();
}

// "No" is the default button, so a stray Enter removes nothing. The datasets are closed only after
// the removal; if that raises, they stay open with their rows.
bool QuadroPrevidencia::excluiTudo() {
    if (Pergunta(QStringLiteral("Deseja realmente excluir todos os dados?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::No) != ui::ModalResult::Yes)
        return false;
    m_kit.removeTodos();
    m_kit.fechaTodos();
    return true;
}

// Each entry pairs a caption and a field name with the text typed. The boxes are cleared only once
// the agreement was taken, so a refusal leaves the typing in place to be corrected.
bool QuadroPrevidencia::incluiParcelamento(const CaixasAcordo& c) {
    const QList<Entrada> entradas{
        {s("Termo"), s("TERMO"), texto(c.termo)},
        {s("Data Termo"), s("DATATERMO"), data(c.dataTermo)},
        {s("Contribuições do Ente"), s("CONTR_ENTE"), texto(c.contribuicoes)},
        {s("Acréscimos"), s("ACRESCIMOS"), texto(c.acrescimos)},
        {s("Nº Total de Parcelas"), s("TOTAL_PARCELAS"), texto(c.totalParcelas)},
        {s("Índice Atualização Legal"), s("INDICE"), texto(c.indice)},
        {s("Origem da Dívida"), s("ORIGEM_DIVIDA"), texto(c.origem)},
        {s("Contribuição de Segurados"), s("CONTR_SEGURADOS"), texto(c.segurados)},
        {s("Total Confessado"), s("TOTAL_CONFESSADO"), texto(c.confessado)},
        {s("Data Vencimento Parcela"), s("VENC_PARCELA"), data(c.vencimento)},
    };
    if (!m_parcelamentos->incluiAcordo(texto(c.codigo), entradas))
        return false;
    for (QObject* edit : {c.codigo, c.termo, c.dataTermo, c.contribuicoes, c.acrescimos, c.totalParcelas,
                          c.indice, c.origem, c.segurados, c.confessado, c.vencimento})
        limpa(edit, edit == c.dataTermo || edit == c.vencimento);
    return true;
}

// The agreement's code is read from a label, not typed, and is left alone when the boxes are
// cleared, so further payments can be entered for the same agreement.
bool QuadroPrevidencia::incluiPagamento(const CaixasPagamento& c) {
    const QList<Entrada> entradas{
        {s("Parcela"), s("PARCELA"), texto(c.parcela)},
        {s("Data Repasse"), s("DATAREPASSE"), data(c.dataRepasse)},
        {s("Valor"), s("VALOR"), texto(c.valor)},
        {s("Saldo"), s("SALDO"), texto(c.saldo)},
    };
    const QString codigo =
        ComandoTela(QStringLiteral("LABEL"), QStringLiteral("PEGA_TEXTO"), c.codigo, {}, nullptr)
            .value_or(QVariant())
            .toString();
    if (!m_parcelamentos->incluiPagamento(codigo, entradas))
        return false;
    for (QObject* edit : {c.parcela, c.dataRepasse, c.valor, c.saldo})
        limpa(edit, edit == c.dataRepasse);
    return true;
}

// m_pipes owns the source and the caller gets a plain pointer. Each source is allocated on its
// own, so adding more does not move those already handed out.
report::RowSource* QuadroPrevidencia::linhas(dataset::DataSet& ds) {
    m_pipes.push_back(std::make_unique<LinhasDataSet>(ds));
    return m_pipes.back().get();
}

// The missing service is reported before anything is reloaded. Relatorio reads the datasets, so
// they are loaded before it is called.
void QuadroPrevidencia::Imprimir() {
    if (!m_relatorios)
        throw std::logic_error(std::string(m_nome) + " printed without a report service");
    CARREGAR_XML();
    std::unique_ptr<report::Report> rel = Relatorio();
    report::ImprimeRelatorio(*rel, *m_relatorios, m_autor);
}

void QuadroPrevidencia::InserirDados_XML() {
    const std::optional<QString> arquivo =
        ui::dialogService().askOpenFile({QStringLiteral("Abrir"), QStringLiteral("*.XML"), QString()});
    // A cancelled dialog and an empty name both end here, with nothing changed.
    if (!arquivo || arquivo->isEmpty())
        return;
    ImportaArquivo(*arquivo);
}

} // namespace zuvera::resolucao
