/*
 * Runs one of two report queries and writes its rows to a CSV file. Abre must come first: it picks
 * the SQL and the file's name, and opens Cds with the exercise's parameters. Exporta then wraps
 * that same open dataset in LinhasDoDataSet and hands it to the CSV writer, so the file is made
 * from the rows already loaded. The quoted aliases in the SQL become the field names the writer
 * receives.
 */
#include "registries/exporta_relatorio.h"

#include "data/funcoes.h"
#include "platform/report/csv_export.h"
#include "platform/report/row_source.h"

#include <QDate>
#include <QFileInfo>

namespace zuvera::registries {

namespace {

// Every row names the court, the spreadsheet's group and form, the exercise
// and the municipality.
const QString kColunasComuns =
    QStringLiteral("'OXBQJ' AS \"tribunal\", 'i-Plan' AS \"grupo\", 'i-Plan Programas' AS \"formulario\", "
                   "(SELECT FIRST 1 MEXER FROM CADCLI) AS \"ano_referencia\", "
                   "(SELECT FIRST 1 CIDADE_IBGE FROM CADCLI) AS \"codigo_ibge\", ");

// The goal's unit and executions are not shown: joined, they would only
// repeat a goal once per execution.
const QString kSqlProgramas =
    QStringLiteral("SELECT 'Programa' AS \"tipo_registro\", %1"
                   "P.PROGRAMA AS \"codigo_programa\", TP.NOME AS \"descricao_programa\", "
                   "LM.DESCRICAO AS \"descricao_indicador\", LM.UNIDADE AS \"unidade_medida\", "
                   "CAST(COALESCE(LM.INDICER_FINAL, 0) AS NUMERIC(15,2)) AS \"valor_estimado_indicador\", "
                   "CAST(COALESCE(LM.INDICEF_FINAL, 0) AS NUMERIC(15,2)) AS \"valor_alcancado_indicador\" "
                   "FROM PPA_PROGRAMA P "
                   "LEFT JOIN TABPROGRAMA TP ON TP.PROGRAMA = P.PROGRAMA "
                   "LEFT JOIN PPA_METAS M ON M.CODPROG = P.CODPROG "
                   "LEFT JOIN PPA_LISTA_METAS('A', :DATA) LM ON LM.CODMETA = M.CODMETA "
                   "WHERE P.LDO = 'S' "
                   "ORDER BY P.CODPROG, M.CODMETA");

// Gives the same column names in the same order as kSqlProgramas, so the file keeps its layout
// whichever text is used. It has no parameters, so the exercise given to Abre does not reach it.
const QString kSqlProgramas2026 =
    QStringLiteral("SELECT 'Programa' AS \"tipo_registro\", %1"
                   "L.PROGRAMA AS \"codigo_programa\", L.NOMEPROGRAMA AS \"descricao_programa\", "
                   "L.INDICADOR_NOME AS \"descricao_indicador\", L.UNIMEDIDA_NOME AS \"unidade_medida\", "
                   "CAST(COALESCE(L.INDICER_FINAL, 0) AS NUMERIC(15,2)) AS \"valor_estimado_indicador\", "
                   "CAST(COALESCE(L.INDICEF_FINAL, 0) AS NUMERIC(15,2)) AS \"valor_alcancado_indicador\" "
                   "FROM PLA_PPA_LISTA_METAS('I', NULL) L "
                   "WHERE L.LDO = 'S' "
                   "ORDER BY L.PROGRAMA");

// The plan's year of the exercise picks the goal and allocation columns:
// the first year when the plan ends three years later, the fourth in its
// last year; outside the plan there is nothing to add. The actions'
// executions are not shown and are left out, so that no action counts once
// per execution.
const QString kSqlAcoes = QStringLiteral(
    "SELECT X.\"tipo_registro\", X.\"tribunal\", X.\"grupo\", X.\"formulario\", X.\"ano_referencia\", "
    "X.\"codigo_ibge\", X.\"codigo_programa\", X.\"codigo_acao\", X.\"descricao_acao\", "
    "X.\"descricao_meta\", X.\"unidade_medida\", "
    "CAST(SUM(X.META_INICIAL) AS NUMERIC(15,2)) AS \"meta_fisica_estimada\", "
    "CAST(SUM(X.META_FINAL) AS NUMERIC(15,2)) AS \"meta_fisica_alcancada\", "
    "CAST(SUM(X.ANO_FINAL) AS NUMERIC(15,2)) AS \"dotacao_final\", "
    "CAST(COALESCE(SUM(X.LIQUIDADO), 0) AS NUMERIC(15,2)) AS \"valor_liquidado\" "
    "FROM (SELECT 'Ação' AS \"tipo_registro\", %1"
    "P.PROGRAMA AS \"codigo_programa\", A.PROJATIV AS \"codigo_acao\", "
    "A.NOMEPROJATIV AS \"descricao_acao\", A.NOMEPROJATIV AS \"descricao_meta\", "
    "T.UNIDADE AS \"unidade_medida\", "
    "CASE CAST(C.ANOFIM AS INTEGER) - CAST(:ANO AS INTEGER) WHEN 3 THEN A.META1_INICIAL WHEN 2 THEN "
    "A.META2_INICIAL "
    "WHEN 1 THEN A.META3_INICIAL WHEN 0 THEN A.META4_INICIAL END AS META_INICIAL, "
    "CASE CAST(C.ANOFIM AS INTEGER) - CAST(:ANO AS INTEGER) WHEN 3 THEN A.META1_FINAL WHEN 2 THEN "
    "A.META2_FINAL "
    "WHEN 1 THEN A.META3_FINAL WHEN 0 THEN A.META4_FINAL END AS META_FINAL, "
    "CASE CAST(C.ANOFIM AS INTEGER) - CAST(:ANO AS INTEGER) WHEN 3 THEN A.ANO1_FINAL WHEN 2 THEN "
    "A.ANO2_FINAL "
    "WHEN 1 THEN A.ANO3_FINAL WHEN 0 THEN A.ANO4_FINAL END AS ANO_FINAL, "
    "(SELECT SUM(L.VADEM) FROM VIEWLIQ L "
    "JOIN DESPES D ON D.PKEMP = L.PKEMP "
    "JOIN DESDIS DD ON DD.FICHA = D.FICHA "
    "WHERE DD.EMPRESA = A.EMPRESA AND DD.PODER = A.PODER AND DD.ORGAO = A.ORGAO "
    "AND DD.UNIDADE = A.UNIDADE AND DD.PROJATIV = A.PROJATIV AND DD.PROGRAMA = P.PROGRAMA) AS LIQUIDADO "
    "FROM PPA_PROGRAMA P "
    "JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI AND C.MODULO = 'PPA' "
    "JOIN PPA_ACOES B ON B.CODPROG = P.CODPROG "
    "JOIN PPA_LISTA_ACOES('A', :DATA) A ON A.CODACAO = B.CODACAO "
    "LEFT JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV) X "
    "GROUP BY X.\"tipo_registro\", X.\"tribunal\", X.\"grupo\", X.\"formulario\", X.\"ano_referencia\", "
    "X.\"codigo_ibge\", X.\"codigo_programa\", X.\"codigo_acao\", X.\"descricao_acao\", "
    "X.\"descricao_meta\", X.\"unidade_medida\" "
    "ORDER BY X.\"codigo_programa\", X.\"codigo_acao\"");

// The dataset's rows from its first, as the CSV writer reads them.
class LinhasDoDataSet : public report::RowSource {
public:
    // Keeps a reference and no rows of its own: the dataset must outlive this object, and walking
    // it moves the dataset's own cursor.
    explicit LinhasDoDataSet(dataset::DataSet& ds)
        : m_ds(ds) {}

