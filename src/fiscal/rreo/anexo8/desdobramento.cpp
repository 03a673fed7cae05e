/*
 * Splits the budget of three grouped personnel elements into detailed ones and keeps the shares in
 * an auxiliary table. The table is first filled with zero rows, then loaded beside a second
 * dataset that holds, per grouped element, what is still to be split. Moving in the element
 * dataset filters the split rows, and posting a split row shifts the remaining amounts by the
 * change since the remembered values. Those values must therefore be reloaded whenever the split
 * dataset moves, before its row is edited. Saving demands a remainder of exactly 0, which is why
 * amounts are compared as scaled integers.
 */
#include "fiscal/rreo/anexo8/desdobramento.h"

#include "data/funcoes.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/ui/dialog_service.h"

#include <stdexcept>

namespace zuvera::fiscal::rreo {

namespace {

// The provider writes to the table named here, while the SQL texts below spell the name out, so
// renaming the table means changing both.
const QString kTabela = QStringLiteral("ANEXO_RREO_08_AUXILIAR");
const QString kDotInicial = QStringLiteral("DOT_INICIAL");
// These two are aliases computed by the query in abreElementos, not columns of the table, and must
// stay equal to the aliases there.
const QString kDotRestante = QStringLiteral("VALOR_TOTAL_DOT_RESTANTE");
const QString kAltRestante = QStringLiteral("VALOR_TOTAL_ALT_RESTANTE");

void informa(const QString& texto) {
    MostraMensagem(texto, ui::DialogType::Information, ui::DialogButton::OK);
}

// A four-decimal amount of the current record, scaled (the layer's
// Decimal); 0 when null.
qint64 escalado(dataset::DataSet& ds, const QString& campo) {
    const dataset::Field& f = ds.fieldByName(campo);
    if (f.isNull())
        return 0;
    const qint64 bruto = f.rawValue().toLongLong();
    // Makes fields of different scales comparable: 1234.56 in a field of scale 2 has the raw value
    // 123456 and gives 123456 * 100 = 12345600, the integer a field of scale 4 holds for the same
    // amount.
    return bruto * dataset::value::pow10(4 - f.scale());
}

// Inverse of escalado: 12345600 goes back as 123456 into a field of scale 2. The integer division
// drops digits beyond the field's scale; the remaining amounts are cast to four decimals in SQL,
// so their divisor is 1. The caller puts the dataset in edit first.
void defineEscalado(dataset::DataSet& ds, const QString& campo, qint64 valor) {
    dataset::Field& f = ds.fieldByName(campo);
    ds.setCurrentValue(f.index(), QVariant(valor / dataset::value::pow10(4 - f.scale())));
}

} // namespace

const QList<std::pair<QString, QString>>& DesdobramentoAnexo8::elementosDetalhados() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<std::pair<QString, QString>> lista = [] {
        const QString demissao =
            QStringLiteral(" INDENIZAÇÕES POR DEMISSÃO E COM PROGRAMAS DE INCENTIVOS À DEMISSÃO "
                           "VOLUNTÁRIA - TRAB. ATIVO CIVIL");
        // The order here is the order in which the rows are appended. The groups hold 28, 15 and
        // 10 codes, 53 in all, and a code must not repeat, because CATEC_DESDOBRO is part of the
        // key the updates use.
        const std::pair<const char*, QList<std::pair<const char*, QString>>> grupos[] = {
            {"3.1.90.91",
             {{"01", QStringLiteral(" PRECATORIOS - ATIVO CIVIL")},
              {"02", QStringLiteral(" PRECATORIOS - ATIVO MILITAR")},
              {"08", QStringLiteral(" SENTENCA JUDICIAL - ATIVO CIVIL")},
              {"09", QStringLiteral(" SENTENCA JUDICIAL - INATIVO CIVIL")},
              {"10", QStringLiteral(" SENTENÇA JUDICIAL - PENSIONISTA CIVIL")},
              {"11", QStringLiteral(" SENTENCA JUDICIAL - ATIVO MILITAR")},
              {"12", QStringLiteral(" SENTENCA JUDICIAL - INATIVO MILITAR")},
              {"13", QStringLiteral(" SENTENCA JUDICIAL - PENSIONISTA MILITAR")},
              {"14", QStringLiteral(" SENT.JUD.NAO TRANS JULG ATIVO CIVIL")},
              {"15", QStringLiteral(" SENT.JUD.NAO TRANS JULG INATIVO CIVIL")},
              {"16", QStringLiteral(" SENT.JUD.NAO TRANS.JULG PENSIONISTA CIVIL")},
              {"17", QStringLiteral(" SENT.JUD.NAO TRANS.JULG ATIVO MILITAR")},
              {"18", QStringLiteral(" SENT.JUD.NAO TRANS.JULG INATIVO MILITAR")},
              {"19", QStringLiteral(" SENT.JUD.NAO TRANS.JULG PENSIONISTA MILITAR")},
              {"20", QStringLiteral(" DEPÓSITOS JUDICIAIS")},
              {"23", QStringLiteral(" PRECATORIOS - INATIVO CIVIL")},
              {"24", QStringLiteral(" PRECATORIOS - INATIVOS MILITAR")},
              {"25", QStringLiteral(" HONORARIOS SUCUMBENCIAIS DE PRECATORIOS")},
              {"26", QStringLiteral(" SENTENCA JUDICIAL DE PEQ VALOR - ATIVO CIVIL")},
              {"27", QStringLiteral(" SENTENÇA JUDICIAL DE PEQ VALOR - ATIVO MILITAR")},
              {"28", QStringLiteral(" SENTENÇA JUDICIAL DE PEQ VALOR - INATIVO CIVIL")},
              {"29", QStringLiteral(" SENTENÇA JUDICIAL DE PEQ VALOR - INATIVO MILITAR")},
              {"30", QStringLiteral(" SENTENCA JUDICIAL DE PEQ VALOR - PENSIONISTA CIVIL")},
              {"31", QStringLiteral(" SENTENÇA JUDICIAL DE PEQ VALOR - PENSIONISTA MILITAR")},
              {"36", QStringLiteral(" PRECATORIOS - PENSIONISTA CIVIL")},
              {"37", QStringLiteral(" PRECATORIOS - PENSIONISTA MILITAR")},
              {"97", QStringLiteral(" OUTROS PRECATÓRIOS JUDICIAIS")},
              {"99", QStringLiteral(" OUTRAS SENTENCAS JUDICIAIS")}}},
            {"3.1.90.92",
             {{"01", QStringLiteral(" APOSENTADORIAS, RESERVA REMUNERADA E REFORMAS")},
              {"03", QStringLiteral(" PENSOES DO RPPS E DO MILITAR")},
              {"04", QStringLiteral(" CONTRATACAO POR TEMPO DETERMINADO")},
              {"05", QStringLiteral(" OUTROS BENEF.PREVID.DO SERVIDOR OU DO MILITAR")},
              {"07", QStringLiteral(" CONTRIB. A ENTIDADES FECHADAS DE PREVIDENCIA")},
              {"11", QStringLiteral(" VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL")},
              {"12", QStringLiteral(" VENCIMENTOS E VANTAGENS FIXAS-PESSOAL MILITAR")},
              {"13", QStringLiteral(" OBRIGACOES PATRONAIS")},
              {"16", QStringLiteral(" OUTRAS DESPESAS VARIAVEIS - PESSOAL CIVIL")},
              {"17", QStringLiteral(" OUTRAS DESPESAS VARIAVEIS - PESSOAL MILITAR")},
              {"91", QStringLiteral(" SENTENCAS JUDICIAIS")},
              {"94", QStringLiteral(" INDENIZACOES E RESTITUICOES TRABALHISTAS")},
              {"96", QStringLiteral(" RESSARCIMENTO DE DESPESAS COM PESSOAL REQUISITADO")},
              {"98", demissao},
              {"99", QStringLiteral(" OUTRAS DESPESAS DE EXERCICIOS ANTERIORES")}}},
            {"3.1.90.94",
             {{"01", QStringLiteral(" INDENIZACOES E RESTITUICOES TRAB. ATIVO CIVIL")},
              {"02", QStringLiteral(" INDENIZACOES E RESTITUICOES TRAB. ATIVO MIL.")},
              {"03", QStringLiteral(" INDENIZACOES E RESTITUICOES TRAB. INAT. CIVIL")},
              {"04", QStringLiteral(" INDENIZACOES E RESTITUICOES TRAB. INAT. MIL.")},
              {"06", QStringLiteral(" INDENIZACOES E RESTITUICOES TRAB.PENS.MILITAR")},
              {"13", QStringLiteral(" INDENIZACOES E RESTITUICOES TRAB.PENS.CIVIL")},
              {"14", QStringLiteral(" COMPENSACAO PECUNIÁRIA - LEI 7.963/1989")},
              {"15", QStringLiteral(" IND.LIC.ESP(MP 2215-10/2001 E LEI 10486/2002)")},
              {"98", demissao},
              {"99", QStringLiteral(" OUTRAS INDENIZAÇÕES E RESTITUIÇÕES TRABALHISTAS")}}},
        };
        QList<std::pair<QString, QString>> l;
        for (const auto& [elemento, detalhes] : grupos)
            for (const auto& [d, descricao] : detalhes)
                l.append({QLatin1String(elemento) + u'.' + QLatin1String(d), descricao});
        return l;
    }();
    return lista;
}

