#include "submission/text/escritor_pessoas.h"

#include "controls/check_cnpj.h"
#include "controls/check_cpf.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <algorithm>
#include <QSet>

namespace zuvera::texto {

namespace {

const QString kPessoa = QStringLiteral("PES_ 1");

// Suppliers (all but those blocked before the bimester's last month of the
// exercise; one never blocked has a null BLOQ_OPCAO) followed by every
// treasurer the filter keeps. The two parts are not merged: a supplier who
// is also a treasurer is listed twice. A supplier listed twice alike is
// written once (see Pessoas), and whether one orders expenses comes from
// the ordering people read once (kOrdenadores): neither is asked of the
// engine row by row.
QString instrucao(const QString& filtroTesoureiros) {
    return QStringLiteral(
               "SELECT * FROM ("
               "SELECT F.INSMF AS DOCUMENTO, F.NOMEFOR AS NOME, "
               "CAST(CASE F.CODTIP WHEN '01' THEN '1' WHEN '02' THEN '0' ELSE '' END AS VARCHAR(1)) AS TIPO, "
               "CAST(NULL AS INTEGER) AS ENTIDADE "
               "FROM DESFOR F "
               "WHERE F.BLOQ_OPCAO IS NULL OR F.BLOQ_OPCAO <> 'B' "
               "OR (EXTRACT(YEAR FROM F.DATA_BLOQ) = :EXERCICIO AND EXTRACT(MONTH FROM F.DATA_BLOQ) < :MES) "
               "UNION ALL "
               "SELECT T.CPF_TESOU, T.NOME_TESOU, CAST('0' AS VARCHAR(1)), T.EMPRESA "
               "FROM TABEMPRESA T WHERE 1 = 1%1"
               ") P ORDER BY P.DOCUMENTO, P.ENTIDADE NULLS FIRST, P.NOME, P.TIPO")
        .arg(filtroTesoureiros);
}

// The CPFs of the people who order or authorise expenses.
const QString kOrdenadores =
    QStringLiteral("SELECT CPF FROM ORDENPER WHERE CPF IS NOT NULL "
                   "UNION ALL SELECT CPF FROM TABAUTORIZADOR WHERE CPF IS NOT NULL "
                   "UNION ALL SELECT CPF FROM TABAUTORIZVALOR WHERE CPF IS NOT NULL");

// A text as the engine compares it: null apart, trailing blanks not counted.
QString comparavel(const dataset::Field& campo) {
    return campo.isNull() ? QStringLiteral("\x01") : u'=' + dataset::value::equalityText(campo.asString());
}

struct Pessoa {
    QString documento;
    QString nome;
    QString tipo;
    bool tesoureiro = false;
    QString entidade; // a treasurer's
    bool ordenador = false;
};

// The statement's people in its order, a supplier equal to the one before
// it in document, name and type (as the engine compares them, which the
// order puts side by side) left out; a supplier orders expenses when its
// document is not blank and some ordering person has it, every treasurer
// does.
std::vector<Pessoa> Pessoas(dataset::Query& pessoas) {
    QSet<QString> ordenadores;
    dataset::Query q(DM->Conexao);
    q.setSql(kOrdenadores);
    q.open();
    for (q.first(); !q.eof(); q.next())
        ordenadores.insert(dataset::value::equalityText(q.fieldByName(u"CPF").asString()));

    std::vector<Pessoa> lidas;
    QStringList anterior;
    for (pessoas.first(); !pessoas.eof(); pessoas.next()) {
        const dataset::Field& documento = pessoas.fieldByName(u"DOCUMENTO");
        const dataset::Field& entidade = pessoas.fieldByName(u"ENTIDADE");
        const bool tesoureiro = !entidade.isNull();
        if (!tesoureiro) {
            QStringList chave{comparavel(documento), comparavel(pessoas.fieldByName(u"NOME")),
                              comparavel(pessoas.fieldByName(u"TIPO"))};
            if (chave == anterior)
                continue;
            anterior = std::move(chave);
        } else {
            anterior.clear();
        }
        const QString texto = documento.asString();
        const bool preenchido = std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c != u' '; });
        lidas.push_back(
            {texto, pessoas.fieldByName(u"NOME").asString(), pessoas.fieldByName(u"TIPO").asString(),
             tesoureiro, entidade.asString(),
             tesoureiro || (preenchido && ordenadores.contains(dataset::value::equalityText(texto)))});
    }
    return lidas;
}

