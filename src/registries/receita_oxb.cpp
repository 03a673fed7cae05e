/*
 * Relates revenue classes (COD_OXB in CdsRectab) and retention accounts (SUBTIPO_OXB in
 * cdsretencao) to the court's codes, row by row or in two automatic runs. The constructor wires
 * query, provider and client dataset for each, and DataModuleCreate then opens the first pages.
 * CdsXmlReceita holds the court's list on display, while cdsxml is loaded afresh by each run, so a
 * run leaves the displayed list alone. The runs collect the row keys first, then locate each row
 * and write through GravaCampo; revenue is matched by code prefix, retentions by description.
 */
#include "registries/receita_oxb.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/tabela_receita.h"
#include "registries/gravacao.h"

namespace zuvera::registries {

namespace {

const QString kSucesso =
    QStringLiteral("Relacionamento Automático com Sucesso!\r\r Relacionar manualmente os códigos faltantes.");

// Takes its argument by value, so the caller's text keeps its dots. Only dots go; blanks and other
// marks stay.
QString semPontos(QString texto) {
    return texto.remove(u'.');
}

// Keeps digits alone, whatever the separators: "1.1.2-3" gives "1123", and a text without digits
// gives an empty one.
QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// The first ten digits laid out as the court writes a revenue code,
// d.d.d.d.dd.d.d.dd; fewer digits fill the layout as far as they go.
QString codigoPontuado(const QString& digitosCodigo) {
    // The group sizes add up to ten. "1321001101" becomes "1.3.2.1.00.1.1.01", "13210" stops at
    // "1.3.2.1.0", and an eleventh digit is dropped.
    static const int grupos[] = {1, 1, 1, 1, 2, 1, 1, 2};
    QString codigo;
    qsizetype i = 0;
    for (int tamanho : grupos) {
        if (i >= digitosCodigo.size())
            break;
        if (!codigo.isEmpty())
            codigo += u'.';
        codigo += digitosCodigo.mid(i, tamanho);
        i += tamanho;
    }
    return codigo;
}

// The key of every row listed now, in the listed order.
QList<QVariant> chavesListadas(dataset::DataSet& ds, const QString& chave) {
    QList<QVariant> chaves;
    // The field reference follows the cursor, so value() reads a different row on each turn. The
    // walk ends past the last row, hence callers locate or go to the first row afterwards.
    const dataset::Field& f = ds.fieldByName(chave);
    for (ds.first(); !ds.eof(); ds.next())
        chaves << f.value();
    return chaves;
}

} // namespace

const QList<CodigoTribunal>& RetencoesTribunal() {
    // Built once, at the first call, and shared afterwards. Codes 001 to 036 are all present;
    // those without a name carry an empty description, so they still count as known codes.
    static const QList<CodigoTribunal> codigos = [] {
        QList<CodigoTribunal> lista{{"001", "IRRF"},
                                    {"002", "ISS"},
                                    {"003", "INSS"},
                                    {"004", "INSS - Patronal"},
                                    {"005", "RPPS - Vencimentos e Vantagens"},
                                    {"006", "Consignações"}};
        static const char* const semDescricao[] = {"007", "008", "009", "010", "011", "012", "013"};
        for (const char* c : semDescricao)
            lista.append(CodigoTribunal{c, ""});
        lista.append(CodigoTribunal{"014", "Pensão Alimentícia"});
        static const char* const seguintes[] = {"015", "016", "017", "018", "019", "020", "021",
                                                "022", "023", "024", "025", "026", "027", "028",
                                                "029", "030", "031", "032", "033", "034", "035"};
        for (const char* c : seguintes)
            lista.append(CodigoTribunal{c, ""});
        lista.append(CodigoTribunal{"036", "Assistência a Saúde - Administração Própria"});
        return lista;
    }();
    return codigos;
}

// Accepts 900 to 905 besides the listed codes, without adding them to the list RetencoesTribunal
// returns. The codes are three-digit texts, so "7" has to be padded to "007" before it is asked
// about here.
bool RetencaoTribunal(const QString& codigo) {
    static const QList<CodigoTribunal> outros{{"900", ""}, {"901", ""}, {"902", ""},
                                              {"903", ""}, {"904", ""}, {"905", ""}};
    return ContemCodigo(RetencoesTribunal(), codigo) || ContemCodigo(outros, codigo);
}

TDMReceitaOXB::TDMReceitaOXB(dataset::Connection& conexao, TelaRelacionamento<ControleReceita>& tela)
    : Sqldsrectab(conexao)
    , Dsprectab(Sqldsrectab)
    , sqldsretencao(conexao)
    , dspretencao(sqldsretencao)
    , Tela(tela) {
    // The order by codre matters beyond display: AutomaticoReceita gives a court code to the first
    // matching class in this order. Classes starting with 9 never reach the grid or the run.
    Sqldsrectab.setSql(
        QStringLiteral("select * from rectab where codre not starting with '9' order by codre"));
    Dsprectab.setUpdateTable(QStringLiteral("RECTAB"));
    CdsRectab.setProvider(&Dsprectab);
    GravaAoPostar(CdsRectab);

    // The revenue accounts that receive payment retentions.
    sqldsretencao.setSql(
        QStringLiteral("select distinct RECDIS.SUBTIPO_OXB, RECDIS.FICHA, RECTAB.NOMRE from RECDIS "
                       "join RECEIT on RECEIT.FICHA = RECDIS.FICHA "
                       "join RECTAB on RECTAB.CODRE = RECDIS.CODRE "
                       "where exists (select 1 from DESCSUB where DESCSUB.PKEMP = RECEIT.PKEMP "
                       "and DESCSUB.NUMSUB = RECEIT.NUMSUB) "
                       "order by RECDIS.FICHA"));
    dspretencao.setUpdateTable(QStringLiteral("RECDIS"));
    dspretencao.setUpdateMode(dataset::UpdateMode::WhereChanged);
    cdsretencao.setProvider(&dspretencao);
    GravaAoPostar(cdsretencao);
    // The provider flags are set on fields that exist once the dataset is open, so this is tied to
    // afterOpen and runs again at each reopening by PageControl2.
    cdsretencao.afterOpen = [this](dataset::DataSet& ds) { dspretencaoBeforeUpdateRecord(ds); };
    // The check hangs on the post itself, so it covers typed codes as well as those
    // AutomaticoRetencao writes.
    cdsretencao.beforePost = [this](dataset::DataSet& ds) { cdsretencaoBeforePost(ds); };
}

void TDMReceitaOXB::DataModuleCreate() {
    Abre(cdsretencao);
    PageControl1(1);
    PageControl2(0);
}

// Called after opening, not before each update. FICHA is the key that finds the RECDIS row.
void TDMReceitaOXB::dspretencaoBeforeUpdateRecord(dataset::DataSet& ds) {
    using dataset::ProviderFlag;
    ds.fieldByName(u"SUBTIPO_OXB").setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere);
    ds.fieldByName(u"FICHA").setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere |
                                              ProviderFlag::InKey);
    // NOMRE comes from the joined RECTAB and is no column of the updated RECDIS, so without flags
    // it stays out of the generated update.
    ds.fieldByName(u"NOMRE").setProviderFlags({});
}

