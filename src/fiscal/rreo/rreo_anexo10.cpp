/*
 * Builds, recalculates, saves and prints the year-by-year projections of two plans, both stored in
 * ANEXO_RREO_10 and told apart by TIPO_PLANO. Each plan has its own client dataset, and edits stay
 * in it until grava applies them to the table. confere is the central path: it rereads the plan,
 * adds missing years through GERA_PROJECAO, runs the balance through CALCULA_SALDO and then saves
 * if asked. Printing reads the same open datasets, so it shows balances that are not saved yet.
 * Both plans share ANO, the first projected year, and MANUAL, which INSERE_ANO requires to be set.
 */
#include "fiscal/rreo/rreo_anexo10.h"

#include "data/funcoes.h"
#include "fiscal/annex.h"
#include "fiscal/annex_report.h"
#include "platform/dataset/database_error.h"
#include "platform/report/print_routine.h"

namespace zuvera::fiscal::rreo {

namespace {

// Counts the first year, so the last one is ANO + 75: with ANO = 2024 the projection runs from
// 2024 to 2099. The period printed by relatorio is written out separately as Ano() - 1 to Ano() +
// 74 and has to change together with this number.
constexpr int kAnosProjecao = 76;

// These names serve as dataset fields, as columns of the printed row source and as fields of the
// report's detail band, so the three stay in step only through them.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kAno = QStringLiteral("ANO");
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kResultado = QStringLiteral("RESULTADO");
const QString kSaldo = QStringLiteral("SALDO");

// An invalid date becomes a null value, which leaves the column empty. A valid one is fixed at
// midnight UTC, so it does not depend on the time zone of the machine.
QVariant dataOuNulo(const QDate& data) {
    return data.isValid() ? QVariant(QDateTime(data, QTime(0, 0), Qt::UTC)) : QVariant();
}

} // namespace

// The rows of one plan, read and written by year (a plan has one row per year).
struct TDM_RREO_ANEXO10::Plano {
    // Chains query, provider and client dataset. The members are declared in that order because
    // each one is built on the one before. The beforeOpen handler keeps a pointer to this object,
    // so a Plano must stay at one address; the module holds it through a unique_ptr for its whole
    // life.
    Plano(dataset::Connection& conexao, QString tipo, QString dataColuna)
        : sql(conexao)
        , dsp(sql)
        , letra(std::move(tipo))
        , coluna(std::move(dataColuna)) {
        sql.setSql(QStringLiteral("select * from anexo_rreo_10 where tipo_plano = :TIPO_PLANO ORDER BY ANO"));
        // Updates find their row by the key fields alone, so the fields flagged InKey after
        // opening must identify exactly one row: the plan's letter and the year.
        dsp.setUpdateMode(dataset::UpdateMode::WhereKeyOnly);
        dsp.setUpdateTable(QStringLiteral("ANEXO_RREO_10"));
        cds.setProvider(&dsp);
        cds.beforeOpen = [this](dataset::DataSet&) { cds.params().byName(u"TIPO_PLANO").setText(letra); };
        // The flags and the index are set again after every open, since they are applied to the
        // fields of the opened set. The order by ANO is more than display: CALCULA_SALDO carries
        // the balance from row to row, and confere takes the first row as the earliest year.
        cds.afterOpen = [](dataset::DataSet& ds) {
            for (const char* chave : {"TIPO_PLANO", "ANO"})
                ds.fieldByName(QString::fromLatin1(chave))
                    .setProviderFlags(dataset::ProviderFlag::InUpdate | dataset::ProviderFlag::InWhere |
                                      dataset::ProviderFlag::InKey);
            ds.setIndexFieldNames(QStringLiteral("ANO"));
        };
        // A row's result always follows its revenue and expense.
        cds.beforePost = [](dataset::DataSet& ds) {
            // A row that has no code yet is posted with its result untouched. The rounding removes
            // binary residue: 0.30 - 0.10 gives 0.19999999999999998 as a double and is stored as
            // 0.20.
            if (!ds.fieldByName(kCodigo).isNull())
                ds.fieldByName(kResultado)
                    .setValue(Arredonda(
                        ds.fieldByName(kReceita).asFloat() - ds.fieldByName(kDespesa).asFloat(), 2));
        };
    }

