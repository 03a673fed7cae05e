#include "registries/converte_xls_xml.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/dataset.h"
#include "platform/workbook/xlsx_reader.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zuvera::registries {

namespace {

constexpr int kPrimeiraLinha = 5; // rows 1 to 4 are the sheet's heading
constexpr int kTamanhoCodigo = 17;
constexpr int kLarguraDescricao = 250;

struct Linha {
    QString codigo;
    QString descricao;
};

QList<Linha> leLinhas(const workbook::ReadWorkbook& livro, const workbook::ReadSheet& folha) {
    QList<Linha> linhas;
    const auto celula = [&folha](char coluna, int linha) {
        return folha.cell(QLatin1Char(coluna) + QString::number(linha));
    };
    // The table ends at the first row whose column I shows nothing.
    for (int linha = kPrimeiraLinha; !workbook::displayedText(livro, celula('I', linha)).isEmpty(); ++linha) {
        linhas.append({workbook::displayedText(livro, celula('J', linha)).trimmed().left(kTamanhoCodigo),
                       (u' ' + workbook::valueText(celula('K', linha))).left(kLarguraDescricao)});
    }
    return linhas;
}

void grava(const QString& caminho, const QByteArray& conteudo) {
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() ||
        !arquivo.commit())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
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
    if (CAMINHOXLS.isEmpty() || !QFileInfo::exists(CAMINHOXLS))
        return;
    const workbook::ReadWorkbook livro = workbook::readXlsx(CAMINHOXLS);
    const QString aba = QStringLiteral("NOVO EMENTÁRIO ") + m_exercicio;
    const workbook::ReadSheet* folha = livro.sheet(aba);
    if (!folha)
        throw Erro(QStringLiteral("A planilha %1 não tem a aba \"%2\".")
                       .arg(QDir::toNativeSeparators(CAMINHOXLS), aba));

    const QString nome = (op == TipoPlanilha::Despesa ? QStringLiteral("OXBQJ_DESPESAS_")
                                                      : QStringLiteral("OXBQJ_RECEITAS_")) +
                         m_exercicio + QStringLiteral(".XML");
    LocalSalvamento = QDir(m_pastaSaida).filePath(nome);

    QList<Linha> linhas = leLinhas(livro, *folha);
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
    grava(LocalSalvamento, dataset::packet::save(tabela));
    listaArquivos << LocalSalvamento;

    MostraMensagem(
        QStringLiteral("Arquivo Criado com Sucesso! \n"
                       "Observe que nos exercícios anteriores foi necessário copiar do xml Anterior \n"
                       "As Receitas 7.XXX e 8.XXX. Confira no layout como serão inseridas"),
        ui::DialogType::Information, ui::DialogButton::OK);
}

} // namespace zuvera::registries
