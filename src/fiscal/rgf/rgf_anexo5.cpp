/*
 * Computes the annex on available cash and unpaid commitments, and prints it. PREPARA_CALCULO
 * checks entity type, two-month period, layout and year, and for the state layout also loads the
 * relation of resource sources into m_run. The lines are then computed in one of two ways: the
 * state layout appends a detail row per source from its own statements, while the others add
 * grouped sums by source to the fixed lines. Both ways end in preencheValores, which divides the
 * eight base values and derives the two net columns, before the totals are summed. Printing goes
 * back to the stored rows, with its own choice of rows for RO from 2023.
 */
#include "fiscal/rgf/rgf_anexo5.h"

#include "data/funcoes.h"
#include "data/global_data.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_store.h"
#include "fiscal/layout_years.h"
#include "fiscal/rgf/rgf_periodo.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "platform/error/user_error.h"
#include "platform/report/row_source.h"

#include <algorithm>

namespace zuvera::fiscal::rgf {

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_05");
const JanelaLayout kJanela{{Relatorio::RGF, 5}, 2019, 2025};

// The eight values a line's statement gives, in the table's columns.
const QStringList& colunasConsulta() {
    static const QStringList c = {QStringLiteral("DISP_CAIXA"),
                                  QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
                                  QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
                                  QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
                                  QStringLiteral("RESTOS_DEMAIS_OBRIG"),
                                  QStringLiteral("RESTOS_INSU"),
                                  QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
                                  QStringLiteral("RESTOS_CANCELADOS")};
    return c;
}

// An exact sum of NUMERIC values (scaled integers), null until a value
// is added, as SUM is; a floating-point column is summed as doubles.
class SomaExata {
public:
    // Adds one field. A null field leaves the sum untouched, so a sum over nulls alone stays null.
    // Decimals are taken as their raw scaled integer: 12.34 at scale 2 enters as 1234. Other types
    // that are not Float enter as whole numbers with scale 0.
    void soma(const dataset::Field& campo) {
        if (campo.isNull())
            return;
        const dataset::FieldDef& def = campo.def();
        if (def.type == dataset::FieldType::Float) {
            m_flutuante += campo.asFloat();
            m_temFlutuante = true;
        } else {
            const int escala = def.type == dataset::FieldType::Decimal ? def.scale : 0;
            acumula(campo.rawValue().toLongLong(), escala);
        }
        m_nula = false;
    }
    bool nula() const { return m_nula; }
    // A null sum counts as 0.
    SomaExata menos(const SomaExata& outra) const {
        // Subtracting goes through acumula so that the two scales are brought together first: 5.00
        // less 1.250 becomes 3.750 at scale 3.
        SomaExata r = *this;
        r.acumula(-outra.m_valor, outra.m_escala);
        r.m_flutuante -= outra.m_flutuante;
        r.m_temFlutuante = m_temFlutuante || outra.m_temFlutuante;
        // The result is null only if both sides are. A null left side less 3 is therefore -3, and
        // callers wanting SQL's rule for a null operand must test nula themselves, as
        // calculaLinhasPorFonte does.
        r.m_nula = m_nula && outra.m_nula;
        return r;
    }
    // Only the amounts are multiplied; the scale and the null state carry over unchanged.
    SomaExata vezes(qint64 n) const {
        SomaExata r = *this;
        r.m_valor *= n;
        r.m_flutuante *= static_cast<double>(n);
        return r;
    }
    // The value as the client reads a NUMERIC of this scale.
    double valor() const {
        // The exact part is converted once, at the end, and the floating-point part is added only
        // if such a column was met.
        const double exato =
            dataset::value::toNatural(m_valor, dataset::FieldType::Decimal, m_escala).toDouble();
        return m_temFlutuante ? exato + m_flutuante : exato;
    }

private:
    // Brings both numbers to the larger scale before adding, which loses no digits. Holding 1234
    // at scale 2 and adding 5 at scale 3 gives 12340 + 5 = 12345, that is 12.345; adding 7 at
    // scale 0 to a sum of scale 2 adds 700.
    void acumula(qint64 v, int escala) {
        for (; m_escala < escala; ++m_escala)
            m_valor *= 10;
        for (int e = escala; e < m_escala; ++e)
            v *= 10;
        m_valor += v;
    }

