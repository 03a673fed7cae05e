#pragma once

#include "fiscal/annex.h"
#include "fiscal/annex_context.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_run.h"
#include "fiscal/dm_stn.h"

#include <functional>
#include <memory>
#include <QDate>
#include <QString>
#include <stdexcept>

namespace zuvera::dataset {
class Connection;
struct ConnectionParams;
class Query;
} // namespace zuvera::dataset

namespace zuvera::report {
struct Report;
}

// The frame every computing annex module stands on.
//
// A new annex derives from ModuloAnexo:
//
//   class TDM_RREO_ANEXO4 : public ModuloAnexo {
//   public:
//       TDM_RREO_ANEXO4(dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto = {})
//           : ModuloAnexo({Relatorio::RREO, 4}, Periodicidade::Bimestral, Conn, std::move(parametros),
//                         std::move(contexto)) {}
//       bool CALCULA_ANEXO4(bool COM_IMPRESSAO, bool NAO_SALVA = false) {
//           return executa([&] {
//               ... fill an AnnexRows from the rule class ...
//               if (!NAO_SALVA)
//                   salva(apagaPeriodo(), QStringLiteral("ANEXO_RREO_04"), linhas);
//               if (COM_IMPRESSAO)
//                   IMPRIMIR();
//           });
//       }
//       bool calcula(bool comImpressao, bool naoSalva) override { return CALCULA_ANEXO4(comImpressao,
//       naoSalva); } void IMPRIMIR() override; // a query of the stored rows, the report, imprime(rel)
//   };
//
// The base has already normalised the parameters (parametros()), read the
// client's facts (Ano(), UF(), NomeCliente()) and created TdmSTN (dmSTN()).
// executa() is the one route by which a failure reaches the user, the status
// and the caller's error log; the report helpers below give every annex the
// same heading, divisor caption, coat of arms, signature places and notes.
// Typed-in amounts of an annex are a named struct of its own, never a row of
// positional doubles. The annex is then listed in annex_factory.cpp.
namespace zuvera::fiscal {

// The period an annex is computed for.
enum class Periodicidade {
    Mensal,        // "01" to "12" (RREO 3, RGF 1)
    Bimestral,     // "1" to "6"
    Quadrimestral, // "1" to "3"
    Nenhuma,       // typed-in annexes
};

// A run parameter that no computation can accept; the text is shown as it stands.
class ParametroInvalido : public std::invalid_argument {
public:
    explicit ParametroInvalido(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The run parameters every annex takes, filled by name:
//   ParametrosPeriodo{.periodo = "3", .dataIni = ..., .dataFim = ..., .divisor = 1000}
struct ParametrosPeriodo {
    QString layoutStn = {}; // "S" national (also when empty or null); another code selects a state layout
    QString periodo = {};   // the month, bimester or quadrimester, as the caller has it ("03")
    QString periodoReferencia = {}; // the reference bimester printed in the heading ("bimestreRefer")
    QDate dataIni = {};             // first and last day of the period
    QDate dataFim = {};
    bool apaga = true; // replace the period's stored rows
    int divisor = 1;   // 1 reais, 1000 thousands
    bool notaExp = false;
    bool errata = false;
    QString semestral = {};    // RGF annexes by period: "S" half-years, "N" four-month periods
    QString tipoEntidade = {}; // RGF annex 5: "C" consolidated, "E" executive, "L" chamber, "O" consortium

    // The one form of every value: layout "S" for empty, the period and the
    // reference period without leading zeros ("03" -> "3"), months as two
    // digits ("6" -> "06"). A period outside its range, a reference period
    // that is not one, or a divisor below 1 raises ParametroInvalido.
    ParametrosPeriodo normalizados(Periodicidade periodicidade) const {
        return normalizados(periodicidade, periodicidade);
    }
    // The same, for an annex whose reference period is counted apart (annex 4
    // of the RREO prints the bimester's last month, "02" to "12").
    ParametrosPeriodo normalizados(Periodicidade periodicidade, Periodicidade referencia) const;

    int numeroPeriodo() const { return periodo.toInt(); }

    // January 1st to the last day of the bimester's second month, the
    // bimester as its own reference; the other values as their defaults.
    static ParametrosPeriodo doBimestre(int ano, int bimestre);
};

// "S" for an empty or null layout code; every annex asks this one place.
QString layoutOuNacional(const QString& layoutStn);

// The current exercise's database of a module: the caller's live
// connection, or one the module opens from a definition and closes with itself.
class ConexaoAnexo {
public:
    ConexaoAnexo(dataset::Connection& viva);                  // NOLINT: either form reads naturally
    ConexaoAnexo(const dataset::ConnectionParams& definicao); // NOLINT
    ConexaoAnexo(ConexaoAnexo&&) noexcept;
    ~ConexaoAnexo();

    dataset::Connection& operator*() const { return *m_conexao; }

private:
    std::unique_ptr<dataset::Connection> m_propria;
    dataset::Connection* m_conexao = nullptr;
};

class ModuloAnexo {
public:
    virtual ~ModuloAnexo();
    ModuloAnexo(const ModuloAnexo&) = delete;
    ModuloAnexo& operator=(const ModuloAnexo&) = delete;

    // Computes the period and stores it (unless naoSalva), printing when
    // asked: the annex's CALCULA_ANEXOn. False, with situacao() and
    // mensagem() saying why, when the run was blocked, the layout is not
    // available or anything failed; the stored rows are then those of before.
    virtual bool calcula(bool comImpressao, bool naoSalva) = 0;
    // Prints the period's stored rows through the report service.
    virtual void IMPRIMIR() = 0;

    const IdAnexo& anexo() const { return m_anexo; }
    const ParametrosPeriodo& parametros() const { return m_parametros; }
    SituacaoAnexo situacao() const { return m_estado.situacao(); }
    const QString& mensagem() const { return m_estado.mensagem(); } // why the last run did not compute

    int Ano() const { return m_cliente.ano; }
    const QString& UF() const { return m_cliente.uf; }
    const QString& NomeCliente() const { return m_cliente.nome; }

protected:
    // Normalises the parameters (ParametroInvalido before anything is
    // opened), reads the client's facts and creates TdmSTN.
    ModuloAnexo(IdAnexo anexo, Periodicidade periodicidade, ConexaoAnexo conexao,
                ParametrosPeriodo parametros, AnnexContext contexto)
        : ModuloAnexo(anexo, periodicidade, periodicidade, std::move(conexao), std::move(parametros),
                      std::move(contexto)) {}
    ModuloAnexo(IdAnexo anexo, Periodicidade periodicidade, Periodicidade referencia, ConexaoAnexo conexao,
                ParametrosPeriodo parametros, AnnexContext contexto);

    dataset::Connection& conexao() const { return *m_conexao; }
    TdmSTN& dmSTN() { return *m_dmSTN; }
    const AnnexContext& contexto() const { return m_contexto; }

    // Runs one computation through the status (EstadoCalculo::executa).
    bool executa(const std::function<void()>& corpo);
    // Runs `calculo` (a computation through executa) in one transaction of
    // the connection: its reads, the delete and the inserts. Committed when
    // it computed, rolled back when it did not, so that the stored rows are
    // those of before; inside a transaction the caller holds, it joins that
    // one and leaves its end to the caller.
    bool calculaNaTransacao(const std::function<bool()>& calculo);
    // Stops the run before anything was touched: warns the user, blocks.
    void bloqueia(const QString& texto);
    // Ends the run with the outcome of a computation it ran and depended on,
    // which has already told the user.
    void encerraCom(SituacaoAnexo situacao, const QString& texto);
    // Saves the rows all or nothing, deleting the period's stored rows first
    // when the parameters ask for it.
    void salva(const AnnexStatement& apagaPeriodo, const QString& tabela, const AnnexRows& linhas);

    // Opens a query of stored rows (the source of every report).
    std::unique_ptr<dataset::Query> linhasGravadas(const AnnexStatement& consulta) const;
    // Prints a report through the context's report service.
    void imprime(report::Report& rel) const;

    // Report furniture, by item name: "lblCliente" (client's name),
    // "lblDivisor" (divisor caption), "imgBrasao" (preparaBrasao); each is
    // set when the report has it.
    void preparaCabecalho(report::Report& rel);
    // The coat of arms: shown when PARAMSTN says so, with the client's logo
    // (TDMImg::Logo); empty when there is none.
    void preparaBrasao(report::Item& brasao);
    // The six regions "ASSINATURA<n>" of itensAssinaturas.
    void preparaAssinaturas(report::Report& rel);
    // "memoNota" and "memoErrata" for the period, of the annex's report kind.
    void preparaNotas(report::Report& rel, const QString& periodo, AvisoNota aviso);

private:
    IdAnexo m_anexo;
    ParametrosPeriodo m_parametros;
    ConexaoAnexo m_conexao;
    AnnexContext m_contexto;
    DadosCliente m_cliente;
    std::unique_ptr<TdmSTN> m_dmSTN;
    EstadoCalculo m_estado;
};

} // namespace zuvera::fiscal
