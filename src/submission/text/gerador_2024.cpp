#include "submission/text/gerador_2024.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/tabela_receita.h"
#include "data/zuvera_settings.h"
#include "submission/text/escritor_anexo01.h"
#include "submission/text/escritor_frota.h"
#include "submission/text/escritor_pessoas.h"
#include "submission/text/escritores_ldo.h"
#include "submission/text/escritores_rgf.h"
#include "submission/text/escritores_rreo.h"

namespace zuvera::texto {

namespace {

using G = TDmGerarArquivosBase;

const QString kCR = QStringLiteral("\r");

} // namespace

const std::vector<OrdemArquivo>& ordemArquivos() {
    static const std::vector<OrdemArquivo> ordem{
        {OpcaoArquivo::Pessoas, "PES_", &G::CkPessoas},
        {OpcaoArquivo::Anexo36, "ANEXO36", &G::CkAnexo36},
        {OpcaoArquivo::Anexo35, "ANEXO35", &G::CkAnexo35},
        {OpcaoArquivo::Anexo33, "ANEXO33", &G::CkAnexo33},
        {OpcaoArquivo::Anexo32, "ANEXO32", &G::CkAnexo32},
        {OpcaoArquivo::Anexo31, "ANEXO31", &G::CkAnexo31},
        {OpcaoArquivo::Anexo30, "ANEXO30", &G::CkAnexo30},
        {OpcaoArquivo::Anexo29, "ANEXO29", &G::CkAnexo29},
        {OpcaoArquivo::Anexo01Despesa, "A1D_", &G::CkAnexo01Despesa},
        {OpcaoArquivo::Anexo01Receita, "A1R_", &G::CkAnexo01Receita},
        {OpcaoArquivo::Anexo03, "A03_", &G::CkAnexo03},
        {OpcaoArquivo::Anexo04, "A04_", &G::CkAnexo04},
        {OpcaoArquivo::Anexo06, "A06_", &G::CkAnexo06},
        {OpcaoArquivo::Anexo07, "A07_", &G::CkAnexo07},
        {OpcaoArquivo::Anexo08, "A08_", &G::CkAnexo08},
        {OpcaoArquivo::Anexo09, "A09", &G::CkAnexo09},
        {OpcaoArquivo::Anexo10, "A10", &G::CkAnexo10},
        {OpcaoArquivo::Anexo11, "A11_", &G::CkAnexo11},
        {OpcaoArquivo::Anexo12, "A12_", &G::CkAnexo12},
        {OpcaoArquivo::Anexo14, "ANEXO 14", &G::CkAnexo14},
        {OpcaoArquivo::Anexo15, "A15_", &G::CkAnexo15},
        {OpcaoArquivo::Frota, "VEICULOS_", nullptr},
        {OpcaoArquivo::Anexo16, "A16_", &G::CkAnexo16, true},
        {OpcaoArquivo::Anexo17, "A17_", &G::CkAnexo17, true},
        {OpcaoArquivo::Anexo18, "A18_", &G::CkAnexo18, true},
        {OpcaoArquivo::Anexo19, "A19_", &G::CkAnexo19},
        {OpcaoArquivo::Anexo39, "A39_", &G::CkAnexo39},
    };
    return ordem;
}

std::map<OpcaoArquivo, EscritorArquivo> escritoresArquivos() {
    std::map<OpcaoArquivo, EscritorArquivo> escritores{
        {OpcaoArquivo::Pessoas, GeraPessoas},
        {OpcaoArquivo::Anexo01Despesa, GeraAnexo01Despesa},
        {OpcaoArquivo::Anexo01Receita, GeraAnexo01Receita},
        {OpcaoArquivo::Anexo03, GeraAnexo03},
        {OpcaoArquivo::Anexo04, GeraAnexo04},
        {OpcaoArquivo::Anexo06, GeraAnexo06},
        {OpcaoArquivo::Anexo07, GeraAnexo07},
        {OpcaoArquivo::Anexo08, GeraAnexo08},
        {OpcaoArquivo::Anexo09, GeraAnexo09},
        {OpcaoArquivo::Anexo10, GeraAnexo10},
        {OpcaoArquivo::Anexo11, GeraAnexo11},
        {OpcaoArquivo::Anexo12, GeraAnexo12},
        {OpcaoArquivo::Anexo15, GeraAnexo15},
        {OpcaoArquivo::Anexo16, GeraAnexo16},
        {OpcaoArquivo::Anexo17, GeraAnexo17},
        {OpcaoArquivo::Anexo18, GeraAnexo18},
        {OpcaoArquivo::Anexo19, GeraAnexo19},
        {OpcaoArquivo::Anexo39, GeraAnexo39},
        {OpcaoArquivo::Frota, GeraFrotaVeiculos},
    };
    for (const AnexoLdo& anexo : anexosLdo())
        escritores[anexo.opcao] = [&anexo](TDmGerarArquivos2024& g, ListaArquivos& lista) {
            GeraAnexoLdo(anexo, g, lista);
        };
    return escritores;
}

namespace {

std::map<OpcaoArquivo, EscritorArquivo>& escritoresPrograma() {
    static std::map<OpcaoArquivo, EscritorArquivo> escritores;
    return escritores;
}

} // namespace

void RegistraEscritorPrograma(OpcaoArquivo opcao, EscritorArquivo escritor) {
    escritoresPrograma()[opcao] = std::move(escritor);
}

TDmGerarArquivos2024::TDmGerarArquivos2024(QObject* owner)
    : TDmGerarArquivosBase(owner)
    , m_escritores(escritoresArquivos()) {
    for (const auto& [opcao, escritor] : escritoresPrograma())
        m_escritores.try_emplace(opcao, escritor);
}

TDmGerarArquivos2024::~TDmGerarArquivos2024() = default;

void TDmGerarArquivos2024::CarregaVariaveis(
    bool pCkAnexo01Despesa, bool pCkAnexo01Receita, bool pCkAnexo14, bool pCkPessoas, bool pCkAnexo03,
    bool pCkAnexo04, bool pCkAnexo06, bool pCkAnexo07, bool pCkAnexo08, bool pCkAnexo09, bool pCkAnexo10,
    bool pCkAnexo11, bool pCkAnexo12, bool pCkAnexo15, bool pCkAnexo16, bool pCkAnexo17, bool pCkAnexo18,
    bool pCkAnexo19, bool pCkAnexo29, bool pCkAnexo30, bool pCkAnexo31, bool pCkAnexo32, bool pCkAnexo33,
    bool pCkAnexo35, bool pCkAnexo36, bool pCkAnexo39, bool pCKFrota, bool pTipoEntidade, bool pTipoFundo,
    bool pOriginal, bool pRegeracao, bool pMarcaRemessa, const QString& pEntidade, const QString& pFundo,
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
    ckFrota = pCKFrota;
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

void TDmGerarArquivos2024::RegistraEscritor(OpcaoArquivo opcao, EscritorArquivo escritor) {
    m_escritores[opcao] = std::move(escritor);
}

bool TDmGerarArquivos2024::opcaoMarcada(const OrdemArquivo& ordem) const {
    // The fleet flag is this generator's own; the older one has no fleet workbook.
    return ordem.marcada ? this->*ordem.marcada : ckFrota;
}

int TDmGerarArquivos2024::TotalArquivos() const {
    int total = 0;
    for (const OrdemArquivo& ordem : ordemArquivos())
        total += opcaoMarcada(ordem) ? 1 : 0;
    // The run bar has always counted annex 16 twice in these bimesters.
    if (CkAnexo16 &&
        (vBim == QLatin1String("02") || vBim == QLatin1String("04") || vBim == QLatin1String("05")))
        ++total;
    return total;
}

// Unpaid commitments of earlier exercises (budget lines 3211...) need the
// functional programme and the economic category of their exercise.
bool TDmGerarArquivos2024::VerificaRestos() {
    const QString restos = QStringLiteral("SELECT FIRST 1 A.PKEMP FROM DESPES A "
                                          "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                          "WHERE B.BALCO LIKE '3211%' AND A.%1 IS NULL");
    if (Validacao(restos.arg(QStringLiteral("CFPRO_ANT")),
                  QStringLiteral("Existem empenhos de Restos à Pagar sem a Funcional!!!"), true))
        return false;
    if (Validacao(restos.arg(QStringLiteral("CATEC_ANT")),
                  QStringLiteral("Existem empenhos de Restos à Pagar sem a Categoria Econômica!!!"), true))
        return false;
    return true;
}

// Payment orders paid before the bimester's last month must be split by commitment.
bool TDmGerarArquivos2024::VerificaPagamentosSemRateio() {
    Validacao(QStringLiteral("SELECT A.ORDPG, A.ORDPGSEQ, A.EMPRESA FROM ORDPAG A "
                             "LEFT JOIN RATEIO_PAGAMENTO R ON R.ORDPG = A.ORDPG "
                             "WHERE R.ID IS NULL AND A.COMP = 'S' "
                             "AND EXTRACT(MONTH FROM A.DTPAG) < :MES AND EXTRACT(YEAR FROM A.DTPAG) = :ANO "
                             "ORDER BY A.EMPRESA, A.ORDPGSEQ"),
              {}, true, {{QStringLiteral("MES"), M2.toInt()}, {QStringLiteral("ANO"), vAno.toInt()}});
    data::TFDQuery& qr = Qr();
    if (qr.isEmpty())
        return true;
    QString ordens;
    for (qr.first(); !qr.eof(); qr.next())
        ordens += QStringLiteral("'EMPRESA: ") + qr.fieldByName(u"EMPRESA").asString() +
                  QStringLiteral(" OP:") + qr.fieldByName(u"ORDPGSEQ").asString() + QStringLiteral("';");
    const QStringList linhas{
        QStringLiteral("Geração Interrompida!!!"),
        QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!"),
        QStringLiteral("Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                       "\"8-Efetuar Rateio dos cheques p/ empenhos\""),
        QStringLiteral("Pode haver problema com as seguintes Ordens de Pagamento: "),
        ordens,
        QStringLiteral(
            "Portanto, verifique se não há algo de errado com os movimentos dessas Ordens de Pagamento."),
    };
    MostraAviso(linhas.join(kCR), 1);
    return false;
}

// The court codes and the manager of the entity or fund; a missing row reads
// as empty values and stops at the first check.
bool TDmGerarArquivos2024::LeOrgao() {
    bool numero = false;
    const int empresa = vEntidade.left(4).toInt(&numero);
    if (!numero && !vTipoFundo)
        throw ErroConversao(QStringLiteral("Entidade inválida: ") + vEntidade);
    vEmpresa = QString::number(numero ? empresa : 0);
    if (vTipoFundo)
        Validacao(QStringLiteral("SELECT * FROM CADFUNDO WHERE FUNDO = CAST(:FUNDO AS VARCHAR(100))"), {},
                  true, {{QStringLiteral("FUNDO"), vFundo}});
    else if (vEmpresa != QLatin1String("0"))
        Validacao(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"), {}, true,
                  {{QStringLiteral("EMPRESA"), empresa}});
    else
        Validacao(
            QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = (SELECT FIRST 1 EMPRESA FROM CADCLI)"),
            {}, true);
    data::TFDQuery& qr = Qr();
    const auto coluna = [&](const char16_t* nome) {
        qr.first();
        return qr.isEmpty() ? QString() : qr.fieldByName(nome).asString();
    };
    vCodOrgao = coluna(u"COD_OXB");
    vCpfResp = coluna(u"CPF_GESTOR");
    vNomeResp = coluna(u"NOME_GESTOR");
    vCodJurisdicionada = coluna(u"CODAUDESP");
    const QString nome = coluna(vTipoFundo ? u"NOMEFUNDO" : u"NOME");
    if (vCpfResp.trimmed().isEmpty() || vNomeResp.trimmed().isEmpty()) {
        MostraAviso(
            QStringLiteral("Nome e/ou CPF resposável não cadastrado.Clique no menu lateral Parâmetros -> "
                           "Entidades"),
            0);
        return false;
    }
    if (vCodJurisdicionada.trimmed().isEmpty()) {
        MostraAviso(
            QStringLiteral("Código Jurisdicionado não cadastrado.Clique no menu lateral Parâmetros -> "
                           "Entidades"),
            0);
        return false;
    }
    if (vCodOrgao.trimmed().isEmpty()) {
        if (vTipoFundo)
            MostraAviso(QStringLiteral("Código do Orgão OXB/QJ não definido para o Fundo ") + nome + u'!' +
                            kCR + QStringLiteral("Clique no botão Fundos e defina!!!"),
                        0);
        else
            MostraAviso(QStringLiteral("Código do Orgão OXB/QJ não definido para a entidade ") + nome + u'!',
                        0);
        return false;
    }
    vNomeOrgao = nome;
    return true;
}

void TDmGerarArquivos2024::GerarArquivo(ListaArquivos& lstArqs, int pBimestre, int pMes) {
    if (m_executando)
        return;
    m_executando = true;
    struct Fim {
        bool& executando;
        ~Fim() { executando = false; }
    } fim{m_executando};

    error2 = 0;
    semestralRgf.reset();
    Empresa_Software = ZuveraSettings::load().softwareMaker();
    vAno = DM->MEXER;

    const QString pastaTabelas = RetornaCaminho(QStringLiteral("TD"));
    const std::optional<TabelaReceita> receitas = LeTabelaReceita(vAno.toInt(), pastaTabelas, &DM->Conexao);
    if (!receitas) {
        MostraAviso(QStringLiteral("Arquivo ") + pastaTabelas + NomeTabelaReceita(vAno.toInt()) +
                        QStringLiteral(" não Encontrado!!!"),
                    1);
        return;
    }
    CarregaCdsRecOXB(receitas->pacote);

    if (!VerificaRestos())
        return;
    lstArqs.limpa();
    vBim = StrZero(pBimestre + 1, 2);
    vMes = StrZero(pMes + 1, 2);
    DefineMesesBimestre(pBimestre + 1);
    if (!VerificaPagamentosSemRateio())
        return;
    vTipo = vOriginal ? QStringLiteral("O") : QStringLiteral("R");
    if (!LeOrgao())
        return;

    if (FProgressoBar1)
        FProgressoBar1(nullptr, false, false, 0);
    if (FProgressoBar2)
        FProgressoBar2(nullptr, false, false, TotalArquivos());

    const bool periodoRgf = vBim == QLatin1String("02") || vBim == QLatin1String("03") ||
                            vBim == QLatin1String("04") || vBim == QLatin1String("06");
    for (const OrdemArquivo& ordem : ordemArquivos()) {
        if (!opcaoMarcada(ordem) || (ordem.soPeriodosRgf && !periodoRgf))
            continue;
        const auto escritor = m_escritores.find(ordem.opcao);
        if (escritor == m_escritores.end())
            continue;
        ExecutaEscritor(lstArqs, [&] { escritor->second(*this, lstArqs); });
    }

    if (error2 == 1)
        MostraAviso(QStringLiteral("Arquivos Gerados com Erro!"), 1);
    else
        MostraAviso(QStringLiteral("Arquivos Gerados com Sucesso!"), 2);
}

} // namespace zuvera::texto
