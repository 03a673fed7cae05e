/*
 * Carries what annex modules have in common: checking the period, reaching the database, guarding
 * the computation, saving rows and filling the shared parts of a report. The constructor
 * normalizes the parameters and reads the client's facts, so a bad period or an unreadable client
 * row stops the module before it exists. Work then passes through executa or calculaNaTransacao,
 * which leave the outcome in m_estado. The report methods fill a layout from the same parameters,
 * connection and context, and imprime hands it to the report service.
 */
#include "fiscal/annex_module.h"

#include "data/funcoes.h"
#include "fiscal/annex_report.h"
#include "fiscal/annex_store.h"
#include "fiscal/dm_img.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/report/print_routine.h"
#include "platform/report/report_layout.h"

#include <optional>

namespace zuvera::fiscal {

namespace {

struct Faixa {
    int ultimo;
    QString nome;
};

// An ultimo of 0 means the periodicity has no numbered period; normalizados takes it as the sign
// to skip the period checks.
Faixa faixa(Periodicidade periodicidade) {
    switch (periodicidade) {
    case Periodicidade::Mensal:
        return {12, QStringLiteral("Mês")};
    case Periodicidade::Bimestral:
        return {6, QStringLiteral("Bimestre")};
    case Periodicidade::Quadrimestral:
        return {3, QStringLiteral("Quadrimestre")};
    case Periodicidade::Nenhuma:
        break;
    }
    return {0, {}};
}

// The number of a period text, or 0 when it is not one of 1..ultimo.
int numero(const QString& texto, int ultimo) {
    bool ok = false;
    // Blanks and leading zeros are accepted, so " 06 " gives 6; "13" with an ultimo of 12 gives 0,
    // as do an empty text and letters.
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= ultimo ? n : 0;
}

// Months get two digits and other periods none: a month typed as "3" becomes "03", a bimester
// typed as "03" becomes "3". Period texts can then be compared and bound in a single form.
QString forma(int n, Periodicidade periodicidade) {
    return periodicidade == Periodicidade::Mensal ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))
                                                  : QString::number(n);
}

// The client's facts of the module's database, read once per run when the
// context keeps them.
DadosCliente dadosCliente(dataset::Connection& conexao, const AnnexContext& contexto) {
    if (!contexto.clientes)
        return leDadosCliente(conexao);
    conexao.open(); // a connection may learn its database's path as it attaches
    // The path is the cache key, so modules on the current and previous exercises' databases do
    // not mix up their clients.
    const QString banco = conexao.params().database;
    if (const auto lidos = contexto.clientes->porBanco.constFind(banco);
        lidos != contexto.clientes->porBanco.cend())
        return *lidos;
    const DadosCliente dados = leDadosCliente(conexao);
    // Stored only after a successful read: if leDadosCliente throws, nothing is cached and the
    // next module tries again.
    contexto.clientes->porBanco.insert(banco, dados);
    return dados;
}

} // namespace

ParametroInvalido::ParametroInvalido(const QString& message)
    : std::invalid_argument(message.toStdString())
    , m_message(message) {}

QString layoutOuNacional(const QString& layoutStn) {
    const QString codigo = layoutStn.trimmed();
    return codigo.isEmpty() ? QStringLiteral("S") : codigo;
}

// Works on a copy and throws ParametroInvalido at the first bad value, so the caller's parameters
// never end up half changed.
ParametrosPeriodo ParametrosPeriodo::normalizados(Periodicidade periodicidade,
                                                  Periodicidade referencia) const {
    ParametrosPeriodo p = *this;
    p.layoutStn = layoutOuNacional(layoutStn);
    // valorAnexo divides by this number without a check of its own, so zero has to be stopped
    // here.
    if (divisor < 1)
        throw ParametroInvalido(
            QStringLiteral("Divisor inválido: %1. Informe 1 (reais) ou 1000 (milhares).").arg(divisor));
    const Faixa f = faixa(periodicidade);
    // Without a numbered period both period texts go through as typed, even empty, and the module
    // has to check them itself.
    if (f.ultimo == 0)
        return p;
    // Every statement of a bimonthly annex counts up to its last day.
    if (periodicidade == Periodicidade::Bimestral && !dataFim.isValid())
        throw ParametroInvalido(QStringLiteral("Data final do bimestre não informada."));
    const auto invalido = [&](const QString& texto) {
        return ParametroInvalido(
            QStringLiteral("%1 inválido: \"%2\". Informe de 1 a %3.").arg(f.nome, texto).arg(f.ultimo));
    };
    const int n = numero(periodo, f.ultimo);
    if (n == 0)
        throw invalido(periodo);
    p.periodo = forma(n, periodicidade);
    // The reference period is optional and a blank one is left alone. When given, it is checked
    // against its own periodicity, which may differ from that of the period; with Nenhuma the
    // range 1..0 admits nothing, so such a text is refused.
    if (!periodoReferencia.trimmed().isEmpty()) {
        const Faixa fr = faixa(referencia);
        const int r = numero(periodoReferencia, fr.ultimo);
        if (r == 0)
            throw ParametroInvalido(QStringLiteral("%1 inválido: \"%2\". Informe de 1 a %3.")
                                        .arg(fr.nome, periodoReferencia)
                                        .arg(fr.ultimo));
        p.periodoReferencia = forma(r, referencia);
    }
    return p;
}