// Only tab 1 loads the court's table for the exercise; the other tabs filter the list already
// loaded.
void TDMReceitaOXB::PageControl1(int aba) {
    if (aba == 1)
        CarregaListagem(CdsXmlReceita, NomeTabelaReceita(vExercicio));
    // Without an open list, or one lacking CODIGO, there is nothing to filter, and fieldByName
    // below needs the field.
    if (!CdsXmlReceita.active() || !CdsXmlReceita.findField(u"CODIGO"))
        return;
    const QString inicios = aba == 1   ? QStringLiteral("12")
                            : aba == 2 ? QStringLiteral("78")
                                       : QStringLiteral("9");
    // The filter receives bare row values, so the column's position is captured up front. On tab 1
    // a code "1.1" passes and "7.2" does not; an empty code is hidden on every tab.
    const int codigo = CdsXmlReceita.fieldByName(u"CODIGO").index();
    CdsXmlReceita.setFilterRecord([codigo, inicios](const dataset::RowValues& v) {
        const QString texto = v.at(codigo).toString();
        return !texto.isEmpty() && inicios.contains(texto.at(0));
    });
    CdsXmlReceita.setFiltered(true);
    CdsXmlReceita.setIndexFieldNames(QStringLiteral("CODIGO"));
}

void TDMReceitaOXB::PageControl2(int aba) {
    data::TClientDataSet& tabela = aba == 0 ? CdsRectab : cdsretencao;
    // A change the database refused stays on screen rather than being dropped.
    if (!GravaPendentes({&tabela}))
        return;
    // Closing and reopening runs the query again, which is why pending changes must be saved
    // first.
    tabela.close();
    tabela.open();
}

