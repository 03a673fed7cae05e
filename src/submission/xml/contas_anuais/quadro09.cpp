#include "resolucao/quadro09.h"

#include "submission/xml/contas_anuais/gerador_contas_anuais.h"

// Section quadro09: the contributions to the general social-security scheme,
// from the four packets the quadro 9 screen stores, on the monthly block and
// agreement writers of quadro08.
namespace zuvera::xml {

namespace {

const QString kTabela = QStringLiteral("OXB QJ >> RESOL. 073/2018 >> QUADRO 09");

QString pacote(const char16_t* nome) {
    return QString::fromUtf16(nome);
}

} // namespace

void TdmXML_Contas_Anuais::GERA_QUADRO09() {
    using namespace resolucao;
    Abre(QStringLiteral("quadro09"));
    // Block A decides: without it there is nothing to tell.
    if (!CarregaPacoteQuadro(CdsXml3, pacote(kPacoteQuadro9A))) {
        Valor(QStringLiteral("quadroJustificativa09"), QStringLiteral("NÃO POSSUI INFORMAÇÃO"));
    } else {
        Abre(QStringLiteral("quadroDados09"));
        BlocoMensal(QStringLiteral("blocoAQ09"), false, kTabela + QStringLiteral(" >> BLOCO A >> MÊS: "));
        if (CarregaPacoteQuadro(CdsXml3, pacote(kPacoteQuadro9B)))
            BlocoMensal(QStringLiteral("blocoBQ09"), true, kTabela + QStringLiteral(" >> BLOCO B >> MÊS: "));

        Abre(QStringLiteral("blocoCQ09"));
        Abre(QStringLiteral("parcelamentosCQ09"));
        if (CarregaPacoteQuadro(CdsXml3, pacote(kPacoteQuadro9C))) {
            Parcelamentos p{pacote(kPacoteQuadro9C2),           kTabela + QStringLiteral(" >> BLOCO C."),
                            QStringLiteral("parcelamentoCQ09"), QStringLiteral("informacoesGeraisCQ09"),
                            QStringLiteral("pagamentosCQ09"),   QStringLiteral("pagamentoCQ09")};
            p.pagamentosSoComLinha = true;
            p.pulaSemParcela = true;
            BlocoParcelamentos(p);
        }
        Fecha(); // parcelamentosCQ09
        Fecha(); // blocoCQ09
        Fecha(); // quadroDados09
    }
    Fecha(); // quadro09
    FimSecao();
}

} // namespace zuvera::xml
