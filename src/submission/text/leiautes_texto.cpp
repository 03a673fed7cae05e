/*
 * Describes the files as data and answers which record layout holds for a given exercise. A list
 * built once gives each file's name, record length and header and trailer types; from it come the
 * header and trailer records. These join the record types of the writers' modules in one table of
 * entries by year. A lookup walks that table upwards to the exercise and keeps the last definition
 * of the name, so the order in which entries are added decides which layout wins.
 */
#include "submission/text/leiautes_texto.h"

#include "submission/text/escritor_anexo01.h"
#include "submission/text/escritor_pessoas.h"
#include "submission/text/escritores_ldo.h"
#include "submission/text/escritores_rgf.h"
#include "submission/text/escritores_rreo.h"

#include <algorithm>
#include <stdexcept>

namespace zuvera::texto {

namespace {

// The values are positional and follow the field order of LeiauteArquivo: a field inserted there
// shifts them. The callers change single fields afterwards.
LeiauteArquivo bimestral(const char* prefixo, int comprimento) {
    return {QString::fromLatin1(prefixo), {},   false, comprimento, QStringLiteral("0"), true,
            QStringLiteral("9"),          false};
}

// The fixed name replaces prefix, year and period in the file name, so A29_ gives ANEXO29 for
// every exercise; the stem written in the header still uses the prefix.
LeiauteArquivo ldo(const char* prefixo, const char* nome, int comprimento) {
    LeiauteArquivo l = bimestral(prefixo, comprimento);
    l.nomeFixo = QString::fromLatin1(nome);
    return l;
}

std::vector<LeiauteArquivo> montaLeiautes() {
    std::vector<LeiauteArquivo> l;
    LeiauteArquivo pessoas = bimestral("PES_", 418);
    // Without the PERIODO field the header's blanks grow by six: 418 - 10 - 134 = 274.
    pessoas.periodoNoCabecalho = false;
    l.push_back(pessoas);
    l.push_back(bimestral("A1D_", 419));
    LeiauteArquivo receita = bimestral("A1R_", 419);
    receita.semQuebraFinal = true;
    l.push_back(receita);
    l.push_back(bimestral("A03_", 160));
    l.push_back(bimestral("A04_", 418));
    LeiauteArquivo anexo6 = bimestral("A06_", 418);
    anexo6.tipoRodape = QStringLiteral("10");
    l.push_back(anexo6);
    l.push_back(bimestral("A07_", 418));
    l.push_back(bimestral("A08_", 160));
    for (const char* prefixo : {"A09_", "A10_"}) {
        LeiauteArquivo semSublinhado = bimestral(prefixo, 160);
        // Affects the file name alone: 2024 and 01 give A09202401, while the header keeps
        // A09_202401.
        semSublinhado.semSublinhado = true;
        l.push_back(semSublinhado);
    }
    LeiauteArquivo anexo11 = bimestral("A11_", 169);
    anexo11.tipoRodape = QStringLiteral("10");
    l.push_back(anexo11);
    LeiauteArquivo anexo12 = bimestral("A12_", 179);
    // A two-character type moves each later header field one column to the right, so ARQUIVO
    // starts at 3 instead of 2; the blanks shrink by one to keep the length.
    anexo12.tipoCabecalho = QStringLiteral("00");
    anexo12.tipoRodape = QStringLiteral("99");
    l.push_back(anexo12);
    l.push_back(bimestral("A15_", 219));
    l.push_back(bimestral("A16_", 419));
    l.push_back(bimestral("A17_", 160));
    l.push_back(bimestral("A18_", 162));
    l.push_back(bimestral("A19_", 391));
    l.push_back(bimestral("A39_", 425));
    l.push_back(ldo("A29_", "ANEXO29", 219));
    l.push_back(ldo("A30_", "ANEXO30", 209));
    l.push_back(ldo("A31_", "ANEXO31", 160));
    l.push_back(ldo("A32_", "ANEXO32", 160));
    l.push_back(ldo("A33_", "ANEXO33", 160));
    l.push_back(ldo("A35_", "ANEXO35", 160));
    l.push_back(ldo("A36_", "ANEXO36", 160));
    return l;
}

// Header: type, stem (10), year and period (6), "O"/"R", DD/MM/YYYY,
// HH:MM:SS, organ code (4), organ name (100), blanks, line number.
TipoRegistro cabecalho(const LeiauteArquivo& arquivo) {
    TipoRegistro t{arquivo.nomeCabecalho(), arquivo.tipoCabecalho, arquivo.comprimento, {}};
    int posicao = 1;
    // Places each field right after the one before, so the order of the calls below is the layout,
    // and inserting a call moves what follows.
    const auto campo = [&](const char* nome, int largura, TipoCampo tipo, const QString& constante = {}) {
        t.campos.push_back({QString::fromLatin1(nome), posicao, largura, tipo, constante});
        posicao += largura;
    };
    campo("TIPO_REGISTRO", int(arquivo.tipoCabecalho.size()), TipoCampo::Constante, arquivo.tipoCabecalho);
    campo("ARQUIVO", 10, TipoCampo::Codigo);
    if (arquivo.periodoNoCabecalho)
        campo("PERIODO", 6, TipoCampo::Codigo);
    campo("TIPO_REMESSA", 1, TipoCampo::Codigo);
    campo("DATA", 10, TipoCampo::Codigo);
    campo("HORA", 8, TipoCampo::Codigo);
    campo("CODIGO_ORGAO", 4, TipoCampo::Codigo);
    campo("NOME_ORGAO", 100, TipoCampo::Texto);
    // Fills up to the last 10 columns, which hold the line number. With A1D_ (419) the fields
    // before take 140 columns, so the blanks are 269 wide from 141 and the number starts at 410. A
    // length below 150 would make this width negative for a one-character type with period.
    campo("BRANCOS", arquivo.comprimento - 10 - (posicao - 1), TipoCampo::Brancos);
    campo("SEQUENCIA", 10, TipoCampo::Sequencia);
    return t;
}

} // namespace

// The positions are worked out from the record length and the width of the type. For A06_ (418,
// type 10) the blanks start at 3 and are 406 wide, and the number takes 409 to 418.
TipoRegistro registroRodape(const LeiauteArquivo& arquivo) {
    const int tipo = int(arquivo.tipoRodape.size());
    return {arquivo.nomeRodape(),
            arquivo.tipoRodape,
            arquivo.comprimento,
            {{QStringLiteral("TIPO_REGISTRO"), 1, tipo, TipoCampo::Constante, arquivo.tipoRodape},
             {QStringLiteral("BRANCOS"), 1 + tipo, arquivo.comprimento - 10 - tipo, TipoCampo::Brancos},
             {QStringLiteral("SEQUENCIA"), arquivo.comprimento - 9, 10, TipoCampo::Sequencia}}};
}

namespace {

// The first exercise with changes of its own over the older layout.
constexpr int kAnoBase = 2019;
// The layout of 2019 holds for every exercise before it: the court's files
// kept one layout up to 2021, the chooser sends earlier exercises to the
// older generator, and the budget guidelines annexes go back to 2000 (up to
// 2013 their rows come from the packets of the database's folder).
constexpr int kPrimeiroAno = 2000;

// The records of the files of the current layout's writers.
std::vector<TipoRegistro> tiposAtuais() {
    std::vector<TipoRegistro> tipos;
    for (auto&& doArquivo : {tiposPessoas(), tiposLdo(), tiposAnexo01(), tiposAnexosRreo(), tiposAnexosRgf()})
        tipos.insert(tipos.end(), doArquivo.begin(), doArquivo.end());
    return tipos;
}

// What the older layout's records change, by the year they take effect
// from, over the current records as its base; the changes of 2019 hold
// from the first exercise.
std::vector<TiposDoAno> tiposAnteriores() {
    std::vector<TiposDoAno> anos;
    for (int ano = kAnoBase; ano < 2024; ++ano) {
        std::vector<TipoRegistro> tipos;
        for (auto&& doArquivo :
             {tiposAnexo01Anteriores(ano), tiposAnexosRgfAnteriores(ano), tiposAnexosRreoAnteriores(ano)})
            tipos.insert(tipos.end(), doArquivo.begin(), doArquivo.end());
        // The changes of 2019 are entered under 2000, the same year as the base, and override it
        // only because they are added after it.
        anos.push_back({ano == kAnoBase ? kPrimeiroAno : ano, std::move(tipos)});
    }
    return anos;
}

std::vector<TiposDoAno> tabelaDoPrograma() {
    // Order matters among entries of equal year: the current types must come before the older
    // changes of 2000, or they would hide them.
    std::vector<TiposDoAno> anos{{kPrimeiroAno, tiposMoldura()}, {kPrimeiroAno, tiposAtuais()}};
    for (TiposDoAno& doAno : tiposAnteriores())
        anos.push_back(std::move(doAno));
    // The current types are entered again so that from 2024 they override the changes of 2000 to
    // 2023, which would otherwise still apply.
    anos.push_back({2024, tiposAtuais()});
    return anos;
}

} // namespace

// A fixed name wins over the rest; otherwise A1D_ with 2024 and 01 gives A1D_202401.
QString LeiauteArquivo::radical(const QString& ano, const QString& bimestre) const {
    if (!nomeFixo.isEmpty())
        return nomeFixo;
    QString nome = prefixo;
    if (semSublinhado)
        nome.remove(u'_');
    return nome + ano + bimestre;
}

// A four-character prefix, four-digit year and two-digit period fill exactly the 10 columns of the
// header's ARQUIVO field.
QString LeiauteArquivo::radicalCabecalho(const QString& ano, const QString& bimestre) const {
    return prefixo + ano + bimestre;
}

const std::vector<LeiauteArquivo>& leiautesArquivos() {
    static const std::vector<LeiauteArquivo> leiautes = montaLeiautes();
    return leiautes;
}

// Needs the exact prefix, underscore included. The reference points into the static list and stays
// valid; an unknown prefix raises, being a programming error rather than bad data.
const LeiauteArquivo& leiauteArquivo(const QString& prefixo) {
    for (const LeiauteArquivo& l : leiautesArquivos()) {
        if (l.prefixo == prefixo)
            return l;
    }
    throw std::logic_error("arquivo sem leiaute: " + prefixo.toStdString());
}

std::vector<TipoRegistro> tiposMoldura() {
    std::vector<TipoRegistro> tipos;
    for (const LeiauteArquivo& arquivo : leiautesArquivos()) {
        tipos.push_back(cabecalho(arquivo));
        tipos.push_back(registroRodape(arquivo));
    }
    return tipos;
}

// The sort must be stable: entries of one year keep the order they were given in, and the later
// one wins in the lookup.
TabelaRegistros::TabelaRegistros(std::vector<TiposDoAno> anos)
    : m_anos(std::move(anos)) {
    std::stable_sort(m_anos.begin(), m_anos.end(),
                     [](const TiposDoAno& a, const TiposDoAno& b) { return a.ano < b.ano; });
}

const TabelaRegistros& TabelaRegistros::instancia() {
    // Each file's record types join here as a base table and its changes by year.
    static const TabelaRegistros tabela(tabelaDoPrograma());
    return tabela;
}

// For 2022 the walk passes the entries of 2000 to 2022 and stops at 2023. A type changed in 2020
// and not again thus keeps that form until 2023. An exercise before the first entry, or an unknown
// name, raises.
const TipoRegistro& TabelaRegistros::tipo(const QString& nome, int ano) const {
    const TipoRegistro* encontrado = nullptr;
    for (const TiposDoAno& doAno : m_anos) {
        if (doAno.ano > ano)
            break;
        for (const TipoRegistro& t : doAno.tipos) {
            // No early exit here: a later match must replace an earlier one.
            if (t.nome == nome)
                encontrado = &t;
        }
    }
    if (!encontrado)
        throw std::logic_error("registro sem leiaute em " + std::to_string(ano) + ": " + nome.toStdString());
    return *encontrado;
}

// Lists each definition, overridden ones included, so a name can appear several times. The
// pointers refer to this table's own storage and must not outlive it.
std::vector<const TipoRegistro*> TabelaRegistros::todos() const {
    std::vector<const TipoRegistro*> tipos;
    for (const TiposDoAno& doAno : m_anos) {
        for (const TipoRegistro& t : doAno.tipos)
            tipos.push_back(&t);
    }
    return tipos;
}

} // namespace zuvera::texto
