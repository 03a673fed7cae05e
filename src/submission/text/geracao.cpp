/*
 * Runs one generation of the chosen files. A fixed table gives their order, a map ties an option
 * to its writer, and GerarArquivo makes the checks, fills the period and entity fields and then
 * calls the writers one by one. A generator takes its writers when it is built: the built-in ones
 * first, then those registered for the whole program where an option is still free. The checks
 * share the one query behind Qr(), so a result has to be read before the next Validacao replaces
 * it. The writers and the payment check read vAno, vBim, M1 and M2, which must therefore be set
 * first.
 */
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
#include "submission/text/gerador_base.h"

// The run both generators share: the order of the files, the writers and
// the checks before the first file.
namespace zuvera::texto {

namespace {

const QString kCR = QStringLiteral("\r");

} // namespace

// The sequence here is the sequence of the run: GerarArquivo and TotalArquivos both walk this
// list, so an option left out of it is neither written nor counted. The true in the third place
// confines annexes 16, 17 and 18 to the bimesters that GerarArquivo accepts as periodoRgf.
const std::vector<OrdemArquivo>& ordemArquivos() {
    static const std::vector<OrdemArquivo> ordem{
        {OpcaoArquivo::Pessoas, "PES_"},        {OpcaoArquivo::Anexo36, "ANEXO36"},
        {OpcaoArquivo::Anexo35, "ANEXO35"},     {OpcaoArquivo::Anexo33, "ANEXO33"},
        {OpcaoArquivo::Anexo32, "ANEXO32"},     {OpcaoArquivo::Anexo31, "ANEXO31"},
        {OpcaoArquivo::Anexo30, "ANEXO30"},     {OpcaoArquivo::Anexo29, "ANEXO29"},
        {OpcaoArquivo::Anexo01Despesa, "A1D_"}, {OpcaoArquivo::Anexo01Receita, "A1R_"},
        {OpcaoArquivo::Anexo03, "A03_"},        {OpcaoArquivo::Anexo04, "A04_"},
        {OpcaoArquivo::Anexo06, "A06_"},        {OpcaoArquivo::Anexo07, "A07_"},
        {OpcaoArquivo::Anexo08, "A08_"},        {OpcaoArquivo::Anexo09, "A09"},
        {OpcaoArquivo::Anexo10, "A10"},         {OpcaoArquivo::Anexo11, "A11_"},
        {OpcaoArquivo::Anexo12, "A12_"},        {OpcaoArquivo::Anexo14, "ANEXO 14"},
        {OpcaoArquivo::Anexo15, "A15_"},        {OpcaoArquivo::Frota, "VEICULOS_"},
        {OpcaoArquivo::Anexo16, "A16_", true},  {OpcaoArquivo::Anexo17, "A17_", true},
        {OpcaoArquivo::Anexo18, "A18_", true},  {OpcaoArquivo::Anexo19, "A19_"},
        {OpcaoArquivo::Anexo39, "A39_"},
    };
    return ordem;
}

// Builds a fresh map on each call, so a generator can change its own copy. An option of
// ordemArquivos that gets no writer here can still receive one through RegistraEscritorPrograma or
// RegistraEscritor.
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
    // The lambda refers to the element of anexosLdo() and does not copy it, so that collection has
    // to outlive the generators holding the map.
    for (const AnexoLdo& anexo : anexosLdo())
        escritores[anexo.opcao] = [&anexo](TDmGerarArquivosBase& g, ListaArquivos& lista) {
            GeraAnexoLdo(anexo, g, lista);
        };
    return escritores;
}

namespace {

// Kept inside a function so that the map is built at the first call, whatever the order in which
// static objects of other source files are initialised.
std::map<OpcaoArquivo, EscritorArquivo>& escritoresPrograma() {
    static std::map<OpcaoArquivo, EscritorArquivo> escritores;
    return escritores;
}

} // namespace

// Reaches the generators built after this call, since the constructor copies the entries. A second
// registration of the same option replaces the first.
void RegistraEscritorPrograma(OpcaoArquivo opcao, EscritorArquivo escritor) {
    escritoresPrograma()[opcao] = std::move(escritor);
}

