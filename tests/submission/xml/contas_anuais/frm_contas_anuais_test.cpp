/*
 * Drives the XML chooser window as a user would and checks the annual accounts document it writes,
 * or the dialog it shows when a required packet is absent. A test registers the generator, opens a
 * fresh installation for a year, stores the packets, and then ticks the box and clicks the button.
 * The order matters: the packets go through the connection that abre opens, and one packet name
 * contains the year it sets. Results are read from the output folder and from the recorded
 * dialogs.
 */
#include "data/caminhos.h"
#include "data/global_data.h"
#include "platform/dataset/connection.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/registro_contas_anuais.h"
#include "submission/xml/forms/frm_gera_xml.h"
#include "submission/xml/log_erro_xml.h"
#include "submission/xml/registro_geradores.h"
#include "support/expected_file.h"
#include "support/pacotes.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/xml_schema.h"

#include <gtest/gtest.h>
#include <memory>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The annual accounts as the user asks for them: the XML chooser, offscreen,
// with the program's own generator registered.
namespace zuvera::xml {
namespace {

const QString kDocumento = QStringLiteral("Contas_Anuais.XML");

// Owns everything a run needs. The installation, connection and form can be replaced in the middle
// of a test, while the output folder and the dialog recorder last for the whole test.
class FrmContasAnuaisTest : public ::testing::Test {
protected:
    // Starts over with an empty installation for the given year. It may be called repeatedly in
    // one test, and must come before pacotesDaExecucao, which uses m_dm and m_ano.
    void abre(int ano) {
        // Torn down from user to used: the form, then the connection, then the installation with
        // the database. Resetting the installation first also matters because a plain assignment
        // would build the new one while the old one still exists.
        m_form.reset();
        m_dm.reset();
        m_installation.reset();
        m_installation = std::make_unique<test::TempInstallation>(ano);
        const QString banco = m_installation->addDatabase(ano);
        m_installation->writeZuveraIni(QStringLiteral(
            "[ContasAnuais]\nFORN_IDENT_ENERGIA=11222333000181\nFORN_IDENT_SANEAMENTO=44555666000172\n"));
        {
            // This connection lives only inside the braces, so it is closed again before TDM opens
            // its own.
            dataset::Connection c(ParametrosConexao(banco));
            test::insertRow(
                c, QStringLiteral("CADCLI"),
                {{QStringLiteral("MEXER"), QString::number(ano)}, {QStringLiteral("EMPRESA"), 1}});
            test::insertRow(c, QStringLiteral("TABEMPRESA"),
                            {{QStringLiteral("EMPRESA"), 1},
                             {QStringLiteral("NOME"), QStringLiteral("Prefeitura")},
                             {QStringLiteral("CODAUDESP"), 42},
                             {QStringLiteral("CPF_ADMIN1"), QStringLiteral("123.456.789-09")}});
        }
        m_dm = std::make_unique<TDM>();
        // The year is a global, set before gera creates the form and put back to 0 by the
        // destructor.
        vExercicio = ano;
        m_ano = ano;
    }

    // The form and the connection go explicitly, so that the global year is cleared only after
    // both are gone.
    ~FrmContasAnuaisTest() override {
        m_form.reset();
        m_dm.reset();
        vExercicio = 0;
    }

