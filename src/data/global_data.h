#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"
#include "platform/ui/dialog_service.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The global data module: the connections to the suite's databases, the
// scratch datasets every subsystem borrows, the client record, the file
// store and the XML text saver.
namespace zuvera {

class TCadCli;

// The client's exercise, state and entity, set once by the main window's
// show step from the client record. The annex modules do not read them: they
// read the client row of the database they compute on, and what else they
// need (fiscal::AnnexContext) is filled above them by the generators' core.
extern int vExercicio;
extern QString vEstado;
extern QString vEmpresa;

// A query, its provider and the client dataset over them.
struct CadeiaDados {
    explicit CadeiaDados(dataset::Connection& conexao, const QString& sql = {});

    data::TFDQuery sql;
    dataset::Provider dsp;
    data::TClientDataSet cds;
};

class TDM {
public:
    // Connects Conexao and creates the client record (entity -1). A missing
    // or unreachable database ends the program (see setTerminador).
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // The exercise of MUVO.INI when Conexao last connected.
    QString MEXER;
    // Nothing writes it.
    QString MUVO_Empresa;

    // The current exercise's database, the previous exercise's, and the
    // court's chart of accounts (never connected here: copy ParametrosPCASP()).
    data::TFDConnection Conexao;
    data::TFDConnection ConexaoAnt;
    data::TFDConnection ConexaoPCASP;

    std::unique_ptr<TCadCli> CadCli;

    // Scratch datasets; each user closes one, replaces its SQL, opens it.
    data::TFDQuery CdsAux;
    CadeiaDados Auxiliar; // SqlAuxiliar -> DspAuxiliar -> CdsAuxiliar
    CadeiaDados Aux2;     // SqlAux2 -> DspAux2 -> CdsAux2
    CadeiaDados AuxAnt;   // on ConexaoAnt
    CadeiaDados Classe;   // sqlClasse -> dspClasse -> cdsClasse
    data::TFDQuery qrClasse;
    // The client row, and with its entity's name and address for report headings.
    data::TFDQuery qrCliente;
    CadeiaDados Cliente;
    // The report heading: every CADCLI column plus End_CGC and Ano.
    CadeiaDados CabRel;
    // The file store's row.
    CadeiaDados XML_DB;
    // The same on the previous exercise's database (LOAD_XML_DB with MUDA_CONEXAO).
    CadeiaDados XML_DB_Ant;
    // An in-memory dataset nothing in this module uses.
    data::TClientDataSet CDSATIVO;

    dataset::ClientDataSet& CdsAuxiliar() { return Auxiliar.cds; }
    dataset::ClientDataSet& CdsAux2() { return Aux2.cds; }
    dataset::ClientDataSet& CdsAuxAnt() { return AuxAnt.cds; }
    dataset::ClientDataSet& cdsClasse() { return Classe.cds; }
    dataset::ClientDataSet& cdscliente() { return Cliente.cds; }
    dataset::ClientDataSet& cdsCabRel() { return CabRel.cds; }
    dataset::ClientDataSet& cdsXML_DB() { return XML_DB.cds; }

    // The parameters of ConexaoPCASP after its before-connect step, for a
    // connection of the caller's own.
    dataset::ConnectionParams ParametrosPCASP();

    // Rolls back the open transaction of each connection of the module, as
    // the program ends from outside; a connection the server already
    // dropped is passed over. Never raises.
    void DesfazTransacoes() noexcept;

    // DIG_EX_ANT of PARAMSTN is "S".
    bool PARAMETRO_DIGITACAO();

    // The file store (file_store.cpp): datasets kept as rows of XMLFORFILES.
    // A dataset loaded from the store (or saved to it) keeps that row's
    // change stamp: its save is refused, with "Registro não encontrado ou
    // alterado por outro usuário.", when another user saved or removed the
    // packet since; the stored row stays as it is and so do the dataset's
    // rows. A dataset the caller built creates or replaces the packet.
    void SAVE_XML_DB(dataset::DataSet& cds, const QString& arquivo);
    void SAVE_XML_DB_VAZIO(dataset::DataSet& cds, const QString& arquivo);
    // With MUDA_CONEXAO the previous exercise's store, through ConexaoAnt.
    void LOAD_XML_DB(dataset::DataSet& cds, const QString& arquivo, bool MUDA_CONEXAO = false);
    bool XML_DB_EXISTE(const QString& arquivo);
    bool XML_DB_DELETE(const QString& arquivo);
    // Removes the packet the rows of lido were loaded from (or saved to),
    // refused as their save would be when another user saved or removed it
    // since; a dataset the caller built removes the packet of that name. In
    // the caller's transaction it raises the database's error; in its own
    // the refusal is shown and OperacaoAbortada raised.
    void ExcluiPacote(const dataset::DataSet& lido, const QString& arquivo);
    void SALVA_ARQUIVO(const QStringList& xml, const QString& arquivo, const QString& tipoArquivo = {});

private:
    void ConexaoBeforeConnect(dataset::Connection& conexao);
    void ConexaoAntBeforeConnect(dataset::Connection& conexao);
    void ConexaoPCASPBeforeConnect(dataset::Connection& conexao);
    void preparaCdsXML_DB();
    void preparaCabRel();