DesdobramentoAnexo8::DesdobramentoAnexo8(dataset::Connection& conexao, int ano, int bimestre,
                                         AnnexContext contexto)
    : m_conexao(conexao)
    , m_contexto(std::move(contexto))
    , m_ano(ano)
    , m_bimestre(bimestre)
    , m_auxiliar(conexao)
    , m_elementos(conexao) {
    // The bimester names a column: only one of 1 to 6 may.
    if (bimestre < 1 || bimestre > 6)
        throw std::invalid_argument("split bimester out of 1 to 6");
    // An update finds its row by the key fields alone; the amounts the row had when it was loaded
    // are not compared.
    m_auxiliar.dsp.setUpdateMode(dataset::UpdateMode::WhereKeyOnly);
    m_auxiliar.dsp.setUpdateTable(kTabela);
    // The flags are set again after each open because this dataset runs two queries with different
    // columns. Both must select the two key columns.
    m_auxiliar.cds.afterOpen = [](dataset::DataSet& ds) {
        for (const char* chave : {"CATEC", "CATEC_DESDOBRO"})
            ds.fieldByName(QString::fromLatin1(chave))
                .setProviderFlags(dataset::ProviderFlag::InUpdate | dataset::ProviderFlag::InWhere |
                                  dataset::ProviderFlag::InKey);
    };
    // The scroll handlers are not wired here: whoever moves a dataset has to call them, as this
    // class does after its own moves.
    m_auxiliar.cds.beforePost = [this](dataset::DataSet&) { cdsAuxiliarBeforePost(); };
}

