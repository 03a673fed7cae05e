#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <unordered_map>
#include <utility>
#include <vector>

class IVomkXmlSaxBuilder;

namespace zuvera::dataset {
class Connection;
class DataSet;
} // namespace zuvera::dataset

namespace zuvera::texto {
class TDmGerarArquivosBase;
}

// The annex 14 documents are lists of records read from the budget
// execution tables. Each list is data (its query, checks and elements, in
// listas_anexo14.cpp and listas_liquidacao.cpp); this engine reads the rows,
// logs what each check finds, writes the records and remembers the keys of
// the rows it wrote, so that exactly those are stamped as sent.
namespace zuvera::xml::anexo14 {

// One row of a list: its columns by name (case-insensitive) and the values a
// list prepares from them before its checks.
class Linha {
public:
    // The positions of a row's values by name (upper case): the statement's
    // columns (a name given twice is its last column), then the names the
    // rows define, in the order first defined. Shared by every row of one
    // reading of a statement, so that each name is found by one lookup.
    struct Colunas {
        QHash<QString, int> posicoes;
        int total = 0; // positions taken, a column shadowed by a later one of its name included
        // The position of the name, taken now when no row has it yet.
        int posicao(const QString& nome);
        // The position of the name, or -1.
        int achada(const QString& nome) const;

    private:
        // The names asked for by their characters' address: the lists ask
        // for the same literals at every row. Each entry keeps its name,
        // so that the address stays that name's while it is here.
        struct Pedido {
            QString nome;
            int posicao;
        };
        mutable std::unordered_map<const QChar*, Pedido> m_pedidos;
    };
    static std::shared_ptr<Colunas> colunasDe(const dataset::DataSet& dados);

    static Linha daAtual(const dataset::DataSet& dados, const std::shared_ptr<Colunas>& colunas);

    void define(const QString& nome, const QVariant& valor);
    // By position in the rows' Colunas: for the engine, which looks each
    // name up once per reading.
    void define(int posicao, const QVariant& valor);
    const QVariant& em(int posicao) const;
    bool nulo(const QString& nome) const;
    QVariant valor(const QString& nome) const;
    // "" for null; a number as its shortest text.
    QString texto(const QString& nome) const;
    QDate data(const QString& nome) const;
    double numero(const QString& nome) const;

private:
    const QVariant* procura(const QString& nome) const;

