/*
 * Produces the month's two annex 14 XML documents and treats them as one unit. GeraAnexo14 opens
 * the log and calls geraPar, which starts both builders, writes their heading values, sends the
 * layout's lists through one shared engine, saves the pair and then stamps the rows if asked. The
 * flag `salvo` tells GeraAnexo14 how far a failed run got, and so whether the files in the folder
 * must go. EscritorAnexo14 wraps all this for the generators, choosing the layout by exercise and
 * warning the user on failure.
 */
#include "submission/xml/annex14/gera_anexo14.h"

#include "data/cad_cli.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/xml_sax_builder.h"
#include "submission/text/campos_texto.h"
#include "submission/xml/annex14/formatos_anexo14.h"
#include "submission/xml/annex14/listas_anexo14.h"
#include "submission/xml/annex14/listas_liquidacao.h"
#include "submission/xml/annex14/marca_remessa.h"

#include <QFile>

namespace zuvera::xml::anexo14 {

namespace {

// Common stem of both file names, with the month directly before the year: unit "12", month "03"
// and year "2024" give "12_032024".
QString radicalDocumentos(const texto::TDmGerarArquivosBase& g) {
    return g.vCodJurisdicionada + u'_' + g.vMes + g.vAno;
}

// The root element is left open for the caller, so geraPar must close it with the same name before
// saving.
std::shared_ptr<IVomkXmlSaxBuilder> criaDocumento(const QString& arquivo, const QString& raiz) {
    std::shared_ptr<IVomkXmlSaxBuilder> documento = TVomkXmlSaxBuilder::Create(arquivo);
    documento->SetEncoding(XmlEncoding::Utf8).Identacao().BeginTag(raiz);
    return documento;
}

void valor(IVomkXmlSaxBuilder& documento, const QString& nome, const QString& texto) {
    documento.BeginTag(nome).AddValue(texto).EndTag(nome);
}

// Falls back to the run's year when there is no client record or its exercise is not a number.
int exercicioCliente(const texto::TDmGerarArquivosBase& g) {
    if (DM && DM->CadCli) {
        bool ok = false;
        const int exercicio = DM->CadCli->Exercicio().toInt(&ok);
        if (ok)
            return exercicio;
    }
    return g.vAno.toInt();
}

} // namespace

namespace {

// Holds pointers, not copies, so each list must outlive the layout. Only the lists that take a
// Versao can differ between the two layouts.
LeiauteAnexo14 leiaute(Versao v) {
    return {{&ListaPessoas(), &ListaEmpenhos(v), &ListaAnulacoesEmpenho(), &ListaLiquidacoes(),
             &ListaAnulacoesLiquidacao(v), &ListaPagamentos(v), &ListaAnulacoesPagamento(v),
             &ListaRetencoes(v), &ListaAnulacoesRetencao(v)},
            {&ListaProgramas(), &ListaInstrumentosPrograma()}};
}

} // namespace

const LeiauteAnexo14& LeiauteAtual() {
    static const LeiauteAnexo14 atual = leiaute(Versao::Atual);
    return atual;
}

const LeiauteAnexo14& LeiauteAnterior() {
    static const LeiauteAnexo14 anterior = leiaute(Versao::Anterior);
    return anterior;
}

QString NomeDocumentoPrincipal(const texto::TDmGerarArquivosBase& g) {
    return texto::JuntaCaminho(g.Escolhas.Local, radicalDocumentos(g) + QStringLiteral("_Anexo14.xml"));
}

QString NomeDocumentoComplementar(const texto::TDmGerarArquivosBase& g) {
    return texto::JuntaCaminho(g.Escolhas.Local,
                               radicalDocumentos(g) + QStringLiteral("_Anexo14DadosComplementares.xml"));
}

namespace {
DocumentosAnexo14 geraPar(texto::TDmGerarArquivosBase& g, const LeiauteAnexo14& leiaute, bool& salvo);
}

DocumentosAnexo14 GeraAnexo14(texto::TDmGerarArquivosBase& g, const LeiauteAnexo14& leiaute) {
    // The log starts empty and replaces the earlier one with the documents.
    const QString radicalLog = RadicalLog(g);
    g.IniciaLog(radicalLog, g.Escolhas.Local);
    // Passed by reference because geraPar can still throw after the save, while stamping. The new
    // pair is then complete and must stay in the folder, which a lost return value could not tell.
    bool salvo = false;
    try {
        DocumentosAnexo14 pares = geraPar(g, leiaute, salvo);
        g.ConcluiLog(radicalLog, g.Escolhas.Local);
        return pares;
    } catch (...) {
        g.AbandonaLog(radicalLog, g.Escolhas.Local);
        // A pair this run did not write is not left to be sent: the main
        // document goes first, so that a kill between the two never leaves
        // an earlier main document without its companion.
        if (!salvo) {
            QFile::remove(NomeDocumentoPrincipal(g));
            QFile::remove(NomeDocumentoComplementar(g));
        }
        throw;
    }
}

namespace {

DocumentosAnexo14 geraPar(texto::TDmGerarArquivosBase& g, const LeiauteAnexo14& leiaute, bool& salvo) {

    DocumentosAnexo14 pares;
    pares.vXMLDocNovo = criaDocumento(NomeDocumentoPrincipal(g), QStringLiteral("Anexo14"));
    pares.vXMLDocComplementar =
        criaDocumento(NomeDocumentoComplementar(g), QStringLiteral("DadosComplementares"));
    IVomkXmlSaxBuilder& principal = *pares.vXMLDocNovo;
    IVomkXmlSaxBuilder& complementar = *pares.vXMLDocComplementar;

    const int ano = g.vAno.toInt();
    const int mes = g.vMes.toInt();
    // Only the value inside the documents is padded ("12" becomes "0012"); the file names keep the
    // code as stored.
    const QString unidade = CompletaEsquerdaZeros(g.vCodJurisdicionada, 4);
    const QString sistema = texto::FormataTexto(g.Empresa_Software, 100);
    valor(principal, QStringLiteral("CodigoUnidadeJurisdicionada"), unidade);
    valor(principal, QStringLiteral("DataPeriodoInicial"), g.vAno + u'-' + g.vMes + QStringLiteral("-01"));
    // The month is joined as text, so vMes must already have two digits. The last day always has
    // two: February 2024 ends on 2024-02-29.
    valor(principal, QStringLiteral("DataPeriodoFinal"),
          g.vAno + u'-' + g.vMes + u'-' + QString::number(UltimoDiaMes(mes, ano)));
    valor(principal, QStringLiteral("SistemaGerador"), sistema);
    valor(complementar, QStringLiteral("CodigoUnidadeJurisdicionada"), unidade);
    valor(complementar, QStringLiteral("AnoReferencia"), g.vAno);
    valor(complementar, QStringLiteral("SistemaGerador"), sistema);
    if (g.FProgressoBar1)
        g.FProgressoBar1(nullptr, false, true, 0);
    ++g.vSeq;

    // The unit condition of every movement list; values are bound (a fund
    // code longer than the column is simply not found).
    g.DefineFiltro(QStringLiteral(" AND B.FUNDO = CAST(:FUNDO AS VARCHAR(100))"),
                   QStringLiteral(" AND B.EMPRESA = :EMPRESA"));
    // One engine serves both documents, so the keys it gathers cover the whole pair. The filter
    // above must be set before its lists run.
    Motor motor(g, DM->Conexao, Contexto{ano, mes, exercicioCliente(g), g.Escolhas.Regeracao});
    for (const Lista* lista : leiaute.principal)
        motor.EscreveLista(*lista, principal);
    for (const Lista* lista : leiaute.complementar)
        motor.EscreveLista(*lista, complementar);

    principal.EndTag(QStringLiteral("Anexo14"));
    complementar.EndTag(QStringLiteral("DadosComplementares"));
    // One unit: both documents replace the earlier pair, or neither does.
    SalvaJuntos({&principal, &complementar});
    // Set right after the save and before the stamping, so that a stamping error does not delete
    // the saved pair.
    salvo = true;
    pares.chaves = motor.chaves();

    // The user answered before the run; a regeneration never stamps. Only
    // rows of documents saved whole are stamped.
    if (g.Escolhas.MarcaRemessa && !g.Escolhas.Regeracao)
        MarcaRemessaEnviada(DM->Conexao, pares.chaves);

    if (g.FProgressoBar1)
        g.FProgressoBar1(nullptr, false, true, 0);
    return pares;
}

} // namespace

texto::EscritorArquivo EscritorAnexo14() {
    // Exercises up to 2023 take the older lists, as the older generator's files do.
    return [](texto::TDmGerarArquivosBase& g, texto::ListaArquivos&) {
        try {
            // 2023 takes the older lists, 2024 the current ones.
            GeraAnexo14(g, g.anoLeiaute() < 2024 ? LeiauteAnterior() : LeiauteAtual());
        } catch (...) {
            if (g.Escolhas.MarcaRemessa && !g.Escolhas.Regeracao)
                MostraAviso(QStringLiteral("O ANEXO 14 não foi gerado: nenhum registro foi marcado como "
                                           "\"REMESSA ENVIADA\"."),
                            1);
            // The error goes on to the caller after the notice; the notice does not replace it.
            throw;
        }
    };
}

void RegistraEscritorAnexo14() {
    texto::RegistraEscritorPrograma(texto::OpcaoArquivo::Anexo14, EscritorAnexo14());
}

} // namespace zuvera::xml::anexo14