    // The exact sum is m_valor divided by 10 to the power m_escala. The two change together, and
    // the scale never goes down.
    qint64 m_valor = 0;
    int m_escala = 0;
    double m_flutuante = 0;
    bool m_temFlutuante = false;
    bool m_nula = true;
};

} // namespace

TDM_RGF_ANEXO5::TDM_RGF_ANEXO5(dataset::Connection& Conn, ParametrosPeriodo parametros, AnnexContext contexto)
    : ModuloRgf(5, Conn, std::move(parametros), std::move(contexto), kTabela,
                &TDmMontaAnexoRgf5::novasLinhas) {}

TDM_RGF_ANEXO5::~TDM_RGF_ANEXO5() = default;

// Calls calculaRgf directly, without the calculaNaTransacao wrapper that annexes 3 and 4 put
// around it.
bool TDM_RGF_ANEXO5::CALCULA_ANEXO_RGF5(bool COM_IMPRESSAO, bool NAO_SALVA) {
    return calculaRgf(COM_IMPRESSAO, NAO_SALVA);
}

void TDM_RGF_ANEXO5::montaLinhas() {
    TDmMontaAnexoRgf5::SetLinhasRelatorio(m_run, m_linhas);
    // The period is stamped on the rows here because apagaPeriodo and linhasImpressas select by
    // it. A row stored without it would count as belonging to the whole exercise.
    for (AnnexRows::Row& row : m_linhas.rows())
        row.campos.insert(QStringLiteral("BIMESTRE"), m_bimestre);
}

// The totals come last: they add up lines, and in the state layout the detail rows do not exist
// until CALCULA_LINHAS_SQL has appended them.
void TDM_RGF_ANEXO5::calculaLinhas() {
    CALCULA_LINHAS_SQL();
    TDmMontaAnexoRgf5::SetSomaLinhas(m_run, m_linhas);
}

bool TDM_RGF_ANEXO5::PREPARA_CALCULO() {
    // Everything that can refuse the run comes before any row is touched.
    const QString tipo = parametros().tipoEntidade.trimmed().toUpper();
    // The test runs on the trimmed, upper-case code, so " c " passes as C, while the message
    // quotes the text as it was given.
    if (tipo != u"C" && tipo != u"E" && tipo != u"L" && tipo != u"O")
        throw ParametroInvalido(QStringLiteral("Tipo de entidade inválido: \"%1\". Informe C, E, L ou O.")
                                    .arg(parametros().tipoEntidade));
    m_bimestre = parametros().periodo.trimmed();
    bool ok = false;
    const int bimestre = m_bimestre.toInt(&ok);
    // An empty period is valid and stands for the whole exercise. It has to be tested apart,
    // because toInt also reports failure for an empty string; "0", "7" and "x" are refused.
    if (!m_bimestre.isEmpty() && (!ok || bimestre < 1 || bimestre > 6))
        throw ParametroInvalido(
            QStringLiteral("Bimestre inválido: \"%1\". Informe de 1 a 6, ou nenhum para o exercício.")
                .arg(parametros().periodo));
    exigeCodigoLayout(parametros().layoutStn);
    kJanela.exige(Ano(), QStringLiteral("S"), UF());
    // From 2023 every value counts up to the period's last day.
    if (Ano() >= 2023 && !parametros().dataFim.isValid())
        throw ParametroInvalido(QStringLiteral("Data final do período não informada para o Anexo 5 do RGF."));

    // The run carries the normalised entity type, not the raw parameter, since later code compares
    // it with single upper-case letters and stores it in the rows.
    m_run = Anexo5Run{Ano(), parametros().layoutStn, UF(), tipo, TDmMontaAnexoRgf5::filtroEmpresa(tipo)};
    // The other sets of lines need no relation, so their preparation ends here.
    if (TDmMontaAnexoRgf5::conjunto(m_run) != ConjuntoAnexo5::Estadual)
        return true;
    // The state lines take their sources from the court's relation, read
    // only for clients of RO: without its rows every line would match
    // nothing and the annex would be stored as zeros.
    const QString pacote = TDmMontaAnexoRgf5::nomeRelacao(Ano());
    // Wrong parameters throw, but a run that cannot get its source relation is stopped through
    // bloqueia with a message and a false result.
    if (UF() != u"RO") {
        bloqueia(QStringLiteral("O layout estadual do Anexo 5 do RGF lê a relação das fontes %1, que só é "
                                "carregada para clientes de RO: o anexo não foi calculado.")
                     .arg(pacote));
        return false;
    }
    m_run.relacao = carregaRelacao(pacote);
    if (m_run.relacao.isEmpty()) {
        bloqueia(QStringLiteral("A relação das fontes %1 não está no armazenamento de arquivos ou não tem "
                                "linhas: o Anexo 5 do RGF no layout estadual não foi calculado.")
                     .arg(pacote));
        return false;
    }
    return true;
}

