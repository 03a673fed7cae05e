#include "submission/text/escritor_pessoas.h"

#include "controls/check_cnpj.h"
#include "controls/check_cpf.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/query.h"

namespace zuvera::texto {

namespace {

const QString kPessoa = QStringLiteral("PES_ 1");

// Suppliers (all but those blocked before the bimester's last month of the
// exercise; one never blocked has a null BLOQ_OPCAO) followed by every
// treasurer the filter keeps. The two parts are not merged: a supplier who
// is also a treasurer is listed twice.
QString instrucao(const QString& filtroTesoureiros) {
    return QStringLiteral(
               "SELECT * FROM ("
               "SELECT DISTINCT F.INSMF AS DOCUMENTO, F.NOMEFOR AS NOME, "
               "CAST(CASE F.CODTIP WHEN '01' THEN '1' WHEN '02' THEN '0' ELSE '' END AS VARCHAR(1)) AS TIPO, "
               "CAST(CASE WHEN TRIM(COALESCE(F.INSMF, '')) <> '' AND ("
               "EXISTS (SELECT 1 FROM ORDENPER O WHERE O.CPF = F.INSMF) OR "
               "EXISTS (SELECT 1 FROM TABAUTORIZADOR A WHERE A.CPF = F.INSMF) OR "
               "EXISTS (SELECT 1 FROM TABAUTORIZVALOR V WHERE V.CPF = F.INSMF)) "
               "THEN '1' ELSE '0' END AS VARCHAR(1)) AS ORDENADOR, "
               "CAST(NULL AS INTEGER) AS ENTIDADE "
               "FROM DESFOR F "
               "WHERE F.BLOQ_OPCAO IS NULL OR F.BLOQ_OPCAO <> 'B' "
               "OR (EXTRACT(YEAR FROM F.DATA_BLOQ) = :EXERCICIO AND EXTRACT(MONTH FROM F.DATA_BLOQ) < :MES) "
               "UNION ALL "
               "SELECT T.CPF_TESOU, T.NOME_TESOU, CAST('0' AS VARCHAR(1)), CAST('1' AS VARCHAR(1)), "
               "T.EMPRESA "
               "FROM TABEMPRESA T WHERE 1 = 1%1"
               ") P ORDER BY P.DOCUMENTO, P.ENTIDADE NULLS FIRST, P.NOME, P.TIPO")
        .arg(filtroTesoureiros);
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
    return {instrucao(filtroTesoureiros(g))};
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

    if (g.FProgressoBar1)
        g.FProgressoBar1(nullptr, false, false, int(pessoas.recordCount()) + 2);
    g.GravaCabecalho(arquivo);

    const TipoRegistro& tipo = g.TipoDeRegistro(kPessoa);
    const auto erro = [&](std::int64_t codigo, const QString& campo) {
        g.GravaErro(radical, QStringLiteral("1"), g.vSeq, {}, campo, codigo, g.Escolhas.Local);
    };
    for (pessoas.first(); !pessoas.eof(); pessoas.next()) {
        g.NumeraLinha();
        const QString documento = pessoas.fieldByName(u"DOCUMENTO").asString().trimmed();
        const QString nome = pessoas.fieldByName(u"NOME").asString().trimmed();
        const QString pessoa = pessoas.fieldByName(u"TIPO").asString().trimmed();
        const bool tesoureiro = !pessoas.fieldByName(u"ENTIDADE").isNull();
        // An unfilled document counts as valid for the checks below, so
        // its own entry comes first.
        if (documento.isEmpty())
            erro(1, tesoureiro ? QStringLiteral("CPF do Tesoureiro da entidade: ") +
                                     pessoas.fieldByName(u"ENTIDADE").asString()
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
            .set(QStringLiteral("ORDENADOR"), pessoas.fieldByName(u"ORDENADOR").asString());
        g.GravaRegistro(r);
    }
    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

} // namespace zuvera::texto
