/*
 * Writes the budget guidelines annexes as fixed-width text files, all driven by the table in
 * anexosLdo. From each entry come the record layout, the SQL statement and the columns to copy, so
 * a name in valores is at once a record field and a column of the source rows. GeraAnexoLdo writes
 * header, details and trailer in that order, taking the rows from LinhasLdo, which picks the
 * database table or the older packet file. The waiver annex takes its own branch in the layout,
 * the sort order and the row loop.
 */
#include "submission/text/escritores_ldo.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/query.h"

#include <QFile>

namespace zuvera::texto {

namespace {

constexpr int kLargura = 14;
constexpr char kRenuncia[] = "A35_";

// Builds the key under which a detail is declared and later looked up by GeraAnexoLdo: "A30_"
// gives "A30_ 1".
QString nomeDetalhe(const char* prefixo) {
    return QString::fromLatin1(prefixo) + QStringLiteral(" 1");
}

// Compares the characters, not the pointers, so a prefix equal in text matches wherever it is
// stored.
bool ehRenuncia(const AnexoLdo& anexo) {
    return qstrcmp(anexo.prefixo, kRenuncia) == 0;
}

// The waiver annex lists sector and tax instead of a line code.
TipoRegistro detalheRenuncia() {
    // Positions are written by hand and must stay contiguous: the value at 181 is 14 wide, so the
    // zeros start at 195, the sequence at 209, and its 10 columns end at 218, the record length.
    return {nomeDetalhe(kRenuncia),
            QStringLiteral("1"),
            218,
            {{QStringLiteral("TIPO_REGISTRO"), 1, 2, TipoCampo::Constante, QStringLiteral("1 ")},
             {QStringLiteral("SETOR"), 3, 50, TipoCampo::Texto},
             {QStringLiteral("TRIBUTO"), 53, 50, TipoCampo::Texto},
             {QStringLiteral("BRANCOS"), 103, 50, TipoCampo::Brancos},
             {QStringLiteral("VANO3"), 153, kLargura, TipoCampo::Valor},
             {QStringLiteral("VANO2"), 167, kLargura, TipoCampo::Valor},
             {QStringLiteral("VANO1"), 181, kLargura, TipoCampo::Valor},
             {QStringLiteral("ZEROS"), 195, kLargura, TipoCampo::Zeros},
             {QStringLiteral("SEQUENCIA"), 209, 10, TipoCampo::Sequencia}}};
}

// Lays the fields end to end, so the order of the calls to campo is the layout. For annex 36 the
// code is at 3, the value at 40, the final blanks at 54 and the sequence at 191, which gives a
// length of 200.
TipoRegistro detalhe(const AnexoLdo& anexo) {
    TipoRegistro t{nomeDetalhe(anexo.prefixo), QStringLiteral("1"), 0, {}};
    int posicao = 1;
    const auto campo = [&](const QString& nome, int largura, TipoCampo tipo, const QString& constante = {}) {
        t.campos.push_back({nome, posicao, largura, tipo, constante});
        posicao += largura;
    };
    campo(QStringLiteral("TIPO_REGISTRO"), 2, TipoCampo::Constante, QStringLiteral("1 "));
    campo(QStringLiteral("COD"), 2, TipoCampo::Numero);
    campo(QStringLiteral("BRANCOS"), 35, TipoCampo::Brancos);
    for (const char* valor : anexo.valores)
        campo(QString::fromLatin1(valor), kLargura, TipoCampo::Valor);
    campo(QStringLiteral("BRANCOS_FINAIS"), anexo.brancosDetalhe, TipoCampo::Brancos);
    campo(QStringLiteral("SEQUENCIA"), 10, TipoCampo::Sequencia);
    t.comprimento = posicao - 1;
    return t;
}

// Annex 29's header is wider than its detail, its trailer narrower.
std::vector<TipoRegistro> molduraAnexo29() {
    std::vector<TipoRegistro> tipos;
    for (TipoRegistro t : tiposMoldura()) {
        if (!t.nome.startsWith(QLatin1String("A29_ ")))
            continue;
        const int comprimento = t.rotulo == QLatin1String("0") ? 427 : 160;
        // The next-to-last field absorbs the change in length and the last one moves to the new
        // end: 427 puts it at 418, and 160 at 151. The old length is needed for the difference, so
        // it is replaced only afterwards.
        CampoRegistro& brancos = t.campos[t.campos.size() - 2];
        brancos.largura += comprimento - t.comprimento;
        t.campos.back().posicao = comprimento - 9;
        t.comprimento = comprimento;
        tipos.push_back(std::move(t));
    }
    return tipos;
}

QString instrucao(const AnexoLdo& anexo) {
    return QStringLiteral("SELECT * FROM %1 WHERE ANO = :ANO ORDER BY %2")
        .arg(QString::fromLatin1(anexo.tabela),
             ehRenuncia(anexo) ? QStringLiteral("TRIBUTO, SETOR") : QStringLiteral("COD"));
}

// The sort order of instrucao in the form the packet's index takes; change both together, or the
// two sources give different line orders.
QString ordem(const AnexoLdo& anexo) {
    return ehRenuncia(anexo) ? QStringLiteral("TRIBUTO;SETOR") : QStringLiteral("COD");
}

// The annex's rows of the run's exercise: its table's, or up to 2013 the
// packet of the database's folder, read where it stands (the file store
// would take it in and rename it on disk).
dataset::DataSet& LinhasLdo(const AnexoLdo& anexo, const TDmGerarArquivosBase& g, dataset::Query& consulta,
                            dataset::ClientDataSet& pacote) {
    // Exercise 2013 still reads the packet and 2014 the table. The result refers to one of the
    // caller's two datasets, so both must outlive its use.
    if (g.anoLeiaute() > kUltimoAnoPacotesLdo) {
        consulta.setSql(instrucao(anexo));
        consulta.paramByName(u"ANO").setInteger(g.vAno.toInt());
        consulta.open();
        return consulta;
    }
    const QString caminho =
        JuntaCaminho(RetornaCaminho(QStringLiteral("D")), QString::fromLatin1(anexo.pacote));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Arquivo ") + caminho + QStringLiteral(" não Encontrado!!!"));
    dataset::packet::load(pacote, arquivo.readAll());
    // The packet goes through no ORDER BY, so the index supplies the order.
    pacote.setIndexFieldNames(ordem(anexo));
    return pacote;
}

} // namespace

// Built on the first call and kept for the whole run, so references to its entries stay valid. The
// order of valores sets the columns of the record, except for the waiver annex, whose layout is
// fixed in detalheRenuncia.
const std::vector<AnexoLdo>& anexosLdo() {
    static const std::vector<AnexoLdo> anexos{
        {OpcaoArquivo::Anexo29,
         "A29_",
         "LDO_META",
         "LDOMETAS.XML",
         {"VCRRA", "VCSTA", "VPIBA", "VRCLA", "VCRRB", "VCSTB", "VPIBB", "VRCLB", "VCRRC", "VCSTC", "VPIBC",
          "VRCLC"},
         2,
         {}},
        {OpcaoArquivo::Anexo30,
         "A30_",
         "LDO_AVALIACAO",
         "LDOAVA.XML",
         {"VPREA", "VPIBA", "VRCLA", "VMREB", "VPIBB", "VRCLB", "VCBAC", "VCA1C"},
         48,
         {}},
        {OpcaoArquivo::Anexo31,
         "A31_",
         "LDO_COMPARADA",
         "LDOCOMPARA.XML",
         {"VANO1", "VANO2", "VPER1", "VANO3", "VPER2", "VANO4", "VPER3", "VANO5", "VPER4", "VANO6", "VPER5"},
         7,
         {}},
        {OpcaoArquivo::Anexo32,
         "A32_",
         "LDO_PATRIMONIO",
         "LDOPATR.XML",
         {"VANO1", "VPER1", "VANO2", "VPER2", "VANO3", "VPER3"},
         67,
         {{5, 4}, {6, 5}, {7, 6}}},
        {OpcaoArquivo::Anexo33,
         "A33_",
         "LDO_ALIENACAO",
         "LDOATIVOS.XML",
         {"VANO1", "VANO2", "VANO3"},
         109,
         {{7, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 10}, {13, 11}}},
        {OpcaoArquivo::Anexo35,
         kRenuncia,
         "LDO_RENUNCIA",
         "LDORENUNCIA.XML",
         {"VANO3", "VANO2", "VANO1"},
         0,
         {}},
        {OpcaoArquivo::Anexo36, "A36_", "LDO_MARGEM", "LDOMARGEM.XML", {"VANO1"}, 137, {{9, 10}}},
    };
    return anexos;
}

// A code is translated once and the result is not looked up again: in annex 33 from 2024, 9
// becomes 7 and does not go on to 5. Codes without a pair stay as stored, as do all codes before
// 2024.
int CodigoLinhaLdo(const AnexoLdo& anexo, int codigo, int ano) {
    if (ano < 2024)
        return codigo;
    for (const auto& [armazenado, escrito] : anexo.codigos) {
        if (armazenado == codigo)
            return escrito;
    }
    return codigo;
}

std::vector<TipoRegistro> tiposLdo() {
    std::vector<TipoRegistro> tipos = molduraAnexo29();
    for (const AnexoLdo& anexo : anexosLdo())
        tipos.push_back(ehRenuncia(anexo) ? detalheRenuncia() : detalhe(anexo));
    return tipos;
}

QStringList instrucoesLdo() {
    QStringList instrucoes;
    for (const AnexoLdo& anexo : anexosLdo())
        instrucoes.append(instrucao(anexo));
    return instrucoes;
}

// NumeraLinha runs once before the header, each detail and the trailer, so every line has its
// number when it is written. An ErroArquivo from LinhasLdo leaves this function after the header
// has been written, before the trailer and FechaArquivo.
void GeraAnexoLdo(const AnexoLdo& anexo, TDmGerarArquivosBase& g, ListaArquivos& lstArqs) {
    const LeiauteArquivo& arquivo = leiauteArquivo(QString::fromLatin1(anexo.prefixo));
    g.AbreArquivo(arquivo, lstArqs);
    g.NumeraLinha();
    g.GravaCabecalho(arquivo);
    if (g.FAtualiza)
        g.FAtualiza(&g, true);

    dataset::Query consulta(DM->Conexao);
    dataset::ClientDataSet pacote;
    dataset::DataSet& linhas = LinhasLdo(anexo, g, consulta, pacote);
    if (g.FProgressoBar1)
        g.FProgressoBar1(nullptr, false, false, int(linhas.recordCount()));

    const TipoRegistro& tipo = g.TipoDeRegistro(nomeDetalhe(anexo.prefixo));
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        g.NumeraLinha();
        Registro r(tipo);
        // Waiver rows are identified by sector and tax, and their record has no COD field to set.
        if (ehRenuncia(anexo)) {
            r.set(QStringLiteral("SETOR"), linhas.fieldByName(u"SETOR").asString())
                .set(QStringLiteral("TRIBUTO"), linhas.fieldByName(u"TRIBUTO").asString());
        } else {
            r.set(QStringLiteral("COD"),
                  CodigoLinhaLdo(anexo, linhas.fieldByName(u"COD").asInteger(), g.anoLeiaute()));
        }
        for (const char* valor : anexo.valores) {
            const QString nome = QString::fromLatin1(valor);
            r.set(nome, linhas.fieldByName(nome).asFloat());
        }
        g.GravaRegistro(r);
    }
    if (g.FAtualiza)
        g.FAtualiza(&g, true);
    g.NumeraLinha();
    g.GravaRodape(arquivo);
    g.FechaArquivo(g.Escolhas.Local, lstArqs);
}

} // namespace zuvera::texto
