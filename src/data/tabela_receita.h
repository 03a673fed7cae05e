#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace zuvera::dataset {
class Connection;
}

// The court's revenue table of an exercise, a client-dataset data packet in
// the table-definitions folder or, without the file, a row of the file store
// of that name. One source for the generators and the start-up check.
namespace zuvera {

// "OXBQJ_RECEITAS_2020.XML" up to 2021, then the 2022, 2023 and (from 2024)
// 2024 tables.
QString NomeTabelaReceita(int exercicio);

struct TabelaReceita {
    QString caminho;              // folder + name, for messages
    QByteArray pacote;            // the packet's bytes
    bool doArmazenamento = false; // read from the file store, not the disk
};

// The table of the exercise: the file in `pasta`, read where it stands (never
// imported into the store, never renamed), else the file store's row of that
// name on `conexao` (when given). Nothing when neither exists; raises
// ErroArquivo when the file exists and cannot be read.
std::optional<TabelaReceita> LeTabelaReceita(int exercicio, const QString& pasta,
                                             dataset::Connection* conexao);

// Any court table by its file name ("OXBQJ_FUNCAO_2016.XML"), looked up the
// same way: the registries relate by it after their listing has taken the
// disk file into the store.
std::optional<TabelaReceita> LeTabelaTribunal(const QString& nomeArquivo, const QString& pasta,
                                              dataset::Connection* conexao);

// The same look-up without reading the packet.
bool TabelaReceitaExiste(const QString& nomeArquivo, const QString& pasta, dataset::Connection* conexao);

} // namespace zuvera