    dataset::Query sql;
    dataset::Provider dsp;
    dataset::ClientDataSet cds;
    QString letra;  // TIPO_PLANO
    QString coluna; // its evaluation-date column
};

TDM_RREO_ANEXO10::TDM_RREO_ANEXO10(dataset::Connection& conexao, AnnexContext contexto)
    : ModuloAnexo({Relatorio::RREO, 10}, Periodicidade::Nenhuma, conexao, ParametrosPeriodo{},
                  std::move(contexto))
    , m_previdenciario(std::make_unique<Plano>(conexao, QStringLiteral("P"), QStringLiteral("DATA_PREVI")))
    , m_financeiro(std::make_unique<Plano>(conexao, QStringLiteral("F"), QStringLiteral("DATA_FINAN"))) {
    // The projection starts in the year before the exercise: for exercise 2025, ANO is 2024. The
    // codes, the range of years and the locate in confere all count from it.
    ANO = Ano() - 1;
    ANO_ANTERIOR = Ano() - 1;
}

// Defined here, where Plano is a complete type, because destroying the unique_ptr members needs
// its full definition.
TDM_RREO_ANEXO10::~TDM_RREO_ANEXO10() = default;

dataset::ClientDataSet& TDM_RREO_ANEXO10::cdsGeral() {
    return aberto(*m_previdenciario);
}

dataset::ClientDataSet& TDM_RREO_ANEXO10::cdsFinanceiro() {
    return aberto(*m_financeiro);
}

// Opens the plan on first use and afterwards returns it as it stands, with its unsaved rows. Use
// reabre when the stored rows have to be read again.
dataset::ClientDataSet& TDM_RREO_ANEXO10::aberto(Plano& p) {
    if (!p.cds.active())
        p.cds.open();
    return p.cds;
}

void TDM_RREO_ANEXO10::reabre(Plano& p) {
    p.cds.close();
    p.cds.open();
}

// The place of the year in the projection, from 1: with ANO = 2024, 2024 gives 1 and 2099 gives
// 76. Years before ANO would give zero or less, which is why GERA_PROJECAO leaves their codes
// alone.
int TDM_RREO_ANEXO10::codigoDoAno(int ano) const {
    return ano - ANO + 1;
}

// Returns null for a plan whose type text is empty, and for a number other than 1 or 2. Callers
// take null as nothing to do: CONFERE and SALVAR then report success, while INSERE_ANO returns
// false.
TDM_RREO_ANEXO10::Plano* TDM_RREO_ANEXO10::plano(int TIPO_PLANO) {
    if (TIPO_PLANO == 1 && !TIPO_PREVIDENCIARIO.isEmpty())
        return m_previdenciario.get();
    if (TIPO_PLANO == 2 && !TIPO_FINANCEIRO.isEmpty())
        return m_financeiro.get();
    return nullptr;
}

bool TDM_RREO_ANEXO10::CONFERE(int TIPO_PLANO) {
    Plano* p = plano(TIPO_PLANO);
    return !p || executa([&] { confere(*p, true); });
}

// Handles both plans and then the printing within a single executa. Printing comes last so that it
// finds the new balances in the open datasets, even when naoSalva kept them out of the table.
bool TDM_RREO_ANEXO10::calcula(bool comImpressao, bool naoSalva) {
    return executa([&] {
        for (Plano* p : {plano(1), plano(2)})
            if (p)
                confere(*p, !naoSalva);
        if (comImpressao)
            IMPRIMIR();
    });
}

// Chooses between three cases: a full plan is recalculated, an incomplete one is filled up first,
// and a full one without the year ANO is left as stored. In the first two cases the rows are saved
// only if salvar is true; otherwise the changes stay pending in the dataset, where a later SALVAR
// would store them.
void TDM_RREO_ANEXO10::confere(Plano& p, bool salvar) {
    const bool previdenciario = &p == m_previdenciario.get();
    const int TIPO_PLANO = previdenciario ? 1 : 2;
    reabre(p);
    dataset::ClientDataSet& cds = p.cds;
    bool recalculado = true;
    if (cds.recordCount() >= kAnosProjecao) {
        cds.first();
        // The set is ordered by ANO, so the first row holds the lowest year of the plan. Only the
        // financial plan is tested for this.
        if (!previdenciario && cds.fieldByName(kAno).asString() == u"2093") {
            // A projection stored from a wrong first year is built again;
            // its rows go only when the new ones are saved.
            while (!cds.isEmpty()) {
                cds.first();
                cds.deleteRecord();
            }
            GERA_PROJECAO(TIPO_PLANO);
            CALCULA_SALDO(TIPO_PLANO);
        } else if (cds.locate(kAno, {QString::number(ANO)})) {
            // The evaluation date goes on the row of the first year. The balance written with it
            // is provisional: CALCULA_SALDO starts from the same opening balance and replaces it
            // with that balance plus the result of the row.
            cds.edit();
            cds.fieldByName(kSaldo).setValue(previdenciario ? SALDO_ANTERIOR : SALDO_ANTERIOR_F);
            cds.fieldByName(p.coluna).setValue(
                dataOuNulo(previdenciario ? DATA_AVALIACAO : DATA_AVALIACAO_F));
            cds.post();
            MANUAL = true;
            CALCULA_SALDO(TIPO_PLANO);
        } else {
            // The plan has enough rows but none for ANO, so nothing is changed and the save below
            // is skipped.
            recalculado = false;
        }
    } else {
        // Stays off while the plan is incomplete; GERA_PROJECAO turns it on again once every year
        // is there.
        MANUAL = false;
        GERA_PROJECAO(TIPO_PLANO);
        CALCULA_SALDO(TIPO_PLANO);
    }
    if (recalculado && salvar)
        grava(p);
    cds.first();
}

// Adds only the years that are missing, so stored years keep their amounts and a second call adds
// nothing. New rows start at zero revenue and expense, and their balance is not accumulated until
// CALCULA_SALDO runs, so that call has to follow.
void TDM_RREO_ANEXO10::GERA_PROJECAO(int TIPO_PLANO) {
    Plano* p = plano(TIPO_PLANO);
    if (!p)
        return;
    const bool previdenciario = p == m_previdenciario.get();
    dataset::ClientDataSet& cds = aberto(*p);
    // The court files read a plan ordered by CODIGO: every year of the
    // projection takes the code of its place, stored years included, so no
    // two years share one.
    for (cds.first(); !cds.eof(); cds.next()) {
        const int ano = cds.fieldByName(kAno).asString().toInt();
        // Changing CODIGO while walking the rows does not disturb the loop, because the set is
        // ordered by ANO.
        if (ano >= ANO && cds.fieldByName(kCodigo).asInteger() != codigoDoAno(ano)) {
            cds.edit();
            cds.fieldByName(kCodigo).setValue(codigoDoAno(ano));
            cds.post();
        }
    }
    for (int ano = ANO; ano < ANO + kAnosProjecao; ++ano) {
        if (cds.locate(kAno, {QString::number(ano)}))
            continue;
        cds.append();
        cds.fieldByName(kCodigo).setValue(codigoDoAno(ano));
        cds.fieldByName(kAno).setValue(QString::number(ano));
        cds.fieldByName(kReceita).setValue(0.0);
        cds.fieldByName(kDespesa).setValue(0.0);
        cds.fieldByName(kResultado).setValue(0.0);
        cds.fieldByName(u"TIPO_PLANO").setValue(p->letra);
        // The first plan repeats its opening balance and evaluation date on every new row; the
        // second puts them only on the row of ANO_ANTERIOR and starts the others at zero without a
        // date.
        if (previdenciario) {
            cds.fieldByName(kSaldo).setValue(SALDO_ANTERIOR);
            cds.fieldByName(p->coluna).setValue(dataOuNulo(DATA_AVALIACAO));
        } else if (ano == ANO_ANTERIOR) {
            cds.fieldByName(kSaldo).setValue(SALDO_ANTERIOR_F);
            cds.fieldByName(p->coluna).setValue(dataOuNulo(DATA_AVALIACAO_F));
        } else {
            cds.fieldByName(kSaldo).setValue(0.0);
        }
        cds.post();
    }
    MANUAL = true;
}

// Goes through all rows in year order, including any from before ANO, so the index on ANO must be
// active. With an opening balance of 100.00, a year of 50.00 revenue and 80.00 expense has a
// result of -30.00 and a balance of 70.00, from which the next year starts. Each post also
// refreshes RESULTADO through beforePost.
void TDM_RREO_ANEXO10::CALCULA_SALDO(int TIPO_PLANO) {
    Plano* p = plano(TIPO_PLANO);
    if (!p)
        return;
    dataset::ClientDataSet& cds = aberto(*p);
    // (d) = (d) of the year before + (c), from the plan's opening balance.
    double saldo = p == m_previdenciario.get() ? SALDO_ANTERIOR : SALDO_ANTERIOR_F;
    for (cds.first(); !cds.eof(); cds.next()) {
        cds.edit();
        const double resultado =
            Arredonda(cds.fieldByName(kReceita).asFloat() - cds.fieldByName(kDespesa).asFloat(), 2);
        saldo = Arredonda(resultado + saldo, 2);
        cds.fieldByName(kSaldo).setValue(saldo);
        cds.post();
    }
}

// A plan that was never opened has nothing pending and counts as saved.
bool TDM_RREO_ANEXO10::SALVAR(int TIPO_PLANO) {
    Plano* p = plano(TIPO_PLANO);
    return !p || !p->cds.active() || executa([&] { grava(*p); });
}

// Refused rows fail the run without a message box: the plan stays as typed,
// its refused rows still to be saved, and the caller reads mensagem().
void TDM_RREO_ANEXO10::grava(Plano& p) {
    dataset::ClientDataSet& cds = p.cds;
    // The row still being typed is posted first, so that it takes part in the save with its result
    // recalculated.
    if (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert)
        cds.post();
    if (cds.changeCount() == 0)
        return;
    QStringList recusas;
    // The handler holds a reference to the local list, so it is removed right after the update,
    // before that list goes out of scope.
    cds.onReconcileError = [&recusas](const dataset::RefusedRow& row) { recusas.append(row.error.text()); };
    const int erros = cds.applyUpdates(0);
    cds.onReconcileError = nullptr;
    if (erros > 0)
        encerraCom(SituacaoAnexo::Falhou, recusas.join(u'\n'));
}

// Adds the row to the open dataset only; SALVAR is what stores it. It returns false when there is
// no such plan, when the plan has not been conferred, or when the user declines.
bool TDM_RREO_ANEXO10::INSERE_ANO(int TIPO_PLANO) {
    Plano* p = plano(TIPO_PLANO);
    if (!p)
        return false;
    dataset::ClientDataSet& cds = aberto(*p);
    // Before the plan is conferred a new row would have neither year nor
    // code, and a save would store it so.
    if (!MANUAL) {
        MostraMensagem(QStringLiteral("Confira a projeção antes de inserir um novo ano."),
                       ui::DialogType::Warning, ui::DialogButton::OK);
        return false;
    }
    if (Pergunta(QStringLiteral("Inserir um novo ano na Projeção ?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::Yes) != ui::ModalResult::Yes)
        return false;
    // One above the highest year of the plan, its unsaved rows included.
    int ano = ANO - 1;
    for (cds.first(); !cds.eof(); cds.next())
        ano = std::max(ano, cds.fieldByName(kAno).asString().toInt());
    const bool previdenciario = p == m_previdenciario.get();
    cds.append();
    cds.fieldByName(kCodigo).setValue(codigoDoAno(ano + 1));
    cds.fieldByName(kAno).setValue(QString::number(ano + 1));
    cds.fieldByName(kReceita).setValue(0.0);
    cds.fieldByName(kDespesa).setValue(0.0);
    cds.fieldByName(kResultado).setValue(0.0);
    // The opening balance stands here until CALCULA_SALDO accumulates this year with the others.
    cds.fieldByName(kSaldo).setValue(previdenciario ? SALDO_ANTERIOR : SALDO_ANTERIOR_F);
    cds.fieldByName(p->coluna).setValue(dataOuNulo(previdenciario ? DATA_AVALIACAO : DATA_AVALIACAO_F));
    cds.fieldByName(u"TIPO_PLANO").setValue(p->letra);
    cds.post();
    return true;
}

// ---------------------------------------------------------------------------
// Report

namespace {

constexpr double kLargura = 190;
constexpr double kLarguraAno = 30;
// The four value columns share what the year column leaves: (190 - 30) / 4 = 40 mm, so they start
// at 30, 70, 110 and 150.
constexpr double kLarguraValor = (kLargura - kLarguraAno) / 4;

QString notaAvaliacao(const QDate& data) {
    return QStringLiteral("1. Projeção atuarial elaborada em %1 e oficialmente enviada para o Ministério da "
                          "Previdência Social - MPS.")
        .arg(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy"))
                            : QStringLiteral("<DATA DA AVALIAÇÃO>"));
}

// One plan's section: its name, the column headings (again on every page
// its years go on to), the years and its notes; the section that closes the
// statement also carries the signatures.
std::shared_ptr<report::Report> planoRelatorio(report::RowSource& rows, const QString& nome,
                                               const QString& formato, const QDate& avaliacao,
                                               bool assinaturas) {
    using namespace report;
    auto r = std::make_shared<Report>();
    // Only the address is kept, so the row source must outlive the report.
    r->rows = &rows;
    r->title.heightMm = 7;
    r->title.items = {label({0, 1, kLargura, 5}, nome).bold().sized(8)};
    r->columnHeader.heightMm = 19;
    r->columnHeader.items = {
        rectangle({0, 0, kLargura, 19}),
        label({0, 0, kLarguraAno, 19}, QStringLiteral("EXERCÍCIO")).aligned(Qt::AlignCenter).bold().sized(6),
    };
    const QStringList cabecalhos = {
        QStringLiteral("RECEITAS\nPREVIDENCIÁRIAS\n(a)"), QStringLiteral("DESPESAS\nPREVIDENCIÁRIAS\n(b)"),
        QStringLiteral("RESULTADO\nPREVIDENCIÁRIO\n(c) = (a-b)"),
        QStringLiteral("SALDO FINANCEIRO\nDO EXERCÍCIO\n(d) = (\"d\" exercício\nanterior) + (c)")};
    for (int i = 0; i < cabecalhos.size(); ++i)
        r->columnHeader.items.append(
            label({kLarguraAno + i * kLarguraValor, 0, kLarguraValor, 19}, cabecalhos.at(i))
                .aligned(Qt::AlignCenter)
                .bold()
                .sized(6)
                .wrapped());
    r->detail.heightMm = 4;
    r->detail.items = {field({0, 0, kLarguraAno, 4}, kAno).aligned(Qt::AlignCenter).sized(7)};
    // Same order as the headings above: the position in both lists decides the column.
    const QStringList colunas = {kReceita, kDespesa, kResultado, kSaldo};
    for (int i = 0; i < colunas.size(); ++i)
        r->detail.items.append(
            field({kLarguraAno + i * kLarguraValor, 0, kLarguraValor, 4}, colunas.at(i), formato)
                .aligned(Qt::AlignRight | Qt::AlignVCenter)
                .sized(7));
    r->summary.heightMm = 16;
    r->summary.items = {
        label({0, 2, kLargura, 4}, QStringLiteral("Notas:")).sized(6),
        label({0, 6, kLargura, 4}, notaAvaliacao(avaliacao)).sized(6),
        label({0, 10, kLargura, 4}, QStringLiteral("2. Este demonstrativo utiliza as seguintes hipóteses:"))
            .sized(6),
    };
    // The notes end at 14 mm; the signatures start at 20 mm and need the taller band.
    if (assinaturas) {
        r->summary.heightMm = 56;
        r->summary.items.append(itensAssinaturas(20, kLargura));
    }
    return r;
}

} // namespace

// Builds both sections in every case and then hides the one whose plan is not in use, by the same
// empty-text test that plano applies.
report::Report TDM_RREO_ANEXO10::relatorio(report::RowSource& previdenciario, report::RowSource& financeiro,
                                           const TdmSTN::Rodape& rodape) {
    using namespace report;
    const QString formato = formatoValor(DIVISOR);
    auto titulo = [](double y, const QString& texto) {
        return label({0, y, kLargura, 4.5}, texto).aligned(Qt::AlignCenter).bold().sized(8);
    };

    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.title.reprintOnNewPage = true; // every page of the projection says what it is
    rel.title.heightMm = 36;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("LogoBrasao1")),
        label({20, 0, 150, 5}, NomeCliente())
            .named(QStringLiteral("lblCliente"))
            .aligned(Qt::AlignCenter)
            .bold(),
        titulo(5, QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")),
        titulo(9.5, QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL")),
        titulo(14, QStringLiteral(
                       "DEMONSTRATIVO DA PROJEÇÃO ATUARIAL DO REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES")),
        label({0, 19, kLargura, 4}, QStringLiteral("PERIODO: %1 a %2").arg(Ano() - 1).arg(Ano() + 74))
            .named(QStringLiteral("lblPeriodo"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 24, 140, 4}, QStringLiteral("RREO – ANEXO 10 (LRF, art. 53, § 1º, inciso II)")).sized(7),
        label({140, 24, 50, 4}, rotuloDivisor(DIVISOR))
            .named(QStringLiteral("lblDivisor"))
            .aligned(Qt::AlignRight)
            .sized(7),
    };
    // The signatures close the statement: under the financial plan when it is
    // printed, else under the capitalised plan.
    const bool comFinanceiro = !TIPO_FINANCEIRO.isEmpty();
    const bool comPrevidenciario = !TIPO_PREVIDENCIARIO.isEmpty();
    rel.summary.heightMm = 40;
    rel.summary.items = {
        subreport({0, 0, kLargura, 10},
                  planoRelatorio(previdenciario,
                                 QStringLiteral("FUNDO EM CAPITALIZAÇÃO (PLANO PREVIDENCIÁRIO)"), formato,
                                 DATA_AVALIACAO, !comFinanceiro))
            .named(QStringLiteral("ppSubReport1")),
        subreport({0, 12, kLargura, 10},
                  planoRelatorio(financeiro, QStringLiteral("FUNDO EM REPARTIÇÃO (PLANO FINANCEIRO)"),
                                 formato, DATA_AVALIACAO_F, true))
            .named(QStringLiteral("ppSubReport2")),
        memo({0, 24, kLargura, 6}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 31, kLargura, 6}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.pageFooter.heightMm = 8;
    rel.pageFooter.items = {
        label({0, 0, kLargura, 4}, rodape.fonte).named(QStringLiteral("lblFonte")).sized(6),
        label({0, 4, kLargura, 4}, rodape.portaria).named(QStringLiteral("lblPortaria")).sized(6),
    };

    // Items are looked up by the names given above, and the result is used directly, so a renamed
    // item has to be renamed here too.
    rel.item(QStringLiteral("ppSubReport1"))->visible = comPrevidenciario;
    rel.item(QStringLiteral("ppSubReport2"))->visible = comFinanceiro;
    if (comPrevidenciario || comFinanceiro) {
        preparaAssinaturas(rel);
        reposicionaAssinaturas(rel, 71.431, 44.576, 108.215);
    }
    preparaBrasao(*rel.item(QStringLiteral("LogoBrasao1")));
    fiscal::preparaNotas(rel, dmSTN(), QStringLiteral("RRE"), QStringLiteral("ANEXO X -%"),
                         QStringLiteral("1"), NOTA_EXP, ERRATA);
    return rel;
}

void TDM_RREO_ANEXO10::IMPRIMIR() {
    // The report shows the amounts in the divisor's unit; the rows being
    // typed keep theirs, so a later save stores what was typed.
    auto linhas = [this](Plano* p) {
        // The columns are filled by position: the values appended below must follow this order.
        report::TableRowSource rows({kAno, kReceita, kDespesa, kResultado, kSaldo});
        if (!p)
            return rows;
        dataset::ClientDataSet& cds = aberto(*p);
        if (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert)
            cds.post();
        // A separate cursor walks the rows, so the user's current row in the grid's dataset does
        // not move while printing.
        std::unique_ptr<dataset::DataSet> cursor = cds.cloneCursor();
        for (cursor->first(); !cursor->eof(); cursor->next()) {
            QVariantList valores{cursor->fieldByName(kAno).asString()};
            for (const QString& c : {kReceita, kDespesa, kResultado, kSaldo})
                valores.append(valorAnexo(cursor->fieldByName(c).asFloat(), DIVISOR));
            rows.append(valores);
        }
        return rows;
    };
    // Both row sources are locals that live until imprime returns, which the report needs because
    // it only points to them.
    report::TableRowSource previdenciario = linhas(plano(1));
    report::TableRowSource financeiro = linhas(plano(2));
    report::Report rel = relatorio(previdenciario, financeiro, dmSTN().rodape());
    imprime(rel);
}

} // namespace zuvera::fiscal::rreo
