/*
 * Carries a document through the steps its generators share: check the inputs, gather the header,
 * clear old output, build the XML tree and save it. A derived generator supplies the root class
 * and a callback that fills the body. Problems that make a run pointless are thrown before any
 * file is deleted, while problems in the data go to the OnErro event and the document is still
 * written.
 */
#include "submission/xml/gerador_xml.h"

#include "controls/check_cpf.h"
#include "data/global_data.h"
#include "platform/os/win1252.h"
#include "platform/xmlbind/xml_document.h"
#include "submission/text/campos_texto.h"
#include "submission/xml/arquivos_xml.h"
#include "submission/xml/erro_xml.h"

#include <optional>
#include <QRegularExpression>

namespace zuvera::xml {

namespace {

QString texto(const char16_t* t) {
    return QString::fromUtf16(t);
}

// What the court would refuse in a `cpfGestor`: the error-log entry (code 1
// for none, 4 for one that is not a CPF of eleven digits with its check
// digits) and the field naming where it is typed; none for a valid one.
struct ProblemaCpfGestor {
    int erro;
    QString campo;
};

// Blanks are trimmed only for the emptiness test. A CPF with a leading space or with dots and a
// dash therefore fails the eleven-digit pattern and is reported with code 4, quoted as stored.
std::optional<ProblemaCpfGestor> VerificaCpfGestor(const QString& cpfGestor, const QString& coluna) {
    const QString onde =
        QStringLiteral("CPF do Gestor da entidade (TABEMPRESA.%1), em Parâmetros -> Entidades").arg(coluna);
    if (cpfGestor.trimmed().isEmpty())
        return ProblemaCpfGestor{1, onde};
    static const QRegularExpression onzeDigitos(QStringLiteral("^[0-9]{11}$"));
    if (!onzeDigitos.match(cpfGestor).hasMatch() || !controls::TEvCheckCPF::IsValid(cpfGestor))
        return ProblemaCpfGestor{4, onde + QStringLiteral(": \"") + cpfGestor + u'"'};
    return std::nullopt;
}

} // namespace

TGeradorXML::TGeradorXML(TDM& dm)
    : m_dm(dm) {}

TGeradorXML::~TGeradorXML() = default;

void TGeradorXML::Progresso(bool incrementa, int total) {
    OnBar1(nullptr, incrementa, total);
}

void TGeradorXML::Erro(const DocumentoXml& documento, const QString& reg, const QString& campo,
                       const QString& tabela, int seq, int erro) {
    // The event takes five adjacent strings, so a swapped pair would still compile: the document's
    // log name goes in fourth, before the table.
    OnErro(nullptr, texto(documento.arquiv), reg, campo, texto(documento.tipo.log), tabela, seq, erro);
}

void TGeradorXML::ConfereCpfGestor(const DocumentoXml& documento, const QString& cpfGestor,
                                   const QString& coluna) {
    if (const auto problema = VerificaCpfGestor(cpfGestor, coluna))
        Erro(documento, QStringLiteral("remessa"), problema->campo, QStringLiteral("TABEMPRESA"), 0,
             problema->erro);
}

std::optional<Entidade> TGeradorXML::LeEntidade() {
    data::TFDQuery Qr(m_dm.Conexao);
    Qr.setSql(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
    Qr.open();
    if (Qr.isEmpty())
        return std::nullopt;
    return Entidade{Qr.fieldByName(u"CODAUDESP").asString(), Qr.fieldByName(u"CPF_AUTORID").asString()};
}

QString TGeradorXML::GeraDocumento(const DocumentoXml& documento, const xmlbind::NodeClass& raiz,
                                   const std::function<void(xmlbind::TXMLNode&)>& corpo) {
    // Checked together up front, because calling an empty std::function would throw halfway
    // through the run.
    if (!OnBar1 || !OnBar2 || !OnErro || !OnAtualiza)
        throw ErroGeracaoXml(QStringLiteral("O gerador de %1 foi chamado sem os seus eventos.")
                                 .arg(texto(documento.tipo.arquivo)));
    ValidaEntradas();
    Cabecalho cabecalho;
    cabecalho.tipoRemessa = documento.tipo.tipoRemessa;
    cabecalho.ano = AnoExercicio(_Exercicio);
    cabecalho.dataCriacao = Hoje();
    // Read before the deletions below, since converting the entity's court code can still refuse
    // the run.
    const std::optional<Entidade> entidade = LeEntidade();
    if (entidade) {
        cabecalho.codigoOrgao = CodigoOrgao(entidade->codaudesp);
        cabecalho.cpfGestor = CpfGestor(entidade->cpfAutorid);
    }

    const QString arquivo = texto(documento.tipo.arquivo);
    // The old log goes before the first error can be raised; deleting it later would lose lines of
    // this run.
    ApagaSemCaixa(_Local, QStringLiteral("log_erro_") + texto(documento.tipo.log) + QStringLiteral(".dat"));
    ApagaSemCaixa(_Local, arquivo);
    OnAtualiza(nullptr, true);
    Progresso(false, 0);

    if (!entidade) {
        Erro(documento, QString(), QStringLiteral(" TABEMPRESA"), QStringLiteral("TABEMPRESA"), 0, 3);
        return {};
    }

    // Written as stored: the court tells what it refuses, the log says where to mend it.
    ConfereCpfGestor(documento, cabecalho.cpfGestor, QStringLiteral("CPF_AUTORID"));

    xmlbind::TXMLDocument doc;
    xmlbind::TXMLNode& remessa = doc.GetDocBinding(u"remessa", raiz);
    doc.SetVersion(QStringLiteral("1.0"));
    doc.SetEncoding(QStringLiteral("ISO-8859-1"));
    doc.SetOptions(xmlbind::TXMLDocOption::doNodeAutoCreate | xmlbind::TXMLDocOption::doNodeAutoIndent);
    EscreveCabecalho(remessa, cabecalho);
    // If the callback throws, Salva() is not reached: no new document is written, and the previous
    // one is already gone.
    corpo(remessa);

    Salva(doc, documento);
    return arquivo;
}

void TGeradorXML::Salva(const xmlbind::TXMLDocument& doc, const DocumentoXml& documento) {
    // Rendering also lists the characters that had to be dropped. Each is logged with its code
    // point and element, and the file is saved without them.
    const xmlbind::DocumentText text = doc.Text();
    for (const xmlbind::DroppedCharacter& c : text.dropped)
        Erro(documento, os::win1252::codePointName(c.codePoint), c.element, QString(), 0, 4);
    m_dm.SALVA_ARQUIVO(text.lines, texto::JuntaCaminho(_Local, texto(documento.tipo.arquivo)), QString());
}

} // namespace zuvera::xml
