#include "submission/text/gerador_anterior.h"

namespace zuvera::texto {

TDmGerarArquivos::TDmGerarArquivos(QObject* owner)
    : TDmGerarArquivosBase(owner, {QStringLiteral("quorva")}) {}

TDmGerarArquivos::~TDmGerarArquivos() = default;

void TDmGerarArquivos::CarregaVariaveis(bool pCkAnexo01Despesa, bool pCkAnexo01Receita, bool pCkAnexo14,
                                        bool pCkPessoas, bool pCkAnexo03, bool pCkAnexo04, bool pCkAnexo06,
                                        bool pCkAnexo07, bool pCkAnexo08, bool pCkAnexo09, bool pCkAnexo10,
                                        bool pCkAnexo11, bool pCkAnexo12, bool pCkAnexo15, bool pCkAnexo16,
                                        bool pCkAnexo17, bool pCkAnexo18, bool pCkAnexo19, bool pCkAnexo29,
                                        bool pCkAnexo30, bool pCkAnexo31, bool pCkAnexo32, bool pCkAnexo33,
                                        bool pCkAnexo35, bool pCkAnexo36, bool pCkAnexo39, bool pTipoEntidade,
                                        bool pTipoFundo, bool pOriginal, bool pRegeracao, bool pMarcaRemessa,
                                        const QString& pEntidade, const QString& pFundo,
                                        const QString& pLocal, const QString& pCodTipoEntidade) {
    CkAnexo01Despesa = pCkAnexo01Despesa;
    CkAnexo01Receita = pCkAnexo01Receita;
    CkAnexo14 = pCkAnexo14;
    CkPessoas = pCkPessoas;
    CkAnexo03 = pCkAnexo03;
    CkAnexo04 = pCkAnexo04;
    CkAnexo06 = pCkAnexo06;
    CkAnexo07 = pCkAnexo07;
    CkAnexo08 = pCkAnexo08;
    CkAnexo09 = pCkAnexo09;
    CkAnexo10 = pCkAnexo10;
    CkAnexo11 = pCkAnexo11;
    CkAnexo12 = pCkAnexo12;
    CkAnexo15 = pCkAnexo15;
    CkAnexo16 = pCkAnexo16;
    CkAnexo17 = pCkAnexo17;
    CkAnexo18 = pCkAnexo18;
    CkAnexo19 = pCkAnexo19;
    CkAnexo29 = pCkAnexo29;
    CkAnexo30 = pCkAnexo30;
    CkAnexo31 = pCkAnexo31;
    CkAnexo32 = pCkAnexo32;
    CkAnexo33 = pCkAnexo33;
    CkAnexo35 = pCkAnexo35;
    CkAnexo36 = pCkAnexo36;
    CkAnexo39 = pCkAnexo39;
    vTipoEntidade = pTipoEntidade;
    vTipoFundo = pTipoFundo;
    vOriginal = pOriginal;
    vRegeracao = pRegeracao;
    vMarcaRemessa = pMarcaRemessa;
    vEntidade = pEntidade;
    vFundo = pFundo;
    vLocal = pLocal;
    vCodTipoEntidade = pCodTipoEntidade;
}

void TDmGerarArquivos::CarregaEscolhas(const EscolhasGeracao& e) {
    CarregaVariaveis(e.CkAnexo01Despesa, e.CkAnexo01Receita, e.CkAnexo14, e.CkPessoas, e.CkAnexo03,
                     e.CkAnexo04, e.CkAnexo06, e.CkAnexo07, e.CkAnexo08, e.CkAnexo09, e.CkAnexo10,
                     e.CkAnexo11, e.CkAnexo12, e.CkAnexo15, e.CkAnexo16, e.CkAnexo17, e.CkAnexo18,
                     e.CkAnexo19, e.CkAnexo29, e.CkAnexo30, e.CkAnexo31, e.CkAnexo32, e.CkAnexo33,
                     e.CkAnexo35, e.CkAnexo36, e.CkAnexo39, e.TipoEntidade, e.TipoFundo, e.Original,
                     e.Regeracao, e.MarcaRemessa, e.Entidade, e.Fundo, e.Local, e.CodTipoEntidade);
}

QString TDmGerarArquivos::ZerosEsquerda(int n, const QString& s) {
    return CompletaZeros(n, s);
}

int TDmGerarArquivos::TotalArquivos() const {
    return TDmGerarArquivosBase::TotalArquivos() + (CkAnx37 ? 1 : 0);
}

} // namespace zuvera::texto
