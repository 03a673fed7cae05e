/*
 * Keeps the split of expense classes into detail items, stored in ANEXO_RREO_04_AUXILIAR for up to
 * four plans. VERIFICA_TIPO_PLANO finds the plans in use, VALIDA_DADOS_AUXILIAR deletes incomplete
 * sets and rebuilds the requested ones, and BUSCA_DADOS_AUXILIAR opens each plan's detail rows
 * beside the class totals still to split. Moves between rows go through classeMudou and
 * linhaMudou, which remember the current shares so that posting can shift the difference into the
 * class remainder. Saving and VERIFICA_ANEXO4 refuse a remainder other than zero.
 */
#include "fiscal/rreo/anexo4/auxiliar.h"

#include "data/funcoes.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/query.h"

#include <cmath>
#include <stdexcept>

namespace zuvera::fiscal::rreo {

namespace {

// The reads spell this name out in their SQL; the constant serves the providers that write.
const QString kTabela = QStringLiteral("ANEXO_RREO_04_AUXILIAR");
// The position is the plan number used throughout: 0 is P, 1 is F, 2 is A and 3 is T. The year
// rules in abreDoExercicio and the cases in sqlClasses depend on this order.
const char* const kLetras[] = {"P", "F", "A", "T"};

// The code is plain ASCII, while the description holds accented UTF-8 text and must be converted
// as such.
struct Item {
    const char* desdobro;
    const char* descricao;
};

// The detail items of the five classes, in the order they are inserted.
const Item kItens[] = {
    {"3.1.90.01.01", " PROVENTOS - PESSOAL CIVIL"},
    {"3.1.90.01.06", " 13 SALARIO - PESSOAL CIVIL"},
    {"3.1.90.01.18", " LICENCA PREMIO PARA INATIVO CIVIL"},
    {"3.1.90.01.21", " PROVENTOS - PESSOAL MILITAR"},
    {"3.1.90.01.23", " AUXILIO-INVALIDEZ - PESSOAL MILITAR"},
    {"3.1.90.01.26", " 13 SALARIO - PESSOAL MILITAR"},
    {"3.1.90.01.51",
     " ADICIONAIS, VANTAGENS,GRATIFICAÇÕES E OUTROS COMPLEMENTOS DE PROVENTOS - PESSOAL CIVIL"},
    {"3.1.90.01.52",
     " ADICIONAIS, VANTAGENS,GRATIFICAÇÕES E OUTROS COMPLEMENTOS DE PROVENTOS - PESSOAL MILITAR"},
    {"3.1.90.01.89", " OUTROS PROVENTOS - PESOAL MILITAR"},
    {"3.1.90.01.99", " OUTROS PROVENTOS - PESOAL CIVIL"},
    {"3.1.90.03.01", " PENSOES CIVIS"},
    {"3.1.90.03.02", " PENSOES MILITARES"},
    {"3.1.90.03.03", " 13 SALARIO - PENSOES CIVIS"},
    {"3.1.90.03.04", " 13 SALARIO - PENSOES MILITARES"},
    {"3.1.90.03.05", " PENSOES ESPECIAIS - PESSOAL CIVIL"},
    {"3.1.90.03.08", " PENSOES ESPECIAIS - PESSOAL MILITAR"},
    {"3.1.90.03.51", " ADICIONAIS, VANTAGENS,GRATIFICAÇÕES E OUTROS COMPLEMENTOS DE PENSÕES - PESSOAL CIVIL"},
    {"3.1.90.03.52",
     " ADICIONAIS, VANTAGENS,GRATIFICAÇÕES E OUTROS COMPLEMENTOS DE PENSÕES - PESSOAL MILITAR"},
    {"3.1.90.03.89", " OUTROS PENSOES - MILITARES"},
    {"3.1.90.03.99", " OUTROS PENSOES - CIVIS"},
    {"3.1.90.91.01", " PRECATORIOS - ATIVO CIVIL"},
    {"3.1.90.91.02", " PRECATORIOS - ATIVO MILITAR"},
    {"3.1.90.91.08", " SENTENCA JUDICIAL - ATIVO CIVIL"},
    {"3.1.90.91.09", " SENTENCA JUDICIAL - INATIVO CIVIL"},
    {"3.1.90.91.10", " SENTENÇA JUDICIAL - PENSIONISTA CIVIL"},
    {"3.1.90.91.11", " SENTENCA JUDICIAL - ATIVO MILITAR"},
    {"3.1.90.91.12", " SENTENCA JUDICIAL - INATIVO MILITAR"},
    {"3.1.90.91.13", " SENTENCA JUDICIAL - PENSIONISTA MILITAR"},
    {"3.1.90.91.14", " SENT.JUD.NAO TRANS JULG ATIVO CIVIL"},
    {"3.1.90.91.15", " SENT.JUD.NAO TRANS JULG INATIVO CIVIL"},
    {"3.1.90.91.16", " SENT.JUD.NAO TRANS.JULG PENSIONISTA CIVIL"},
    {"3.1.90.91.17", " SENT.JUD.NAO TRANS.JULG ATIVO MILITAR"},
    {"3.1.90.91.18", " SENT.JUD.NAO TRANS.JULG INATIVO MILITAR"},
    {"3.1.90.91.19", " SENT.JUD.NAO TRANS.JULG PENSIONISTA MILITAR"},
    {"3.1.90.91.20", " DEPÓSITOS JUDICIAIS"},
    {"3.1.90.91.23", " PRECATORIOS - INATIVO CIVIL"},
    {"3.1.90.91.24", " PRECATORIOS - INATIVOS MILITAR"},
    {"3.1.90.91.25", " HONORARIOS SUCUMBENCIAIS DE PRECATORIOS"},
    {"3.1.90.91.26", " SENTENCA JUDICIAL DE PEQ VALOR - ATIVO CIVIL"},
    {"3.1.90.91.27", " SENTENÇA JUDICIAL DE PEQ VALOR - ATIVO MILITAR"},
    {"3.1.90.91.28", " SENTENÇA JUDICIAL DE PEQ VALOR - INATIVO CIVIL"},
    {"3.1.90.91.29", " SENTENÇA JUDICIAL DE PEQ VALOR - INATIVO MILITAR"},
    {"3.1.90.91.30", " SENTENCA JUDICIAL DE PEQ VALOR - PENSIONISTA CIVIL"},
    {"3.1.90.91.31", " SENTENÇA JUDICIAL DE PEQ VALOR - PENSIONISTA MILITAR"},
    {"3.1.90.91.36", " PRECATORIOS - PENSIONISTA CIVIL"},
    {"3.1.90.91.37", " PRECATORIOS - PENSIONISTA MILITAR"},
    {"3.1.90.91.97", " OUTROS PRECATÓRIOS JUDICIAIS"},
    {"3.1.90.91.99", " OUTRAS SENTENCAS JUDICIAIS"},
    {"3.1.90.92.01", " APOSENTADORIAS, RESERVA REMUNERADA E REFORMAS"},
    {"3.1.90.92.03", " PENSOES DO RPPS E DO MILITAR"},
    {"3.1.90.92.04", " CONTRATACAO POR TEMPO DETERMINADO"},
    {"3.1.90.92.05", " OUTROS BENEF.PREVID.DO SERVIDOR OU DO MILITAR"},
    {"3.1.90.92.07", " CONTRIB. A ENTIDADES FECHADAS DE PREVIDENCIA"},
    {"3.1.90.92.11", " VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
    {"3.1.90.92.12", " VENCIMENTOS E VANTAGENS FIXAS-PESSOAL MILITAR"},
    {"3.1.90.92.13", " OBRIGACOES PATRONAIS"},
    {"3.1.90.92.16", " OUTRAS DESPESAS VARIAVEIS - PESSOAL CIVIL"},
    {"3.1.90.92.17", " OUTRAS DESPESAS VARIAVEIS - PESSOAL MILITAR"},
    {"3.1.90.92.59", " PENSÕES ESPECIAIS"},
    {"3.1.90.92.91", " SENTENCAS JUDICIAIS"},
    {"3.1.90.92.94", " INDENIZACOES E RESTITUICOES TRABALHISTAS"},
    {"3.1.90.92.96", " RESSARCIMENTO DE DESPESAS COM PESSOAL REQUISITADO"},
    {"3.1.90.92.98",
     " INDENIZAÇÕES POR DEMISSÃO E COM PROGRAMAS DE INCENTIVOS À DEMISSÃO VOLUNTÁRIA - TRAB. ATIVO CIVIL"},
    {"3.1.90.92.99", " OUTRAS DESPESAS DE EXERCICIOS ANTERIORES"},
    {"3.1.90.94.01", " INDENIZACOES E RESTITUICOES TRAB. ATIVO CIVIL"},
    {"3.1.90.94.02", " INDENIZACOES E RESTITUICOES TRAB. ATIVO MIL."},
    {"3.1.90.94.03", " INDENIZACOES E RESTITUICOES TRAB. INAT. CIVIL"},
    {"3.1.90.94.04", " INDENIZACOES E RESTITUICOES TRAB. INAT. MIL."},
    {"3.1.90.94.06", " INDENIZACOES E RESTITUICOES TRAB.PENS.MILITAR"},
    {"3.1.90.94.13", " INDENIZACOES E RESTITUICOES TRAB.PENS.CIVIL"},
    {"3.1.90.94.14", " COMPENSACAO PECUNIÁRIA - LEI 7.963/1989"},
    {"3.1.90.94.15", " IND.LIC.ESP(MP 2215-10/2001 E LEI 10486/2002)"},
    {"3.1.90.94.98",
     " INDENIZAÇÕES POR DEMISSÃO E COM PROGRAMAS DE INCENTIVOS À DEMISSÃO VOLUNTÁRIA - TRAB. ATIVO CIVIL"},
    {"3.1.90.94.99", " OUTRAS INDENIZAÇÕES E RESTITUIÇÕES TRABALHISTAS"},
};

// linhas must equal the number of kItens entries of the class. If an item is added without raising
// it, the next validation takes the freshly built plan for incomplete and deletes it.
struct Classe {
    const char* catec;
    int linhas;
    bool desde2023;
};

// The counts add up to 54 rows per plan before 2023 and 74 from then on, when the first two
// classes join.
const Classe kClasses[] = {{"3.1.90.01.00", 10, true},
                           {"3.1.90.03.00", 10, true},
                           {"3.1.90.91.00", 28, false},
                           {"3.1.90.92.00", 16, false},
                           {"3.1.90.94.00", 10, false}};

// The first nine characters name the class: 3.1.90.91.08 becomes 3.1.90.91.00, the form stored in
// CATEC.
QString classeDe(const char* desdobro) {
    return QString::fromLatin1(desdobro).left(9) + QStringLiteral(".00");
}

// A four-decimal amount as its scaled integer, whatever the field's scale.
qint64 em4(const dataset::Field& f) {
    // A null amount counts as zero, so an unset share and a share of 0 compare as equal.
    if (f.isNull())
        return 0;
    if (f.def().type == dataset::FieldType::Decimal) {
        const qint64 raw = f.rawValue().toLongLong();
        const int scale = f.def().scale;
        // Works on integers to keep comparisons with zero exact. A raw 12345 with scale 2, that is
        // 123.45, becomes 1234500; with a scale above 4 the extra decimals are cut off, not
        // rounded.
        return scale <= 4 ? raw * dataset::value::pow10(4 - scale) : raw / dataset::value::pow10(scale - 4);
    }
    // Other field types pass through a double, so the product is rounded to the nearest integer to
    // remove binary noise.
    return std::llround(f.asFloat() * 10000);
}

// Counterpart of em4: the scaled integer is written as decimal text, which keeps floating point
// out of the stored amount.
void escreve4(dataset::Field& f, qint64 valor) {
    f.setValue(dataset::value::decimalText(valor, 4));
}

void informa(const QString& texto) {
    MostraMensagem(texto, ui::DialogType::Information, ui::DialogButton::OK);
}

// Doubles inner quotes so that the text stays one literal inside a filter expression: A'B becomes
// 'A''B'.
QString entreAspas(const QString& texto) {
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

} // namespace

// The two datasets of one plan and its edit bookkeeping.
struct TDmAuxiliarAnexo4::Plano {
    // Chains query, provider and client dataset for the detail rows and again for the class
    // totals. The client datasets hold the addresses of the providers, so a Plano must stay where
    // it was created.
    explicit Plano(dataset::Connection& conexao)
        : sqlGeral(conexao)
        , dspGeral(sqlGeral)
        , sqlDotCatec(conexao)
        , dspDotCatec(sqlDotCatec) {
        dspGeral.setUpdateMode(dataset::UpdateMode::WhereAll);
        // The detail query reads the table under an alias and with a GROUP BY, so the table to
        // write to is named here.
        dspGeral.setUpdateTable(kTabela);
        cdsGeral.setProvider(&dspGeral);
        cdsDotCatec.setProvider(&dspDotCatec);
    }

    // Declaration order matters: each provider is built on the query above it, and members are
    // destroyed in reverse, so a client dataset goes before its provider and the provider before
    // its query.
    dataset::Query sqlGeral;
    dataset::Provider dspGeral;
    dataset::ClientDataSet cdsGeral;
    dataset::Query sqlDotCatec;
    dataset::Provider dspDotCatec;
    dataset::ClientDataSet cdsDotCatec;
    QString letra; // found by VERIFICA_TIPO_PLANO
    // Set by the caller through setMontaAuxiliar. While false, validation never rebuilds the plan,
    // even if it has just deleted its rows.
    bool montaAuxiliar = false;
    // Scaled by 10000, as em4 returns them.
    qint64 controleDotacao = 0; // the current split row's shares, remembered at the last move
    qint64 controleAlteracao = 0;
};

TDmAuxiliarAnexo4::TDmAuxiliarAnexo4(dataset::Connection& conexao, int ano, int bimestre,
                                     const QDate& dataIni, const QDate& dataFim, AnnexContext contexto)
    : m_conexao(conexao)
    , m_ano(ano)
    , m_bimestre(bimestre)
    , m_dataIni(dataIni)
    , m_dataFim(dataFim)
    , m_contexto(std::move(contexto)) {
    // The alteration column is named from the bimester: only one of 1 to 6.
    if (m_bimestre < 1 || m_bimestre > 6)
        throw std::invalid_argument("annex 4 split editor without a valid bimester");
    for (int p = 0; p < kPlanos; ++p) {
        // Held by pointer so that the address stays fixed: the callbacks below capture a reference
        // to the plan, and this as well.
        m_planos[p] = std::make_unique<Plano>(conexao);
        Plano& plano = *m_planos[p];
        // For the third bimester this is DOT_ALTER_3. The callbacks capture it by value because
        // they outlive the constructor.
        const QString alteracao = QStringLiteral("DOT_ALTER_%1").arg(m_bimestre);
        // Runs after every open. The three key columns identify the row in the database, and the
        // flags let only the columns loaded for this bimester take part in the update.
        plano.cdsGeral.afterOpen = [alteracao](dataset::DataSet& ds) {
            using dataset::ProviderFlag;
            for (const char* chave : {"CATEC", "CATEC_DESDOBRO", "TIPO_PLANO"})
                ds.fieldByName(QString::fromLatin1(chave))
                    .setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
            for (const QString& campo :
                 {QStringLiteral("DESCRICAO"), QStringLiteral("DOT_INICIAL"), alteracao})
                ds.fieldByName(campo).setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere);
            ds.first();
        };
        // A changed share moves its difference into the class's amounts still to split.
        plano.cdsGeral.beforePost = [this, &plano, alteracao](dataset::DataSet& ds) {
            // The rows that MONTA_TABELA_AUXILIAR_DOTACAO inserts are not edits of a share, so
            // nothing moves while it runs.
            if (m_insercao)
                return;
            const qint64 dotacao = em4(ds.fieldByName(u"DOT_INICIAL"));
            const qint64 alter = em4(ds.fieldByName(alteracao));
            const bool mudouDotacao = dotacao != plano.controleDotacao;
            const bool mudouAlteracao = alter != plano.controleAlteracao;
            dataset::ClientDataSet& classes = plano.cdsDotCatec;
            // The difference goes to the current class row, so that row has to be the class of the
            // detail being posted; classeMudou keeps the two together by filter. With no class row
            // open there is no remainder to adjust.
            if ((mudouDotacao || mudouAlteracao) && classes.active() && !classes.isEmpty()) {
                classes.edit();
                if (mudouDotacao) {
                    dataset::Field& f = classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE");
                    // What the row gives up returns to the remainder, and what it gains is taken
                    // out. Raising a share from 100 to 150 with 500 left gives 500 + 100 - 150 =
                    // 450.
                    escreve4(f, em4(f) + plano.controleDotacao - dotacao);
                }
                if (mudouAlteracao) {
                    dataset::Field& f = classes.fieldByName(u"VALOR_TOTAL_ALT_RESTANTE");
                    escreve4(f, em4(f) + plano.controleAlteracao - alter);
                }
                // The class totals come from a grouped query and are only adjusted in memory; what
                // gets saved is the detail rows.
                classes.post();
            }
            // After a post the remembered shares are gone. linhaMudou has to run before the next
            // edit, even of the same row, or its old share would count as zero.
            plano.controleDotacao = 0;
            plano.controleAlteracao = 0;
        };
    }
}

// Defined here because the unique_ptr members need the complete Plano, which exists only in this
// source file.
TDmAuxiliarAnexo4::~TDmAuxiliarAnexo4() = default;

int TDmAuxiliarAnexo4::totalLinhas(int ano) {
    int total = 0;
    // Gives 28 + 16 + 10 = 54 before 2023 and 74 from 2023 on, with the two classes of ten rows
    // added.
    for (const Classe& c : kClasses)
        if (!c.desde2023 || ano >= 2023)
            total += c.linhas;
    return total;
}

// Empty until VERIFICA_TIPO_PLANO has found the plan. An index outside the plans throws.
const QString& TDmAuxiliarAnexo4::TIPO_PLANO(int plano) const {
    return m_planos.at(plano)->letra;
}

// Has to be set before VALIDA_DADOS_AUXILIAR, which reads it when deciding what to rebuild.
void TDmAuxiliarAnexo4::setMontaAuxiliar(int plano, bool monta) {
    m_planos.at(plano)->montaAuxiliar = monta;
}

dataset::ClientDataSet& TDmAuxiliarAnexo4::cdsGeral(int plano) {
    return m_planos.at(plano)->cdsGeral;
}

dataset::ClientDataSet& TDmAuxiliarAnexo4::cdsDotCatec(int plano) {
    return m_planos.at(plano)->cdsDotCatec;
}

bool TDmAuxiliarAnexo4::VERIFICA_TIPO_PLANO() {
    // Letters from an earlier call are cleared first, so a plan that has left the data does not
    // keep looking present.
    for (auto& p : m_planos)
        p->letra.clear();
    // Complements are compared as texts, so a code with a letter cannot
    // make the statement fail.
    QString sql;
    // Before 2022 only P and F can come out, from sources '_.410%' and '_.420%' of entities of
    // type 8.
    if (m_ano < 2022) {
        sql = QStringLiteral("SELECT  CASE    WHEN FONTE_STN LIKE '_.410%' THEN 'P'    WHEN FONTE_STN LIKE "
                             "'_.420%' THEN 'F'  END "
                             "AS TIPO_PLANO_PREV,  TABEMPRESA.TIPO,  COUNT(1) FROM DESDIS INNER JOIN "
                             "TABEMPRESA ON DESDIS.EMPRESA = "
                             "TABEMPRESA.EMPRESA WHERE (FONTE_STN LIKE '_.410%' OR FONTE_STN LIKE '_.420%') "
                             "AND TABEMPRESA.TIPO = 8 "
                             "GROUP BY 1,2");
    } else {
        // CASE takes the first branch that fits. Source '_.802%' under subfunction 272 goes to P
        // with complement 1111 or 1121 and to F with 2111 or 2121, while other complements go to
        // A. A record that fits no branch yields NULL, which matches none of the letters.
        sql = QStringLiteral(
            "SELECT  CASE    WHEN FONTE_STN LIKE '_.800%' THEN 'P'    WHEN (FONTE_STN LIKE '_.802%' AND "
            "SUBFUNCAO = '272' AND COMPFR_STN IN ('1111','1121')) THEN 'P'    WHEN FONTE_STN LIKE '_.801%' "
            "THEN "
            "'F'    WHEN (FONTE_STN LIKE '_.802%' AND SUBFUNCAO = '272' AND COMPFR_STN IN ('2111','2121')) "
            "THEN "
            "'F'    WHEN (FONTE_STN LIKE '_.802%' AND COMPFR_STN NOT IN ('1111','1121','2111','2121')) THEN "
            "'A'  "
            "  WHEN FONTE_STN LIKE '_.804%' THEN 'T'    WHEN (FONTE_STN NOT LIKE '_.80%' AND SUBFUNCAO = "
            "'274') "
            "THEN 'T'    WHEN (FONTE_STN NOT LIKE '_.80%' AND TABEMPRESA.TIPO = 8) THEN 'A'  END AS "
            "TIPO_PLANO_PREV,  TABEMPRESA.TIPO,  COUNT(1) FROM DESDIS INNER JOIN TABEMPRESA ON "
            "DESDIS.EMPRESA = "
            "TABEMPRESA.EMPRESA WHERE ((FONTE_STN LIKE '_.800%' OR FONTE_STN LIKE '_.801%' OR FONTE_STN LIKE "
            "'_.802%' OR FONTE_STN LIKE '_.804%') OR (FONTE_STN NOT LIKE '_.80%' AND (SUBFUNCAO = '272' OR "
            "SUBFUNCAO = '274'))) AND ((CATEC LIKE '3.1.90.91%') OR (CATEC LIKE '3.1.90.92%') OR (CATEC LIKE "
            "'3.1.90.94%')");
        // The text above leaves the parenthesis of the class list open. Each branch has to close
        // it, and from 2023 on two more classes go in before it does.
        sql += m_ano >= 2023 ? QStringLiteral(" OR (CATEC LIKE '3.1.90.01%') OR (CATEC LIKE '3.1.90.03%'))")
                             : QStringLiteral(")");
        sql += QStringLiteral("GROUP BY 1,2");
    }
    dataset::Query q(m_conexao);
    q.setSql(sql);
    q.open();
    // False means that no group came back at all. True does not promise a letter for every plan,
    // so callers still have to look at TIPO_PLANO.
    if (q.isEmpty()) {
        informa(
            QStringLiteral("Não existem entidades cadastradas do Plano Previdenciário ou Plano Financeiro"));
        return false;
    }
    // The query also groups by entity type, so one letter can come back in several rows; setting
    // it again changes nothing.
    for (q.first(); !q.eof(); q.next()) {
        const QString letra = q.fieldByName(u"TIPO_PLANO_PREV").asString();
        for (int p = 0; p < kPlanos; ++p)
            if (letra == QLatin1String(kLetras[p]))
                m_planos[p]->letra = letra;
    }
    return true;
}

// Inserts the detail rows of one plan with zero shares. Any exception is shown, logged and turned
// into false, so the caller must check the result before it commits.
bool TDmAuxiliarAnexo4::MONTA_TABELA_AUXILIAR_DOTACAO(const QString& TIPO_PLANO) {
    try {
        dataset::Query sql(m_conexao);
        // Asks for a class that kItens does not contain, to open the dataset with its columns and
        // no rows to append to.
        sql.setSql(QStringLiteral("select * from anexo_rreo_04_auxiliar  where catec = '-1' "));
        dataset::Provider dsp(sql);
        dsp.setUpdateTable(kTabela);
        dataset::ClientDataSet cds;
        cds.setProvider(&dsp);
        // While the rows go in, posting keeps no bookkeeping; cleared on every path.
        struct Insercao {
            bool& flag;
            explicit Insercao(bool& f)
                : flag(f) {
                flag = true;
            }
            ~Insercao() { flag = false; }
        } insercao(m_insercao);
        cds.open();
        for (const Item& item : kItens) {
            const QString classe = classeDe(item.desdobro);
            // Has to agree with desde2023 in kClasses. Rows of these two classes in an earlier
            // year would raise the count above 54, and validation would delete the plan.
            if (m_ano < 2023 && (classe == u"3.1.90.01.00" || classe == u"3.1.90.03.00"))
                continue;
            cds.append();
            // The class code stored here is what the filter in classeMudou compares with
            // CATEGORIA.
            cds.fieldByName(u"CATEC").setValue(classe);
            cds.fieldByName(u"CATEC_DESDOBRO").setValue(QString::fromLatin1(item.desdobro));
            cds.fieldByName(u"DESCRICAO").setValue(QString::fromUtf8(item.descricao));
            cds.fieldByName(u"DOT_INICIAL").setValue(0);
            // All six columns are set, not just the current bimester's, so a later bimester finds
            // a zero and not a null.
            for (int b = 1; b <= 6; ++b)
                cds.fieldByName(QStringLiteral("DOT_ALTER_%1").arg(b)).setValue(0);
            cds.fieldByName(u"TIPO_PLANO").setValue(TIPO_PLANO);
            cds.post();
        }
        QStringList recusas;
        cds.onReconcileError = [&recusas](const dataset::RefusedRow& r) { recusas.append(r.error.text()); };
        // The rows have only been posted in memory so far; this writes them, tolerating no
        // refusal. The refusals gathered by the callback become the text of the exception.
        if (cds.applyUpdates(0) > 0)
            throw std::runtime_error(recusas.join(u'\n').toStdString());
        return true;
    } catch (const std::exception& e) {
        mostraErro(m_contexto, e);
        // The logging callback is optional, so it is tested before the call.
        if (m_contexto.registraErro)
            m_contexto.registraErro(QString::fromStdString(e.what()));
        return false;
    }
}

// Expects VERIFICA_TIPO_PLANO and setMontaAuxiliar to have run, since only plans that were found
// and requested are rebuilt. A plan of the wrong size loses its rows together with the shares
// typed into them.
void TDmAuxiliarAnexo4::VALIDA_DADOS_AUXILIAR() {
    const int total = totalLinhas(m_ano);
    // The deletes and the rebuilt plans change together or not at all.
    dataset::TransactionGuard transacao(m_conexao);
    dataset::Query q(m_conexao);
    // Runs one delete bound to a plan. The statement passed in must contain the :PLANO parameter.
    auto apaga = [&](const QString& sql, const QString& plano) {
        dataset::Query d(m_conexao);
        d.setSql(sql);
        d.paramByName(u"PLANO").setText(plano);
        d.execSql();
    };
    // First check, by total rows. A plan built for 2022 has 54 rows, so opening it for 2023, which
    // expects 74, marks it as incomplete.
    q.setSql(QStringLiteral("SELECT TIPO_PLANO, COUNT(*) reg FROM ANEXO_RREO_04_AUXILIAR GROUP BY 1"));
    q.open();
    QStringList incompletos;
    // The plans are listed first and deleted once the query is closed, so no row is deleted while
    // the count is still being read.
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName(u"REG").asInteger() != total)
            incompletos.append(q.fieldByName(u"TIPO_PLANO").asString());
    q.close();
    // A NULL never equals a parameter in SQL; COALESCE lets rows without a plan be deleted too.
    for (const QString& plano : incompletos)
        apaga(QStringLiteral("DELETE FROM ANEXO_RREO_04_AUXILIAR WHERE COALESCE(TIPO_PLANO,'') = :PLANO"),
              plano);