// For bimester 3 this is DOT_ALTER_3. The name goes into SQL text as well as field lookups, so it
// relies on the range check in the constructor.
QString DesdobramentoAnexo8::colunaAlteracao() const {
    return QStringLiteral("DOT_ALTER_%1").arg(m_bimestre);
}

bool DesdobramentoAnexo8::MONTA_TABELA_AUXILIAR_DOTACAO() {
    // While this is set, posts skip the work of cdsAuxiliarBeforePost, so the new rows cannot move
    // the remaining amounts of an element that is still loaded. Each return path puts it back to
    // false.
    m_insercao = true;
    try {
        dataset::Query existentes(m_conexao);
        existentes.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ANEXO_RREO_08_AUXILIAR"));
        existentes.open();
        if (existentes.fieldByName(u"N").asInteger() > 0) {
            m_insercao = false;
            informa(QStringLiteral(
                "O desdobramento da dotação já está montado. Apague a tabela antes de montá-lo "
                "de novo."));
            return false;
        }
        dataset::ClientDataSet& cds = m_auxiliar.cds;
        cds.close();
        // The condition is there to match no row: the query serves to give the dataset its
        // columns, and emptyDataSet then leaves it without records.
        m_auxiliar.sql.setSql(QStringLiteral("select * from anexo_rreo_08_auxiliar where catec = '-1' "));
        cds.open();
        cds.emptyDataSet();
        for (const auto& [desdobro, descricao] : elementosDetalhados()) {
            cds.append();
            // "3.1.90.91.01" gets the grouped code "3.1.90.91.00". It must have the same form as
            // CATEGORIA in abreElementos, because the sums there and the filter on the split rows
            // compare the two.
            cds.fieldByName(u"CATEC").setValue(desdobro.left(9) + QStringLiteral(".00"));
            cds.fieldByName(u"CATEC_DESDOBRO").setValue(desdobro);
            cds.fieldByName(u"DESCRICAO").setValue(descricao);
            // All six bimester columns start at 0 and not at null, whichever bimester is being
            // edited, so later sums and edits begin from a number.
            for (const QString& c :
                 {kDotInicial, QStringLiteral("DOT_ALTER_1"), QStringLiteral("DOT_ALTER_2"),
                  QStringLiteral("DOT_ALTER_3"), QStringLiteral("DOT_ALTER_4"), QStringLiteral("DOT_ALTER_5"),
                  QStringLiteral("DOT_ALTER_6")})
                cds.fieldByName(c).setValue(0);
            cds.post();
        }
        // The 53 rows go in together or not at all.
        dataset::TransactionGuard transacao(m_conexao);
        // No error is tolerated: one refused row raises the exception, which leaves the guard's
        // scope before the commit, so the rows already sent do not stay on their own.
        if (cds.applyUpdates(0) > 0)
            throw std::runtime_error("O desdobramento da dotação não pôde ser gravado.");
        transacao.commit();
        m_insercao = false;
        cds.close();
        return true;
    } catch (const std::exception& e) {
        m_insercao = false;
        // Closing drops the appended rows, which would otherwise remain in memory as pending
        // inserts that a later save could send.
        m_auxiliar.cds.close();
        mostraErro(m_contexto, e);
        return false;
    }
}

