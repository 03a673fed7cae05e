#pragma once

#include "submission/text/gerador_base.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zuvera::texto {

class TDmGerarArquivos2024;

// The files of a run, in the order they are written.
enum class OpcaoArquivo {
    Pessoas,
    Anexo36,
    Anexo35,
    Anexo33,
    Anexo32,
    Anexo31,
    Anexo30,
    Anexo29,
    Anexo01Despesa,
    Anexo01Receita,
    Anexo03,
    Anexo04,
    Anexo06,
    Anexo07,
    Anexo08,
    Anexo09,
    Anexo10,
    Anexo11,
    Anexo12,
    Anexo14,
    Anexo15,
    Frota,
    Anexo16,
    Anexo17,
    Anexo18,
    Anexo19,
    Anexo39,
};

// One row of the run order: the option's flag, and whether the file is
// written only in the bimesters that close an RGF period (02, 03, 04, 06).
struct OrdemArquivo {
    OpcaoArquivo opcao;
    const char* nome; // "PES_", "ANEXO36", "A1D_" ...
    bool TDmGerarArquivosBase::*marcada;
    bool soPeriodosRgf = false;
};
const std::vector<OrdemArquivo>& ordemArquivos();

// A writer of one file: opens, writes and closes it through the frame.
using EscritorArquivo = std::function<void(TDmGerarArquivos2024& gerador, ListaArquivos& lstArqs)>;

// The writers built so far, by option; each writer adds its line in gerador_2024.cpp.
std::map<OpcaoArquivo, EscritorArquivo> escritoresArquivos();

// Writers of libraries above this one (the annex 14 XML pair) join the
// built-in ones from the program's start: generators created afterwards
// have them.
void RegistraEscritorPrograma(OpcaoArquivo opcao, EscritorArquivo escritor);

// The generator of the court's text files for exercises from 2024.
class TDmGerarArquivos2024 : public TDmGerarArquivosBase {
    Q_OBJECT

public:
    explicit TDmGerarArquivos2024(QObject* owner = nullptr);
    ~TDmGerarArquivos2024() override;

    bool ckFrota = false; // the vehicle-fleet workbook
    // The answer of the run to "half-year?" in bimester 06, for the RGF files by period.
    std::optional<bool> semestralRgf;

    // The chooser's choices, in this order, into the fields of the same names.
    void CarregaVariaveis(bool pCkAnexo01Despesa, bool pCkAnexo01Receita, bool pCkAnexo14, bool pCkPessoas,
                          bool pCkAnexo03, bool pCkAnexo04, bool pCkAnexo06, bool pCkAnexo07, bool pCkAnexo08,
                          bool pCkAnexo09, bool pCkAnexo10, bool pCkAnexo11, bool pCkAnexo12, bool pCkAnexo15,
                          bool pCkAnexo16, bool pCkAnexo17, bool pCkAnexo18, bool pCkAnexo19, bool pCkAnexo29,
                          bool pCkAnexo30, bool pCkAnexo31, bool pCkAnexo32, bool pCkAnexo33, bool pCkAnexo35,
                          bool pCkAnexo36, bool pCkAnexo39, bool pCKFrota, bool pTipoEntidade,
                          bool pTipoFundo, bool pOriginal, bool pRegeracao, bool pMarcaRemessa,
                          const QString& pEntidade, const QString& pFundo, const QString& pLocal,
                          const QString& pCodTipoEntidade);

    // The run: checks, the organ's court codes, the ticked writers in their
    // order, the closing message. pBimestre 0-5, pMes 0-11. A database or
    // file error of a writer ends the run and reaches the caller (the file
    // being written discarded, its row at status 2); OperacaoAbortada ends it
    // without a message. A call while a run is going does nothing.
    void GerarArquivo(ListaArquivos& lstArqs, int pBimestre, int pMes);

    // The writer of an option, replacing the built-in one (tests use their own).
    void RegistraEscritor(OpcaoArquivo opcao, EscritorArquivo escritor);

    bool opcaoMarcada(const OrdemArquivo& ordem) const;

private:
    bool VerificaRestos();
    bool VerificaPagamentosSemRateio();
    bool LeOrgao();
    int TotalArquivos() const;

    std::map<OpcaoArquivo, EscritorArquivo> m_escritores;
    bool m_executando = false;
};

} // namespace zuvera::texto