    QStringList fieldNames() const override {
        QStringList nomes;
        for (int i = 0; i < m_ds.fieldCount(); ++i)
            nomes << m_ds.field(i).name();
        return nomes;
    }
    void first() override { m_ds.first(); }
    void next() override { m_ds.next(); }
    bool eof() const override { return m_ds.eof(); }
    QVariant value(const QString& field) const override {
        const dataset::Field* f = m_ds.findField(field);
        return f ? f->value() : QVariant();
    }
    bool isEmpty() const override { return m_ds.isEmpty(); }

private:
    dataset::DataSet& m_ds;
};

void informa(const QString& texto) {
    MostraMensagem(texto, ui::DialogType::Information, ui::DialogButton::OK);
}

} // namespace

// A name without extension; Exporta adds ".csv", as in "Programas e Indicadores.csv". Any value
// but ProgramasIndicadores gives the actions' name.
QString ArquivoDoc(RelatorioIege relatorio) {
    return relatorio == RelatorioIege::ProgramasIndicadores ? QStringLiteral("Programas e Indicadores")
                                                            : QStringLiteral("Ações e Metas");
}

QString SqlProgramasIndicadores(bool desde2026) {
    return (desde2026 ? kSqlProgramas2026 : kSqlProgramas).arg(kColunasComuns);
}

// The %1 sits in the inner SELECT, while the outer SELECT and the GROUP BY list the shared columns
// by name. A column added to kColunasComuns has to be added to both, or it is lost here.
QString SqlAcoesMetas() {
    return kSqlAcoes.arg(kColunasComuns);
}

TDMExportaRelatorio::TDMExportaRelatorio(dataset::Connection& conexao, bool desde2026)
    : Qr(conexao)
    , Dsp(Qr)
    , m_desde2026(desde2026) {
    Cds.setProvider(&Dsp);
}

void TDMExportaRelatorio::Abre(RelatorioIege relatorio, int exercicio) {
    m_arquivoDoc = ArquivoDoc(relatorio);
    Cds.close();
    const bool programas = relatorio == RelatorioIege::ProgramasIndicadores;
    Cds.setCommandText(programas ? SqlProgramasIndicadores(m_desde2026) : SqlAcoesMetas());
    // Filled each time the dataset opens. The year is captured by value because the handler stays
    // on Cds after this call returns.
    Cds.beforeOpen = [exercicio](dataset::DataSet& ds) {
        dataset::Params& params = static_cast<dataset::ClientDataSet&>(ds).params();
        // The lookup is tested because the texts differ: the actions use DATA and ANO, the older
        // programme text just DATA, the 2026 one neither. For 2025 the date is 31 December 2025.
        if (dataset::Param* data = params.find(u"DATA"))
            data->setDate(QDate(exercicio, 12, 31));
        // In the SQL the year picks the plan's columns: with 2023 and a plan ending in 2025 the
        // difference is 2, so META2 and ANO2 are summed. Before or after the plan's four years no
        // CASE branch matches and the goals stay null.
        if (dataset::Param* ano = params.find(u"ANO"))
            ano->setInteger(exercicio);
    };
    Cds.open();
}

bool TDMExportaRelatorio::Exporta(const QString& pasta) {
    // A dataset not opened yet gets the same message as an empty one; its state is tested first,
    // so a closed one is not asked for rows.
    if (!Cds.active() || Cds.isEmpty()) {
        informa(QStringLiteral("Nenhuma informação encontrada.\n\rVerifique!"));
        return false;
    }
    if (QFileInfo::exists(Arquivo(pasta))) {
        informa(QStringLiteral("O arquivo já existe no caminho informado!"));
        return false;
    }
    LinhasDoDataSet linhas(Cds);
    // The writer moves the dataset's cursor, so linked controls are detached meanwhile. Each way
    // out must enable them again, or the screen stays frozen.
    Cds.disableControls();
    try {
        report::SaveToCSV(pasta, m_arquivoDoc + QStringLiteral(".csv"), linhas);
    } catch (...) {
        Cds.enableControls();
        throw;
    }
    Cds.enableControls();
    // The writer leaves the cursor wherever its reading ended; back to the top for the screen.
    Cds.first();
    informa(QStringLiteral("Registro(s) exportado(s) com sucesso!"));
    // Reached once the file is written; the two refusals above return false after telling the user
    // why, and a failed write leaves as an exception.
    return true;
}

} // namespace zuvera::registries
