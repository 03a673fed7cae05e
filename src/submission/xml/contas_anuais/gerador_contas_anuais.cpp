/*
 * Produces the annual accounts XML in one pass: it checks the inputs, deletes the previous
 * document and its log, reads the entity row, writes the header, runs the section writers from a
 * table and saves. The document grows in memory through one shared builder, which the small
 * writing helpers reach through Documento(). Qr is shared as well: it holds the entity row only
 * until the header is written, and then belongs to whichever section is running. The sections
 * therefore follow the header, and the save follows the last section.
 */
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

#include "data/formato_br.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/xml_sax_builder.h"
#include "platform/dataset/field.h"
#include "resolucao/quadro05.h"
#include "submission/text/campos_texto.h"
#include "submission/xml/arquivos_xml.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/remessa.h"

namespace zuvera::xml {

const DocumentoXml kDocumentoContasAnuais{kContasAnuais, u"CONTAS_ANUAIS"};

namespace {

// The sections in the court's order. Each writer appends its own section
// and steps the bar once.
using EscritorSecao = void (TdmXML_Contas_Anuais::*)();
// The table order is the document order. Its 26 entries, 16 annexes and 10 supplementary tables,
// plus the two spare steps make the 28 of kPartesBarra, so a new writer needs an entry here and a
// longer bar there.
constexpr EscritorSecao kSecoes[] = {
    &TdmXML_Contas_Anuais::GERA_ANEXO01, // anexo01
    &TdmXML_Contas_Anuais::GERA_ANEXO02, // anexo02
    &TdmXML_Contas_Anuais::GERA_ANEXO06, // anexo06
    &TdmXML_Contas_Anuais::GERA_ANEXO07, // anexo07
    &TdmXML_Contas_Anuais::GERA_ANEXO08, // anexo08
    &TdmXML_Contas_Anuais::GERA_ANEXO09, // anexo09
    &TdmXML_Contas_Anuais::GERA_ANEXO10, // anexo10
    &TdmXML_Contas_Anuais::GERA_ANEXO11, // anexo11
    &TdmXML_Contas_Anuais::GERA_ANEXO12, // anexo12
    &TdmXML_Contas_Anuais::GERA_ANEXO13, // anexo13
    &TdmXML_Contas_Anuais::GERA_ANEXO14, // anexo14
    &TdmXML_Contas_Anuais::GERA_ANEXO15, // anexo15
    &TdmXML_Contas_Anuais::GERA_ANEXO16, // anexo16
    &TdmXML_Contas_Anuais::GERA_ANEXO17, // anexo17
    &TdmXML_Contas_Anuais::GERA_ANEXO18, // anexo18
    &TdmXML_Contas_Anuais::GERA_ANEXO19, // anexo19
    // The supplementary tables end the document.
    &TdmXML_Contas_Anuais::GERA_QUADRO01,
    &TdmXML_Contas_Anuais::GERA_QUADRO02,
    &TdmXML_Contas_Anuais::GERA_QUADRO03,
    &TdmXML_Contas_Anuais::GERA_QUADRO04,
    &TdmXML_Contas_Anuais::GERA_QUADRO05,
    &TdmXML_Contas_Anuais::GERA_QUADRO08,
    &TdmXML_Contas_Anuais::GERA_QUADRO09,
    &TdmXML_Contas_Anuais::GERA_QUADRO10,
    &TdmXML_Contas_Anuais::GERA_QUADRO11,
    &TdmXML_Contas_Anuais::GERA_QUADRO12,
};

const QString kSistemaGerador = QStringLiteral("mUVO - Muvoral");

} // namespace

// Both overloads pass through FormataCampo with the same "V" format, so a computed amount and a
// stored one come out in the same form. The four decimals here are only the intermediate text.
QString ValorContas(double valor) {
    return FormataCampo(QStringLiteral("V"), 0, br::formatNumber(valor, 4, false));
}

QString ValorContas(const dataset::Field& campo) {
    return FormataCampo(QStringLiteral("V"), 0, campo.asString());
}

TdmXML_Contas_Anuais::TdmXML_Contas_Anuais(TDM& dm)
    : TGeradorXML(dm)
    , Qr(dm.Conexao)
    , Qr2(dm.Conexao)
    , Qr3(dm.Conexao)
    , Qr4(dm.Conexao)
    , Qr5(dm.Conexao)
    , Qr6(dm.Conexao) {}

// Defined here and not in the header, because m_quadro5 is a unique_ptr to a type the header only
// declares; deleting it needs the full type from resolucao/quadro05.h.
TdmXML_Contas_Anuais::~TdmXML_Contas_Anuais() = default;

void TdmXML_Contas_Anuais::ValidaEntradas() {
    // The exercise dates every period the sections read.
    AnoExercicio(_Exercicio);
}

// Converts _Exercicio again on each call; ValidaEntradas keeps no year for it.
QDate TdmXML_Contas_Anuais::PrimeiroDia() const {
    return QDate(int(AnoExercicio(_Exercicio)), 1, 1);
}

QDate TdmXML_Contas_Anuais::UltimoDia() const {
    return QDate(int(AnoExercicio(_Exercicio)), 12, 31);
}

QString TdmXML_Contas_Anuais::GERA_CONTAS_ANUAIS_XML() {
    // The events are checked before the first deletion, so a caller that forgot one gets the
    // exception with the old document still on disk.
    if (!OnBar1 || !OnBar2 || !OnErro || !OnAtualiza)
        throw ErroGeracaoXml(QStringLiteral("O gerador de %1 foi chamado sem os seus eventos.")
                                 .arg(QString::fromUtf16(kContasAnuais.arquivo)));
    // This too comes before the deletions: an exception raised here leaves the earlier document
    // and log alone.
    ValidaEntradas();

    const QString nome = QString::fromUtf16(kContasAnuais.arquivo);
    ARQUIVO = texto::JuntaCaminho(_Local, nome);
    // Any spelling of the log's name is this document's log.
    ApagaSemCaixa(_Local, QStringLiteral("log_erro_") + QString::fromUtf16(kContasAnuais.log) +
                              QStringLiteral(".dat"));
    ApagaSemCaixa(_Local, nome);
    OnAtualiza(nullptr, true);
    // Sets the length of the bar; the sections then advance it through FimSecao.
    Progresso(false, kPartesBarra);

    Qr.close();
    Qr.setSql(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = (SELECT EMPRESA FROM CADCLI)"));
    Qr.open();
    // By now the old document and log have been deleted, so an empty result also means that no
    // earlier document remains. The builder is created only after this test.
    if (Qr.isEmpty())
        return {};

    vXMLContasAnuais = TVomkXmlSaxBuilder::Create(ARQUIVO);
    Documento().SetEncoding(XmlEncoding::Utf8).Identacao();
    Abre(QStringLiteral("remessa"));
    Cabecalho();
    // Each writer runs on this same object and must close each element it opens; otherwise the
    // next section would be nested inside it and the Fecha below would not close the root.
    for (const EscritorSecao secao : kSecoes)
        (this->*secao)();
    Fecha();
    Documento().Salva();
    return nome;
}

// Needs Qr still open on the entity row, so it has to run before the first section gives Qr
// another statement.
void TdmXML_Contas_Anuais::Cabecalho() {
    const QString cpfGestor = CpfGestor(Qr.fieldByName(u"CPF_ADMIN1").asString());
    // Written as stored: the court tells what it refuses, the log says where to mend it.
    ConfereCpfGestor(kDocumentoContasAnuais, cpfGestor, QStringLiteral("CPF_ADMIN1"));
    Valor(QStringLiteral("codigoOrgao"), Qr.fieldByName(u"CODAUDESP").asString());
    Valor(QStringLiteral("cpfGestor"), cpfGestor);
    Valor(QStringLiteral("tipoRemessa"), QString::number(kContasAnuais.tipoRemessa));
    Valor(QStringLiteral("ano"), _Exercicio);
    Valor(QStringLiteral("dataCriacao"), Hoje().toString(QStringLiteral("yyyy-MM-dd")));
    Valor(QStringLiteral("sistemaGerador"), kSistemaGerador);
}

void TdmXML_Contas_Anuais::Abre(const QString& elemento) {
    Documento().BeginTag(elemento);
}

// Takes no name: calls pair with Abre by nesting alone, which is why longer writers mark the
// element at each Fecha.
void TdmXML_Contas_Anuais::Fecha() {
    Documento().EndTag(QString());
}

void TdmXML_Contas_Anuais::Valor(const QString& elemento, const QString& texto) {
    Documento().BeginTag(elemento).AddValue(texto).EndTag(elemento);
}

void TdmXML_Contas_Anuais::FimSecao() {
    Progresso(true, 0);
}

void TdmXML_Contas_Anuais::Nota(const QString& elemento, const QString& numero) {
    Documento().BeginTag(elemento).AddAttribute(QStringLiteral("numeroNota"), numero).EndTag(elemento);
}

// Runs on Qr and leaves it closed, so a section that is still walking rows of Qr would lose them
// by calling this.
int TdmXML_Contas_Anuais::NumeroNota(const QString& origem, const QString& reg, int padrao) {
    Qr.close();
    // Several notes of one origin: the first by its key, the same on every run.
    Qr.setSql(QStringLiteral("SELECT NUMERONOTA FROM NOTA_EXPLICATIVA WHERE ORIGEM = :ORIGEM"
                             " ORDER BY NUMERO, TIPO, CHAVE"));
    Qr.paramByName(u"ORIGEM").setText(origem);
    Qr.open();
    const int numero = Qr.isEmpty() ? 0 : Qr.fieldByName(u"NUMERONOTA").asInteger();
    Qr.close();
    // A missing row, a null number and a stored 0 end alike: the error is logged and `padrao`
    // returned. Only the first row counts, so a 0 there is not replaced by the number of a later
    // note.
    if (numero != 0)
        return numero;
    ErroSecao(reg, QStringLiteral(" Criar Justificativa para o módulo."));
    return padrao;
}

void TdmXML_Contas_Anuais::ErroSecao(const QString& reg, const QString& campo, const QString& tabela) {
    Erro(kDocumentoContasAnuais, reg, campo, tabela, 0, 1);
}

} // namespace zuvera::xml
