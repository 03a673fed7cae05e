#pragma once

#include "platform/dataset/query.h"

#include <memory>
#include <QString>

namespace zuvera {

// Marks the update key of a client dataset over CADCLI, which has no
// primary key: the row's entity (EMPRESA) with its CGC, so that an edit of
// one entity's row, CGC filled in or not, never reaches another's. For the
// dataset's after-open step (its fields are made anew at every open).
void DefineChaveCliente(dataset::DataSet& cliente);

// The client record: the one CADCLI row of an exercise's database (the
// municipality or body that uses the suite), joined to its entity in
// TABEMPRESA, and the entity context of multi-entity databases (a column DB
// on the shared tables, the server-side context SET_CONTEXTO).
//
// Getters that read the database return their empty value while the
// connection is closed; their errors go to the caller.
class TCadCli {
public:
    // Loads the client row for entity db (-1 = all entities).
    TCadCli(dataset::Connection& conexao, int db);
    ~TCadCli();
    TCadCli(const TCadCli&) = delete;
    TCadCli& operator=(const TCadCli&) = delete;

    // Changes the entity: sets the server context and loads the client row
    // again when the entity changed.
    void refreshConnection(int db);
    // Tells the server the entity of the session; errors are ignored.
    void setContextoDB(dataset::Connection& conexao);

    // The entity condition queries append: empty while DB is negative, else
    // "  AND A.DB = 3 " for ("A", "AND"), "  WHERE DB = 3 " for ("", "WHERE").
    QString FiltraDB(const QString& alias, const QString& tipoFiltro);

    // A column of the client row as text; raises Erro when CADCLI has no
    // such column.
    QString GetCampo(const QString& campo);
    // Writes a column of the client row (the value bound; empty writes NULL).
    // campo is a column name of the program, never outside input.
    void SetCampo(const QString& campo, const QString& valor);

    // VALOR of the suite's parameter table CONFIG_MUVO, trimmed; cached
    // until FECHA_CDS_PARAMETRO or the next load of the client row.
    QString RETORNA_PARAMETRO(const QString& modulo, const QString& parametro);
    void FECHA_CDS_PARAMETRO();

    // Fields of the client row.
    const QString& Exercicio() const { return FExercicio; }
    const QString& Estado() const { return FEstado; }
    const QString& CNPJ() const { return FCNPJ; }
    bool SEMXML() const { return FSEMXML; }
    bool CARREGAXML() const { return FCarregaXML; }
    const QString& CLNT1() const { return FCLNT1; }
    int CICLO_PPA() const { return FCicloPPA; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    const QString& CIDADE() const { return FCidade; }
    const QString& ENDERECO() const { return FENDERECO; }
    bool PCASP() const { return FPCASP; }
    const QString& Cidade_IBGE() const { return FCidade_IBGE; }
    bool GeraOrdemCreditoAutomatico() const { return FOrdcre; }
    int NROSCRIPT() const { return vNROSCRIPT; }

    // Read from the database at every call.
    QString Empresa();
    QString EmpresaTipo();
    QString CHAVE();
    bool Implantado();
    QString LeiPPAInicial();
    QString LeiLDOInicial();
    QString LeiLOAInicial();
    qint64 PKLeiPPAInicial();
    qint64 PKLeiLDOInicial();
    // Read once while blank; writing goes to the database only.
    QString TRAVA();
    void setTRAVA(const QString& valor) { SetCampo(QStringLiteral("TRAVA"), valor); }
    QString TRAVADIARIO();
    void setTRAVADIARIO(const QString& valor) { SetCampo(QStringLiteral("TRAVADIARIO"), valor); }

    // The database has the multi-entity structure (VERSAO.NROSCRIPT above
    // 15343); asked again while VERSAO has no row.
    bool EstruturaDB();
    // The entity when the structure has one, else -1.
    int DB();

private:
    bool conectado() const;
    void carregaCliente();
    void atualizaColunas();
    // The first row's column of a query on FQuery, empty without a row.
    QString primeiroValor(const QString& sql, const QString& coluna);
    QString autorcam(const QString& coluna, const QString& tipoLei);

    dataset::Connection* FConexao;
    std::unique_ptr<dataset::Query> FQuery;
    std::unique_ptr<dataset::Query> FQryAux;
    std::unique_ptr<dataset::Query> FCdsConfig_MUVO; // cache of CONFIG_MUVO, indexed on MODULO;PARAMETRO

    int FDB = -1;
    int vNROSCRIPT = -1;
    bool FEstruturaDB = false;
    bool FAtualizado = false;

    QString FExercicio, FEstado, FCNPJ, FCLNT1, FCidade, FENDERECO, FCidade_IBGE;
    int FCicloPPA = 0;
    bool FSEMXML = false, FCarregaXML = false, FCONTROLE_RESERVA = false, FPCASP = false, FOrdcre = false;
    QString FTRAVA, FTRAVADIARIO;
};

} // namespace zuvera
