/*
 * Keeps the rows behind a Qt table view, one per file, in a vector that grows only at its end. A
 * writer calls `adiciona` first, keeps the index it returns and hands it back to `conclui` or
 * `defineStatus`, which change the row in place and tell the view to redraw its four columns.
 * `limpa` drops the rows, so indices given out earlier must not be used after it.
 */
#include "submission/text/lista_arquivos.h"

namespace zuvera::texto {

QString textoStatus(StatusArquivo status) {
    switch (status) {
    case StatusArquivo::ComErros:
        return QStringLiteral("Arquivo Criado com Erros");
    case StatusArquivo::Sucesso:
        return QStringLiteral("Arquivo Gerado com Sucesso");
    case StatusArquivo::ProblemaDados:
        return QStringLiteral("Problemas ao Recuperar os Dados");
    case StatusArquivo::SendoPreenchido:
        return QStringLiteral("Arquivo sendo Preenchido");
    }
    return {};
}

ListaArquivos::ListaArquivos(QObject* parent)
    : QAbstractTableModel(parent) {}

int ListaArquivos::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ListaArquivos::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant ListaArquivos::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Linha& l = m_linhas[size_t(index.row())];
    // The role is tested before the column, so a status or tooltip query gets the same answer in
    // each column of the row.
    if (role == StatusRole)
        return int(l.status);
    if (role == Qt::ToolTipRole)
        return textoStatus(l.status);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return l.arquivo;
    case 1:
        return l.linhas;
    case 2:
        return l.data;
    case 3:
        return l.tamanho;
    }
    return {};
}

QVariant ListaArquivos::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titulos[] = {"Arquivo Gerado", "Linhas", "Data", "Tamanho"};
    return section >= 0 && section < 4 ? QString::fromLatin1(titulos[section]) : QVariant();
}

int ListaArquivos::adiciona(const QString& arquivo) {
    const int i = int(m_linhas.size());
    beginInsertRows({}, i, i);
    m_linhas.push_back({arquivo, {}, {}, {}, StatusArquivo::SendoPreenchido});
    endInsertRows();
    // Emitted after `endInsertRows`, so a view that scrolls to the row already knows it.
    emit arquivoAdicionado(i);
    return i;
}

void ListaArquivos::conclui(int linha, const QString& linhas, const QString& data, const QString& tamanho,
                            StatusArquivo status) {
    // `at` raises std::out_of_range for an unknown row; a negative index turns into a huge size_t
    // and raises too.
    Linha& l = m_linhas.at(size_t(linha));
    l.linhas = linhas;
    l.data = data;
    l.tamanho = tamanho;
    l.status = status;
    emit dataChanged(index(linha, 0), index(linha, 3));
}

void ListaArquivos::defineStatus(int linha, StatusArquivo status) {
    m_linhas.at(size_t(linha)).status = status;
    emit dataChanged(index(linha, 0), index(linha, 3));
}

void ListaArquivos::limpa() {
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

} // namespace zuvera::texto
