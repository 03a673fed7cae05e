/*
 * Reads bank account balances at the end of a year and prints them as a one-page-wide table.
 * Imprimir calls Abre, which runs the text built by sql() and copies the result into m_linhas; the
 * report then reads those rows. The query joins two variants of parte(), one filling DISPONIVEL
 * and the other APLICACAO, and adds them up per account and source. Abre can also be called alone,
 * with the rows then taken from CdsRel().
 */
#include "resolucao/quadro03.h"

#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"
#include "resolucao/layout_demonstrativo.h"
#include "resolucao/linhas_demonstrativo.h"
#include "resolucao/selecao_empresas.h"

#include <QDate>
#include <stdexcept>

namespace zuvera::resolucao {

namespace {

// These are the aliases of the outer SELECT in sql(), and Abre copies the rows under these names.
// AGENCIA and DENOMINACAO are read and grouped by but not printed, so two printed lines may differ
// only in them.
const QStringList kCampos{QStringLiteral("BANCO"),     QStringLiteral("AGENCIA"),
                          QStringLiteral("CONTA"),     QStringLiteral("DENOMINACAO"),
                          QStringLiteral("FONTE"),     QStringLiteral("DISPONIVEL"),
                          QStringLiteral("APLICACAO"), QStringLiteral("SALDO")};

using layout::kValor;

// One part of the union: the details whose ledger account `condicao` picks,
// with their balance in `coluna` and zero in the other.
QString parte(const QString& condicao, bool investimento, const QString& filtro) {
    // Credits less debits of all entries up to and including :DATA, not just those of the year.
    // Credits of 500.00 and debits of 150.00 give 350.00. With no entries the sums are null, and
    // so is the balance.
    const QString saldo =
        QStringLiteral("CAST((SELECT (SUM(B.CREDI) - SUM(B.DEBIT)) FROM ORDCAI B WHERE B.CONTA = DD.CONTA "
                       "AND B.CONTAD = DD.CONTAD AND B.DTLAN <= :DATA) AS NUMERIC(18,2))");
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    // Both parts must give the same columns in the same order, since the union pairs them by
    // position; `investimento` only decides which of the two amounts is the balance and which is
    // zero. The source is three codes joined by points, and a null in one of them makes the whole
    // text null.
    return QStringLiteral("SELECT A.BANCO, COALESCE(A.AGENCIA, '00000') AS AGENCIA, "
                          "COALESCE(A.CONTAC, A.CONTA) AS CONTA, A.RECUR AS DENOMINACAO, "
                          "DD.FONINDUSO || '.' || DD.FONGRUPO || '.' || DD.FONCODIGO AS FONTE, ") +
           (investimento ? zero : saldo) + QStringLiteral(" AS DISPONIVEL, ") +
           (investimento ? saldo : zero) +
           QStringLiteral(" AS APLICACAO FROM DESCON_DETALHE DD "
                          "INNER JOIN DESCON A ON (A.CONTA = DD.CONTA AND A.DB = DD.DB) "
                          "WHERE SUBSTRING(DD.BALCO_MUVO FROM 1 FOR 4) ") +
           condicao + filtro;
}

} // namespace

TdmQuadro03::TdmQuadro03(const ContextoModulo& contexto)
    : _Conexao(contexto._Conexao)
    , _Exercicio(contexto._Exercicio)
    , m_relatorios(contexto.relatorios)
    , m_autor(contexto.autor) {}

// The list is rewritten into the bracketed form that EmpresasDaSelecao reads: "1, 2" loses its
// blank and becomes "[1][2]".
QString TdmQuadro03::sql(const QString& AListaEmpresa) const {
    // Only whole entity numbers reach the IN list.
    const QString lista = ListaIds(EmpresasDaSelecao(
        QStringLiteral("[") +
        QString(AListaEmpresa).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QStringLiteral("][")) +
        QStringLiteral("]")));
    // An empty list adds no condition, so the accounts of all entities are read. The leading blank
    // keeps AND apart from the condition that parte() puts before it.
    const QString filtro = lista.isEmpty() ? QString() : QStringLiteral(" AND A.EMPRESA IN (%1) ").arg(lista);
    // Details starting with 3111 fall in neither part. UNION ALL is needed because a plain UNION
    // would merge two details with equal balances and lose one. The outer GROUP BY brings both
    // parts of an account onto one line: 100.00 with 0 and 0 with 250.00 become 100.00, 250.00 and
    // a SALDO of 350.00.
    return QStringLiteral("WITH RECURSIVE TABELA AS ( ") +
           parte(QStringLiteral("NOT IN ('3114', '3111')"), false, filtro) + QStringLiteral(" UNION ALL ") +
           parte(QStringLiteral("= '3114'"), true, filtro) +
           QStringLiteral(
               " ) SELECT BANCO, AGENCIA, CONTA, DENOMINACAO, FONTE, SUM(DISPONIVEL) AS DISPONIVEL, "
               "SUM(APLICACAO) AS APLICACAO, SUM(DISPONIVEL) + SUM(APLICACAO) AS SALDO "
               "FROM TABELA GROUP BY 1,2,3,4,5");
}