TDmGerarArquivosBase::TDmGerarArquivosBase(QObject* owner, PerfilGeracao perfil)
    : QObject(owner)
    , CdsRecOXB(this)
    , Relogio([] { return QDateTime::currentDateTime(); })
    , m_perfil(std::move(perfil))
    , m_escritores(escritoresArquivos()) {
    // try_emplace leaves an existing entry alone, so a writer registered for the program fills a
    // gap and cannot displace a built-in one. RegistraEscritor is the way to replace a writer.
    for (const auto& [opcao, escritor] : escritoresPrograma())
        m_escritores.try_emplace(opcao, escritor);
}

// Overrides whatever writer the option has, for this generator alone.
void TDmGerarArquivosBase::RegistraEscritor(OpcaoArquivo opcao, EscritorArquivo escritor) {
    m_escritores[opcao] = std::move(escritor);
}

// The fleet workbook needs both the user's tick and a profile that writes it; the same test serves
// the count and the run, so the two agree on it.
bool TDmGerarArquivosBase::opcaoMarcada(const OrdemArquivo& ordem) const {
    return Escolhas.marcado(ordem.opcao) && (ordem.opcao != OpcaoArquivo::Frota || m_perfil.escreveFrota);
}

// Reads vBim, so GerarArquivo calls it after setting the bimester. With annexes 03 and 16 ticked
// in bimester 02 the loop gives 2 and the addition below makes it 3.
int TDmGerarArquivosBase::TotalArquivos() const {
    int total = 0;
    for (const OrdemArquivo& ordem : ordemArquivos())
        total += opcaoMarcada(ordem) ? 1 : 0;
    // The run bar has always counted annex 16 twice in these bimesters.
    if (Escolhas.marcado(OpcaoArquivo::Anexo16) &&
        (vBim == QLatin1String("02") || vBim == QLatin1String("04") || vBim == QLatin1String("05")))
        ++total;
    return total;
}