void DesdobramentoAnexo8::APAGA_TABELA() {
    // The shares of all six bimesters go, while rows already loaded in the datasets are left as
    // they are. Afterwards MONTA_TABELA_AUXILIAR_DOTACAO accepts to build the table again.
    m_conexao.execute(QStringLiteral("delete from ANEXO_RREO_08_AUXILIAR "));
}

// Loads what remains to be split in bimester k. The inner query totals budget and alterations per
// grouped element, and the outer one subtracts the shares already stored: 1000.00 with shares of
// 600.00 and 300.00 leaves 100.00. COALESCE turns a missing sum into 0, so an element without
// split rows shows its whole amount as remaining.
void DesdobramentoAnexo8::abreElementos(int k) {
    dataset::ClientDataSet& cds = m_elementos.cds;
    cds.close();
    const QString alteracao = QStringLiteral("DOT_ALTER_%1").arg(k);
    m_elementos.sql.setSql(
        QStringLiteral(
            "SELECT E.CATEGORIA, E.DOTACAO, E.VALOR_ALTER, "
            "CAST(E.DOTACAO - COALESCE((SELECT SUM(X.DOT_INICIAL) FROM ANEXO_RREO_08_AUXILIAR X "
            "WHERE X.CATEC = E.CATEGORIA), 0) AS NUMERIC(18,4)) AS VALOR_TOTAL_DOT_RESTANTE, "
            "CAST(E.VALOR_ALTER - COALESCE((SELECT SUM(X.%1) FROM ANEXO_RREO_08_AUXILIAR X "
            "WHERE X.CATEC = E.CATEGORIA), 0) AS NUMERIC(18,4)) AS VALOR_TOTAL_ALT_RESTANTE "
            "FROM (SELECT LEFT(D.CATEC, 9) || '.00' AS CATEGORIA, "
            "CAST(COALESCE(SUM(D.DOTAC), 0) AS NUMERIC(18,4)) AS DOTACAO, "
            "CAST(COALESCE(SUM((SELECT SUM(A.VALOR) FROM DESALD A WHERE A.FICHA = D.FICHA "
            "AND A.DTLAN BETWEEN :INICIO AND :FIM)), 0) AS NUMERIC(18,4)) AS VALOR_ALTER "
            "FROM DESDIS D WHERE D.FUNCAO = '12' AND D.EXTRA = 'N' AND ((D.CATEC LIKE '3.1.90.91%') "
            "OR (D.CATEC LIKE '3.1.90.92%') OR (D.CATEC LIKE '3.1.90.94%')) GROUP BY 1) E ORDER BY 1")
            .arg(alteracao));
    // First day of the bimester's second month, needed for that month's length: for k = 1 the
    // range runs from 1 January to 29 February in 2024, and to 28 February in 2023.
    const QDate fim(m_ano, 2 * k, 1);
    // The handler outlives this call, so it captures k and fim by value. Reopening the dataset
    // while it is installed repeats the dates of the latest call.
    cds.beforeOpen = [this, k, fim](dataset::DataSet&) {
        m_elementos.cds.params().byName(u"INICIO").setValue(QDate(m_ano, 2 * k - 1, 1));
        m_elementos.cds.params().byName(u"FIM").setValue(QDate(m_ano, 2 * k, fim.daysInMonth()));
    };
    cds.open();
}