    std::shared_ptr<Colunas> m_colunas;
    // By position in m_colunas; a name defined only by other rows lies
    // beyond the end, or is an invalid value.
    std::vector<QVariant> m_valores;
};

// What the lists need of the run.
struct Contexto {
    int ano = 0;              // exercise
    int mes = 0;              // month 1 to 12
    int exercicioCliente = 0; // the client record's exercise
    bool regeracao = false;
    QDate inicio() const { return QDate(ano, mes, 1); }
    QDate fim() const { return inicio().addMonths(1).addDays(-1); }
};

class Motor;

enum class Formato {
    Armazenado,   // the column as stored
    Data,         // "YYYY-MM-DD"; empty and logged when the date is missing
    Valor,        // amount with two decimals
    Texto,        // text n
    TextoDireita, // right text n
    Numero,       // number n
    ZeroEsquerda, // zero-filled n (never cut)
    Digitos,      // only the digits
    Limpo,        // cleaned (no accents, upper case)
    Codigo,       // whole number zero-filled to n
    Constante,    // `coluna` is the text itself
    Grupo,        // an element holding `filhos`
    Especial,     // written by `escreve` (a list inside the record)
};

struct Elemento {
    QString nome;
    Formato formato = Formato::Armazenado;
    QString coluna;
    int tamanho = 0;
    std::vector<Elemento> filhos;
    std::function<void(Motor&, const Linha&)> escreve;
};

Elemento el(const QString& nome, Formato formato, const QString& coluna, int tamanho = 0);
Elemento constante(const QString& nome, const QString& texto);
Elemento grupo(const QString& nome, std::vector<Elemento> filhos);
Elemento especial(const QString& nome, std::function<void(Motor&, const Linha&)> escreve);

// A check of a row: the entry's text when it fails.
struct Verificacao {
    QString tag;
    std::function<std::optional<QString>(const Linha&)> falha;
    // Instead of `falha`: one entry per text (a check over several rows).
    std::function<QStringList(const Linha&)> falhas = {};
};

// A joined row the list reads through an outer join: when `presenca` is
// null the row is written all the same and logged as
// "REGISTRO NÃO ENCONTRADO EM " + tabela + ": " + the column `chave`.
struct Ausencia {
    QString tabela;
    QString presenca;
    QString chave;
};

// A small table joined to every row in memory, as a LEFT JOIN on one
// column would join it: a table without an index to use, or a few rows read
// whole faster than looked up once per row. Each row of `sql` whose
// column `coluna` equals the row's column `chave` (null never equal,
// trailing blanks not counted) gives the row its columns, a row matched
// twice being written twice, in the table's order; a row matched by none
// has them null. The table is read once per run.
struct JuncaoMemoria {
    QString sql;
    QString coluna;
    QString chave;
    // The table's columns the row takes, each under its name in the row;
    // every column under its own name when empty. Joins that take other
    // columns of one statement share its one read.
    std::vector<std::pair<QString, QString>> colunas = {};
};

// The key columns of a written row and the table they identify.
struct Chave {
    QString tabela;
    std::vector<QString> colunas;
};

// The keys of every row written, by table, in the order written.
using ChavesEscritas = std::map<QString, std::vector<QVariantList>>;

enum class Avanco {
    Atualiza,     // the screen is let repaint after each record
    BarraArquivo, // the file's progress bar steps after each record
};

// The rows of a small table named by the codes of a statement's rows,
// instead of a statement of the list's own (the persons of the month's
// movements): for each part in turn, 1 first, the distinct rows of
// `tabela` (read whole once; rows equal in `colunas`, texts but for
// trailing blanks, are one) whose key `chave` equals the code
// in column `codigo` of a row of `sql` whose column `parte` holds the
// part's number. A row named by two parts is listed twice.
struct Nomeados {
    QString tabela;
    QString chave;
    QString sql; // parameters bound as a list's
    QString parte;
    QString codigo;
    int partes = 0;
    // The columns that tell `tabela`'s rows apart, and the list's rows have.
    std::vector<QString> colunas = {};
};

struct Lista {
    QString elemento = {}; // "ListaEmpenho"
    QString registro = {}; // "Empenho"
    QString tag = {};      // tag of the entries about the row itself (dates, absences)
    QString numero = {};   // column of the commitment number of the entries
    // The statement. {FILTRO} takes the unit condition on the allotment
    // alias `aliasFicha`, {PENDENTE} the regeneration's condition on
    // `aliasPendente`. Parameters :INICIO, :FIM (the month), :MES, :ANO,
    // :INICIO_EXERCICIO (1 January of the client's exercise), :EMPRESA and
    // :FUNDO are bound when named.
    QString sql = {};
    // The order of the rows written, by these columns, put in memory once
    // the rows are read: sorted by the engine, the statement's whole rows
    // would be sorted, wide texts and all. As the engine's ascending order
    // puts them: null first, whole numbers by value, texts by their bytes in
    // the connection's code page with trailing blanks not counted; rows of
    // equal keys keep the statement's order. The statement itself then has
    // no ORDER BY.
    std::vector<QString> ordem = {};
    // When given, the rows of equal values in these columns (adjacent once
    // ordered) are one record, its checks and elements read from the first
    // row; an element written by code reads them all (Motor::Registro): a
    // liquidation and its fiscal documents, joined by the statement. Rows
    // a join in memory gave twice are then one record.
    std::vector<QString> registroPor = {};
    // Instead of `sql`: the rows named by codes.
    std::optional<Nomeados> nomeados = {};
    std::vector<JuncaoMemoria> juncoes = {};
    QString aliasFicha = {};
    QString aliasPendente = {};
    std::function<void(Linha&, const Contexto&)> prepara = {};
    std::vector<Ausencia> ausencias = {};
    std::vector<Verificacao> verificacoes = {};
    std::vector<Elemento> filhos = {};
    std::vector<Chave> chaves = {};
    Avanco avanco = Avanco::Atualiza;
    // The rows of the statement the list writes (after its joins, before
    // `prepara`); every row when empty.
    std::function<bool(const Linha&)> aceita = {};
    // The rows read, joined, are kept for the next list of the same
    // statement and joins, which takes them instead of reading the
    // statement again (two lists of one table's rows, split by `aceita`).
    bool guardaLinhas = false;
};

class Motor {
public:
    // `g` gives the run (unit filter, folder, log, progress); statements run
    // on `conexao`.
    Motor(texto::TDmGerarArquivosBase& g, dataset::Connection& conexao, Contexto contexto);
    ~Motor();
    Motor(const Motor&) = delete;
    Motor& operator=(const Motor&) = delete;

