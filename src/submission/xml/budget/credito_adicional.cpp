/*
 * Generates the supplementary, special and extraordinary credit documents with one generator. Each
 * DocumentoCredito constant holds what sets a document apart: its root type, its list, its
 * condition on DESDIS and whether its rows carry the law. ConsultaCreditos turns that into a
 * statement, PreencheCreditos runs it for the month in _Mes and adds one item per row. The
 * elements come from the item's own schema table and are matched to columns through kCampos, so
 * the schema, kCampos and the statement's column names must agree.
 */
#include "submission/xml/budget/credito_adicional.h"

#include "data/funcoes.h"
#include "data/global_data.h"
#include "submission/xml/budget/xsd_ca_extraordinario.h"
#include "submission/xml/budget/xsd_ca_sem_dotacao.h"
#include "submission/xml/budget/xsd_ca_suplementar.h"
#include "submission/xml/erro_xml.h"
#include "submission/xml/valor_xml.h"

#include <QRegularExpression>

namespace zuvera::xml {

// A row with dotac above 0 belongs here whatever its credito: an 'ES' row with dotac 100 is taken
// here, one with dotac 0 by kCreditoEspecial. The outer parentheses matter, since the condition is
// pasted between ANDs and a bare OR would let rows past the other filters.
const DocumentoCredito kCreditoSuplementar{
    {kCreditosSuplementares, u"creditos_suplementar_XML"},
    &xmlbind::NodeClass::of<xsd_ca_suplementar::TXMLRemessa>,
    u"creditosSuplementares",
    u"((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX')))",
    false,
    u"CRÉDITOS SUPLEMENTARES",
    u" NÃO EXISTEM DADOS DE CRÉDITO SUPLEMENTAR PARA SEREM GERADOS.",
};

const DocumentoCredito kCreditoEspecial{
    {kCreditosEspeciais, u"creditos_especiais_XML"},
    &xmlbind::NodeClass::of<xsd_ca_sem_dotacao::TXMLRemessa>,
    u"creditosEspeciais",
    u"(X.dotac = 0 AND X.credito IN ('ES'))",
    true,
    u"CRÉDITOS ESPECIAIS",
    u" NÃO EXISTEM DADOS DE CRÉDITO ESPECIAL PARA SEREM GERADOS.",
};

const DocumentoCredito kCreditoExtraordinario{
    {kCreditosExtraordinarios, u"creditos_extraordinarios_XML"},
    &xmlbind::NodeClass::of<xsd_ca_extraordinario::TXMLRemessa>,
    u"creditosExtraordinarios",
    u"(X.dotac = 0 AND X.credito IN ('EX'))",
    true,
    u"CRÉDITOS EXTRAORDINARIOS",
    u" NÃO EXISTEM DADOS DE CRÉDITO EXTRAORDINARIO PARA SEREM GERADOS.",
};

namespace {

// Where each element of a credit item comes from; the item's own table
// says which elements it has and in which order.
enum class Forma { Texto, Decreto, Valor, Vazio };
// `coluna` is null only with Forma::Vazio, which never reads it.
struct CampoCredito {
    std::u16string_view elemento;
    const char16_t* coluna;
    Forma forma;
};

// Elements are compared character by character, so their spelling must stay that of the schema
// tables, odd or not. The columns are those ConsultaCreditos selects.
constexpr CampoCredito kCampos[] = {
    {u"lei", u"LEI", Forma::Texto},
    {u"numeroDecreto", u"DECRETO", Forma::Decreto},
    {u"valorSupervavitFinanceiro", u"SUPERAVIT", Forma::Valor},
    {u"valorExcessoArrecadacao", u"EXCESSO", Forma::Valor},
    {u"valorAnulacao", u"ANULACAO", Forma::Valor},
    {u"valorOpercaoCredito", u"OPERACAO", Forma::Valor},
    {u"excecoesLoa", nullptr, Forma::Vazio},
};

// An element without an entry stops the generation with its name, instead of being written empty
// unnoticed.
const CampoCredito& campo(std::u16string_view elemento) {
    for (const CampoCredito& c : kCampos)
        if (c.elemento == elemento)
            return c;
    throw ErroGeracaoXml(QStringLiteral("O elemento %1 dos créditos não tem origem nos dados.")
                             .arg(QStringView(elemento.data(), qsizetype(elemento.size()))));
}

QString valor(const dataset::DataSet& linha, const CampoCredito& c) {
    switch (c.forma) {
    case Forma::Texto:
        return linha.fieldByName(QStringView(c.coluna)).asString();
    case Forma::Decreto:
        return CompletaEsquerdaZeros(linha.fieldByName(QStringView(c.coluna)).asString(), 2);
    case Forma::Valor:
        return FormataDuasCasas(linha.fieldByName(QStringView(c.coluna)).asFloat(),
                                QString::fromUtf16(c.coluna));
    case Forma::Vazio:
        break;
    }
    return {};
}

} // namespace

// Each branch sums one IE into its own column and puts 0 in the other three; the outer SUM then
// folds the branches into one row. A decree with 300 under IE 1 and 200 under IE 2 gives (300, 0,
// 0, 0) and (0, 200, 0, 0), hence ANULACAO 300 and EXCESSO 200.
QString ConsultaCreditos(const DocumentoCredito& d) {
    // One branch per kind of covering resource (IE), its own sum in its column.
    static const char* const kColunas[] = {"ANULACAO", "EXCESSO", "SUPERAVIT", "OPERACAO"};
    // Law 123 dated in 2024 becomes "123/2024".
    const QString lei =
        d.porLei ? QStringLiteral("CAST(A.LEI AS VARCHAR(10))||'/'||EXTRACT(YEAR FROM A.DTLEI) AS LEI, ")
                 : QString();
    // Grouping is by column position: the law, when present, comes first and pushes the decree to
    // 2. The branches and the outer SELECT share this layout, so one text serves both.
    const QString grupo = d.porLei ? QStringLiteral("1,2") : QStringLiteral("1");
    QStringList ramos;
    for (int ie = 1; ie <= 4; ++ie) {
        QStringList colunas;
        // UNION ALL matches columns by position, so every branch lists the four in the same order.
        for (int k = 1; k <= 4; ++k)
            colunas.append((k == ie ? QStringLiteral("SUM(Z.VALOR) AS ") : QStringLiteral("0 AS ")) +
                           QString::fromLatin1(kColunas[k - 1]));
        ramos.append(QStringLiteral("SELECT ") + lei + QStringLiteral("A.DECRETONUM AS DECRETO, ") +
                     colunas.join(QStringLiteral(", ")) +
                     QStringLiteral(" FROM DESALD Z"
                                    " INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO"
                                    " INNER JOIN DESDIS X ON X.ficha = Z.ficha"
                                    " WHERE Z.IE = %1 AND %2 AND Z.VALOR > 0"
                                    " AND EXTRACT(MONTH FROM A.DTLAN) = :MES GROUP BY %3")
                         .arg(QString::number(ie), QString::fromUtf16(d.condicaoDotacao), grupo));
    }
    // Rows come out by decree, then by law within a decree.
    return QStringLiteral("WITH RECURSIVE TABELA AS (") + ramos.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") SELECT ") + (d.porLei ? QStringLiteral("LEI, ") : QString()) +
           QStringLiteral("DECRETO, SUM(ANULACAO) AS ANULACAO, SUM(EXCESSO) AS EXCESSO,"
                          " SUM(SUPERAVIT) AS SUPERAVIT, SUM(OPERACAO) AS OPERACAO FROM TABELA GROUP BY ") +
           grupo + QStringLiteral(" ORDER BY ") + (d.porLei ? QStringLiteral("2, 1") : QStringLiteral("1"));
}