void TDMReceitaOXB::FILTRANDO() {
    const QString descricao = Tela.texto(ControleReceita::EdDesc).toUpper();
    const QString oxb = semPontos(Tela.texto(ControleReceita::RecOXB));
    const QString muvo = semPontos(Tela.texto(ControleReceita::RecMUVO));
    if (!CdsRectab.active())
        return;
    const int nome = CdsRectab.fieldByName(u"NOMRE").index();
    const int codOxb = CdsRectab.fieldByName(u"COD_OXB").index();
    const int codre = CdsRectab.fieldByName(u"CODRE").index();
    // What the user typed is compared as text, never read as an expression.
    CdsRectab.setFilterRecord([=](const dataset::RowValues& v) {
        return (descricao.isEmpty() || v.at(nome).toString().toUpper().contains(descricao)) &&
               (oxb.isEmpty() || semPontos(v.at(codOxb).toString()).startsWith(oxb)) &&
               (muvo.isEmpty() || semPontos(v.at(codre).toString()).startsWith(muvo));
    });
    // Filled fields must all match. With none filled the filter is switched off, which lists every
    // row again.
    CdsRectab.setFiltered(!descricao.isEmpty() || !oxb.isEmpty() || !muvo.isEmpty());
}

void TDMReceitaOXB::cdsretencaoBeforePost(dataset::DataSet& ds) {
    dataset::Field& codigo = ds.fieldByName(u"SUBTIPO_OXB");
    // Padding precedes the check: "7" becomes "007", which the list knows. A refused code throws,
    // which stops the post.
    CompletaComZeros(codigo, 3);
    if (!RetencaoTribunal(codigo.asString())) {
        MostraAviso(QStringLiteral("Código inválido, consulte a tabela ao lado."), 0);
        throw OperacaoAbortada();
    }
}

void TDMReceitaOXB::AutomaticoReceita() {
    ProcessaMensagens();
    if (!Confirma(QStringLiteral("O Relacionamento Automático será realizado pelo Código e não pela "
                                 "Descrição! \r\rAs alterações efetuadas manualmente serão desfeitas, "
                                 "deseja realmente continuar?")))
        return;
    Tela.aguarde(true);
    Tela.habilita(ControleReceita::BtnAutomaticoReceita, false);
    // However the run ends, the button can be pressed again.
    struct Fim {
        TelaRelacionamento<ControleReceita>& tela;
        ~Fim() {
            tela.habilita(ControleReceita::BtnAutomaticoReceita, true);
            tela.aguarde(false);
        }
    } fim{Tela};
    if (!CarregaTabelaTribunal(cdsxml, NomeTabelaReceita(vExercicio), ui::DialogType::Information))
        return;
    const QStringList codigos = CodigosTribunal(cdsxml);
    Abre(CdsRectab);
    {
        SemPintura semPintura(CdsRectab);
        // Every class takes part, in the order the grid shows them.
        CdsRectab.setFiltered(false);
        // Keys are taken before anything is written, so moving the cursor later cannot disturb the
        // walk. The numbers below are gathered in the same order, so a position in numeros is also
        // the position of its key in chaves.
        const QList<QVariant> chaves = chavesListadas(CdsRectab, QStringLiteral("CODRE"));
        QStringList numeros;
        for (const QVariant& chave : chaves) {
            CdsRectab.locate(QStringLiteral("CODRE"), {chave});
            numeros << CdsRectab.fieldByName(u"CODRENUMERO").asString();
        }
        for (const QString& codigo : codigos) {
            // A code without digits would match every class: it matches none.
            const QString k = digitos(codigo);
            if (k.isEmpty())
                continue;
            // The first class whose number starts with the code's digits takes it. Codes 1 and 11
            // can both hit class 1100; the one later in codigos then overwrites the earlier.
            const auto it = std::find_if(numeros.begin(), numeros.end(),
                                         [&](const QString& n) { return n.startsWith(k); });
            if (it == numeros.end())
                continue;
            CdsRectab.locate(QStringLiteral("CODRE"), {chaves.at(it - numeros.begin())});
            GravaCampo(CdsRectab, QStringLiteral("COD_OXB"), codigo);
        }
        // From 2023 the court takes the transfers of 1321 under the suite's own code.
        if (vExercicio >= 2023) {
            // Must follow the general matching, whose result it overwrites for these classes.
            for (const QVariant& chave : chaves) {
                const QString codre = chave.toString();
                if (!codre.startsWith(QStringLiteral("1321")))
                    continue;
                CdsRectab.locate(QStringLiteral("CODRE"), {chave});
                // For CODRE "13210011010000" the first ten digits give "1.3.2.1.00.1.1.01"; the
                // rest is ignored.
                GravaCampo(CdsRectab, QStringLiteral("COD_OXB"), codigoPontuado(semPontos(codre.left(14))));
            }
        }
        // Sends whatever is still pending; -1 sets no limit on errors, so one refused row does not
        // stop the others.
        if (CdsRectab.changeCount() > 0)
            CdsRectab.applyUpdates(-1);
        CdsRectab.first();
    }
    // Fim would release the button only after the message closes; doing it here frees it
    // beforehand, and the second call changes nothing.
    Tela.habilita(ControleReceita::BtnAutomaticoReceita, true);
    Informa(kSucesso);
}