// Runs from 1 January to the last day of the bimester's second month: bimester 1 of 2024 ends on
// 29 February, bimester 2 on 30 April.
ParametrosPeriodo ParametrosPeriodo::doBimestre(int ano, int bimestre) {
    ParametrosPeriodo p;
    p.periodo = QString::number(bimestre);
    p.periodoReferencia = p.periodo;
    p.dataIni = QDate(ano, 1, 1);
    const QDate mesFinal(ano, 2 * bimestre, 1);
    // Bimester 7 would be month 14, an invalid date, so dataFim stays null and normalizados
    // refuses it for a bimonthly annex.
    p.dataFim = mesFinal.isValid() ? QDate(ano, 2 * bimestre, mesFinal.daysInMonth()) : QDate();
    return p;
}

// Borrows the caller's connection, which must outlive this object; m_propria stays empty.
ConexaoAnexo::ConexaoAnexo(dataset::Connection& viva)
    : m_conexao(&viva) {}

// Owns a new connection made from the definition. m_conexao takes its address from m_propria, so
// m_propria has to be initialized first.
ConexaoAnexo::ConexaoAnexo(const dataset::ConnectionParams& definicao)
    : m_propria(std::make_unique<dataset::Connection>(definicao))
    , m_conexao(m_propria.get()) {}

// Moving hands over the unique_ptr while the connection stays at the same heap address, so the
// copied m_conexao pointer remains good.
ConexaoAnexo::ConexaoAnexo(ConexaoAnexo&&) noexcept = default;
ConexaoAnexo::~ConexaoAnexo() = default;

// The client's facts and m_dmSTN are built from the members m_conexao and m_contexto, not from the
// arguments, which have been moved from by then. The members they use must therefore be
// initialized before them.
ModuloAnexo::ModuloAnexo(IdAnexo anexo, Periodicidade periodicidade, Periodicidade referencia,
                         ConexaoAnexo conexao, ParametrosPeriodo parametros, AnnexContext contexto)
    : m_anexo(anexo)
    , m_parametros(parametros.normalizados(periodicidade, referencia))
    , m_conexao(std::move(conexao))
    , m_contexto(std::move(contexto))
    , m_cliente(dadosCliente(*m_conexao, m_contexto))
    , m_dmSTN(std::make_unique<TdmSTN>(*m_conexao)) {}

ModuloAnexo::~ModuloAnexo() = default;

bool ModuloAnexo::executa(const std::function<void()>& corpo) {
    return m_estado.executa(m_contexto, corpo);
}

bool ModuloAnexo::calculaNaTransacao(const std::function<bool()>& calculo) {
    // An optional lets the guard be created inside the try, where a failure can be caught, and
    // still live until the commit.
    std::optional<dataset::TransactionGuard> transacao;
    try {
        transacao.emplace(*m_conexao);
    } catch (const std::exception&) {
        return calculo(); // which meets the same failure and tells it
    }
    // A computation that reports failure leaves here without a commit.
    if (!calculo())
        return false;
    // The commit goes through executa too, so a failure at this last step also ends up in the
    // module's status and makes the method answer false.
    return executa([&] { transacao->commit(); });
}

void ModuloAnexo::bloqueia(const QString& texto) {
    MostraAviso(texto);
    m_estado.bloqueia(m_contexto, texto);
}

void ModuloAnexo::encerraCom(SituacaoAnexo situacao, const QString& texto) {
    m_estado.encerra(m_contexto, situacao, texto);
}

void ModuloAnexo::salva(const AnnexStatement& apagaPeriodo, const QString& tabela, const AnnexRows& linhas) {
    // With apaga off an empty statement takes the place of the delete, so the one call serves both
    // cases.
    salvaPeriodo(*m_conexao, m_parametros.apaga ? apagaPeriodo : AnnexStatement{}, tabela, linhas);
}

std::unique_ptr<dataset::Query> ModuloAnexo::linhasGravadas(const AnnexStatement& consulta) const {
    return abreConsulta(*m_conexao, consulta);
}

void ModuloAnexo::imprime(report::Report& rel) const {
    // Computing needs no report service, so its absence only surfaces here, when something is to
    // be printed.
    if (!m_contexto.relatorios)
        throw std::logic_error(m_anexo.nome().toStdString() + " printed without a report service");
    report::ImprimeRelatorio(rel, *m_contexto.relatorios, m_contexto.autor);
}

// Each item is looked up by name and skipped when the layout lacks it, so one method serves
// layouts with different headers.
void ModuloAnexo::preparaCabecalho(report::Report& rel) {
    if (report::Item* cliente = rel.item(QStringLiteral("lblCliente")))
        cliente->text = NomeCliente();
    if (report::Item* divisor = rel.item(QStringLiteral("lblDivisor")))
        divisor->text = rotuloDivisor(m_parametros.divisor);
    if (report::Item* brasao = rel.item(QStringLiteral("imgBrasao")))
        preparaBrasao(*brasao);
}

void ModuloAnexo::preparaBrasao(report::Item& brasao) {
    brasao.visible = m_dmSTN->mostraBrasao();
    // The logo is fetched only when it will be shown; otherwise an empty image replaces whatever
    // picture the layout held.
    brasao.picture = brasao.visible ? TDMImg::Logo(*m_conexao, m_contexto.pastaFotos) : QImage();
}

void ModuloAnexo::preparaAssinaturas(report::Report& rel) {
    fiscal::preparaAssinaturas(rel, m_dmSTN->assinaturas(m_contexto.empresa));
}

void ModuloAnexo::preparaNotas(report::Report& rel, const QString& periodo, AvisoNota aviso) {
    // The fiscal:: prefix is needed: without it the name would find this member function and not
    // the free one.
    fiscal::preparaNotas(rel, *m_dmSTN, m_anexo.tipoNota(), m_anexo.padraoNota(), periodo,
                         m_parametros.notaExp, m_parametros.errata, aviso);
}

} // namespace zuvera::fiscal