void TdmQuadro03::Abre(const QString& AListaEmpresa) {
    if (!_Conexao)
        throw std::logic_error("TdmQuadro03 opened without a connection");
    // Emptied before the query runs, so that a failure leaves no rows of an earlier selection
    // behind.
    m_linhas = report::TableRowSource(kCampos);
    dataset::Query q(*_Conexao);
    q.setSql(sql(AListaEmpresa));
    // _Exercicio must hold a plain year: toInt gives 0 for other text, and QDate has no year 0.
    q.paramByName(u"DATA").setDate(QDate(_Exercicio.toInt(), 12, 31));
    q.open();
    m_linhas = CopiaLinhas(q, kCampos);
    q.close();
}

void TdmQuadro03::Imprimir(const QString& AListaEmpresa) {
    Abre(AListaEmpresa);
    // Checked after the rows are read, so they remain available through CdsRel() when this throws.
    if (!m_relatorios)
        throw std::logic_error("TdmQuadro03 printed without a report service");
    report::Report rel;
    rel.name = QStringLiteral("RelQuadro03");
    rel.rows = &m_linhas;
    rel.pageHeader.heightMm = 30;
    rel.pageHeader.items.append(
        report::label({0, 0, 190, 6}, QStringLiteral("QUADRO 03")).bold().sized(12).aligned(Qt::AlignCenter));
    rel.pageHeader.items.append(
        report::label({0, 7, 190, 5}, QStringLiteral("Demonstrativo Analítico das Contas Bancárias"))
            .bold()
            .sized(10)
            .aligned(Qt::AlignCenter));
    struct Cabecalho {
        const char* texto;
        double x, y, largura, altura;
    };
    // The cells use the column edges of the detail band below. "Saldo R$" is split into three rows
    // whose heights, 5 + 4.5 + 4.5, add up to the 14 of its neighbours. A moved edge must be moved
    // here, in the detail fields, in the vertical lines and in the sums.
    for (const Cabecalho& c :
         {Cabecalho{"Banco", 0, 14, 14, 14}, Cabecalho{"Conta Corrente", 14, 14, 30, 14},
          Cabecalho{"Fonte", 44, 14, 26, 14}, Cabecalho{"Saldo R$", 70, 14, 66, 5},
          Cabecalho{"Em Conta Corrente", 70, 19, 66, 4.5}, Cabecalho{"Conta-Corrente", 70, 23.5, 33, 4.5},
          Cabecalho{"Investimentos", 103, 23.5, 33, 4.5}, Cabecalho{"Ajustes", 136, 14, 24, 14},
          Cabecalho{"Saldo Total", 160, 14, 30, 14}}) {
        rel.pageHeader.items.append(report::label({c.x, c.y, c.largura, c.altura}, QString::fromUtf8(c.texto))
                                        .bold()
                                        .sized(8)
                                        .aligned(Qt::AlignCenter)
                                        .filled(QColor(0xE0, 0xE0, 0xE0)));
        rel.pageHeader.items.append(report::rectangle({c.x, c.y, c.largura, c.altura}));
    }
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    rel.detail.heightMm = 5;
    rel.detail.items = {
        report::field({0, 0, 14, 5}, QStringLiteral("BANCO"), QStringLiteral("000")).sized(8),
        report::field({14, 0, 30, 5}, QStringLiteral("CONTA")).sized(8),
        report::field({44, 0, 26, 5}, QStringLiteral("FONTE")).sized(8),
        report::field({70, 0, 33, 5}, QStringLiteral("DISPONIVEL"), kValor).sized(8).aligned(direita),
        report::field({103, 0, 33, 5}, QStringLiteral("APLICACAO"), kValor).sized(8).aligned(direita),
        report::field({160, 0, 30, 5}, QStringLiteral("SALDO"), kValor).sized(8).aligned(direita),
    };
    // Inner column edges only; each line is as tall as the detail band, so those of consecutive
    // rows join up. The space from 136 to 160, under "Ajustes", has no field and stays blank for
    // every row.
    for (double x : {14.0, 44.0, 70.0, 103.0, 136.0, 160.0})
        rel.detail.items.append(report::line(x, 0, x, 5));
    rel.summary.heightMm = 7;
    rel.summary.items = {
        report::label({0, 1, 70, 5}, QStringLiteral("Saldo Em 31/12/") + _Exercicio).bold().sized(8),
        report::sum({70, 1, 33, 5}, QStringLiteral("DISPONIVEL"), kValor).bold().sized(8).aligned(direita),
        report::sum({103, 1, 33, 5}, QStringLiteral("APLICACAO"), kValor).bold().sized(8).aligned(direita),
        report::sum({160, 1, 30, 5}, QStringLiteral("SALDO"), kValor).bold().sized(8).aligned(direita),
    };
    report::ImprimeRelatorio(rel, *m_relatorios, m_autor);
}

} // namespace zuvera::resolucao