    const Contexto& contexto() const { return m_contexto; }
    dataset::Connection& conexao() const { return m_conexao; }

    // The list's statement with its conditions, as it is run.
    QString Comando(const Lista& lista) const;
    // Binds the parameters the statement names.
    void Vincula(dataset::DataSet& consulta) const;

    // Writes the list into `documento`: nothing when the query has no row.
    // Returns the number of rows written.
    int EscreveLista(const Lista& lista, IVomkXmlSaxBuilder& documento);

    // Within a record: one element with its value (forbidden characters
    // dropped and logged), and one log entry for the current row.
    void Valor(const QString& nome, const QString& texto);
    void Abre(const QString& nome);
    void Fecha(const QString& nome);
    void Registra(const QString& tag, const QString& texto);
    // The row's date as "YYYY-MM-DD"; an empty date is logged and written empty.
    QString Data(const QDate& data, const QString& elemento);

    const ChavesEscritas& chaves() const { return m_chaves; }

    // The rows of the record being written, of a list with `registroPor`:
    // the first as its list prepared it, then the others of its group.
    const std::vector<const Linha*>& Registro() const { return m_registro; }

private:
    void escreveElemento(const Elemento& elemento, const Linha& linha);
    QString formata(const Elemento& elemento, const Linha& linha);

    texto::TDmGerarArquivosBase& m_g;
    dataset::Connection& m_conexao;
    Contexto m_contexto;
    QString m_radicalLog;
    IVomkXmlSaxBuilder* m_documento = nullptr;
    QString m_tag;
    QString m_numero;
    ChavesEscritas m_chaves;
    struct TabelaJuntada {
        QStringList colunas;
        std::shared_ptr<Linha::Colunas> posicoes;    // of the rows' values
        QHash<QString, std::vector<Linha>> porChave; // each row's values in the order of `colunas`
        // With keys all whole numbers, the same rows by number.
        bool inteira = true;
        std::unordered_map<qint64, const std::vector<Linha>*> porNumero;
        // The rows whose key equals `chave`, or none.
        const std::vector<Linha>* casadas(const QVariant& chave) const;
    };
    // A list's join with the positions its key and the table's columns take
    // in the rows of one reading.
    struct JuncaoPronta {
        const TabelaJuntada* tabela;
        int chave;
        std::vector<int> origens; // in the table's rows
        std::vector<int> destinos;
    };
    std::vector<JuncaoPronta> prepara(const Lista& lista, Linha::Colunas& colunas);
    // The rows a list kept for the next list of its statement, by statement.
    std::map<QString, std::vector<Linha>> m_guardadas;
    // Appends the rows of `linha` joined to the tables from `juncao` on.
    static void junta(const std::vector<JuncaoPronta>& juncoes, size_t juncao, Linha linha,
                      std::vector<Linha>& juntadas);
    // Sorts the rows by the columns `ordem`.
    static void ordena(const std::vector<QString>& ordem, Linha::Colunas& colunas,
                       std::vector<Linha>& linhas);
    // The rows of a list of `Nomeados`, and the positions of their values.
    std::vector<Linha> nomeados(const Nomeados& nomeados, std::shared_ptr<Linha::Colunas>& colunas);
    std::vector<const Linha*> m_registro;
    const TabelaJuntada& tabela(const JuncaoMemoria& juncao);
    std::map<QString, TabelaJuntada> m_tabelas;
};

// The error log's name without "log_erro_" and ".dat": "A14_" + year +
// bimester (the run's bimester, whatever the month).
QString RadicalLog(const texto::TDmGerarArquivosBase& g);

} // namespace zuvera::xml::anexo14
