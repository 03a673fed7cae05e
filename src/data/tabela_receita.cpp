/*
 * Finds a court table by file name, on disk first and then in the XMLFORFILES table of the
 * database. The query runs when the file is absent and a connection was given, so a file on disk
 * hides a stored row of the same name. The exercise look-up just picks a name and hands it on.
 */
#include "data/tabela_receita.h"

#include "data/erros.h"
#include "platform/dataset/query.h"

#include <QFile>

namespace zuvera {

namespace {

QString junta(const QString& pasta, const QString& nome) {
    // An empty folder gives the bare name, relative to the working directory; adding "/" would
    // point at the root.
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta + nome;
    return pasta + u'/' + nome;
}

// The store keeps names in upper case.
std::optional<QByteArray> doArmazenamento(const QString& nomeArquivo, dataset::Connection& conexao) {
    dataset::Query q(conexao);
    q.setSql(
        QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME ORDER BY PK_XMLFORFILES"));
    q.paramByName(u"NOME").setText(nomeArquivo.toUpper());
    q.open();
    // Nothing means no row at all; a row with an empty ARQUIVO still counts as found.
    if (q.isEmpty())
        return std::nullopt;
    return q.fieldByName(u"ARQUIVO").asBytes();
}

} // namespace

QString NomeTabelaReceita(int exercicio) {
    // So 2019 and 2021 give 2020, 2023 gives 2023 and 2027 gives 2024.
    int layout = 2020;
    if (exercicio >= 2024)
        layout = 2024;
    else if (exercicio >= 2022)
        layout = exercicio;
    return QStringLiteral("OXBQJ_RECEITAS_%1.XML").arg(layout);
}

std::optional<TabelaReceita> LeTabelaReceita(int exercicio, const QString& pasta,
                                             dataset::Connection* conexao) {
    return LeTabelaTribunal(NomeTabelaReceita(exercicio), pasta, conexao);
}

std::optional<TabelaReceita> LeTabelaTribunal(const QString& nome, const QString& pasta,
                                              dataset::Connection* conexao) {
    const QString caminho = junta(pasta, nome);
    if (QFile::exists(caminho)) {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo: ") + caminho);
        return TabelaReceita{caminho, arquivo.readAll(), false};
    }
    if (conexao) {
        // caminho still names the disk path here, although no file stands there.
        if (std::optional<QByteArray> pacote = doArmazenamento(nome, *conexao))
            return TabelaReceita{caminho, *pacote, true};
    }
    return std::nullopt;
}

bool TabelaReceitaExiste(const QString& nomeArquivo, const QString& pasta, dataset::Connection* conexao) {
    if (QFile::exists(junta(pasta, nomeArquivo)))
        return true;
    return conexao && doArmazenamento(nomeArquivo, *conexao).has_value();
}

} // namespace zuvera