TGeradorCredito::TGeradorCredito(TDM& dm, const DocumentoCredito& documento)
    : TGeradorXML(dm)
    , m_documento(documento) {}

// Takes exactly two digits: "03" passes, "3" and "13" do not. PreencheCreditos converts _Mes
// without checking, and text that is no number would become month 0.
void TGeradorCredito::ValidaEntradas() {
    static const QRegularExpression mes(QStringLiteral("^(0[1-9]|1[0-2])$"));
    if (!mes.match(_Mes).hasMatch())
        throw ErroGeracaoXml(
            QStringLiteral("Escolha o mês dos créditos: \"%1\" não é um mês de 01 a 12.").arg(_Mes));
}

QString TGeradorCredito::GeraCredito() {
    return GeraDocumento(m_documento.documento, m_documento.raiz(),
                         [this](xmlbind::TXMLNode& remessa) { PreencheCreditos(remessa); });
}

void TGeradorCredito::PreencheCreditos(xmlbind::TXMLNode& remessa) {
    data::TFDQuery& creditos = dm().CdsAux;
    // The query belongs to the data module, so it is closed before its statement is replaced.
    creditos.close();
    creditos.setSql(ConsultaCreditos(m_documento));
    creditos.paramByName(u"MES").setInteger(_Mes.toInt());
    creditos.open();

    Progresso(false, creditos.recordCount());
    // A month without credits is logged and leaves the root without items; it does not throw.
    if (creditos.isEmpty()) {
        Erro(m_documento.documento, QString(), QString::fromUtf16(m_documento.campo),
             QString::fromUtf16(m_documento.tabela), 0, 1);
        return;
    }
    for (creditos.first(); !creditos.eof(); creditos.next()) {
        xmlbind::TXMLNode& item =
            remessa.Child<xmlbind::TXMLNodeCollection>(QStringView(m_documento.lista)).Add();
        // Going through the item's own table keeps the schema's order and asks for LEI only where
        // the item has that element, which must be the documents with porLei set.
        for (const xmlbind::ElementSpec& e : item.type()->elements)
            item.SetText(QStringView(e.name.data(), qsizetype(e.name.size())),
                         valor(creditos, campo(e.name)));
        Progresso(true, 0);
    }
}

} // namespace zuvera::xml
