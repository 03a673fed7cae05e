/*
 * Carries one run from the chooser's screen to the XML files. Gerar reads the folder, exercise,
 * month and ticked boxes, refuses the run early if something is lacking, and then has
 * GeraDocumento look up, wire and start a generator for each ticked document. The generators
 * report back through callbacks that move the bars and log faults. ERROS gathers the faults of the
 * run and decides the closing message. Screen access goes through ExecutaTela, which does nothing
 * without a screen, so its callers give their results a default first. The checklist is a separate
 * entry, Observacoes, which shows advice, opens a form or prints quadro 6.
 */
#include "submission/xml/driver_xml.h"

#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/ui/dialog_service.h"
#include "submission/xml/log_erro_xml.h"

#include <algorithm>
#include <QCoreApplication>
#include <stdexcept>

namespace zuvera::xml {

namespace {

const QString kEdit = QStringLiteral("EDIT");
const QString kLabel = QStringLiteral("LABEL");
const QString kBarra = QStringLiteral("BARRA");
const QString kCombo = QStringLiteral("COMBO");
const QString kCheckbox = QStringLiteral("CHECKBOX");
const QString kList = QStringLiteral("LIST");

// Pairs a document with the box that asks for it; the run walks these pairs and skips the unticked
// ones.
struct Caixa {
    DocumentoEnvio documento;
    ControleTela controle;
};

// The order of a run's documents.
constexpr Caixa kDocumentos[] = {
    {DocumentoEnvio::PPA, ControleTela::CkPPA},
    {DocumentoEnvio::LDO, ControleTela::CKLDO},
    {DocumentoEnvio::LOA, ControleTela::CkLOA},
    {DocumentoEnvio::CreditoSuplementar, ControleTela::CkCreditoSuplementar},
    {DocumentoEnvio::CreditoEspecial, ControleTela::CkCreditoEspecial},
    {DocumentoEnvio::CreditoExtraordinario, ControleTela::CkCreditoExtra},
    {DocumentoEnvio::ContasAnuais, ControleTela::CkAnuais},
};

// These three kinds are the ones that receive the month M1.
bool ehCredito(DocumentoEnvio documento) {
    return documento == DocumentoEnvio::CreditoSuplementar || documento == DocumentoEnvio::CreditoEspecial ||
           documento == DocumentoEnvio::CreditoExtraordinario;
}

const QString kMensagemErros = QStringLiteral("Existem arquivos gerados com erros.\rVerifique o arquivo de "
                                              "LOG gerado no mesmo caminho do arquivo XML.");

const QString kMensagemEntidade =
    QStringLiteral("Preencha o(s) código(s) da(s) entidade(s). Cadastro de Entidades, campo Cód. XML.");

} // namespace

// The numbers are rows of the checklist counted from 0, and Observacoes sends exactly these four
// here. Other rows give an empty name, so a new form row has to be added in both places.
QString FormDoItem(int item) {
    switch (item) {
    case 7:
        return QStringLiteral("FrmAnexo19_073_2018");
    case 9:
        return QStringLiteral("FrmQuadro08_073_2018");
    case 10:
        return QStringLiteral("FrmQuadro09_073_2018");
    case 11:
        return QStringLiteral("FrmNotaExplicativa");
    default:
        return {};
    }
}

namespace {

// The static lives inside the function, so it is built on first use and a registration made during
// the program's start always finds it ready.
std::function<void()>& impressaoQuadro06() {
    static std::function<void()> imprime;
    return imprime;
}

} // namespace

void RegistraImpressaoQuadro06(std::function<void()> imprime) {
    impressaoQuadro06() = std::move(imprime);
}

// Returns a copy: a later registration does not change a driver that already holds one. Before any
// registration the copy is empty, which Quadro06 refuses with an exception.
std::function<void()> ImpressaoQuadro06() {
    return impressaoQuadro06();
}

// Spaces around the number are accepted, so " 2024 " gives 2024. Empty or other text gives 0,
// which leads DriverDoExercicio to the driver of the older exercises.
int ExercicioNumerico(const QString& exercicio) {
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    return ok ? ano : 0;
}

// 2022 gets TDMGeraXML and 2023 gets TDMGeraXML2023; 0, the mark of an unreadable exercise, also
// gets TDMGeraXML.
std::unique_ptr<TDMGeraXMLBase> DriverDoExercicio(TDM& dm, int exercicio) {
    if (exercicio > 2022)
        return std::make_unique<TDMGeraXML2023>(dm);
    return std::make_unique<TDMGeraXML>(dm);
}

TDMGeraXMLBase::TDMGeraXMLBase(TDM& dm)
    : m_dm(dm)
    , Qr(dm.Conexao) {}

TDMGeraXMLBase::~TDMGeraXMLBase() = default;

void TDMGeraXMLBase::mensagem(const QString& texto) {
    MostraMensagem(texto, ui::DialogType::Information, ui::DialogButton::OK);
}

void TDMGeraXMLBase::ExecutaTela(const QString& tipo, const QString& comando, QVariant& resultado,
                                 const QVariant& valor, ControleTela controle) {
    // Without a screen `resultado` keeps what the caller put in it, so that starting value is the
    // answer the caller will see.
    if (!Tela)
        return;
    TTela& t = *Tela;
    if (tipo == kEdit) {
        if (comando == QLatin1String("PEGA_TEXTO"))
            resultado = t.texto(controle).trimmed();
        else if (comando == QLatin1String("ATRIBUI"))
            t.defineTexto(controle, valor.toString());
        else if (comando == QLatin1String("FOCO"))
            t.foco(controle);
    } else if (tipo == kLabel) {
        if (comando == QLatin1String("ATRIBUI"))
            t.defineTexto(controle, valor.toString());
    } else if (tipo == kBarra) {
        // Position and maximum are read first because defineBarra sets both at once. From 3 of 7,
        // INC gives 4 of 7, INC_MAX gives 3 of 8, ZERAR_P gives 0 of 7 and ZERAR gives 0 of 0; MAX
        // with 5 gives 0 of 5.
        const int posicao = t.posicao(controle);
        const int maximo = t.maximo(controle);
        if (comando == QLatin1String("INC"))
            t.defineBarra(controle, posicao + 1, maximo);
        else if (comando == QLatin1String("INC_MAX"))
            t.defineBarra(controle, posicao, maximo + 1);
        else if (comando == QLatin1String("MAX"))
            t.defineBarra(controle, 0, valor.toInt());
        else if (comando == QLatin1String("ZERAR"))
            t.defineBarra(controle, 0, 0);
        else if (comando == QLatin1String("ZERAR_P"))
            t.defineBarra(controle, 0, maximo);
    } else if (tipo == kCombo || tipo == kList) {
        if (comando == QLatin1String("PEGA_INDEX"))
            resultado = t.indice(controle);
    } else if (tipo == kCheckbox) {
        if (comando == QLatin1String("PEGA_CHECK"))
            resultado = t.marcado(controle);
    }
}

// The text comes back trimmed, so a folder of blanks counts as empty; so does a missing screen,
// and Gerar then refuses the run.
QString TDMGeraXMLBase::PegaLocal() {
    QVariant r;
    ExecutaTela(kEdit, QStringLiteral("PEGA_TEXTO"), r, {}, ControleTela::edtlocal);
    return r.toString();
}

// Starts from -1, the value for no selection, so that a missing screen is not taken for row 0.
int TDMGeraXMLBase::PegaIndiceLista() {
    QVariant r = -1;
    ExecutaTela(kList, QStringLiteral("PEGA_INDEX"), r, {}, ControleTela::LstMensais);
    return r.toInt();
}

// The total matters only when pIncPartsByOne is false: it becomes the new maximum and the bar
// returns to 0. With true the bar moves one step and the total is ignored.
void TDMGeraXMLBase::ProgressBar1(QObject* Sender, bool pIncPartsByOne, int pTotalParts) {
    QVariant r;
    if (pIncPartsByOne)
        ExecutaTela(kBarra, QStringLiteral("INC"), r, {}, ControleTela::p1);
    else
        ExecutaTela(kBarra, QStringLiteral("MAX"), r, pTotalParts, ControleTela::p1);
    AtualizaArqs(Sender, true);
}

void TDMGeraXMLBase::ProgressBar2(QObject* Sender, bool pIncPartsByOne, int pTotalParts) {
    QVariant r;
    if (pIncPartsByOne)
        ExecutaTela(kBarra, QStringLiteral("INC"), r, {}, ControleTela::p2);
    else
        ExecutaTela(kBarra, QStringLiteral("MAX"), r, pTotalParts, ControleTela::p2);
    AtualizaArqs(Sender, true);
}

// Handles the waiting window events so that the bars repaint during a long run. User input is
// handled here too, in the middle of a document, so code that reports progress must not rely on
// the screen staying unchanged.
void TDMGeraXMLBase::AtualizaArqs(QObject* /*Sender*/, bool /*pAtualiza*/) {
    QCoreApplication::processEvents();
}

void TDMGeraXMLBase::Log_erro(QObject* Sender, const QString& arquiv, const QString& reg,
                              const QString& campo, const QString& nomearq, const QString& tabela, int seq,
                              int erro) {
    // Counted before the log is written, so the run is marked as faulty even if the writing itself
    // throws.
    ++ERROS;
    // The folder of the run, not the edit's text of the moment: the screen
    // repaints (and can be typed in) while a document is built.
    TLogErroXml log(m_pasta);
    log.Log_erro(Sender, arquiv, reg, campo, nomearq, tabela, seq, erro);
}

// A missing record and a code made only of spaces both count as no code. Only the first row is
// looked at.
bool TDMGeraXMLBase::EntidadeTemCodigo() {
    Qr.close();
    Qr.setSql(
        QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
    Qr.open();
    const bool tem = !Qr.isEmpty() && !Qr.fieldByName(u"CODAUDESP").asString().trimmed().isEmpty();
    Qr.close();
    return tem;
}

QString TDMGeraXML2023::MensagemEntidade() const {
    return kMensagemEntidade;
}

// The exercise is part of the first name only: "2023" gives OXBQJ_QUADRO7_2023.XML.
// PacotesPresentes checks in this order, so the order decides which message the user sees when
// several are missing.
std::vector<TDMGeraXMLBase::Pacote> TDMGeraXMLBase::PacotesContasAnuais(const QString& exercicio) const {
    return {
        {QStringLiteral("OXBQJ_QUADRO7_") + exercicio + QStringLiteral(".XML"),
         QStringLiteral(
             "Primeiramente verifique se os filtros do cadastro estão corretos em: \rOXB QJ >>  "
             "Resolução 073/2018 >> \rQUADRO 07 - Demonstrativo das receitas e despesas com ações e "
             "serviços públicos de saúde")},
        {QStringLiteral("BG_ANEXO_12.XML"),
         QStringLiteral("Realize a impressão em tela do relatório \rDiário Razão >> Balanço Orçamentário")},
        {QStringLiteral("BF_ANEXO13_DISP.XML"),
         QStringLiteral("Realize a impressão em tela do relatório \rDiário Razão >> Balanço Financeiro")},
        {QStringLiteral("BP_ANEXO14_PATLIQ.XML"),
         QStringLiteral("Realize a impressão em tela do relatório \rDiário Razão >> Balanço Patrimonial")},
        {QStringLiteral("DVP_ANEXO15_QUALIT.XML"),
         QStringLiteral(
             "Realize a impressão em tela do relatório \rDiário Razão >> Demonstrativo de Variações "
             "Patrimoniais")},
    };
}

QString TDMGeraXML::MensagemEntidade() const {
    return QStringLiteral("OI ") + kMensagemEntidade;
}

// Added at the end, so annex 19 is asked for only once the common packets are all present.
std::vector<TDMGeraXMLBase::Pacote> TDMGeraXML::PacotesContasAnuais(const QString& exercicio) const {
    std::vector<Pacote> pacotes = TDMGeraXMLBase::PacotesContasAnuais(exercicio);
    pacotes.push_back(
        {QStringLiteral("ANEXO19_073_2018.XML"),
         QStringLiteral("Realize a digitação (nesta tela) das informações referentes \rao Anexo 19 - "
                        "Demonstração das Mutações do Patrimônio Líquido")});
    return pacotes;
}

// Stops at the first missing packet, so the user is told of one at a time. The packets are looked
// up under the path of RetornaCaminho, not in the run's output folder.
bool TDMGeraXMLBase::PacotesPresentes(const QString& exercicio) {
    const QString pasta = RetornaCaminho(QStringLiteral("D"));
    for (const Pacote& p : PacotesContasAnuais(exercicio)) {
        if (!m_dm.XML_DB_EXISTE(pasta + p.nome)) {
            mensagem(p.mensagem);
            // Makes sure the run does not close as a success without inflating the count: 0
            // becomes 1, and 3 stays 3.
            ERROS = std::max(ERROS, 1);
            return false;
        }
    }
    return true;
}

// A generator that brings no check counts as valid. Any result other than 0 writes nothing: 7
// points the user to annex 07, and every other value to annex 11.
void TDMGeraXMLBase::GeraLDO(GeradorEnvio& g) {
    const int estrutura = g.verificaLDO ? g.verificaLDO() : 0;
    if (estrutura == 0) {
        g.gera();
        return;
    }
    if (estrutura == 7)
        mensagem(
            QStringLiteral("LDO 07-RPPS está com estrutura inválida.\rSolução: Acesse Módulo PPA >> "
                           "Programas LDO >> Digit. Anexos \r Marque o flag 07-RPPS e clique em Importar "
                           "para atualizar a tabela."));
    else
        mensagem(QStringLiteral("LDO 11-Riscos está com estrutura inválida.\rSolução: Acesse Módulo PPA >> "
                                "Programas LDO >> Digit. Anexos \r Marque o flag 11-Riscos e clique em "
                                "Importar para atualizar a tabela."));
    // No LDO document was written: the run must not end as a success.
    ++ERROS;
}

void TDMGeraXMLBase::GeraDocumento(DocumentoEnvio documento, int exercicio, const QString& textoExercicio) {
    // With no generator for this document and exercise, the user is told and the fault is counted,
    // but the run goes on to the next ticked document.
    const FabricaGeradorXML fabrica = GeradorXMLDoExercicio(documento, exercicio);
    if (!fabrica) {
        mensagem(QStringLiteral("O arquivo XML de %1 não é gerado por esta versão do módulo.")
                     .arg(NomeDocumento(documento)));
        ++ERROS;
        return;
    }
    GeradorEnvio g = fabrica(m_dm);
    TGeradorXML& gerador = *g.gerador;
    // The callbacks are set before generation starts, so that progress and faults reach the screen
    // and the log from the first section on. They hold this driver's address, so the driver must
    // stay alive while the generator can call them.
    gerador.OnBar1 = [this](QObject* s, bool inc, int total) { ProgressBar1(s, inc, total); };
    gerador.OnBar2 = [this](QObject* s, bool inc, int total) { ProgressBar2(s, inc, total); };
    gerador.OnErro = [this](QObject* s, const QString& arquiv, const QString& reg, const QString& campo,
                            const QString& nomearq, const QString& tabela, int seq,
                            int erro) { Log_erro(s, arquiv, reg, campo, nomearq, tabela, seq, erro); };
    gerador.OnAtualiza = [this](QObject* s, bool a) { AtualizaArqs(s, a); };
    gerador._Exercicio = textoExercicio;
    gerador._Local = m_pasta;
    if (ehCredito(documento))
        gerador._Mes = M1;
    // Without the hook the generator's own Hoje is left untouched.
    if (Hoje)
        gerador.Hoje = Hoje;
    if (documento == DocumentoEnvio::LDO)
        GeraLDO(g);
    else
        g.gera();
}

// Relies on every failure having raised ERROS, including documents that were refused and never
// written.
void TDMGeraXMLBase::MensagemFinal() {
    mensagem(ERROS == 0 ? QStringLiteral("Arquivo gerado com sucesso") : kMensagemErros);
}

// The bars go back to position 0 but keep their maximum, unlike the ZERAR with which a run begins.
void TDMGeraXMLBase::ZeraTela() {
    QVariant r;
    ExecutaTela(kLabel, QStringLiteral("ATRIBUI"), r, QStringLiteral("Arquivo Atual"),
                ControleTela::lblArquivo);
    ExecutaTela(kBarra, QStringLiteral("ZERAR_P"), r, {}, ControleTela::p1);
    ExecutaTela(kBarra, QStringLiteral("ZERAR_P"), r, {}, ControleTela::p2);
}

// The checks come first and the documents after, so a refused run leaves the files as they were.
// Once the checks pass, the result is true even if documents had faults; those show in ERROS and
// in the closing message.
bool TDMGeraXMLBase::Gerar() {
    // ERROS belongs to one run and starts again here, while M1 is deliberately left alone.
    ERROS = 0;
    QVariant r;
    const auto marcado = [this](ControleTela caixa) {
        // Starts as false, so a box that cannot be read counts as unticked.
        QVariant v = false;
        ExecutaTela(kCheckbox, QStringLiteral("PEGA_CHECK"), v, {}, caixa);
        return v.toBool();
    };
    try {
        m_pasta = PegaLocal();
        if (m_pasta.isEmpty()) {
            mensagem(QStringLiteral("Caminho onde os Arquivos serão gerados Obrigatório!"));
            ExecutaTela(kEdit, QStringLiteral("FOCO"), r, {}, ControleTela::edtlocal);
            ZeraTela();
            return false;
        }
        // Without a client record the text is empty and the exercise becomes 0.
        const QString textoExercicio = m_dm.CadCli ? m_dm.CadCli->Exercicio() : QString();
        const int exercicio = ExercicioNumerico(textoExercicio);
        if (!EntidadeTemCodigo()) {
            mensagem(MensagemEntidade());
            ZeraTela();
            return false;
        }

        // The list counts from 0 and the month from 1, in two digits: index 2 gives "03" and index
        // 11 gives "12". With nothing chosen the index is -1 and M1 keeps the month of an earlier
        // run, or stays empty if there was none.
        QVariant mes = -1;
        ExecutaTela(kCombo, QStringLiteral("PEGA_INDEX"), mes, {}, ControleTela::bim_ref);
        if (mes.toInt() >= 0 && mes.toInt() <= 11)
            M1 = QStringLiteral("%1").arg(mes.toInt() + 1, 2, 10, QLatin1Char('0'));
        // A credit document of no month cannot be written: refused before
        // any document (and its old file) is touched.
        const bool algumCredito = marcado(ControleTela::CkCreditoSuplementar) ||
                                  marcado(ControleTela::CkCreditoEspecial) ||
                                  marcado(ControleTela::CkCreditoExtra);
        // The month is required only when a credit box is ticked; the other documents run without
        // one.
        if (algumCredito && M1.isEmpty()) {
            mensagem(QStringLiteral("Selecione o mês dos arquivos de crédito em \"Mês p/ Arq. Crédito\"."));
            ZeraTela();
            return false;
        }

        // The bar is emptied and its maximum then grows by one for each ticked box, so three boxes
        // give 0 of 3. The order of the boxes in this loop does not matter, as they are only
        // counted.
        ExecutaTela(kBarra, QStringLiteral("ZERAR"), r, {}, ControleTela::p2);
        for (ControleTela caixa : {ControleTela::CkPPA, ControleTela::CKLDO, ControleTela::CkLOA,
                                   ControleTela::CkAnuais, ControleTela::CkCreditoSuplementar,
                                   ControleTela::CkCreditoEspecial, ControleTela::CkCreditoExtra}) {
            if (marcado(caixa))
                ExecutaTela(kBarra, QStringLiteral("INC_MAX"), r, {}, ControleTela::p2);
        }

        for (const Caixa& c : kDocumentos) {
            if (!marcado(c.controle))
                continue;
            // The packets are checked only when a generator exists; otherwise GeraDocumento
            // reports that there is none. Leaving the loop skips nothing else because the annual
            // accounts come last in kDocumentos, so a document placed after them would be lost
            // here.
            if (c.documento == DocumentoEnvio::ContasAnuais &&
                GeradorXMLDoExercicio(c.documento, exercicio) && !PacotesPresentes(textoExercicio))
                break;
            GeraDocumento(c.documento, exercicio, textoExercicio);
            ExecutaTela(kBarra, QStringLiteral("INC"), r, {}, ControleTela::p2);
        }
        MensagemFinal();
    } catch (...) {
        // The run did not end: never told as a success. Errors already
        // logged are pointed to; the exception's own message follows.
        if (ERROS > 0)
            mensagem(kMensagemErros);
        // The screen is reset before the exception leaves, and the bare throw passes on the same
        // exception with its type intact.
        ZeraTela();
        throw;
    }
    ZeraTela();
    return true;
}

// Both failures are raised as exceptions because they mean the program was put together wrongly,
// not that the user made a mistake.
void TDMGeraXMLBase::AbreFormDoItem(int item) {
    if (!AbreFormModal)
        throw std::logic_error("the checklist was used without its form hook");
    const QString nome = FormDoItem(item);
    if (!AbreFormModal(nome))
        throw std::logic_error("the checklist's form " + nome.toStdString() + " is not in the program");
}

// The stored packet is checked before the print hook, so a user who has not yet produced annex 8
// gets the warning, whether or not a print was registered.
void TDMGeraXMLBase::Quadro06() {
    if (!m_dm.XML_DB_EXISTE(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("RREO_ANEXO08.XML"))) {
        ui::DialogMessage aviso;
        aviso.type = ui::DialogType::Warning;
        aviso.caption = QStringLiteral("AVISO");
        aviso.text =
            QStringLiteral("Para efetuar a importação para o Anexo 11 do Vexa é necessário efetuar a "
                           "Geração do Anexo 8 do RREO (Port.553) para o Bimestre de Referência!!!");
        aviso.buttons = ui::DialogButton::OK;
        ui::dialogService().show(aviso);
        return;
    }
    if (!ImprimeQuadro06)
        throw std::logic_error("the checklist was used without the print of quadro 6");
    ImprimeQuadro06();
}

bool TDMGeraXMLBase::Observacoes(const QString& /*selecionado*/) {
    static const char* const kGuias[] = {
        "12 - Balanço Orçamentário",
        "13 - Balanço Financeiro",
        "14 - Balanço Patrimonial",
        "14 C - Demonstrativo do Superávit/Déficit Financeiro Apurado no Balanço Patrimonial",
        "15 - Demonstrativo das Variações Patrimoniais",
        "17 - Demonstrativo da Dívida Flutuante",
        "18 - Demonstrativo dos Fluxos de Caixas",
    };
    // The row is read from the screen, not from the argument. With no selection it is -1, which
    // matches no branch, so nothing happens.
    const int item = PegaIndiceLista();
    // The range must match the seven entries of kGuias, whose position is the row: row 2 advises
    // printing "14 - Balanço Patrimonial".
    if (item >= 0 && item <= 6) {
        mensagem(QStringLiteral("Realize a impressão através do módulo \r Módulo Diário Razão >> ") +
                 QString::fromUtf8(kGuias[item]) + u'.');
    } else if (item == 7 || item == 9 || item == 10 || item == 11) {
        AbreFormDoItem(item);
    } else if (item == 8) {
        // Asks first because quadro 6 depends on a report printed elsewhere; any answer but Yes
        // leaves without doing anything.
        const ui::ModalResult resposta = Pergunta(
            QStringLiteral("Primeiramente é necessário realizar a impressão do último bimestre do "
                           "relatório \r DA101 >> RREO >> ANEXO 08 - Receitas e Despesas com Manutenção "
                           "e Desenvolvimento do Ensino."),
            ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
            ui::DialogButton::Yes);
        if (resposta == ui::ModalResult::Yes)
            Quadro06();
    }
    return true;
}

} // namespace zuvera::xml
