#pragma once

#include "submission/text/gerador_base.h"

namespace zuvera::texto {

// The generator of the court's text files for exercises up to 2023: the
// current generator's run and writers, over the older record layouts the
// registry holds for those exercises. It writes no fleet workbook.
class TDmGerarArquivos : public TDmGerarArquivosBase {
    Q_OBJECT

public:
    explicit TDmGerarArquivos(QObject* owner = nullptr);
    ~TDmGerarArquivos() override;

    // Counted in the run bar; nothing sets it.
    bool CkAnx37 = false;

    // The chooser's choices, in this order, into the fields of the same names.
    void CarregaVariaveis(bool pCkAnexo01Despesa, bool pCkAnexo01Receita, bool pCkAnexo14, bool pCkPessoas,
                          bool pCkAnexo03, bool pCkAnexo04, bool pCkAnexo06, bool pCkAnexo07, bool pCkAnexo08,
                          bool pCkAnexo09, bool pCkAnexo10, bool pCkAnexo11, bool pCkAnexo12, bool pCkAnexo15,
                          bool pCkAnexo16, bool pCkAnexo17, bool pCkAnexo18, bool pCkAnexo19, bool pCkAnexo29,
                          bool pCkAnexo30, bool pCkAnexo31, bool pCkAnexo32, bool pCkAnexo33, bool pCkAnexo35,
                          bool pCkAnexo36, bool pCkAnexo39, bool pTipoEntidade, bool pTipoFundo,
                          bool pOriginal, bool pRegeracao, bool pMarcaRemessa, const QString& pEntidade,
                          const QString& pFundo, const QString& pLocal, const QString& pCodTipoEntidade);

    void CarregaEscolhas(const EscolhasGeracao& e) override;

    // `n` zeros followed by `s` (`s` alone for n of 0 or less).
    static QString ZerosEsquerda(int n, const QString& s);

protected:
    int TotalArquivos() const override;
};

} // namespace zuvera::texto
