/*
 * Turns the court's worksheet into a sorted client dataset saved as XML. Preencher reads three
 * columns of the exercise's sheet, leLinhas walks and checks them row by row, and the accepted
 * rows are sorted, appended to a dataset and written in one go. Every refusal is an exception
 * thrown before the write, so a bad workbook leaves an earlier file as it was. The members
 * listaArquivos and LocalSalvamento carry the result to the caller, and the list is filled after
 * the write has succeeded.
 */
#include "registries/converte_xls_xml.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/dataset.h"
#include "platform/os/whole_file.h"
#include "platform/workbook/xls_reader.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace zuvera::registries {

namespace {

constexpr int kPrimeiraLinha = 5; // rows 1 to 4 are the sheet's heading
constexpr int kTamanhoCodigo = 17;
constexpr int kLarguraDescricao = 250;
constexpr int kColunaNivel = 8, kColunaCodigo = 9, kColunaDescricao = 10; // I, J, K
// The court's tables hold a few thousand rows; far more is no such table.
constexpr int kMaximoLinhas = 100000;

struct Linha {
    QString codigo;
    QString descricao;
};

// With levels in rows 5 to 7, I8 blank and text in J10, linhaFinal is 8 and linhaPreenchida is 10.
struct Leitura {
    QList<Linha> linhas;
    int linhaFinal = 0;      // the first row without a level in column I
    int linhaPreenchida = 0; // a later row with something in J or K; 0 when none
};

[[noreturn]] void recusa(const QString& motivo) {
    throw Erro(QStringLiteral("Planilha recusada, nenhum arquivo foi gravado: ") + motivo);
}

QString referencia(char coluna, int linha) {
    return QLatin1Char(coluna) + QString::number(linha);
}

// A cell of the table must show what it holds: no formula without a value,
// no error, no date (a code or text typed as a date comes out as a day count).
void confereCelula(const workbook::ReadCell& celula, const QString& ref) {
    using Tipo = workbook::ReadCell::Type;
    // Tested ahead of the plain error, so a formula that ends in an error is reported as a formula
    // without a value.
    if (!celula.formula.isEmpty() && (celula.type == Tipo::Empty || celula.type == Tipo::Error))
        recusa(QStringLiteral("a célula %1 tem uma fórmula sem valor calculado.").arg(ref));
    if (celula.type == Tipo::Error)
        recusa(QStringLiteral("a célula %1 tem o erro %2.").arg(ref, celula.text));
    if (celula.date)
        recusa(QStringLiteral("a célula %1 tem uma data; o código e a descrição devem ser texto.").arg(ref));
}

// Digits and points, as the court's tables write their codes: "1.1.1.2.50".
bool codigoValido(const QString& codigo) {
    // Built once and kept between calls. An empty text, "1." and "1..2" do not match, since each
    // point needs digits on both sides.
    static const QRegularExpression forma(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return forma.match(codigo).hasMatch();
}

Leitura leLinhas(const workbook::ReadWorkbook& livro, const workbook::ReadSheet& folha) {
    Leitura leitura;
    const auto celula = [&folha](char coluna, int linha) { return folha.cell(referencia(coluna, linha)); };
    QHash<QString, int> linhaDoCodigo;
    int linha = kPrimeiraLinha;
    // The table ends at the first row whose column I shows nothing.
    for (; !workbook::displayedText(livro, celula('I', linha)).isEmpty(); ++linha) {
        const workbook::ReadCell codigo = celula('J', linha);
        const workbook::ReadCell descricao = celula('K', linha);
        confereCelula(codigo, referencia('J', linha));
        confereCelula(descricao, referencia('K', linha));
        // The trimmed text is the one checked, compared and stored, so "1.1" and "1.1 " count as
        // the same code.
        const QString textoCodigo = workbook::displayedText(livro, codigo).trimmed();
        if (!codigoValido(textoCodigo))
            recusa(textoCodigo.isEmpty()
                       ? QStringLiteral("a célula %1 não tem código.").arg(referencia('J', linha))
                       : QStringLiteral("a célula %1 tem \"%2\", que não é um código da tabela "
                                        "(números separados por pontos).")
                             .arg(referencia('J', linha), textoCodigo));
        if (textoCodigo.size() > kTamanhoCodigo)
            recusa(QStringLiteral("o código \"%1\" da célula %2 passa de %3 caracteres.")
                       .arg(textoCodigo, referencia('J', linha))
                       .arg(kTamanhoCodigo));
        // A description of 249 characters becomes 250 with the space and passes; one of 250
        // becomes 251 and is refused.
        const QString textoDescricao = u' ' + workbook::valueText(descricao);
        if (textoDescricao.size() > kLarguraDescricao)
            recusa(QStringLiteral("a descrição da célula %1 passa de %2 caracteres.")
                       .arg(referencia('K', linha))
                       .arg(kLarguraDescricao - 1));
        if (const auto repetido = linhaDoCodigo.constFind(textoCodigo); repetido != linhaDoCodigo.cend())
            recusa(QStringLiteral("o código \"%1\" aparece nas linhas %2 e %3.")
                       .arg(textoCodigo)
                       .arg(*repetido)
                       .arg(linha));
        linhaDoCodigo.insert(textoCodigo, linha);
        leitura.linhas.append({textoCodigo, textoDescricao});
    }
    // When row 5 already has no level, this is 5 and linhas is empty; Preencher refuses that case.
    leitura.linhaFinal = linha;

    // A level further down means a gap inside the table, whose rows would be lost.
    const auto primeira = [](int atual, int numero) { return atual == 0 || numero < atual ? numero : atual; };
    int lacuna = 0;
    // The keys are texts, where "I10" does not sort after "I9", so the walk is not in row order
    // and the lowest row has to be kept by comparison.
    for (auto it = folha.cells.cbegin(); it != folha.cells.cend(); ++it) {
        // Dropping one character gives the row, "K12" becoming 12. This relies on one-letter
        // columns, which Preencher's choice of I, J and K ensures.
        const int numero = it.key().mid(1).toInt();
        if (it.value().type == workbook::ReadCell::Type::Empty || numero < leitura.linhaFinal)
            continue;
        if (it.key().startsWith(u'I') && !workbook::displayedText(livro, it.value()).isEmpty())
            lacuna = primeira(lacuna, numero);
        leitura.linhaPreenchida = primeira(leitura.linhaPreenchida, numero);
    }
    // With levels in rows 5 to 7 and again in row 9, linhaFinal is 8 and lacuna is 9: refused.
    // Filled cells without a level are let through and mentioned in the final message.
    if (lacuna > 0)
        recusa(QStringLiteral("a coluna I está vazia na linha %1, mas a tabela continua na linha %2.")
                   .arg(leitura.linhaFinal)
                   .arg(lacuna));
    return leitura;
}

void grava(const QString& caminho, const QByteArray& conteudo) {
    QString erro;
    if (!os::saveWhole(caminho, conteudo, &erro))
        throw ErroArquivo(erro);
}

} // namespace

QString PastaConversor() {
    return QDir::tempPath();
}

TDMConverteXLSaXML::TDMConverteXLSaXML(QString exercicio, QString pastaSaida)
    : m_exercicio(std::move(exercicio))
    , m_pastaSaida(std::move(pastaSaida)) {}

void TDMConverteXLSaXML::Preencher(const QString& CAMINHOXLS, TipoPlanilha op) {
    listaArquivos.clear();
    LocalSalvamento.clear();
    // Ends without a message or an exception; the results cleared just above are what tells the
    // caller that nothing was converted.
    if (CAMINHOXLS.isEmpty() || !QFileInfo::exists(CAMINHOXLS))
        return;
    const QString aba = QStringLiteral("NOVO EMENTÁRIO ") + m_exercicio;
    workbook::ReadOptions opcoes;
    opcoes.limits.maxRows = kMaximoLinhas;
    opcoes.sheet = aba;
    // leLinhas depends on this choice: another column here would have its filled cells taken for
    // rows left unread.
    opcoes.columns = {kColunaNivel, kColunaCodigo, kColunaDescricao};
    const workbook::ReadWorkbook livro = workbook::readWorkbook(CAMINHOXLS, opcoes);
    const workbook::ReadSheet* folha = livro.sheet(aba);
    if (!folha)
        throw Erro(QStringLiteral("A planilha %1 não tem a aba \"%2\".")
                       .arg(QDir::toNativeSeparators(CAMINHOXLS), aba));

    const QString nome = (op == TipoPlanilha::Despesa ? QStringLiteral("OXBQJ_DESPESAS_")
                                                      : QStringLiteral("OXBQJ_RECEITAS_")) +
                         m_exercicio + QStringLiteral(".XML");
    // Set before the rows are checked because the refusal of an empty table looks for an older
    // file under this name.
    LocalSalvamento = QDir(m_pastaSaida).filePath(nome);

    const Leitura leitura = leLinhas(livro, *folha);
    // An empty table would replace the earlier one, and every code it held would go.
    if (leitura.linhas.isEmpty())
        recusa(QStringLiteral("a aba \"%1\" não tem nenhuma linha da tabela (a linha %2 não tem nível na "
                              "coluna I)!")
                   .arg(aba)
                   .arg(kPrimeiraLinha) +
               (QFileInfo::exists(LocalSalvamento) ? QStringLiteral(" O arquivo %1 anterior foi mantido.")
                                                         .arg(QDir::toNativeSeparators(LocalSalvamento))
                                                   : QString()));
    QList<Linha> linhas = leitura.linhas;
    // Compares as text, not number by number: "1.10" comes before "1.2" because '1' is less than
    // '2' in the third place.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha& a, const Linha& b) { return a.codigo < b.codigo; });
    dataset::DataSet tabela;
    tabela.createDataSet({{QStringLiteral("Codigo"), dataset::FieldType::String, 20},
                          {QStringLiteral("Descricao"), dataset::FieldType::String, kLarguraDescricao}});
    for (const Linha& l : linhas) {
        tabela.append();
        tabela.fieldByName(u"Codigo").setValue(l.codigo);
        tabela.fieldByName(u"Descricao").setValue(l.descricao);
        tabela.post();
    }
    // A table, not edits waiting to be applied: the file carries no change log.
    tabela.mergeChangeLog();
    // The whole content is built in memory first, so a failure while packing it leaves the file
    // untouched.
    grava(LocalSalvamento, dataset::packet::save(tabela));
    listaArquivos << LocalSalvamento;

    QString resumo = QStringLiteral("\n\n%1 linhas lidas (linhas %2 a %3).")
                         .arg(linhas.size())
                         .arg(kPrimeiraLinha)
                         .arg(leitura.linhaFinal - 1);
    if (leitura.linhaPreenchida > 0)
        resumo += QStringLiteral("\nA leitura parou na linha %1, a primeira sem nível na coluna I; as linhas "
                                 "preenchidas a partir da linha %2 não foram lidas.")
                      .arg(leitura.linhaFinal)
                      .arg(leitura.linhaPreenchida);
    MostraMensagem(
        QStringLiteral("Arquivo Criado com Sucesso! \n"
                       "Observe que nos exercícios anteriores foi necessário copiar do xml Anterior \n"
                       "As Receitas 7.XXX e 8.XXX. Confira no layout como serão inseridas") +
            resumo,
        ui::DialogType::Information, ui::DialogButton::OK);
}

} // namespace zuvera::registries