void TDMReceitaOXB::AutomaticoRetencao() {
    if (!Confirma(QStringLiteral("O Relacionamento Automático será realizado pela Descrição o que é "
                                 "GENÉRICO! \r\rAs alterações efetuadas manualmente serão refeitas, deseja "
                                 "realmente continuar?")))
        return;
    Tela.habilita(ControleReceita::BtnAutomaticoRetencao, false);
    struct Fim {
        TelaRelacionamento<ControleReceita>& tela;
        ~Fim() { tela.habilita(ControleReceita::BtnAutomaticoRetencao, true); }
    } fim{Tela};
    if (!CarregaTabelaTribunal(cdsxml, QString::fromLatin1(kTabelaRetencoes), ui::DialogType::Custom))
        return;
    QList<std::pair<QString, QString>> tribunal; // code, description upper-cased
    // The description column may be missing. Every description is then empty, and the loop below
    // skips them all.
    const dataset::Field* descricao = cdsxml.findField(u"descricao");
    const dataset::Field& codigo = cdsxml.fieldByName(u"codigo");
    for (cdsxml.first(); !cdsxml.eof(); cdsxml.next())
        tribunal.append({codigo.asString(), descricao ? descricao->asString().toUpper() : QString()});
    Abre(cdsretencao);
    {
        SemPintura semPintura(cdsretencao);
        cdsretencao.setFiltered(false);
        const QList<QVariant> fichas = chavesListadas(cdsretencao, QStringLiteral("FICHA"));
        for (const auto& [codigoTribunal, descricaoTribunal] : tribunal) {
            // An empty description would be found in every account.
            if (descricaoTribunal.trimmed().isEmpty())
                continue;
            // Every account whose name contains the description gets the code, and a later
            // description overwrites an earlier one. With "INSS" listed before "INSS - PATRONAL",
            // an account named "INSS - Patronal" takes the first code and then the second.
            for (const QVariant& ficha : fichas) {
                cdsretencao.locate(QStringLiteral("FICHA"), {ficha});
                if (!cdsretencao.fieldByName(u"NOMRE").asString().toUpper().contains(descricaoTribunal))
                    continue;
                try {
                    // Posting runs cdsretencaoBeforePost, which throws OperacaoAbortada for a code
                    // outside the court's list.
                    GravaCampo(cdsretencao, QStringLiteral("SUBTIPO_OXB"), codigoTribunal);
                } catch (const OperacaoAbortada&) {
                    // A code the check refuses ends the run; the account keeps
                    // the code it had, those before it their new ones.
                    cdsretencao.cancel();
                    // Leaves without the apply below or the closing message; Fim still releases
                    // the button.
                    return;
                }
            }
        }
        if (cdsretencao.changeCount() > 0)
            cdsretencao.applyUpdates(-1);
        cdsretencao.first();
    }
    Tela.habilita(ControleReceita::BtnAutomaticoRetencao, true);
    Informa(kSucesso);
}

// Clears the current row alone, writing a null value and not an empty text.
void TDMReceitaOXB::LimparCampo() {
    if (!CdsRectab.active() || CdsRectab.isEmpty())
        return;
    GravaCampo(CdsRectab, QStringLiteral("COD_OXB"), QVariant());
}

void TDMReceitaOXB::LimparTodosCampos() {
    ProcessaMensagens();
    if (!Confirma(QStringLiteral("Atenção, esse processo ir limpar todos os relacionamento, tem certeza que "
                                 "deseja prosseguir ?")))
        return;
    Tela.aguarde(true);
    struct Fim {
        TelaRelacionamento<ControleReceita>& tela;
        ~Fim() { tela.aguarde(false); }
    } fim{Tela};
    // An active filter is kept here, unlike in AutomaticoReceita, so it decides which rows are
    // cleared.
    Abre(CdsRectab);
    SemPintura semPintura(CdsRectab);
    // The rows listed now, even those a cleared code takes out of the filter.
    for (const QVariant& chave : chavesListadas(CdsRectab, QStringLiteral("CODRE")))
        if (CdsRectab.locate(QStringLiteral("CODRE"), {chave}))
            GravaCampo(CdsRectab, QStringLiteral("COD_OXB"), QVariant());
    CdsRectab.first();
}

} // namespace zuvera::registries
