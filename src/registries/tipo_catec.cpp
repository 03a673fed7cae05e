/*
 * Relates the suite's expense classes, functions and subfunctions to the court's codes, by hand in
 * three grids or by an automatic run. The constructor wires each table so that a post is written
 * at once, and for functions and subfunctions a beforePost check first pads the code and looks it
 * up in the fixed lists below. The automatic runs ask first, load the court's table, walk the rows
 * with the grid's painting off and write through GravaCampo, so they pass through the same
 * handlers as typed rows. Expense classes fall back to shorter prefixes, while functions and
 * subfunctions need an equal code. Fechar writes what is still pending.
 */
#include "registries/tipo_catec.h"

#include "data/erros.h"
#include "data/global_data.h"
#include "registries/gravacao.h"

#include <algorithm>

namespace zuvera::registries {

namespace {

const QString kPergunta = QStringLiteral(
    "O Relacionamento Automático será realizado pelo Código e não pela Descrição! \r\rAs alterações "
    "efetuadas manualmente serão refeitas, deseja realmente continuar?");

// The subfunctions of both lists; the flags say which list has each.
struct SubFuncao {
    // Both flags default to true, so an entry with only a code belongs to both lists. 245 carries
    // nao, sim and is listed from 2025 on; 900 carries sim, nao and is listed up to 2024.
    CodigoTribunal codigo;
    bool ate2024 = true;
    bool desde2025 = true;
};

// The codes are three-character texts with their leading zeros, the width cdssubfuncaoBeforePost
// pads to; a shorter entry here could never be matched by a padded value.
const QList<SubFuncao>& subFuncoes() {
    constexpr bool sim = true, nao = false;
    static const QList<SubFuncao> lista{
        {{"031", "Ação Legislativa"}},
        {{"032", "Controle Externo"}},
        {{"061", "Ação Judiciária"}},
        {{"062", "Defesa do Interesse Público no Processo Judiciário"}},
        {{"091", "Defesa da Ordem Jurídica"}},
        {{"092", "Representação Judicial e Extrajudicial"}},
        {{"121", "Planejamento e Orçamento"}},
        {{"122", "Administração Geral"}},
        {{"123", "Administração Financeira"}},
        {{"124", "Controle Interno"}},
        {{"125", "Normatização e Fiscalização"}},
        {{"126", "Tecnologia da Informação"}},
        {{"127", "Ordenamento Territorial"}},
        {{"128", "Formação de Recursos Humanos"}},
        {{"129", "Administração de Receitas"}},
        {{"130", "Administração de Concessões"}},
        {{"131", "Comunicação Social"}},
        {{"151", "Defesa Aérea"}},
        {{"152", "Defesa Naval"}},
        {{"153", "Defesa Terrestre"}},
        {{"181", "Policiamento"}},
        {{"182", "Defesa Civil"}},
        {{"183", "Informação e Inteligência"}},
        {{"211", "Relações Diplomáticas"}},
        {{"212", "Cooperação Internacional"}},
        {{"241", "Assistência ao Idoso"}},
        {{"242", "Assistência ao Portador de Deficiência"}},
        {{"243", "Assistência à Criança e ao Adolescente"}},
        {{"244", "Assistência Comunitária"}},
        {{"245", "Serviços Socioassistenciais"}, nao, sim},
        {{"246", "Segurança e Renda"}, nao, sim},
        {{"271", "Previdência Básica"}},
        {{"272", "Previdência do Regime Estatutário"}},
        {{"273", "Previdência Complementar"}},
        {{"274", "Previdência Especial"}},
        {{"301", "Atenção Básica"}},
        {{"302", "Assistência Hospitalar e Ambulatorial"}},
        {{"303", "Suporte Profilático e Terapêutico"}},
        {{"304", "Vigilância Sanitária"}},
        {{"305", "Vigilância Epidemiológica"}},
        {{"306", "Alimentação e Nutrição"}},
        {{"331", "Proteção e Benefícios ao Trabalhador"}},
        {{"332", "Relações de Trabalho"}},
        {{"333", "Empregabilidade"}},
        {{"334", "Fomento ao Trabalho"}},
        {{"361", "Ensino Fundamental"}},
        {{"362", "Ensino Médio"}},
        {{"363", "Ensino Profissional"}},
        {{"364", "Ensino Superior"}},
        {{"365", "Educação Infantil"}},
        {{"366", "Educação de Jovens e Adultos"}},
        {{"367", "Educação Especial"}},
        {{"368", "Educação Básica"}},
        {{"391", "Patrimônio Histórico, Artístico e Arqueológico"}},
        {{"392", "Difusão Cultural"}},
        {{"421", "Custódia e Reintegração Social"}},
        {{"422", "Direitos Individuais, Coletivos e Difusos"}},
        {{"423", "Assistência aos Povos Indígenas"}},
        {{"451", "Infraestrutura Urbana"}},
        {{"452", "Serviços Urbanos"}},
        {{"453", "Transportes Coletivos Urbanos"}},
        {{"481", "Habitação Rural"}},
        {{"482", "Habitação Urbana"}},
        {{"511", "Saneamento Básico Rural"}},
        {{"512", "Saneamento Básico Urbano"}},
        {{"541", "Preservação e Conservação Ambiental"}},
        {{"542", "Controle Ambiental"}},
        {{"543", "Recuperação de Áreas Degradadas"}},
        {{"544", "Recursos Hídricos"}},
        {{"545", "Meteorologia"}},
        {{"571", "Desenvolvimento Científico"}},
        {{"572", "Desenvolvimento Tecnológico e Engenharia"}},
        {{"573", "Difusão do Conhecimento Científico e Tecnológico"}},
        {{"601", "Promoção da Produção Vegetal"}, nao, sim},
        {{"602", "Promoção da Produção Animal"}, nao, sim},
        {{"603", "Defesa Sanitária Vegetal"}, nao, sim},
        {{"604", "Defesa Sanitária Anima"}, nao, sim},
        {{"605", "Abastecimento"}},
        {{"606", "Extensão Rural"}},
        {{"607", "Irrigação"}},
        {{"608", "Promoção da Produção Agropecuária"}},
        {{"609", "Defesa Agropecuária"}},
        {{"631", "Reforma Agrária"}},
        {{"632", "Colonização"}},
        {{"661", "Promoção Industrial"}},
        {{"662", "Produção Industrial"}},
        {{"663", "Mineração"}},
        {{"664", "Propriedade Industrial"}},
        {{"665", "Normalização e Qualidade"}},
        {{"691", "Promoção Comercial"}},
        {{"692", "Comercialização"}},
        {{"693", "Comércio Exterior"}},
        {{"694", "Serviços Financeiros"}},
        {{"695", "Turismo"}},
        {{"721", "Comunicações Postais"}},
        {{"722", "Telecomunicações"}},
        {{"751", "Conservação de Energia"}},
        {{"752", "Energia Elétrica"}},
        {{"753", "Combustíveis Minerais"}},
        {{"754", "Biocombustíveis"}},
        {{"781", "Transporte Aéreo"}},
        {{"782", "Transporte Rodoviário"}},
        {{"783", "Transporte Ferroviário"}},
        {{"784", "Transporte Hidroviário"}},
        {{"785", "Transportes Especiais"}},
        {{"811", "Desporto de Rendimento"}},
        {{"812", "Desporto Comunitário"}},
        {{"813", "Lazer"}},
        {{"841", "Refinanciamento da Dívida Interna"}},
        {{"842", "Refinanciamento da Dívida Externa"}},
        {{"843", "Serviço da Dívida Interna"}},
        {{"844", "Serviço da Dívida Externa"}},
        {{"845", "Outras Transferências"}},
        {{"846", "Outros Encargos Especiais"}},
        {{"847", "Transferências para a Educação Básica"}},
        {{"900", "Demais Subfunções"}, sim, nao},
        {{"997", "Reserva do RPPS"}},
        {{"999", "Reserva de Contingência"}},
    };
    return lista;
}

// Keeps the order of subFuncoes, so the list reads in ascending code order as long as new entries
// are put in their place there.
QList<CodigoTribunal> subFuncoesDaLista(bool desde2025) {
    QList<CodigoTribunal> codigos;
    for (const SubFuncao& s : subFuncoes())
        if (desde2025 ? s.desde2025 : s.ate2024)
            codigos << s.codigo;
    return codigos;
}

} // namespace

// Two-character codes, matching the padding in cdsfuncaoBeforePost, which accepts nothing outside
// this list.
const QList<CodigoTribunal>& FuncoesTribunal() {
    static const QList<CodigoTribunal> funcoes{
        {"01", "Legislativa"},
        {"02", "Judiciária"},
        {"03", "Essencial à Justiça"},
        {"04", "Administração"},
        {"05", "Defesa Nacional"},
        {"06", "Segurança Pública"},
        {"07", "Relações Exteriores"},
        {"08", "Assistência Social"},
        {"09", "Previdência Social"},
        {"10", "Saúde"},
        {"11", "Trabalho"},
        {"12", "Educação"},
        {"13", "Cultura"},
        {"14", "Direitos da Cidadania"},
        {"15", "Urbanismo"},
        {"16", "Habitação"},
        {"17", "Saneamento"},
        {"18", "Gestão Ambiental"},
        {"19", "Ciência e Tecnologia"},
        {"20", "Agricultura"},
        {"21", "Organização Agrária"},
        {"22", "Indústria"},
        {"23", "Comércio e Serviços"},
        {"24", "Comunicações"},
        {"25", "Energia"},
        {"26", "Transporte"},
        {"27", "Desporto e Lazer"},
        {"28", "Encargos Especiais"},
        {"77", "Reserva Do RPPS"},
        {"99", "Reserva De Contingência"},
    };
    return funcoes;
}

// Both lists are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. For 2024 the result has 900 but not 245; for 2025 it has 245 but not 900.
const QList<CodigoTribunal>& SubFuncoesTribunal(int exercicio) {
    static const QList<CodigoTribunal> ate2024 = subFuncoesDaLista(false);
    static const QList<CodigoTribunal> desde2025 = subFuncoesDaLista(true);
    return exercicio >= 2025 ? desde2025 : ate2024;
}

TDMTipoCATEC::TDMTipoCATEC(dataset::Connection& conexao, TelaRelacionamento<ControleCatec>& tela)
    : SqlCatec(conexao)
    , DspCatec(SqlCatec)
    , sqldsfuncao(conexao)
    , Dspfuncao(sqldsfuncao)
    , sqldssubfuncao(conexao)
    , dspsubfuncao(sqldssubfuncao)
    , Tela(tela) {
    SqlCatec.setSql(QStringLiteral("select * from tabcatec order by catec"));
    sqldsfuncao.setSql(QStringLiteral("select * from tabfuncao order by funcao"));
    sqldssubfuncao.setSql(QStringLiteral("select * from tabsubfuncao order by subfuncao"));
    // Rows are found by the old values of all their fields.
    const std::tuple<dataset::Provider*, data::TClientDataSet*, const char*> tabelas[] = {
        {&DspCatec, &CdsCatec, "TABCATEC"},
        {&Dspfuncao, &cdsfuncao, "TABFUNCAO"},
        {&dspsubfuncao, &cdssubfuncao, "TABSUBFUNCAO"},
    };
    // Each dataset gets its provider, its update table and the write after each post in one place,
    // so the three tables behave alike when a row is posted.
    for (const auto& [provedor, cds, tabela] : tabelas) {
        provedor->setUpdateMode(dataset::UpdateMode::WhereAll);
        provedor->setUpdateTable(QString::fromLatin1(tabela));
        cds->setProvider(provedor);
        GravaAoPostar(*cds);
    }
    // These run before the row is posted, so a code they refuse never reaches the change log or
    // the database. The handlers hold this, so the object must stay at the same address while its
    // datasets are in use.
    cdsfuncao.beforePost = [this](dataset::DataSet& ds) { cdsfuncaoBeforePost(ds); };
    cdssubfuncao.beforePost = [this](dataset::DataSet& ds) { cdssubfuncaoBeforePost(ds); };
}

// Closing before opening makes the classes be read again each time the screen is shown. The
// listing is sorted only if it did load and has a CODIGO field, since the index names that field.
void TDMTipoCATEC::Show() {
    CdsCatec.close();
    CdsCatec.open();
    CarregaListagem(CdsDespesa, QString::fromLatin1(kTabelaDespesas));
    if (CdsDespesa.active() && CdsDespesa.findField(u"CODIGO"))
        CdsDespesa.setIndexFieldNames(QStringLiteral("CODIGO"));
}

// Tab 0 is the expense classes, 1 the functions and any other the subfunctions. The tab's pending
// edit is written before its rows are read again; if a beforePost check refuses that edit, the
// exception leaves this method before the close. A table not yet open has nothing pending and is
// simply opened.
void TDMTipoCATEC::PgGeral(int aba) {
    data::TClientDataSet& tabela = aba == 0 ? CdsCatec : aba == 1 ? cdsfuncao : cdssubfuncao;
    // A change the database refused stays on screen rather than being dropped.
    if (!GravaPendentes({&tabela}))
        return;
    tabela.close();
    tabela.open();
}

// A typed "7" becomes "07" and is accepted; "29" is not in the list and is refused. A blank is not
// padded and matches no code, so it is refused too. The exception is what stops the post: showing
// the message alone would let the row through.
void TDMTipoCATEC::cdsfuncaoBeforePost(dataset::DataSet& ds) {
    dataset::Field& funcao = ds.fieldByName(u"FUNCAO_OXB");
    CompletaComZeros(funcao, 2);
    if (!ContemCodigo(FuncoesTribunal(), funcao.asString())) {
        Informa(QStringLiteral("Função inválida, consulte a tabela ao lado."));
        throw OperacaoAbortada();
    }
}

// Works as the function check does, with three digits: "31" becomes "031". The list depends on the
// exercise in DM->MEXER, so "601" passes for 2025 and is refused for 2024. A value that is not a
// number converts to 0 and selects the list up to 2024.
void TDMTipoCATEC::cdssubfuncaoBeforePost(dataset::DataSet& ds) {
    dataset::Field& subfuncao = ds.fieldByName(u"SUBFUNCAO_OXB");
    CompletaComZeros(subfuncao, 3);
    if (!ContemCodigo(SubFuncoesTribunal(DM->MEXER.toInt()), subfuncao.asString())) {
        Informa(QStringLiteral("SubFunção inválida, consulte a tabela ao lado."));
        throw OperacaoAbortada();
    }
}

// Gives each expense class a court code by three attempts, from the strictest to the loosest: the
// same code, then the lowest code sharing all but the last two characters, then all but the last
// five. A class that finds none keeps the COD_OXB it had.
void TDMTipoCATEC::AutomaticoDespesa() {
    Tela.aguarde(true);
    // Draws the wait form before the question blocks the run.
    ProcessaMensagens();
    if (!Confirma(kPergunta)) {
        Tela.aguarde(false);
        return;
    }
    Tela.habilita(ControleCatec::BtnAutomaticoDespesa, false);
    // However the run ends, the button can be pressed again.
    struct Fim {
        // Created only after the user agrees, so the refusal above has to take the wait form down
        // by itself. The destructor covers the return after a failed load as well as an exception
        // from a post.
        TDMTipoCATEC& dm;
        ~Fim() {
            dm.Tela.habilita(ControleCatec::BtnAutomaticoDespesa, true);
            dm.Tela.aguarde(false);
        }
    } fim{*this};
    if (!CarregaTabelaTribunal(CdsDespesaXML, QString::fromLatin1(kTabelaDespesas),
                               ui::DialogType::Information))
        return;
    CdsDespesaXML.setIndexFieldNames(QStringLiteral("codigo"));
    QStringList codigos = CodigosTribunal(CdsDespesaXML);
    // binary_search below needs this order, and it also makes the first prefix match the lowest
    // code.
    std::sort(codigos.begin(), codigos.end());
    // The lowest court code that begins with the prefix; an empty prefix
    // (a class of a few characters) would match any code, so it matches none.
    const auto comeca = [&codigos](const QString& prefixo) -> QString {
        if (prefixo.isEmpty())
            return {};
        const auto it = std::find_if(codigos.begin(), codigos.end(),
                                     [&](const QString& c) { return c.startsWith(prefixo); });
        return it == codigos.end() ? QString() : *it;
    };
    Abre(CdsCatec);
    {
        // The inner block ends before the success message, so the grid is already painting again
        // when the box appears.
        SemPintura semPintura(CdsCatec);
        for (CdsCatec.first(); !CdsCatec.eof(); CdsCatec.next()) {
            const QString catec = CdsCatec.fieldByName(u"CATEC").asString();
            // With a class "33903099" the attempts are "33903099" itself, then codes beginning
            // with "339030", then codes beginning with "339".
            QString codigo = std::binary_search(codigos.begin(), codigos.end(), catec) ? catec : QString();
            // chopped must not be asked to remove more characters than there are, hence the qMin;
            // a class of two characters or fewer gives an empty prefix, which comeca answers with
            // no match.
            if (codigo.isEmpty())
                codigo = comeca(catec.chopped(qMin<qsizetype>(2, catec.size())));
            if (codigo.isEmpty())
                codigo = comeca(catec.chopped(qMin<qsizetype>(5, catec.size())));
            // GravaCampo skips a row that already has this code, so running the relation again
            // writes only what differs.
            if (!codigo.isEmpty())
                GravaCampo(CdsCatec, QStringLiteral("COD_OXB"), codigo);
        }
        // Each post has already been applied by afterPost; what is still logged here are rows the
        // database refused, and they get one more attempt.
        if (CdsCatec.changeCount() > 0)
            CdsCatec.applyUpdates(-1);
        CdsCatec.first();
    }
    // The button comes back before the message, while the wait form stays until fim is destroyed,
    // after the message is closed.
    Tela.habilita(ControleCatec::BtnAutomaticoDespesa, true);
    Informa(QStringLiteral("Relacionamento Automático com Sucesso!"));
}

// Each code written passes cdsfuncaoBeforePost, so one that is in the court's table but not in
// FuncoesTribunal ends the run at that row.
void TDMTipoCATEC::AutomaticoFuncao() {
    relacionaPorCodigo(cdsfuncao, QStringLiteral("FUNCAO"), QStringLiteral("FUNCAO_OXB"), CdsFuncaoXML,
                       QString::fromLatin1(kTabelaFuncoes), ControleCatec::BtnAutomaticoFuncao,
                       QStringLiteral("Relacionamento Automático da Função com Sucesso!\r\r Relacionar "
                                      "manualmente os códigos faltantes."),
                       false);
}

// The check follows the exercise: for 2024, a row with 245 stops the run if the court's table has
// that code, because the list up to 2024 does not.
void TDMTipoCATEC::AutomaticoSubFuncao() {
    relacionaPorCodigo(cdssubfuncao, QStringLiteral("SUBFUNCAO"), QStringLiteral("SUBFUNCAO_OXB"),
                       CdsSubFuncaoXML, QString::fromLatin1(kTabelaSubFuncoes),
                       ControleCatec::BtnAutomaticoSubFuncao,
                       QStringLiteral("Relacionamento Automático da SubFunção com Sucesso!\r\r Relacionar "
                                      "manualmente os códigos faltantes."),
                       true);
}

// Copies a row's own code into campoOxb when the court's table has exactly that code; rows without
// an equal keep what they had. The subfuncao flag changes only the screen's side: an extra redraw
// before the question, the type of the box for a table that cannot be read, and when the wait form
// goes.
void TDMTipoCATEC::relacionaPorCodigo(data::TClientDataSet& tabela, const QString& campo,
                                      const QString& campoOxb, dataset::ClientDataSet& xml,
                                      const QString& arquivo, ControleCatec botao, const QString& sucesso,
                                      bool subfuncao) {
    Tela.aguarde(true);
    if (subfuncao)
        ProcessaMensagens();
    if (!Confirma(kPergunta)) {
        Tela.aguarde(false);
        return;
    }
    ProcessaMensagens();
    Tela.habilita(botao, false);
    // Holds the screen and the button, since the same code serves both the function and the
    // subfunction run.
    struct Fim {
        TelaRelacionamento<ControleCatec>& tela;
        ControleCatec botao;
        ~Fim() {
            tela.aguarde(false);
            tela.habilita(botao, true);
        }
    } fim{Tela, botao};
    if (!CarregaTabelaTribunal(xml, arquivo,
                               subfuncao ? ui::DialogType::Custom : ui::DialogType::Information))
        return;
    xml.setIndexFieldNames(QStringLiteral("codigo"));
    const QStringList codigos = CodigosTribunal(xml);
    Abre(tabela);
    {
        SemPintura semPintura(tabela);
        for (tabela.first(); !tabela.eof(); tabela.next()) {
            const QString codigo = tabela.fieldByName(campo).asString();
            // The comparison is on the text as stored: "1" does not match "01", because the
            // padding is applied only to campoOxb, when the row is posted.
            if (!codigos.contains(codigo))
                continue;
            try {
                GravaCampo(tabela, campoOxb, codigo);
            } catch (const OperacaoAbortada&) {
                // A court code the check refuses ends the run; the row keeps
                // the code it had, the rows before it their new ones.
                tabela.cancel();
                // Leaves without the success message; painting is restored first, then the wait
                // form and the button, and the cursor stays on the refused row.
                return;
            }
        }
        // Offers the rows the database refused during the loop once more.
        if (tabela.changeCount() > 0)
            tabela.applyUpdates(-1);
        tabela.first();
    }
    // For functions the wait form remains behind the message and fim removes it afterwards; hiding
    // it twice in the subfunction run is expected.
    if (subfuncao)
        Tela.aguarde(false);
    Tela.habilita(botao, true);
    Informa(sucesso);
}

// Clears the code of the selected class only. The post triggers the write to the database, and an
// empty or closed table is left alone because there is no row to edit.
void TDMTipoCATEC::LimparCampoAtual() {
    if (!CdsCatec.active() || CdsCatec.isEmpty())
        return;
    CdsCatec.edit();
    CdsCatec.fieldByName(u"COD_OXB").clear();
    CdsCatec.post();
}

// Clears the court code of each expense class after a confirmation. Rows are written one by one as
// they are posted, so if the loop is interrupted the rows already passed stay cleared in the
// database.
void TDMTipoCATEC::LimparTodosCampos() {
    Tela.aguarde(true);
    ProcessaMensagens();
    if (!Confirma(QStringLiteral("Deseja limpar o campo CATEC de todos os registros?"))) {
        Tela.aguarde(false);
        return;
    }
    struct Fim {
        TelaRelacionamento<ControleCatec>& tela;
        ~Fim() { tela.aguarde(false); }
    } fim{Tela};
    Abre(CdsCatec);
    {
        SemPintura semPintura(CdsCatec);
        for (CdsCatec.first(); !CdsCatec.eof(); CdsCatec.next()) {
            dataset::Field& codigo = CdsCatec.fieldByName(u"COD_OXB");
            // A row with no code is skipped, which saves an edit and a write that would change
            // nothing.
            if (codigo.isNull())
                continue;
            CdsCatec.edit();
            codigo.clear();
            CdsCatec.post();
        }
        CdsCatec.first();
    }
    // Reads the classes again, so the grid shows what the database really holds after the run.
    CdsCatec.close();
    CdsCatec.open();
}

// Writes the tables in this order and returns false at the first one with a row the database
// refuses, leaving the later ones pending. A code refused by a beforePost check comes out as an
// exception instead, so the caller must expect both.
bool TDMTipoCATEC::Fechar() {
    return GravaPendentes({&CdsCatec, &cdsfuncao, &cdssubfuncao});
}

} // namespace zuvera::registries