// The packet of the file store into its rows; a packet without one of the
// four source fields or RELACIONAR is refused, naming the field.
QList<RelacaoFonte> TDM_RGF_ANEXO5::carregaRelacao(const QString& pacote) {
    // The data set is a member and is replaced on each call, so nothing from an earlier relation
    // can remain in it.
    cdsXML = std::make_unique<dataset::DataSet>();
    if (DM) {
        DM->LOAD_XML_DB(*cdsXML, pacote);
    } else {
        // Without the program's data module (a computation of its own) the
        // store is read on this module's connection.
        dataset::Query q(conexao());
        q.setSql(QStringLiteral(
            "SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME ORDER BY PK_XMLFORFILES"));
        // The name is looked up in upper case, so the comparison relies on NOMEARQUIVO being
        // stored that way.
        q.paramByName(u"NOME").setText(pacote.toUpper());
        q.open();
        // If several files share the name, the one with the lowest key is loaded. If there is
        // none, cdsXML stays as created and the function returns an empty list.
        if (!q.isEmpty())
            dataset::packet::load(*cdsXML, q.fieldByName(u"ARQUIVO").asBytes());
    }
    QList<RelacaoFonte> relacao;
    // A missing or empty packet gives an empty list, which PREPARA_CALCULO turns into a blocked
    // run. This test comes before the field check, so that only a packet with rows can fail for
    // lacking a field.
    if (!cdsXML->active() || cdsXML->isEmpty())
        return relacao;
    for (const char* campo : {"RELACIONAR", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"})
        if (!cdsXML->findField(QString::fromLatin1(campo)))
            throw UserError(QStringLiteral("A relação das fontes %1 não tem o campo %2.")
                                .arg(pacote, QString::fromLatin1(campo)));
    for (cdsXML->first(); !cdsXML->eof(); cdsXML->next()) {
        auto texto = [&](const char* campo) {
            return cdsXML->fieldByName(QString::fromLatin1(campo)).asString().trimmed();
        };
        // The values follow the member order of RelacaoFonte. All five are plain text, so a change
        // of order on either side would not be caught by the compiler.
        relacao.append(
            {texto("RELACIONAR"), texto("FONINDUSO"), texto("FONGRUPO"), texto("FONCODIGO"), texto("FONRO")});
    }
    return relacao;
}

// The eight values of a statement row into a line, and the net columns
// from the values already divided (never divided twice).
void TDM_RGF_ANEXO5::preencheValores(AnnexRows::Row& row, const dataset::DataSet& q) {
    preencheValores(row, [&q](const QString& coluna) { return q.fieldByName(coluna).asFloat(); });
}

// Takes the values through a function so that a statement row and the sums built in memory share
// the same division and the same net formulas. The function is asked once for each of the eight
// base columns, by name.
void TDM_RGF_ANEXO5::preencheValores(AnnexRows::Row& row,
                                     const std::function<double(const QString&)>& valor) {
    const int d = parametros().divisor;
    for (const QString& c : colunasConsulta())
        m_linhas.setValue(row, c, valorAnexo(valor(c), d));
    const auto v = [&](const char* c) { return m_linhas.value(row, QString::fromLatin1(c)); };
    // Works on the divided values already in the row. Cash of 1000 less 100 + 50 + 200 + 30 of
    // obligations and 20 of insufficiency gives 600; with 150 committed in the exercise the second
    // net column is 450. Rounding to two decimals removes the residue of binary subtraction.
    // RESTOS_CANCELADOS is stored but plays no part in either figure.
    const double antes = Arredonda(v("DISP_CAIXA") -
                                       (v("RESTOS_LIQUIDADOS_EXERC") + v("RESTOS_LIQUIDADOS_ANTERIORES") +
                                        v("RESTOS_EMPENHADOS_ANTERIORES") + v("RESTOS_DEMAIS_OBRIG")) -
                                       v("RESTOS_INSU"),
                                   2);
    m_linhas.setValue(row, QStringLiteral("RESTOS_DISP_LIQ_ANT"), antes);
    m_linhas.setValue(row, QStringLiteral("RESTOS_DISP_LIQ_APOS"),
                      Arredonda(antes - v("RESTOS_EMPENHADOS_EXERC"), 2));
}

// The state layout: under each line one detail row per resource source of
// its relation, NIVEL_3 10, 20, 30 ...; from 2023 once per power.
void TDM_RGF_ANEXO5::calculaLinhasEstaduais() {
    // One round over the state lines: the power and company filter handed to the statement, and
    // the section its rows are stored under.
    struct Passo {
        QString poder, filtro, secao;
    };
    const QString legislativo =
        QStringLiteral(" AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    QList<Passo> passos;
    // Up to 2022 there is a single round with no power and no extra filter. From 2023, type C
    // makes two rounds, legislative then executive, L only the legislative and the remaining types
    // only the executive.
    if (Ano() <= 2022) {
        passos = {{{}, {}, kRestos}};
    } else if (m_run.TIPO_ENTIDADE == u"C") {
        passos = {
            {QStringLiteral("LEGISLATIVO"), legislativo, kRestosLegislativo},
            {QStringLiteral("EXECUTIVO"),
             QStringLiteral(" AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO <> 2) "),
             kRestosExecutivo}};
    } else if (m_run.TIPO_ENTIDADE == u"L") {
        passos = {{QStringLiteral("LEGISLATIVO"), legislativo, kRestosLegislativo}};
    } else {
        // Type O restricts the executive round to its own company filter; type E takes the
        // companies whose TIPO is not 2.
        passos = {{QStringLiteral("EXECUTIVO"),
                   m_run.TIPO_ENTIDADE == u"O"
                       ? m_run.FILTRO_EMPRESA
                       : QStringLiteral(
                             " AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO <> 2) "),
                   kRestosExecutivo}};
    }
    const QList<int>& codigos = TDmMontaAnexoRgf5::codigosEstaduais();
    for (const Passo& passo : passos) {
        // GetFiltroEstadual receives the power through m_run, so both members must be set before
        // its statements are built. After the loop they keep the values of the last round.
        m_run.PoderAtual = passo.poder;
        m_run.FiltroPoder = passo.filtro;
        for (int i = 0; i < codigos.size(); ++i) {
            // Places the codes by their position in the list: the first two become 1.1 and 1.2,
            // the third 2.1, the fourth 2.2 and so on. Reordering codigosEstaduais would move the
            // detail rows under other headings.
            const int nivel1 = i < 2 ? 1 : 2;
            const int nivel2 = i < 2 ? i + 1 : i - 1;
            auto q = abreConsulta(
                conexao(), TDmMontaAnexoRgf5::GetFiltroEstadual(m_run, codigos.at(i), parametros().dataFim));
            int nivel3 = 0;
            for (q->first(); !q->eof(); q->next()) {
                // The detail rows have no CODIGO; their place comes from the three levels alone.
                // The increment inside the list yields the new value, so the first source gets 10.
                // The reference is used up before the next append, which could move the rows.
                AnnexRows::Row& row =
                    m_linhas.append({{QStringLiteral("NIVEL_1"), nivel1},
                                     {QStringLiteral("NIVEL_2"), nivel2},
                                     {QStringLiteral("NIVEL_3"), nivel3 += 10},
                                     {QStringLiteral("CODIGO"), QVariant()},
                                     {QStringLiteral("DESCRICAO"),
                                      QStringLiteral("     ") + q->fieldByName(u"DESCRICAO").asString()},
                                     {QStringLiteral("TIPO_RELATORIO"), passo.secao},
                                     {QStringLiteral("FILTRO"), kFiltroSql},
                                     {QStringLiteral("LAYOUT_STN"), m_run.layout},
                                     {QStringLiteral("TIPO_ENTIDADE"), m_run.TIPO_ENTIDADE},
                                     {QStringLiteral("BIMESTRE"), m_bimestre}});
                preencheValores(row, *q);
            }
        }
    }
}

// Chooses the route by the set of lines. The state set builds its own rows; for the others the
// rows marked as queried are gathered, put in code order and filled together.
void TDM_RGF_ANEXO5::CALCULA_LINHAS_SQL() {
    if (TDmMontaAnexoRgf5::conjunto(m_run) == ConjuntoAnexo5::Estadual) {
        calculaLinhasEstaduais();
        return;
    }
    // The pointers refer to rows inside m_linhas, so calculaLinhasPorFonte must not add or remove
    // rows while it works with them.
    QList<AnnexRows::Row*> consultadas;
    for (AnnexRows::Row& row : m_linhas.rows())
        if (row.filtro() == kFiltroSql)
            consultadas.append(&row);
    std::stable_sort(
        consultadas.begin(), consultadas.end(),
        [](const AnnexRows::Row* a, const AnnexRows::Row* b) { return a->codigo() < b->codigo(); });
    calculaLinhasPorFonte(consultadas);
}

// Each pass's sums by resource source go to every line whose sources they
// match: the figures of each line's own statement (GetFiltro), with every
// table read once for the period.
void TDM_RGF_ANEXO5::calculaLinhasPorFonte(const QList<AnnexRows::Row*>& linhas) {
    const ConsultasRgf5 consultas = TDmMontaAnexoRgf5::consultasPorFonte(m_run, parametros().dataFim);
    // Runs parallel to linhas: index l means the same line in fontes, in the second level of somas
    // and in the final loop.
    std::vector<FontesLinha5> fontes;
    for (const AnnexRows::Row* row : linhas)
        fontes.push_back(TDmMontaAnexoRgf5::fontesDaLinha(m_run, row->codigo()));
    // somas[passagem][linha]: the pass's first and second sums over the line's sources.
    std::vector<std::vector<std::pair<SomaExata, SomaExata>>> somas(
        static_cast<size_t>(consultas.passagens.size()),
        std::vector<std::pair<SomaExata, SomaExata>>(static_cast<size_t>(linhas.size())));
    for (qsizetype p = 0; p < consultas.passagens.size(); ++p) {
        const PassagemRgf5& passagem = consultas.passagens.at(p);
        if (passagem.lidaCom >= 0)
            continue; // read with the pass it names
        // This statement's sums: its own pass's, and those of the passes read with it.
        QList<qsizetype> lidas = {p};
        for (qsizetype o = 0; o < consultas.passagens.size(); ++o)
            if (consultas.passagens.at(o).lidaCom == p)
                lidas.append(o);
        // One statement serves this pass and those that name it in lidaCom, so their columns all
        // have to be in its result.
        const auto q = abreConsulta(conexao(), passagem.consulta);
        const dataset::Field& fonte = q->fieldByName(u"FONTE");
        const dataset::Field& complemento = q->fieldByName(u"COMPLEMENTO");
        // The fields are looked up once before the loop and read again for each row. The second
        // pointer is null for a pass that is a plain sum, and such a pass leaves its second sum
        // null.
        std::vector<std::pair<const dataset::Field*, const dataset::Field*>> campos;
        for (const qsizetype o : lidas) {
            const PassagemRgf5& lida = consultas.passagens.at(o);
            campos.emplace_back(&q->fieldByName(lida.coluna),
                                lida.diferenca ? &q->fieldByName(lida.coluna2) : nullptr);
        }
        for (q->first(); !q->eof(); q->next()) {
            const QString f = fonte.isNull() ? QString() : fonte.asString();
            const QString c = complemento.isNull() ? QString() : complemento.asString();
            // There is no break after a match, so the amounts of one source go to each line that
            // accepts it.
            for (size_t l = 0; l < fontes.size(); ++l) {
                if (!fontes[l].aceita(f, c))
                    continue;
                for (qsizetype k = 0; k < lidas.size(); ++k) {
                    // k counts the columns of this statement, while lidas.at(k) is the pass they
                    // belong to. Mixing the two indexes would credit one pass's sums to another.
                    auto& [primeira, segunda] = somas[static_cast<size_t>(lidas.at(k))][l];
                    primeira.soma(*campos[static_cast<size_t>(k)].first);
                    if (campos[static_cast<size_t>(k)].second)
                        segunda.soma(*campos[static_cast<size_t>(k)].second);
                }
            }
        }
    }
    // The line statement counts its values once per client record.
    dataset::Query clientes(conexao());
    // This count becomes a factor on the values: with two records the figures double, and with
    // none they are 0.
    clientes.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM CADCLI"));
    clientes.open();
    const qint64 registros = clientes.fieldByName(u"N").asLargeInt();

    for (qsizetype l = 0; l < linhas.size(); ++l) {
        // COALESCE(SUM(a), 0), and COALESCE(SUM(a) - SUM(b), 0) for a balance.
        const auto daPassagem = [&](int p) {
            // A negative index means that the value has no pass on that side, and an empty sum
            // then counts as 0.
            if (p < 0)
                return SomaExata{};
            const auto& [primeira, segunda] = somas[static_cast<size_t>(p)][static_cast<size_t>(l)];
            if (!consultas.passagens.at(p).diferenca)
                return primeira;
            // A balance needs both sides. A first sum of 500 with no second sum gives 0, not 500,
            // as SQL does when one operand is null and COALESCE replaces the result.
            return primeira.nula() || segunda.nula() ? SomaExata{} : primeira.menos(segunda);
        };
        QHash<QString, double> valores;
        // Each column is the difference of two passes times the number of client records, computed
        // exactly and turned into a double at the end. Passes giving 700.10 and 200.05 with one
        // record yield 500.05.
        for (const ValorRgf5& v : consultas.valores)
            valores.insert(v.coluna, daPassagem(v.mais).menos(daPassagem(v.menos)).vezes(registros).valor());
        preencheValores(*linhas.at(l), [&valores](const QString& coluna) { return valores.value(coluna); });
    }
}

// COALESCE lets rows with a null BIMESTRE match a run for the whole exercise, whose period is the
// empty string. linhasImpressas repeats this condition and borrows the parameters, so both must
// change together.
AnnexStatement TDM_RGF_ANEXO5::apagaPeriodo() const {
    return {QStringLiteral("DELETE FROM ANEXO_RGF_05 WHERE LAYOUT_STN = :LAYOUT AND TIPO_ENTIDADE = :TIPO "
                           "AND COALESCE(BIMESTRE, '') = :BIMESTRE"),
            {{QStringLiteral("LAYOUT"), m_run.layout},
             {QStringLiteral("TIPO"), m_run.TIPO_ENTIDADE},
             {QStringLiteral("BIMESTRE"), m_bimestre}}};
}

report::Report TDM_RGF_ANEXO5::relatorio(report::RowSource& rows) {
    using namespace report;
    Report rel;
    rel.name = QStringLiteral("Relatorio");
    rel.page.orientation = Orientation::Landscape;
    rel.rows = &rows;
    const bool consolidado = m_run.TIPO_ENTIDADE == u"C";
    // The closing month is twice the two-month period, so period 3 ends in month 6. Both %1 marks
    // take the year from the first arg call.
    const QString periodo = m_bimestre.isEmpty()
                                ? QStringLiteral("Referência: JANEIRO A DEZEMBRO /%1").arg(Ano())
                                : QStringLiteral("JANEIRO/%1 A %2/%1")
                                      .arg(Ano())
                                      .arg(MesExtenso(2 * m_bimestre.toInt()).toUpper());
    rel.title.heightMm = 30;
    rel.title.items = {
        picture({0, 0, 18, 18}, {}).named(QStringLiteral("imgBrasao")),
        label({20, 0, 237, 5}, {}).named(QStringLiteral("lblCliente")).aligned(Qt::AlignCenter).bold(),
        label({0, 5, 277, 4.5}, QStringLiteral("RELATÓRIO DE GESTÃO FISCAL")).aligned(Qt::AlignCenter).bold(),
        label({0, 9.5, 277, 4.5},
              consolidado ? QStringLiteral(
                                "DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR")
                          : QStringLiteral("DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR"))
            .named(QStringLiteral("ppANEXO_DES"))
            .aligned(Qt::AlignCenter)
            .bold(),
        label({0, 14, 277, 4.5}, periodo)
            .named(QStringLiteral("ppPERIODO"))
            .aligned(Qt::AlignCenter)
            .sized(7),
        label({0, 25, 200, 4}, QStringLiteral("RGF - ANEXO 5 (LRF, art. 55, Inciso III, alínea \"a\")"))
            .sized(7),
        label({200, 25, 77, 4}, {}).named(QStringLiteral("lblDivisor")).aligned(Qt::AlignRight).sized(7),
    };
    // The chamber has no insufficiency column.
    QStringList colunas = anexo5RgfValueColumns();
    if (m_run.TIPO_ENTIDADE == u"L" && m_run.layout == u"S")
        colunas.removeAll(QStringLiteral("RESTOS_INSU"));
    // The value columns share the 167 mm left beside the 110 mm description, so they grow wider
    // when one is removed.
    const double largura = 167.0 / colunas.size();
    const QString formato = formatoValor(parametros().divisor);
    rel.pageHeader.heightMm = 8;
    rel.pageHeader.items = {
        label({0, 0, 110, 8}, QStringLiteral("IDENTIFICAÇÃO DOS RECURSOS")).bold().sized(6)};
    rel.detail.heightMm = 4;
    // RO's state layout shades its headings and totals, and a power's heading
    // prints no values.
    const bool estadualRO = parametros().layoutStn == u"N" && UF() == u"RO";
    const auto filtro = [](const RowValues& row) { return row.value(QStringLiteral("FILTRO")).toString(); };
    // The shading goes into the band ahead of the text fields, and it appears only on rows whose
    // FILTRO is one of the listed sum kinds.
    if (estadualRO)
        rel.detail.items.append(rectangle({0, 0, 277, 4}, 0)
                                    .named(QStringLiteral("ppShape2"))
                                    .filled(QColor(224, 224, 224))
                                    .shownWhen([filtro](const RowValues& row) {
                                        static const QStringList somas = {
                                            QStringLiteral("SOMA"), QStringLiteral("SOMA0"),
                                            QStringLiteral("SOMA2"), QStringLiteral("SOMA3"),
                                            QStringLiteral("SOMA4")};
                                        return somas.contains(filtro(row));
                                    }));
    rel.detail.items.append(field({0, 0, 110, 4}, QStringLiteral("DESCRICAO")).sized(6).wrapped());
    for (int i = 0; i < colunas.size(); ++i) {
        // The headings are letters given by position, (a), (b), (c) and so on, so removing a
        // column also changes the letters of those after it.
        rel.pageHeader.items.append(
            label({110 + i * largura, 0, largura, 8}, QStringLiteral("(%1)").arg(QChar(u'a' + i)))
                .aligned(Qt::AlignCenter)
                .bold()
                .sized(6));
        Item valor = field({110 + i * largura, 0, largura, 4}, colunas.at(i), formato)
                         .aligned(Qt::AlignRight | Qt::AlignVCenter)
                         .sized(6);
        // SOMA0 rows are shaded like the totals, but their value cells are hidden.
        if (estadualRO)
            valor.shownWhen([filtro](const RowValues& row) { return filtro(row) != u"SOMA0"; });
        rel.detail.items.append(valor);
    }
    rel.groups.append(Group{QStringLiteral("TIPO_IMPRESSAO"), {}, {}});
    rel.summary.heightMm = 60;
    rel.summary.items = {
        memo({0, 2, 277, 8}, {}).named(QStringLiteral("memoNota")).sized(6).wrapped(),
        memo({0, 11, 277, 8}, {}).named(QStringLiteral("memoErrata")).sized(6).wrapped(),
    };
    rel.summary.items.append(itensAssinaturas(24, 276));
    preparaCabecalho(rel);
    preparaAssinaturas(rel);
    // Moves the signature block, so it has to follow preparaAssinaturas.
    reposicionaAssinaturas(rel, 122.767, 89.591, 159.504);
    preparaNotas(rel, QStringLiteral("1"), AvisoNota::Informacao);
    return rel;
}

// Selects the stored rows to print. Outside RO's state layout from 2023 all rows of the run are
// taken, ordered by level and code.
report::TableRowSource TDM_RGF_ANEXO5::linhasImpressas() {
    const QString base =
        QStringLiteral("SELECT * FROM ANEXO_RGF_05 WHERE LAYOUT_STN = :LAYOUT AND TIPO_ENTIDADE = :TIPO "
                       "AND COALESCE(BIMESTRE, '') = :BIMESTRE ");
    const QVariantMap params = apagaPeriodo().params;
    // Normalised in the same way as in PREPARA_CALCULO, so the section chosen below agrees with
    // the type the rows were stored under.
    const QString tipo = parametros().tipoEntidade.trimmed().toUpper();
    if (!(parametros().layoutStn == u"N" && UF() == u"RO" && Ano() >= 2023))
        return linhasRelatorio(
            *linhasGravadas({base + QStringLiteral("ORDER BY NIVEL_1, NIVEL_2, NIVEL_3, CODIGO"), params}));
    // The powers of the statement's type: the chamber its section, the
    // consolidated statement all three, any other the executive's; detail
    // rows only with some value.
    QString secao;
    if (tipo == u"L")
        secao = QStringLiteral("AND TIPO_RELATORIO = 'RESTOS_1' ");
    else if (tipo != u"C")
        secao = QStringLiteral("AND TIPO_RELATORIO = 'RESTOS_2' ");
    // RESTOS_INSU is left out of the test, so a detail row whose only amount is in that column is
    // not printed.
    QStringList algum;
    for (const QString& c : anexo5RgfValueColumns())
        if (c != u"RESTOS_INSU")
            algum.append(c + QStringLiteral(" <> 0"));
    // Sum rows are printed even when they are zero. The arg call applies to the middle literal
    // alone, where %1 is the only mark; the percent sign of 'SOMA%' is followed by a quote and
    // stays as it is.
    auto q = linhasGravadas({base + secao +
                                 QStringLiteral("AND ((FILTRO LIKE 'SOMA%') OR (FILTRO = 'SQL' AND (%1))) ")
                                     .arg(algum.join(QStringLiteral(" OR "))) +
                                 QStringLiteral("ORDER BY TIPO_RELATORIO, NIVEL_1, NIVEL_2, NIVEL_3"),
                             params});
    return linhasRelatorio(*q);
}

void TDM_RGF_ANEXO5::IMPRIMIR() {
    // relatorio stores the address of this object in the report, so it must remain in scope until
    // imprime is done.
    report::TableRowSource linhas = linhasImpressas();
    report::Report rel = relatorio(linhas);
    imprime(rel);
}

} // namespace zuvera::fiscal::rgf
