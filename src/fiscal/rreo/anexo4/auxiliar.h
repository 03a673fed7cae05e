#pragma once

#include "fiscal/annex_context.h"

#include <array>
#include <memory>
#include <QDate>
#include <QString>

namespace zuvera::dataset {
class ClientDataSet;
class Connection;
} // namespace zuvera::dataset

namespace zuvera::fiscal::rreo {

// The split of the grouped personnel dotations of annex 4 over their detail
// items, per plan (ANEXO_RREO_04_AUXILIAR), for a screen that edits it: which
// plans exist, building and checking each plan's rows, the classes with
// their amounts still to split, the bookkeeping of an edit, and the saves.
// The annex's expense rules read the table. Every amount of the table and
// of the classes is a four-decimal scaled number, never a double.
//
// The screen drives it as its datasets would: after opening
// (BUSCA_DADOS_AUXILIAR) and whenever the current class or split row
// changes, it calls classeMudou / linhaMudou; posting an edit of a split row
// moves the difference into its class's amounts still to split.
class TDmAuxiliarAnexo4 {
public:
    // Plans in the order of the screen: 0 P, 1 F, 2 A, 3 T.
    static constexpr int kPlanos = 4;

    // `ano` is the current exercise, `bimestre` 1 to 6 as the run validated
    // it; the dates bound the dotation alterations that count.
    TDmAuxiliarAnexo4(dataset::Connection& conexao, int ano, int bimestre, const QDate& dataIni,
                      const QDate& dataFim, AnnexContext contexto = {});
    ~TDmAuxiliarAnexo4();
    TDmAuxiliarAnexo4(const TDmAuxiliarAnexo4&) = delete;
    TDmAuxiliarAnexo4& operator=(const TDmAuxiliarAnexo4&) = delete;

    // Finds the plans with expense records of the classes. False, after
    // telling the user, when there is none: the caller stops there.
    bool VERIFICA_TIPO_PLANO();
    // The letter of a plan found by VERIFICA_TIPO_PLANO, empty otherwise.
    const QString& TIPO_PLANO(int plano) const;

    // Set by the caller: build the plan's rows when it has none.
    void setMontaAuxiliar(int plano, bool monta);

    // Inserts and saves the detail rows of one plan with zero shares; the
    // computed annex rows are not touched. False when the save failed.
    bool MONTA_TABELA_AUXILIAR_DOTACAO(const QString& TIPO_PLANO);
    bool INSERCAO() const { return m_insercao; }

    // Deletes the plans whose rows are incomplete and builds the plans the
    // caller asked for that have none, in one transaction.
    void VALIDA_DADOS_AUXILIAR();

    // Opens the split rows and the classes of every plan of the exercise.
    void BUSCA_DADOS_AUXILIAR();
    dataset::ClientDataSet& cdsGeral(int plano);
    dataset::ClientDataSet& cdsDotCatec(int plano);
    // The current class changed: the split rows show that class's items.
    void classeMudou(int plano);
    // The current split row changed: its shares are remembered.
    void linhaMudou(int plano);

    // Zeroes the shares of the rows the plan's split dataset shows; another
    // value than 0 to 3 does nothing.
    void ZERA_REGISTRO(int cdsEscolha);

    // Saves the plan's edits while its current class has nothing left to
    // split; joins a transaction the caller holds and leaves its end to it.
    bool SALVA_BANCO_AUXILIAR();
    bool SALVA_BANCO_AUXILIAR_F();
    bool SALVA_BANCO_AUXILIAR_A();
    bool SALVA_BANCO_AUXILIAR_T();

    // True when no class of any plan has an amount left to split; tells the
    // user which otherwise.
    bool VERIFICA_ANEXO4(bool SICONFI);

    // Deletes every split row of a 2020 database, none of another exercise.
    void APAGA_TABELA();

    // The detail rows of a plan in the exercise: 54 before 2023, 74 from it.
    static int totalLinhas(int ano);

private:
    struct Plano;
    bool salva(int plano);
    bool abreDoExercicio(int plano) const;
    QString sqlClasses(int plano) const;

    dataset::Connection& m_conexao;
    int m_ano;
    int m_bimestre;
    QDate m_dataIni;
    QDate m_dataFim;
    AnnexContext m_contexto;
    bool m_insercao = false;
    std::array<std::unique_ptr<Plano>, kPlanos> m_planos;
};

} // namespace zuvera::fiscal::rreo