void DesdobramentoAnexo8::BUSCA_DADOS_AUXILIAR(bool msg) {
    dataset::ClientDataSet& aux = m_auxiliar.cds;
    aux.close();
    m_auxiliar.sql.setSql(
        QStringLiteral("SELECT D.CATEC_DESDOBRO, D.CATEC, D.DESCRICAO, D.DOT_INICIAL, D.%1 FROM "
                       "ANEXO_RREO_08_AUXILIAR D GROUP BY 1,2,3,4,5")
            .arg(colunaAlteracao()));
    aux.open();
    QString incompletos;
    // Ascending order matters: the last pass leaves the edited bimester loaded, the one whose
    // alteration column the split rows carry. Without msg the passes still run and skip just the
    // check.
    for (int k = 1; k <= m_bimestre; ++k) {
        abreElementos(k);
        if (!msg)
            continue;
        dataset::ClientDataSet& ele = m_elementos.cds;
        bool resta = false;
        // The remaining initial budget does not depend on k, so an incomplete split of it lists
        // each bimester up to the edited one, while a remainder of alterations lists its own
        // bimester.
        for (ele.first(); !ele.eof(); ele.next())
            if (escalado(ele, kDotRestante) != 0 || escalado(ele, kAltRestante) != 0)
                resta = true;
        if (resta)
            incompletos += QStringLiteral("\r%1º BIMESTRE").arg(k);
    }
    // The check leaves the cursor at the end of the dataset. Going back to the first element and
    // calling the handler by hand brings the split rows and the remembered values in line before
    // any message is shown.
    m_elementos.cds.first();
    cdsElementosAfterScroll();
    if (msg && !incompletos.isEmpty())
        informa(
            QStringLiteral("Clique no botão DESDOBRAR para efetuar desmembramento do valor da DOTAÇÃO "
                           "ATUALIZADA, para as despesas 3.1.90.91, 3.1.90.92 e 3.1.90.94 (utilizados nas "
                           "linhas 33.1.1 e 33.1.2) do(s) período(s) a seguir: \r") +
            incompletos +
            QStringLiteral("\r\rOBS: A não realização do procedimento, acarretará divergências "
                           "nas linhas acima mencionadas!"));
}

void DesdobramentoAnexo8::cdsElementosAfterScroll() {
    dataset::ClientDataSet& ele = m_elementos.cds;
    dataset::ClientDataSet& aux = m_auxiliar.cds;
    // Without a current element or open split rows there is nothing to follow, and the filter and
    // remembered values stay as they were.
    if (!ele.active() || ele.isEmpty() || !aux.active())
        return;
    aux.setFiltered(false);
    // The element is a value read from the database: the filter quotes it.
    const QString elemento = ele.fieldByName(u"CATEGORIA").asString().replace(u'\'', QStringLiteral("''"));
    aux.setFilter(QStringLiteral("CATEC = '%1'").arg(elemento));
    aux.setFiltered(true);
    aux.setIndexFieldNames(QStringLiteral("CATEC_DESDOBRO"));
    aux.first();
    // Another row is now under the cursor, so its amounts must be remembered. If the filter lets
    // no row through, the former values stay.
    cdsAuxiliarAfterScroll();
}

// Takes the row's amounts as the starting point of the next post. It must run after the cursor
// moves and before the amounts change: run later, it would take the new values for old ones and
// the remainder would not move.
void DesdobramentoAnexo8::cdsAuxiliarAfterScroll() {
    dataset::ClientDataSet& aux = m_auxiliar.cds;
    if (!aux.active() || aux.isEmpty())
        return;
    CONTROLE_VALOR_DOTACAO = escalado(aux, kDotInicial);
    CONTROLE_VALOR_ALTERACAO = escalado(aux, colunaAlteracao());
}

