#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo1/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <map>
#include <QHash>
#include <vector>

// The revenue lines of a run from one read of each table: the records, their
// forecast changes and collections grouped by record and deducted record,
// and the budgeted deductions by pair. The lines' codes are tested here, each
// code once, with the patterns their conditions write.
namespace zuvera::fiscal::rreo::anexo1 {

namespace {

struct Registro {
    QString codigo;
    bool orcamentario = false; // EXTRA 'N'
    bool comPrevisao = false;  // TOTOR not null
    SomaExata previsao;
};

// Changes and collections of a record, or of a record for the one it deducts.
struct Movimento {
    SomaExata alteracao, periodo, acumulada;

    void soma(const Movimento& m) {
        alteracao.soma(m.alteracao);
        periodo.soma(m.periodo);
        acumulada.soma(m.acumulada);
    }
};

qint64 par(int ficha, int deduz) {
    return (static_cast<qint64>(ficha) << 32) | static_cast<quint32>(deduz);
}

const QString kPrevisto = QStringLiteral("VLPREVISTO");
const QString kAtualizado = QStringLiteral("VLATUALIZADO");
const QString kPeriodo = QStringLiteral("VLPERIODO");
const QString kAcumulado = QStringLiteral("VLACUMULADO");

} // namespace

std::map<int, QHash<QString, SomaExata>> somaReceitas(dataset::Connection& conexao,
                                                      const std::map<int, RegraReceita>& regras,
                                                      const QDate& inicio, const QDate& fim) {
    const QVariantMap periodo = {{QStringLiteral("DATA_INI"), inicio}, {QStringLiteral("DATA_FIM"), fim}};
    const QVariantMap ate = {{QStringLiteral("DATA_FIM"), fim}};

    QHash<int, Registro> registros;
    {
        const auto q =
            abreConsulta(conexao, {QStringLiteral("SELECT FICHA, CODRE, EXTRA, TOTOR FROM RECDIS"), {}});
        for (q->first(); !q->eof(); q->next()) {
            Registro& r = registros[q->field(0).asInteger()];
            r.codigo = q->field(1).isNull() ? QString() : q->field(1).asString();
            r.orcamentario = !q->field(2).isNull() && q->field(2).asString() == u"N";
            r.comPrevisao = !q->field(3).isNull();
            r.previsao = SomaExata::de(q->field(3));
        }
    }
    // By record and deducted record; a record's own are all of its rows.
    QHash<qint64, Movimento> porPar;
    QHash<int, Movimento> proprios;
    {
        const auto q = abreConsulta(
            conexao, {QStringLiteral("SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) FROM RECALP WHERE DTLAN + 0 <= "
                                     ":DATA_FIM GROUP BY 1, 2"),
                      ate});
        for (q->first(); !q->eof(); q->next()) {
            if (q->field(0).isNull())
                continue;
            Movimento m;
            m.alteracao = SomaExata::de(q->field(2));
            proprios[q->field(0).asInteger()].soma(m);
            if (!q->field(1).isNull())
                porPar[par(q->field(0).asInteger(), q->field(1).asInteger())].soma(m);
        }
    }
    {
        const auto q = abreConsulta(
            conexao,
            {QStringLiteral(
                 "SELECT FICHA, FICHADEDUZ, SUM(CASE WHEN DTLAN + 0 BETWEEN :DATA_INI AND :DATA_FIM "
                 "THEN VAREC END), SUM(VAREC) FROM RECEIT WHERE DTLAN + 0 <= :DATA_FIM GROUP BY 1, 2"),
             periodo});
        for (q->first(); !q->eof(); q->next()) {
            if (q->field(0).isNull())
                continue;
            Movimento m;
            m.periodo = SomaExata::de(q->field(2));
            m.acumulada = SomaExata::de(q->field(3));
            proprios[q->field(0).asInteger()].soma(m);
            if (!q->field(1).isNull())
                porPar[par(q->field(0).asInteger(), q->field(1).asInteger())].soma(m);
        }
    }

    // The lines whose patterns a code meets, each code tested once.
    std::vector<std::pair<int, PadroesReceita>> linhas;
    for (const auto& [codigo, regra] : regras)
        linhas.emplace_back(codigo, padroes(regra));
    QHash<QString, std::vector<int>> testados;
    const auto linhasDe = [&](const QString& codigo) -> const std::vector<int>& {
        auto it = testados.find(codigo);
        if (it == testados.end()) {
            std::vector<int> l;
            for (const auto& [linha, p] : linhas)
                if (passa(p, codigo))
                    l.push_back(linha);
            it = testados.insert(codigo, l);
        }
        return *it;
    };

    std::map<int, QHash<QString, SomaExata>> somas;
    const auto conta = [&](int linha, const SomaExata& previsto, bool comPrevisao, const Movimento& m) {
        QHash<QString, SomaExata>& s = somas[linha];
        s[kPrevisto].soma(previsto);
        if (comPrevisao) // no forecast, no updated one
            s[kAtualizado].soma(previsto.mais(m.alteracao));
        s[kPeriodo].soma(m.periodo);
        s[kAcumulado].soma(m.acumulada);
    };
    for (auto it = registros.cbegin(); it != registros.cend(); ++it) {
        const Registro& r = it.value();
        if (!r.orcamentario || r.codigo.isNull())
            continue;
        const Movimento m = proprios.value(it.key());
        for (const int linha : linhasDe(r.codigo))
            conta(linha, r.previsao, r.comPrevisao, m);
    }

    // Each pair of a deduction record and the record it deducts with a
    // budgeted deduction, as the line statements join them.
    // A line takes a pair by the deducted record's code and the deduction
    // record's; one that does not test the deducted record, by the latter's.
    std::map<int, RegraDeducao> deducoes;
    std::vector<std::pair<int, RegraDeducao>> semDeduzida;
    for (const auto& [codigo, regra] : regras) {
        const RegraDeducao d = regraDeducao(codigo);
        deducoes.emplace(codigo, d);
        if (!d.testaDeduzida)
            semDeduzida.emplace_back(codigo, d);
    }
    const auto q = abreConsulta(
        conexao,
        {QStringLiteral("SELECT A.FICHA, B.FICHA, SUM(B.VALOR) FROM RECDIS A INNER JOIN "
                        "RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE INNER JOIN RECDIS C ON C.FICHA = "
                        "B.FICHA WHERE A.EXTRA = 'N' GROUP BY A.FICHA, B.FICHA"),
         {}});
    for (q->first(); !q->eof(); q->next()) {
        const int ficha = q->field(0).asInteger();
        const int deduz = q->field(1).asInteger();
        const QString y = registros.value(ficha).codigo;
        const QString x = registros.value(deduz).codigo;
        if (y.isNull())
            continue;
        const SomaExata orcado = SomaExata::de(q->field(2));
        const bool comValor = !q->field(2).isNull();
        const Movimento m = porPar.value(par(ficha, deduz));
        if (!x.isNull())
            for (const int linha : linhasDe(x)) {
                const RegraDeducao& d = deducoes.at(linha);
                if (d.testaDeduzida && como(y, d.padrao))
                    conta(linha, orcado, comValor, m);
            }
        for (const auto& [linha, d] : semDeduzida)
            if (como(y, d.padrao))
                conta(linha, orcado, comValor, m);
    }
    return somas;
}

} // namespace zuvera::fiscal::rreo::anexo1
