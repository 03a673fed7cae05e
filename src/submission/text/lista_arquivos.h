#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

// The chooser's list of written files: one row per file a run opened, with
// its line count, date, size and status.
namespace zuvera::texto {

enum class StatusArquivo {
    ComErros = 0,        // "Arquivo Criado com Erros"
    Sucesso = 1,         // "Arquivo Gerado com Sucesso"
    ProblemaDados = 2,   // "Problemas ao Recuperar os Dados": the writer failed, no file
    SendoPreenchido = 3, // "Arquivo sendo Preenchido"
};

QString textoStatus(StatusArquivo status);

class ListaArquivos : public QAbstractTableModel {
    Q_OBJECT

public:
    // The status as an int, for the view's legend images.
    static constexpr int StatusRole = Qt::UserRole + 1;

    struct Linha {
        QString arquivo; // "Arquivo Gerado"
        QString linhas;  // "Linhas"
        QString data;    // "Data", DD/MM/YYYY
        QString tamanho; // "Tamanho", "12 Kb"
        StatusArquivo status = StatusArquivo::SendoPreenchido;
    };

    explicit ListaArquivos(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A row for a file being written; its index.
    int adiciona(const QString& arquivo);
    void conclui(int linha, const QString& linhas, const QString& data, const QString& tamanho,
                 StatusArquivo status);
    void defineStatus(int linha, StatusArquivo status);
    void limpa();

    const Linha& linha(int i) const { return m_linhas.at(size_t(i)); }
    int quantidade() const { return int(m_linhas.size()); }

signals:
    // A row was added: the view scrolls to it and takes the focus.
    void arquivoAdicionado(int linha);

private:
    std::vector<Linha> m_linhas;
};

} // namespace zuvera::texto