    // File store steps, on the store of one exercise (XML_DB or XML_DB_Ant).
    void salva(dataset::DataSet& cds, const QString& arquivo);
    void localiza(CadeiaDados& loja, const QString& arquivo);
    void importaArquivo(CadeiaDados& loja, const QString& arquivo);
    // Writes conteudo as the packet of origem (null for a disk file's bytes).
    void gravaConteudo(CadeiaDados& loja, const QString& arquivo, const QByteArray& conteudo,
                       const dataset::DataSet* origem);
    // Runs escrita in the caller's transaction on the store's connection
    // (raising the database's error) or in one of its own, which commits and
    // whose refusal is explained before OperacaoAbortada. True in its own.
    bool escreve(CadeiaDados& loja, const std::function<void()>& escrita);

    // What the store knows of the packet a dataset's rows came from: the row
    // and the versions of it (RDB$RECORD_VERSION, the transaction that wrote
    // it) this program read or wrote since. A write inside the caller's
    // transaction adds its version beside the earlier ones, since that
    // transaction may still be rolled back; a row it created may then be
    // missing (podeFaltar).
    struct MarcaPacote {
        const CadeiaDados* loja;
        QString nome;
        std::weak_ptr<const dataset::RowStore> linhas;
        qint64 chave;
        QList<qint64> versoes;
        bool podeFaltar = false;
    };
    MarcaPacote* marcaDe(const CadeiaDados& loja, const QString& nome, const dataset::DataSet& cds);
    std::vector<MarcaPacote> m_marcas;
};

// Explains a write of the file store the database refused: a packet another
// user saved or removed since it was read in its own words, any other
// refusal through TraduzErroBanco.
void ExplicaRecusaDoArmazem(const dataset::DatabaseError& erro);

// The global instance, created by the main window (null before and after).
extern TDM* DM;

// Whether a database file can be opened: the code's first "D" becomes "B"
// ("D" -> "B", "DA" -> "BA", "TD" -> "TB") and the path is its RetornaCaminho
// + fileName. A missing file and a refused connection are told apart.
enum class EstadoBanco { Existe, ArquivoAusente, ConexaoRecusada };
struct VerificacaoBanco {
    EstadoBanco estado = EstadoBanco::ArquivoAusente;
    QString motivo; // why it was refused: the engine's text, with what to do where that is known
};
VerificacaoBanco VerificaBanco(const QString& fileName, const QString& code);
bool BancoExiste(const QString& fileName, const QString& code);

// The connection parameters every connection of the module uses, with the
// user name and password of the settings and this database.
dataset::ConnectionParams ParametrosConexao(const QString& database);

// A connection of its own to the current exercise's database.
std::unique_ptr<dataset::Connection> AbreConexaoBancoAtual();

// What may be shown of a connection: its server and its database, never the
// user name or the password.
QString DescricaoConexao(const dataset::ConnectionParams& params);

// The entity filter of the client record, empty without one.
QString FiltroDB(const QString& alias, const QString& tipo);

// Replaces the query's SQL.
void DefineComando(dataset::Query& query, const QString& texto);

// Shows a message after which the program ends: also on standard error
// ("caption: text"), so that a refused start in a terminal or without a
// display is never silent; a display that cannot show it does not stop the
// program from ending.
void MostraMensagemFatal(const ui::DialogMessage& mensagem);

// The line added to the message of a missing database: the file tried and
// where its path came from (the MUVO.INI in use and its keys, or that none
// was found in the installation folder), or the key that makes the path
// wrong. Names no credential.
QString ExplicaBancoAusente(const QString& fileName, const QString& code);

// Ends the program after a fatal start-up message. The default quits at
// once; tests install their own. When it returns, the step that called it
// raises OperacaoAbortada, so nothing goes on after a fatal error.
using Terminador = std::function<void()>;
void setTerminador(Terminador terminador);
// Runs the current terminator; every fatal path of the program goes through it.
void TerminaPrograma();

} // namespace zuvera