    // The statements the run requires before it starts, as the ledger module
    // and the resolution screens store them.
    void pacotesDaExecucao(const QStringList& ausentes = {}) {
        // Stores a packet unless its name is in ausentes. A name that matches no packet leaves
        // nothing out, so the tests must spell it exactly, with the year where there is one.
        const auto guarda = [&](const QString& nome, const std::function<void()>& grava) {
            if (!ausentes.contains(nome))
                grava();
        };
        guarda(QStringLiteral("OXBQJ_QUADRO7_%1.XML").arg(m_ano), [&] {
            test::GravaPacote(*m_dm, QStringLiteral("OXBQJ_QUADRO7_%1.XML").arg(m_ano),
                              {{QStringLiteral("LINHA"), dataset::FieldType::Integer},
                               {QStringLiteral("VALOR"), dataset::FieldType::Float}},
                              {{1, 10.0}});
        });
        guarda(QStringLiteral("BG_ANEXO_12.XML"), [&] {
            test::PacoteDeLinhas(*m_dm, QStringLiteral("BG_ANEXO_12.XML"),
                                 {
                                     {0, 2, {1000.5, 1100.0, 900.25, {}, {}}},
                                     {0, 2, {1000.0, 1200.0, 950.75, {}, {}}},
                                     {1, 6, {7.0, 7.0, 7.0, {}, {}}},
                                     {0, 27, {0.0, {}, 3.0, {}, {}}},
                                     {0, 76, {99.0, 40.0, 41.0, {}, {}}},
                                     {0, 80, {10.0, 20.0, 30.0, 40.0, 50.0}},
                                     {0, 99, {1.0, 2.0, 3.0, 4.0, 5.0}},
                                     {0, 101, {6.0, 7.0, 8.0, 9.0, -10.0}},
                                     {0, 116, {1.5, 2.5, 3.5, 4.5, 5.5}},
                                     {0, 500, {8.0, 8.0, 8.0, 8.0, 8.0}},
                                 });
        });
        guarda(QStringLiteral("BF_ANEXO13_DISP.XML"), [&] {
            test::PacoteChaveado(*m_dm, QStringLiteral("BF_ANEXO13_DISP.XML"),
                                 {QStringLiteral("VL_DESORC_RECUR_ORDIN")}, {{0, 20, 1, {}}});
        });
        // One call writes the packets of the balance sheet together, so guarda cannot leave out a
        // single one. The absent packet is deleted from the table afterwards instead.
        test::PacotesBalancoPatrimonial(*m_dm);
        if (ausentes.contains(QStringLiteral("BP_ANEXO14_PATLIQ.XML"))) {
            dataset::Query q(m_dm->Conexao);
            q.setSql(QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = 'BP_ANEXO14_PATLIQ.XML'"));
            q.execSql();
        }
        guarda(QStringLiteral("DVP_ANEXO15_QUALIT.XML"), [&] {
            test::PacoteChaveado(
                *m_dm, QStringLiteral("DVP_ANEXO15_QUALIT.XML"),
                {QStringLiteral("VPQIncorporacaoAtivo"), QStringLiteral("VPQDesincorporacaoPassivo"),
                 QStringLiteral("VPQIncorporacaoPassivo"), QStringLiteral("VPQDesincorporacaoAtivo")},
                {{0, 30, 1, {{QStringLiteral("VPQIncorporacaoAtivo"), 5.0}}}});
        });
        guarda(QStringLiteral("ANEXO19_073_2018.XML"), [&] { mutacoes(); });
    }

    // What the rest of the document reads, so that the run logs nothing:
    // the statements' notes, the floating debt and the cash flows as the
    // ledger module stores them, and one programme of the plan.
    void restoDoDocumento() {
        dataset::Connection& c = m_dm->Conexao;
        int numero = 0;
        // The counter gives every note a key of its own, from 1 for BL12 to 4 for BL18, while the
        // printed note numbers are 12, 14, 15 and 18.
        for (const auto& [origem, nota] :
             {std::pair{"BL12", 12}, std::pair{"BL14", 14}, std::pair{"BL15", 15}, std::pair{"BL18", 18}})
            test::insertRow(c, QStringLiteral("NOTA_EXPLICATIVA"),
                            {{QStringLiteral("NUMERO"), ++numero},
                             {QStringLiteral("TIPO"), 1},
                             {QStringLiteral("CHAVE"), QString::fromLatin1(origem)},
                             {QStringLiteral("ORIGEM"), QString::fromLatin1(origem)},
                             {QStringLiteral("NUMERONOTA"), nota}});
        test::PacoteDeLinhas(*m_dm, QStringLiteral("BG_ANEXO_18.XML"),
                             {
                                 {0, 36, {1234.5, 0.0, {}, {}, {}}},
                                 {0, 33, {500.0, 400.0, {}, {}, {}}},
                                 {0, 70, {1.0, 2.0, {}, {}, {}}},
                                 {0, 70, {3.0, 4.0, {}, {}, {}}},
                                 {0, 5, {-10.0, 1234567.891, {}, {}, {}}},
                                 {1, 37, {9.0, 9.0, {}, {}, {}}},
                                 {0, 200, {8.0, 8.0, {}, {}, {}}},
                             });
        dividaFlutuante();
        // The same programme goes into three tables and is tied together by the text "0004", so
        // the leading zeros must agree in all of them.
        test::insertRow(c, QStringLiteral("TABPROGRAMA"),
                        {{QStringLiteral("PROGRAMA"), QStringLiteral("0004")},
                         {QStringLiteral("NOME"), QStringLiteral("Apoio Administrativo")}});
        test::insertRow(c, QStringLiteral("PPA_PROGRAMA"),
                        {{QStringLiteral("CODPROG"), 4},
                         {QStringLiteral("PROGRAMA"), QStringLiteral("0004")},
                         {QStringLiteral("PPA"), QStringLiteral("S")}});
        test::insertRow(c, QStringLiteral("DESORC"), {{QStringLiteral("PROGRAMA"), QStringLiteral("0004")}});
    }

    // The floating debt of its section's own test.
    void dividaFlutuante() {
        // One row of the packet. Which of the texts is filled depends on the group: group 1 uses
        // nome1 and exercicio, group 3 the code in balco, group 4 nome2.
        struct Linha {
            int grupo;
            QString nome1, nome2, balco, exercicio;
            double inicio, inscr, pago, canc, baixa;
        };
        // Shared by two rows that differ in case and year, so that the title occurs in both
        // spellings.
        const QString processados = QStringLiteral("Restos a Pagar - Processados");
        const Linha linhas[] = {
            {1, processados, {}, {}, QStringLiteral("2022"), 10.0, 0.0, 5.0, 1.0, 0.0},
            {1, processados.toUpper(), {}, {}, QStringLiteral("2023"), 20.0, 0.0, 10.0, 0.0, 0.0},
            {2, QString::fromUtf8("Outro título"), {}, {}, QStringLiteral("2023"), 30.0, 0.0, 0.0, 0.0, 0.0},
            {3, {}, {}, QStringLiteral("2125101"), {}, 1000.10, 0.0, 0.0, 9.0, 0.0},
            {3, {}, {}, QStringLiteral("212510201"), {}, 2000.20, 5.0, 3.0, 9.0, 0.0},
            {3, {}, {}, QStringLiteral("2126101"), {}, 50.0, 0.0, 0.0, 0.0, 0.0},
            {3, {}, {}, QStringLiteral("2131"), {}, 77.0, 0.0, 0.0, 0.0, 0.0},
            {4, {}, QString::fromUtf8("Cauções"), {}, {}, 1.0, 100.0, 80.0, 0.0, 100.0},
            {4, {}, QString::fromUtf8("Fianças"), {}, {}, 0.0, 100.0, 80.0, 0.0, 90.0},
            {5, {}, QStringLiteral("Outro"), {}, {}, 66.0, 66.0, 66.0, 66.0, 66.0},
        };
        // The order of the fields is the order of the values appended below. A field added or
        // moved here must move in that list too, since nothing else links a value to its column.
        QList<dataset::FieldDef> campos{{QStringLiteral("GRUPO"), dataset::FieldType::Integer},
                                        {QStringLiteral("NOME1"), dataset::FieldType::String, 60},
                                        {QStringLiteral("NOME2"), dataset::FieldType::String, 60},
                                        {QStringLiteral("BALCO"), dataset::FieldType::String, 21},
                                        {QStringLiteral("exercicio"), dataset::FieldType::String, 4}};
        for (const char* campo : {"INICIO", "INSCR", "PAGO", "canc", "BAIXA"})
            campos.append({QString::fromLatin1(campo), dataset::FieldType::Float});
        QList<QVariantList> valores;
        for (const Linha& l : linhas)
            valores << QVariantList{l.grupo,  l.nome1, l.nome2, l.balco, l.exercicio,
                                    l.inicio, l.inscr, l.pago,  l.canc,  l.baixa};
        test::GravaPacote(*m_dm, QStringLiteral("BDF_ANEXO17.XML"), campos, valores);
    }

    // The changes in equity of their section's own test, as their screen
    // saves them, one row left out.
    void mutacoes() {
        // Nine columns for the previous year and eight for the current one, because the opening
        // balance exists only for the former. The spelling must match the names used in valores,
        // or an amount is silently left at zero.
        const QStringList colunas{
            QStringLiteral("SaldoInicialExercAnt"),     QStringLiteral("AjustesExercAntAnt"),
            QStringLiteral("AumentoCapitalAnt"),        QStringLiteral("ResgateAcoesAnt"),
            QStringLiteral("JurosCapitalProprioAnt"),   QStringLiteral("ResultadoExercAnt"),
            QStringLiteral("AjustesAvaliacaoPatAnt"),   QStringLiteral("ConstituicaoReservasAnt"),
            QStringLiteral("DividendosDistribuirAnt"),  QStringLiteral("AjustesExercAntAtual"),
            QStringLiteral("AumentoCapitalAtual"),      QStringLiteral("ResgateAcoesAtual"),
            QStringLiteral("JurosCapitalProprioAtual"), QStringLiteral("ResultadoExercAtual"),
            QStringLiteral("AjustesAvaliacaoPatAtual"), QStringLiteral("ConstituicaoReservasAtual"),
            QStringLiteral("DividendosDistribuirAtual")};
        QList<dataset::FieldDef> campos{{QStringLiteral("CAMPO"), dataset::FieldType::String, 30},
                                        {QStringLiteral("DESCRICAO"), dataset::FieldType::String, 250}};
        for (const QString& coluna : colunas)
            campos.append({coluna, dataset::FieldType::Float});
        // Only the cells that are not zero are listed. The loops below fill in the rest of the 7
        // by 17 table.
        const struct {
            const char* linha;
            const char* coluna;
            double valor;
        } valores[] = {{"capitalSocialA19", "SaldoInicialExercAnt", 1234.5},
                       {"capitalSocialA19", "DividendosDistribuirAtual", 0.125},
                       {"acoesTesourariaA19", "ResultadoExercAtual", -50.0},
                       {"resultadosAcumuladosA19", "ResultadoExercAnt", 300.0}};
        QList<QVariantList> linhas;
        for (const char* linha :
             {"capitalSocialA19", "adiantamentoAumentoCapitalA19", "ajustesAvaliacaoPatrimonialA19",
              "reservasLucrosA19", "demaisReservasA19", "resultadosAcumuladosA19", "acoesTesourariaA19"}) {
            // The description stays null; the row is identified by CAMPO alone.
            QVariantList registro{QString::fromLatin1(linha), QVariant()};
            for (const QString& coluna : colunas) {
                double valor = 0.0;
                // Looks up the cell by row and column. For acoesTesourariaA19 and
                // ResultadoExercAtual it finds -50.0; without a match the value remains 0.0.
                for (const auto& v : valores)
                    if (qstrcmp(v.linha, linha) == 0 && coluna == QLatin1String(v.coluna))
                        valor = v.valor;
                registro << valor;
            }
            linhas << registro;
        }
        test::GravaPacote(*m_dm, QStringLiteral("ANEXO19_073_2018.XML"), campos, linhas);
    }

    // Opens a new chooser and runs it for the annual accounts only. The callers look at files and
    // dialogs as soon as this returns, so the run has to finish within the click.
    void gera() {
        m_form = std::make_unique<TFrmGeraXML>();
        m_form->show();
        // Both tests register the generator before the form is created. If the box is still
        // disabled, the assertion leaves this helper but not the calling test.
        ASSERT_TRUE(m_form->CkAnuais->isEnabled());
        m_form->edtLocal->setText(m_saida.path() + u'/');
        m_form->CkAnuais->setChecked(true);
        QTest::mouseClick(m_form->gerar, Qt::LeftButton);
    }

    // Lists every file by name, so that an unexpected log shows up as well as the document.
    QStringList arquivos() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }

    // Declared first and therefore destroyed last, after the form and the connection.
    RegistroGeradoresTemporario m_registro;
    std::unique_ptr<test::TempInstallation> m_installation;
    // Declared before the form, so the recorder is still there while the form is destroyed.
    ui::DialogRecorder m_dialogs;
    QTemporaryDir m_saida;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TFrmGeraXML> m_form;
    int m_ano = 0;
};

// The document as written on the day of the run.
QByteArray esperadoNoDia(const QString& nome, const QDate& dia) {
    // The stored document carries one fixed creation date, which is replaced by the given day. If
    // that exact element is not found, the bytes come back unchanged and the comparison fails on
    // any other day.
    QByteArray bytes =
        test::readBytes(test::testFile(QStringLiteral("submission/xml/contas_anuais/expected/") + nome));
    return bytes.replace("<dataCriacao>2025-03-05</dataCriacao>",
                         "<dataCriacao>" + dia.toString(Qt::ISODate).toUtf8() + "</dataCriacao>");
}

TEST_F(FrmContasAnuaisTest, TheAnnualAccountsAreWrittenFromTheChooser) {
    RegistraGeradorContasAnuais();
    abre(2024);
    pacotesDaExecucao();
    restoDoDocumento();

    // The form takes no fixed day, so the date is read on both sides of the run. A run that starts
    // just before midnight may carry either date, and both are accepted below.
    const QDate antes = QDate::currentDate();
    gera();
    const QDate depois = QDate::currentDate();

    // Nothing logged: the document alone, and the run's success.
    EXPECT_EQ(arquivos(), QStringList{kDocumento});
    const QByteArray escrito = test::readBytes(m_saida.filePath(kDocumento));
    EXPECT_TRUE(escrito == esperadoNoDia(QStringLiteral("Contas_Anuais_escolhidas.XML"), antes) ||
                escrito == esperadoNoDia(QStringLiteral("Contas_Anuais_escolhidas.XML"), depois));
    EXPECT_TRUE(test::validatesAgainstSchema(
        m_saida.filePath(kDocumento),
        test::testFile(QStringLiteral("submission/xml/data/contas_anuais.xsd"))));
    // The whole list is compared, so a warning shown before the success message would fail the
    // test.
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Arquivo gerado com sucesso")});
    EXPECT_FALSE(m_form->executando());
}

TEST_F(FrmContasAnuaisTest, APacketTheRunRequiresIsAskedForAndNoDocumentIsWritten) {
    RegistraGeradorContasAnuais();
    // The last column is only a fragment, searched for in the first dialog. It names the screen or
    // statement the user has to go to for the absent packet.
    const struct {
        int ano;
        const char* falta;
        const char* mensagem;
    } casos[] = {
        {2024, "OXBQJ_QUADRO7_2024.XML", "QUADRO 07 - Demonstrativo das receitas e despesas"},
        {2024, "BG_ANEXO_12.XML", "Diário Razão >> Balanço Orçamentário"},
        {2024, "BF_ANEXO13_DISP.XML", "Diário Razão >> Balanço Financeiro"},
        {2024, "BP_ANEXO14_PATLIQ.XML", "Diário Razão >> Balanço Patrimonial"},
        {2024, "DVP_ANEXO15_QUALIT.XML", "Diário Razão >> Demonstrativo de Variações"},
        // Up to 2022 the changes in equity are typed in here first.
        {2022, "ANEXO19_073_2018.XML", "ao Anexo 19 - Demonstração das Mutações do Patrimônio Líquido"},
    };
    for (const auto& c : casos) {
        // Adds the absent packet's name to every failure in this round, including those raised
        // inside the helpers.
        SCOPED_TRACE(c.falta);
        // A new installation for each case, so that packets stored by the previous round cannot
        // stand in for the absent one.
        abre(c.ano);
        // Everything the run requires is stored except one packet. The notes, debt and programme
        // are not needed, because the run stops before writing.
        pacotesDaExecucao({QString::fromUtf8(c.falta)});
        // The recorder outlives the round, so it is emptied to make the first text below belong to
        // this run.
        m_dialogs.clear();

        gera();

        // The output folder is shared by all rounds, so a file left by any earlier case would also
        // show up here.
        EXPECT_EQ(arquivos(), QStringList());
        // Stops the test here if no dialog came up, because first() must not be called on an empty
        // list.
        ASSERT_FALSE(m_dialogs.texts().isEmpty());
        EXPECT_TRUE(m_dialogs.texts().first().contains(QString::fromUtf8(c.mensagem)))
            << m_dialogs.texts().first().toStdString();
        // A refused run must also release the form, just as a successful one does.
        EXPECT_FALSE(m_form->executando());
    }
}

} // namespace
} // namespace zuvera::xml