    std::array<bool, kPlanos> vazio{};
    for (int p = 0; p < kPlanos; ++p) {
        const QString letra = QString::fromLatin1(kLetras[p]);
        auto contaClasses = [&] {
            q.setSql(QStringLiteral("SELECT CATEC, count(*) as reg FROM ANEXO_RREO_04_AUXILIAR WHERE "
                                    "TIPO_PLANO = :PLANO group by 1"));
            q.paramByName(u"PLANO").setText(letra);
            q.open();
        };
        contaClasses();
        bool incompleto = false;
        // Second check, class by class, because a right total can hide wrong parts: 9 rows in one
        // class and 11 in another still add up to 20.
        for (q.first(); !q.eof(); q.next())
            for (const Classe& c : kClasses)
                if (q.fieldByName(u"CATEC").asString() == QLatin1String(c.catec) &&
                    q.fieldByName(u"REG").asInteger() != c.linhas)
                    incompleto = true;
        q.close();
        if (incompleto)
            apaga(QStringLiteral("DELETE FROM ANEXO_RREO_04_AUXILIAR WHERE TIPO_PLANO = :PLANO"), letra);
        // Counted again after the possible delete, so that vazio shows whether the plan has rows
        // now.
        contaClasses();
        vazio[p] = q.isEmpty();
        q.close();
    }
    for (int p = 0; p < kPlanos; ++p) {
        const Plano& plano = *m_planos[p];
        // The order of the tests matters: the rebuild comes last and runs only if the plan was
        // found, was requested and has no rows, so existing shares are not duplicated.
        if (!plano.letra.isEmpty() && plano.montaAuxiliar && vazio[p] &&
            !MONTA_TABELA_AUXILIAR_DOTACAO(QString::fromLatin1(kLetras[p])))
            return; // the guard rolls the deletes back
    }
    // Reached only if no rebuild failed. Any earlier exit, by return or exception, leaves the
    // transaction uncommitted.
    transacao.commit();
}

// P and F open in every exercise, A from 2020 and T from 2023. sqlClasses relies on this, as some
// of its combinations of plan and year do not form a usable filter.
bool TDmAuxiliarAnexo4::abreDoExercicio(int plano) const {
    return plano <= 1 || (plano == 2 && m_ano >= 2020) || (plano == 3 && m_ano >= 2023);
}

// Builds the query of class totals for one plan: the budget, the alterations in the period, and
// what is left of each after the shares already entered.
QString TDmAuxiliarAnexo4::sqlClasses(int plano) const {
    // The plan's condition on the expense record (alias DE) and its entity (TB).
    QString filtro;
    // These test for exact years: 2019 in the first, 2020 and 2021 in the second. All the others
    // take the last branch of each choice below.
    const bool ate2019 = m_ano == 2019, ate2021 = m_ano == 2020 || m_ano == 2021;
    switch (plano) {
    // For plans 0 to 2 the text opens one parenthesis more than it closes, so that the 2024
    // condition can be joined with OR inside it; fecha closes it afterwards.
    case 0:
        filtro = ate2019   ? QStringLiteral("AND ((TB.TIPO = 8) AND (TB.TIPO_PLANO_PREV = 'P') ")
                 : ate2021 ? QStringLiteral("AND (DE.FONTE_STN LIKE '_.410%' ")
                           : QStringLiteral("AND (DE.FONTE_STN LIKE '_.800%' ");
        if (m_ano >= 2024)
            filtro += QStringLiteral(" OR (DE.FONTE_STN LIKE '_.802%' AND DE.COMPFR_STN IN ('1111','1121') "
                                     "AND DE.SUBFUNCAO = '272')");
        break;
    case 1:
        filtro = ate2019   ? QStringLiteral("AND ((TB.TIPO = 8) AND (TB.TIPO_PLANO_PREV = 'F') ")
                 : ate2021 ? QStringLiteral("AND (DE.FONTE_STN LIKE '_.420%' ")
                           : QStringLiteral("AND (DE.FONTE_STN LIKE '_.801%' ");
        if (m_ano >= 2024)
            filtro += QStringLiteral(" OR (DE.FONTE_STN LIKE '_.802%' AND DE.COMPFR_STN IN ('2111','2121') "
                                     "AND DE.SUBFUNCAO = '272')");
        break;
    case 2:
        // The empty text for 2019 would not balance with fecha, but plan 2 is opened only from
        // 2020 on.
        filtro = ate2019   ? QString()
                 : ate2021 ? QStringLiteral("AND (DE.FONTE_STN LIKE '_.430%' ")
                           : QStringLiteral("AND (DE.FONTE_STN LIKE '_.802%' AND DE.COMPFR_STN NOT IN "
                                            "('1111','1121','2111','2121') ");
        // From 2024 on, entities of type 8 with a source outside '_.80%' also belong to this plan.
        if (m_ano >= 2024)
            filtro += QStringLiteral(" OR (DE.FONTE_STN NOT LIKE '_.80%' AND TB.TIPO = 8)");
        break;
    default:
        // This text closes its own parentheses, which is why fecha is empty for plan 3.
        filtro = m_ano >= 2023
                     ? QStringLiteral(" AND (DE.FONTE_STN NOT LIKE '_.80%' AND DE.SUBFUNCAO = '274')")
                 : ate2019 || ate2021 ? QString()
                                      : QStringLiteral("AND (DE.FONTE_STN LIKE '-1%') ");
        break;
    }
    const bool tesouro = plano == 3, administracao = plano == 2;
    const QString fecha = tesouro ? QString() : QStringLiteral(") ");
    // The two classes that join in 2023. Plan 2 does not use this text and keeps the other three
    // classes.
    const QString extra =
        m_ano >= 2023 ? QStringLiteral(" or (DE.CATEC LIKE '3.1.90.01%') or (DE.CATEC LIKE '3.1.90.03%')")
                      : QString();
    // The inner query reads the expense table as DE and the outer one as DESDIS, so a condition
    // written once for DE is renamed for the outer use.
    auto emDesdis = [](QString texto) {
        return texto.replace(QStringLiteral("DE."), QStringLiteral("DESDIS."));
    };
    const QString alteracao = QStringLiteral("DOT_ALTER_%1").arg(m_bimestre);
    // The alterations come from a subquery tied to the outer row by the nine-character class, with
    // COALESCE giving 0 for a class that has none.
    QString sql = QStringLiteral(
        "WITH RECURSIVE AUXILIAR AS ( SELECT LEFT(CATEC,9) AS CATEGORIA, SUM(DOTAC) AS DOTACAO,        "
        "(COALESCE((SELECT SUM(VALOR)                   FROM DESALD                   INNER JOIN DESDIS DE "
        "ON "
        "DE.FICHA = DESALD.FICHA                   INNER JOIN TABEMPRESA TB ON TB.EMPRESA = DE.EMPRESA       "
        "   "
        "         WHERE LEFT(DE.CATEC,9) = LEFT(DESDIS.CATEC,9) ");
    sql += filtro + fecha;
    sql += administracao
               ? QStringLiteral("                  AND ((DE.CATEC LIKE '3.1.90.91%') or (DE.CATEC LIKE "
                                "'3.1.90.92%') or (DE.CATEC LIKE '3.1.90.94%')) ")
               : QStringLiteral("                  AND ((DE.CATEC LIKE '3.1.90.91%') or (DE.CATEC LIKE "
                                "'3.1.90.92%') or (DE.CATEC LIKE '3.1.90.94%') ") +
                     extra + QStringLiteral(") ");
    // The shares already entered are summed per class for the plan, the alterations from the
    // current bimester's column alone. :PLANO occurs twice in the text, but the caller adds it
    // once.
    sql +=
        QStringLiteral(
            "                  AND DE.EXTRA = 'N'                   AND DESALD.DTLAN BETWEEN :DATA_INI AND "
            ":DATA_FIM), 0)) AS VALOR_ALTER,        (COALESCE((SELECT SUM(DOT_INICIAL)                   "
            "FROM "
            "ANEXO_RREO_04_AUXILIAR A                   WHERE LEFT(A.CATEC,9) = LEFT(DESDIS.CATEC,9)         "
            " "
            "         AND A.TIPO_PLANO = :PLANO), 0)) AS VALOR_DOT_AUXILIAR,        (COALESCE((select SUM(") +
        alteracao +
        QStringLiteral(
            ")                   FROM ANEXO_RREO_04_AUXILIAR A                   WHERE LEFT(A.CATEC,9) = "
            "LEFT(DESDIS.CATEC,9)                   AND A.TIPO_PLANO = :PLANO), 0)) AS VALOR_ALT_AUXILIAR "
            "FROM "
            "DESDIS INNER JOIN TABEMPRESA TB ON TB.EMPRESA = DESDIS.EMPRESA ");
    // The outer class list must match the inner one, or budget and alterations would be taken over
    // different classes.
    if (administracao)
        sql += QStringLiteral("WHERE ((CATEC LIKE '3.1.90.91%') OR (CATEC LIKE '3.1.90.92%') OR (CATEC LIKE "
                              "'3.1.90.94%')) ");
    else
        sql += QStringLiteral("WHERE ((CATEC LIKE '3.1.90.91%') OR (CATEC LIKE '3.1.90.92%') OR (CATEC LIKE "
                              "'3.1.90.94%') ") +
               emDesdis(extra) + QStringLiteral(") ");
    // The plan's filter goes in again for the outer records, so that both sums describe the same
    // plan.
    sql += emDesdis(filtro) + fecha;
    // The remainder is the total minus the shares: a budget of 1000 with 600 already split leaves
    // 400. Appending .00 turns the nine characters into the code stored in CATEC, as the detail
    // filter needs.
    sql += QStringLiteral(
        "AND DESDIS.EXTRA = 'N' GROUP BY 1 )SELECT CATEGORIA||'.00' CATEGORIA, DOTACAO, VALOR_ALTER, "
        "(DOTACAO - "
        "VALOR_DOT_AUXILIAR) AS VALOR_TOTAL_DOT_RESTANTE, (VALOR_ALTER - VALOR_ALT_AUXILIAR) AS "
        "VALOR_TOTAL_ALT_RESTANTE FROM AUXILIAR ORDER BY 1 ");
    return sql;
}

// Loads both datasets of each plan from the database again, so totals reflect the shares stored
// there. Plans the exercise does not use are skipped.
void TDmAuxiliarAnexo4::BUSCA_DADOS_AUXILIAR() {
    for (int p = 0; p < kPlanos; ++p) {
        if (!abreDoExercicio(p))
            continue;
        Plano& plano = *m_planos[p];
        const QString letra = QString::fromLatin1(kLetras[p]);
        plano.cdsGeral.close();
        // The filter left by the last class has to go, or the new rows would be seen through it.
        plano.cdsGeral.setFiltered(false);
        plano.cdsGeral.setCommandText(
            QStringLiteral("SELECT D.CATEC_DESDOBRO, D.CATEC, D.DESCRICAO, D.DOT_INICIAL, D.DOT_ALTER_%1, "
                           "TIPO_PLANO FROM ANEXO_RREO_04_AUXILIAR D  WHERE D.TIPO_PLANO = :PLANO GROUP BY "
                           "1,2,3,4,5,6")
                .arg(m_bimestre));
        plano.cdsGeral.params().clear();
        plano.cdsGeral.params().add(QStringLiteral("PLANO")).setText(letra);
        plano.cdsGeral.open();
        plano.cdsDotCatec.close();
        plano.cdsDotCatec.setCommandText(sqlClasses(p));
        plano.cdsDotCatec.params().clear();
        plano.cdsDotCatec.params().add(QStringLiteral("PLANO")).setText(letra);
        plano.cdsDotCatec.params().add(QStringLiteral("DATA_INI")).setValue(m_dataIni);
        plano.cdsDotCatec.params().add(QStringLiteral("DATA_FIM")).setValue(m_dataFim);
        plano.cdsDotCatec.open();
        // Needs both datasets open: it narrows the detail rows to the first class and remembers
        // the first row's shares.
        classeMudou(p);
    }
}

// To be called whenever the current class row changes. Without it the detail rows would stay on
// the old class while posts adjust the remainder of the new one.
void TDmAuxiliarAnexo4::classeMudou(int p) {
    Plano& plano = *m_planos.at(p);
    if (!plano.cdsDotCatec.active() || plano.cdsDotCatec.isEmpty() || !plano.cdsGeral.active())
        return;
    // The filter is switched off while its text changes and then on again. With no class row the
    // method has already returned and the rows stay unfiltered.
    plano.cdsGeral.setFiltered(false);
    plano.cdsGeral.setFilter(QStringLiteral("CATEC = ") +
                             entreAspas(plano.cdsDotCatec.fieldByName(u"CATEGORIA").asString()));
    plano.cdsGeral.setFiltered(true);
    plano.cdsGeral.setIndexFieldNames(QStringLiteral("CATEC_DESDOBRO"));
    plano.cdsGeral.first();
    // The filter has moved the current row, so the shares to compare against must be read anew.
    linhaMudou(p);
}

// To be called whenever the current detail row changes and again after a post, before any new
// edit: beforePost measures a change against these two values.
void TDmAuxiliarAnexo4::linhaMudou(int p) {
    Plano& plano = *m_planos.at(p);
    if (!plano.cdsGeral.active() || plano.cdsGeral.isEmpty())
        return;
    plano.controleDotacao = em4(plano.cdsGeral.fieldByName(u"DOT_INICIAL"));
    plano.controleAlteracao = em4(plano.cdsGeral.fieldByName(QStringLiteral("DOT_ALTER_%1").arg(m_bimestre)));
}

// Clears the shares of the rows the filter lets through, that is the current class. Nothing is
// written to the database until the plan is saved.
void TDmAuxiliarAnexo4::ZERA_REGISTRO(int cdsEscolha) {
    if (cdsEscolha < 0 || cdsEscolha >= kPlanos)
        return;
    dataset::ClientDataSet& cds = m_planos[cdsEscolha]->cdsGeral;
    if (!cds.active())
        return;
    cds.disableControls();
    for (cds.first(); !cds.eof(); cds.next()) {
        // Must come before the edit: beforePost then sees the old share and returns it to the
        // remainder, so a row of 40 set to 0 adds 40 to what is left to split.
        linhaMudou(cdsEscolha);
        cds.edit();
        cds.fieldByName(u"DOT_INICIAL").setValue(0);
        cds.fieldByName(QStringLiteral("DOT_ALTER_%1").arg(m_bimestre)).setValue(0);
        cds.post();
    }
    // The loop ends past the last row, so the cursor goes back to the first one and its shares are
    // remembered for the next edit.
    cds.first();
    cds.enableControls();
    linhaMudou(cdsEscolha);
}

// Saves one plan, refusing while something is left to split. All the pending changes of the detail
// dataset go together, including those outside the current filter's class.
bool TDmAuxiliarAnexo4::salva(int p) {
    Plano& plano = *m_planos.at(p);
    dataset::ClientDataSet& cds = plano.cdsGeral;
    // An edit still open is posted first, so that beforePost brings the remainder up to date
    // before it is tested.
    if (cds.state() == dataset::DataSetState::Edit || cds.state() == dataset::DataSetState::Insert)
        cds.post();
    const dataset::ClientDataSet& classes = plano.cdsDotCatec;
    // Reads the remainder of the current class row only; VERIFICA_ANEXO4 is the one that walks
    // through all the classes.
    if (classes.active() && !classes.isEmpty() &&
        (em4(classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE")) != 0 ||
         em4(classes.fieldByName(u"VALOR_TOTAL_ALT_RESTANTE")) != 0)) {
        informa(p <= 1 ? QStringLiteral(
                             "Os valores da dotação restante e da alteração restantes devem estar zeradas!")
                       : QStringLiteral(
                             "Os valores da dotação restante e da alteração restante devem estar zeradas!"));
        return false;
    }
    // Inside a transaction the caller holds the save takes a savepoint and
    // leaves the commit or rollback to the caller.
    QStringList recusas;
    cds.onReconcileError = [&recusas](const dataset::RefusedRow& r) { recusas.append(r.error.text()); };
    // With nothing changed the write is skipped and the save still counts as successful.
    const int erros = cds.changeCount() > 0 ? cds.applyUpdates(0) : 0;
    // The callback refers to the local list above, so it must not stay attached after this method
    // ends.
    cds.onReconcileError = nullptr;
    if (erros > 0) {
        // The reasons for the refusal go to the log alone; the user sees a general message, and
        // the changes stay unsaved.
        if (m_contexto.registraErro)
            m_contexto.registraErro(recusas.join(u'\n'));
        informa(QStringLiteral("Erro ao tentar salvar!"));
        return false;
    }
    informa(QStringLiteral("Salvo com sucesso!"));
    return true;
}

// This and the next three methods save the plan whose number matches its position in kLetras: P,
// F, A and T.
bool TDmAuxiliarAnexo4::SALVA_BANCO_AUXILIAR() {
    return salva(0);
}
bool TDmAuxiliarAnexo4::SALVA_BANCO_AUXILIAR_F() {
    return salva(1);
}
bool TDmAuxiliarAnexo4::SALVA_BANCO_AUXILIAR_A() {
    return salva(2);
}
bool TDmAuxiliarAnexo4::SALVA_BANCO_AUXILIAR_T() {
    return salva(3);
}

// Tells whether the annex can be issued. It loads the data again, so edits not yet saved are not
// considered. SICONFI changes only the ending of the messages.
bool TDmAuxiliarAnexo4::VERIFICA_ANEXO4(bool SICONFI) {
    BUSCA_DADOS_AUXILIAR();
    auto vazio = [](const dataset::ClientDataSet& ds) { return !ds.active() || ds.isEmpty(); };
    bool semClasses = true, comLinhas = false;
    for (const auto& p : m_planos) {
        // Looks at all plans together: one class row in any plan is enough to keep the stored
        // split.
        semClasses = semClasses && vazio(p->cdsDotCatec);
        comLinhas = comLinhas || !vazio(p->cdsGeral);
    }
    auto fechaTudo = [&] {
        for (const auto& p : m_planos) {
            p->cdsGeral.close();
            p->cdsDotCatec.close();
        }
    };
    // Detail rows without a single class total are leftovers with nothing to split. As classeMudou
    // sets no filter when there are no classes, comLinhas sees every row of a plan.
    if (semClasses && comLinhas) {
        APAGA_TABELA();
        fechaTudo();
        return true;
    }
    const QString fim = SICONFI ? QStringLiteral(" (na tela de emissão do Anexo).") : QStringLiteral(".");
    const QString dotacao = QStringLiteral("Existem valores de dotação que devem ser subdesdobrados!\r"
                                           "Os valores de saldos restantes devem estar zerados.\r"
                                           "Por favor, clique no botão de parâmetros") +
                            fim;
    const QString alteracao = QStringLiteral("Existem valores de alteração que devem ser subdesdobrados!\r"
                                             "Os valores das alterações restantes devem estar zerados. \r"
                                             "Por favor, clique no botão de parâmetros") +
                              fim;
    for (const auto& p : m_planos) {
        dataset::ClientDataSet& classes = p->cdsDotCatec;
        if (vazio(classes))
            continue;
        // Stops at the first remainder other than zero, budget before alteration, and leaves the
        // datasets open on that class. A negative remainder, from shares above the total, is
        // refused as well.
        for (classes.first(); !classes.eof(); classes.next()) {
            if (em4(classes.fieldByName(u"VALOR_TOTAL_DOT_RESTANTE")) != 0) {
                informa(dotacao);
                return false;
            }
            if (em4(classes.fieldByName(u"VALOR_TOTAL_ALT_RESTANTE")) != 0) {
                informa(alteracao);
                return false;
            }
        }
    }
    // The datasets are closed only when the result is true.
    fechaTudo();
    return true;
}

void TDmAuxiliarAnexo4::APAGA_TABELA() {
    dataset::Query q(m_conexao);
    // The condition does not look at the row being deleted, so the statement clears the table for
    // all plans or leaves it untouched, depending on the value in cadcli.
    q.setSql(QStringLiteral("delete from ANEXO_RREO_04_AUXILIAR  where (select mexer from cadcli) = 2020"));
    q.execSql();
}

} // namespace zuvera::fiscal::rreo