QString filtroTesoureiros(TDmGerarArquivosBase& g) {
    g.DefineFiltro({}, QStringLiteral(" AND T.EMPRESA = :EMPRESA"));
    return g.vFiltro;
}

} // namespace

std::vector<TipoRegistro> tiposPessoas() {
    return {{kPessoa,
             QStringLiteral("1"),
             418,
             {{QStringLiteral("TIPO_REGISTRO"), 1, 1, TipoCampo::Constante, QStringLiteral("1")},
              {QStringLiteral("TIPO_PESSOA"), 2, 1, TipoCampo::Codigo},
              {QStringLiteral("DOCUMENTO"), 3, 14, TipoCampo::Codigo},
              {QStringLiteral("NOME"), 17, 100, TipoCampo::Texto},
              {QStringLiteral("ORDENADOR"), 117, 1, TipoCampo::Codigo},
              {QStringLiteral("BRANCOS"), 118, 291, TipoCampo::Brancos},
              {QStringLiteral("SEQUENCIA"), 409, 10, TipoCampo::Sequencia}}}};
}

QStringList instrucoesPessoas(TDmGerarArquivosBase& g) {
    return {instrucao(filtroTesoureiros(g)), kOrdenadores};
}

void GeraPessoas(TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const LeiauteArquivo& arquivo = leiauteArquivo(QStringLiteral("PES_"));
    const QString radical = arquivo.radical(g.vAno, g.vBim);
    g.AbreArquivo(arquivo, lstArqs);

    dataset::Query pessoas(DM->Conexao);
    pessoas.setSql(instrucao(filtroTesoureiros(g)));
    g.VinculaFiltro(pessoas);
    pessoas.paramByName(u"EXERCICIO").setInteger(g.vAno.toInt());
    pessoas.paramByName(u"MES").setInteger(g.M2.toInt());
    pessoas.open();
    const std::vector<Pessoa> lidas = Pessoas(pessoas);

    if (g.FProgressoBar1)
        g.FProgressoBar1(nullptr, false, false, int(lidas.size()) + 2);
    g.GravaCabecalho(arquivo);

    const TipoRegistro& tipo = g.TipoDeRegistro(kPessoa);
    const auto erro = [&](std::int64_t codigo, const QString& campo) {
        g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {}, campo, codigo, g.Escolhas.Local);
    };
    for (const Pessoa& p : lidas) {
        g.NumeraLinha();
        const QString documento = p.documento.trimmed();
        const QString nome = p.nome.trimmed();
        const QString pessoa = p.tipo.trimmed();
        // An unfilled document counts as valid for the checks below, so
        // its own entry comes first.
        if (documento.isEmpty())
            erro(1, p.tesoureiro ? QStringLiteral("CPF do Tesoureiro da entidade: ") + p.entidade
                                 : QStringLiteral("CNPJ/CPF"));
        if (pessoa.isEmpty())
            erro(4, QStringLiteral("Tipo do Fornecedor inválido: ") + nome);
        if (pessoa == QLatin1String("0") && !controls::TEvCheckCPF::IsValid(documento))
            erro(4, QStringLiteral("CPF"));
        if (pessoa == QLatin1String("1") && !controls::TEvCheckCNPJ::IsValid(documento))
            erro(4, QStringLiteral("CNPJ"));
        Registro r(tipo);
        r.set(QStringLiteral("TIPO_PESSOA"), pessoa)
            .set(QStringLiteral("DOCUMENTO"), SoNumeros(documento))
            .set(QStringLiteral("NOME"), nome)
            .set(QStringLiteral("ORDENADOR"), p.ordenador ? QStringLiteral("1") : QStringLiteral("0"));
        g.GravaRegistro(r);
    }
    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

} // namespace zuvera::texto