// A changed share moves at once into the element's remaining amounts.
void DesdobramentoAnexo8::cdsAuxiliarBeforePost() {
    if (m_insercao)
        return;
    dataset::ClientDataSet& aux = m_auxiliar.cds;
    dataset::ClientDataSet& ele = m_elementos.cds;
    const qint64 dotacao = escalado(aux, kDotInicial);
    const qint64 alteracao = escalado(aux, colunaAlteracao());
    const bool mudouDotacao = dotacao != CONTROLE_VALOR_DOTACAO;
    const bool mudouAlteracao = alteracao != CONTROLE_VALOR_ALTERACAO;
    // The filter ties the split row to the element under the cursor, so the remainder changed here
    // is that of the row's own element. This edit stays in memory, as updates are sent for the
    // split dataset alone.
    if ((mudouDotacao || mudouAlteracao) && ele.active() && !ele.isEmpty()) {
        ele.edit();
        // The old share comes back and the new one goes out: with 100.00 remaining, a share raised
        // from 600.00 to 650.00 gives 100 + 600 - 650 = 50. Sharing out too much gives a negative
        // remainder, which the save refuses too.
        if (mudouDotacao)
            defineEscalado(ele, kDotRestante, escalado(ele, kDotRestante) + CONTROLE_VALOR_DOTACAO - dotacao);
        if (mudouAlteracao)
            defineEscalado(ele, kAltRestante,
                           escalado(ele, kAltRestante) + CONTROLE_VALOR_ALTERACAO - alteracao);
        ele.post();
    }
    // The posted values are the ones a next edit starts from.
    CONTROLE_VALOR_DOTACAO = dotacao;
    CONTROLE_VALOR_ALTERACAO = alteracao;
}

void DesdobramentoAnexo8::ZERA_REGISTROS() {
    dataset::ClientDataSet& aux = m_auxiliar.cds;
    aux.disableControls();
    for (aux.first(); !aux.eof(); aux.next()) {
        // Each row's amounts must be remembered before it is cleared. After the first post the
        // remembered values are 0, so a next row holding 200.00 would look unchanged and its
        // 200.00 would not return to the remainder.
        cdsAuxiliarAfterScroll();
        aux.edit();
        aux.fieldByName(kDotInicial).setValue(0);
        aux.fieldByName(colunaAlteracao()).setValue(0);
        // The post triggers cdsAuxiliarBeforePost, which gives the cleared amounts back to the
        // element. The zeroed columns are in neither the filter nor the index, so the walk keeps
        // its place. The table itself changes on the next save.
        aux.post();
    }
    aux.enableControls();
    aux.first();
    cdsAuxiliarAfterScroll();
}

bool DesdobramentoAnexo8::SALVA_BANCO_AUXILIAR() {
    dataset::ClientDataSet& aux = m_auxiliar.cds;
    dataset::ClientDataSet& ele = m_elementos.cds;
    // An edit still open is posted first, because the post is what updates the remaining amounts
    // tested next. If the save is then refused, the posted values stay in the dataset for further
    // editing.
    if (aux.state() == dataset::DataSetState::Edit || aux.state() == dataset::DataSetState::Insert)
        aux.post();
    if (ele.active() && !ele.isEmpty() &&
        (escalado(ele, kDotRestante) != 0 || escalado(ele, kAltRestante) != 0)) {
        informa(
            QStringLiteral("Os valores da dotação restante e da alteração restantes devem estar zerados!"));
        return false;
    }
    dataset::TransactionGuard transacao(m_conexao);
    // Without pending changes nothing is sent and the call still reports success. Exceptions are
    // not caught here, unlike in MONTA_TABELA_AUXILIAR_DOTACAO, and reach the caller.
    if (aux.changeCount() > 0 && aux.applyUpdates(0) > 0) {
        informa(QStringLiteral("Erro ao tentar salvar!"));
        return false; // the guard rolls back what it started
    }
    transacao.commit();
    informa(QStringLiteral("Salvo com sucesso!"));
    return true;
}

} // namespace zuvera::fiscal::rreo