// Unpaid commitments of earlier exercises (budget lines 3211...) need the
// functional programme and the economic category of their exercise. The
// column is tested as an expression: its index would otherwise be combined
// with the allotment's for every allotment, reading the whole table each time.
// Both columns are tested in one reading first; each is told apart only when
// one of them is missing.
bool TDmGerarArquivosBase::VerificaRestos() {
    const QString restos = QStringLiteral("SELECT FIRST 1 A.PKEMP FROM DESPES A "
                                          "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                          "WHERE B.BALCO LIKE '3211%' AND (%1)");
    const QString falta = QStringLiteral("A.%1 || '' IS NULL");
    // With an empty message Validacao returns false whatever it finds, so the answer is taken from
    // Qr() right after.
    Validacao(restos.arg(falta.arg(QStringLiteral("CFPRO_ANT")) + QStringLiteral(" OR ") +
                         falta.arg(QStringLiteral("CATEC_ANT"))),
              {}, true);
    if (Qr().isEmpty())
        return true;
    // Here true means that a row was found and the message shown, so the run stops. When both
    // columns are missing the user is told of the functional programme first.
    if (Validacao(restos.arg(falta.arg(QStringLiteral("CFPRO_ANT"))),
                  QStringLiteral("Existem empenhos de Restos à Pagar sem a Funcional!!!"), true))
        return false;
    if (Validacao(restos.arg(falta.arg(QStringLiteral("CATEC_ANT"))),
                  QStringLiteral("Existem empenhos de Restos à Pagar sem a Categoria Econômica!!!"), true))
        return false;
    return true;
}

// Payment orders paid before the bimester's last month must be split by commitment.
bool TDmGerarArquivosBase::VerificaPagamentosSemRateio() {
    // The left join with R.ID IS NULL keeps the orders that have no apportionment row. M2 must
    // already hold the bimester's last month: for bimester 2 it is "04", so payments of January to
    // March of vAno are tested and those of April are not.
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
        QStringLiteral("Foram encontrados alguns pagamentos sem o empenho identificado!"),
        QStringLiteral("Entre no módulo ") + m_perfil.moduloPagamentos +
            QStringLiteral(", no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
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
bool TDmGerarArquivosBase::LeOrgao() {
    // The first four characters are the code, as LoadEntidade writes them: "0012 - ..." gives 12.
    // "0000 - CONSOLIDADO" gives 0, and the third query below then takes the entity of a CADCLI
    // row for the codes and the manager. Text without a number is an error unless a fund is
    // chosen, in which case vEmpresa becomes "0".
    bool numero = false;
    const int empresa = Escolhas.Entidade.left(4).toInt(&numero);
    if (!numero && !Escolhas.TipoFundo)
        throw ErroConversao(QStringLiteral("Entidade inválida: ") + Escolhas.Entidade);
    vEmpresa = QString::number(numero ? empresa : 0);
    if (Escolhas.TipoFundo)
        Validacao(QStringLiteral("SELECT * FROM CADFUNDO WHERE FUNDO = CAST(:FUNDO AS VARCHAR(100))"), {},
                  true, {{QStringLiteral("FUNDO"), Escolhas.Fundo}});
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
    const QString nome = coluna(Escolhas.TipoFundo ? u"NOMEFUNDO" : u"NOME");
    // The checks go from manager to jurisdiction code to court code, and the first that fails
    // shows its message and ends the run before a file is opened.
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
        if (Escolhas.TipoFundo)
            MostraAviso(QStringLiteral("Código do Orgão OXB/QJ não definido para o Fundo ") + nome + u'!' +
                            kCR + QStringLiteral("Clique no botão Fundos e defina!!!"),
                        0);
        else
            MostraAviso(QStringLiteral("Código do Orgão OXB/QJ não definido para a entidade ") + nome + u'!',
                        0);
        return false;
    }
    // Assigned after the last refusal, unlike the codes above, so a refused run leaves the earlier
    // name in place.
    vNomeOrgao = nome;
    return true;
}

void TDmGerarArquivosBase::GerarArquivo(ListaArquivos& lstArqs, int pBimestre, int pMes) {
    // A call made while a run is under way, such as one from a callback, returns without a
    // message.
    if (m_executando)
        return;
    m_executando = true;
    // Clears the flag on every way out, early return or exception alike. Without it one refused
    // run would block the later ones of this generator.
    struct Fim {
        bool& executando;
        ~Fim() { executando = false; }
    } fim{m_executando};

    // A set a killed run left half replaced there is put right before this
    // run looks at the folder.
    os::concludeInterruptedSaves(Escolhas.Local);
    // error2 is reset once per run while AbreArquivo resets error for each file, so at the end
    // error2 still tells whether an earlier file logged something.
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

    // This stop and the one for the missing revenue table come before limpa, so the list of the
    // previous run stays as it was.
    if (!VerificaRestos())
        return;
    lstArqs.limpa();
    // Both arguments count from zero. With pBimestre 2, vBim becomes "03" and
    // DefineMesesBimestre(3) sets M1 to "05" and M2 to "06".
    vBim = StrZero(pBimestre + 1, 2);
    vMes = StrZero(pMes + 1, 2);
    DefineMesesBimestre(pBimestre + 1);
    if (!VerificaPagamentosSemRateio())
        return;
    vTipo = Escolhas.Original ? QStringLiteral("O") : QStringLiteral("R");
    if (!LeOrgao())
        return;

    // Both callbacks are optional. The second receives the number of files expected; GravaRegistro
    // later advances the first bar per record and FechaArquivo the second per file.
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
        // A ticked option without a writer is passed over with no message and no row in the list.
        if (escritor == m_escritores.end())
            continue;
        // An exception from the writer leaves this loop after its file was discarded, so the files
        // that follow are not written and no closing message is shown.
        ExecutaEscritor(lstArqs, [&] { escritor->second(*this, lstArqs); });
    }

    // AcrescentaLog sets error2 to 1, so a single logged line in any file is enough for the first
    // message, although the files themselves were written.
    if (error2 == 1)
        MostraAviso(QStringLiteral("Arquivos Gerados com Erro!"), 1);
    else
        MostraAviso(QStringLiteral("Arquivos Gerados com Sucesso!"), 2);
}

} // namespace zuvera::texto
