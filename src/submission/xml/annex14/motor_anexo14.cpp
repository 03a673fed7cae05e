/*
 * Turns a list's description into XML: builds its SQL, reads the rows, joins, orders and groups
 * them in memory where the list asks for it, and writes one element per record. EscreveLista
 * drives all of this. A Linha holds one row's values by position, while the Colunas shared by the
 * rows of a result maps names to those positions. Tables read for joins, and rows one list keeps
 * for another, stay in the Motor between calls. Messages pass through Registra, which adds the
 * number of the record being written.
 */
#include "submission/xml/annex14/motor_anexo14.h"

#include "data/funcoes.h"
#include "data/xml_sax_builder.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"
#include "submission/text/gerador_base.h"
#include "submission/xml/annex14/formatos_anexo14.h"

#include <algorithm>
#include <QSet>
#include <stdexcept>

namespace zuvera::xml::anexo14 {

namespace {

// XML 1.0 allows tab, LF, CR and the characters from U+0020 on, except the
// surrogates and U+FFFE/U+FFFF.
bool permitidoEmXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether every UTF-16 unit is a character XML allows by itself: the text
// is then written as it stands.
bool soPermitidos(const QString& texto) {
    // A surrogate fails here even in a valid pair, so text holding U+1F600 takes the slower path
    // in Valor, where the pair is decoded to one code point and kept. An empty text passes.
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) || u == 0x9 || u == 0xA || u == 0xD;
    });
}

// A double without a fraction and a text made of digits do not count. Join keys of those types are
// compared as text, and an order column holding a double is refused.
bool inteiro(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

QString codigoCaractere(char32_t c) {
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// A column's name as the row keeps it. The engine's names and the lists'
// are upper case already: those are taken as they stand, without a copy.
QString nomeDaColuna(const QString& nome) {
    const bool maiusculo = std::all_of(nome.cbegin(), nome.cend(), [](QChar c) {
        return c.unicode() < 0x80 && (c.unicode() < u'a' || c.unicode() > u'z');
    });
    return maiusculo ? nome : nome.toUpper();
}

} // namespace

// --- Linha

std::shared_ptr<Linha::Colunas> Linha::colunasDe(const dataset::DataSet& dados) {
    // A name that occurs twice keeps its last position, because insert replaces. The total still
    // counts both fields, so a name added later never lands on a field's position.
    auto colunas = std::make_shared<Colunas>();
    for (int i = 0; i < dados.fieldCount(); ++i)
        colunas->posicoes.insert(nomeDaColuna(dados.field(i).name()), i);
    colunas->total = dados.fieldCount();
    return colunas;
}

// The rows of one result share the same Colunas, so a name added through one of them is known to
// all. A row that has no value at that position yet reads it as null through em.
Linha Linha::daAtual(const dataset::DataSet& dados, const std::shared_ptr<Colunas>& colunas) {
    Linha linha;
    linha.m_colunas = colunas;
    // Room for the names the joins and the list define, which follow the columns.
    linha.m_valores.reserve(static_cast<size_t>(std::max(colunas->total, dados.fieldCount())));
    linha.m_valores.resize(static_cast<size_t>(dados.fieldCount()));
    // A null column gives an invalid value; each is read once.
    for (int i = 0; i < dados.fieldCount(); ++i)
        linha.m_valores[static_cast<size_t>(i)] = dados.field(i).value();
    return linha;
}

// Answers are remembered by the address of the name's characters, which spares a repeated string
// the lookup by text. The size is compared too, since another name could start at the same
// address. A remembered position stays right because posicao never moves a name; a miss is not
// remembered, as the name may still be added.
int Linha::Colunas::achada(const QString& nome) const {
    const auto pedido = m_pedidos.find(nome.constData());
    if (pedido != m_pedidos.end() && pedido->second.nome.size() == nome.size())
        return pedido->second.posicao;
    // The lists name their columns in upper case: the name is looked up as
    // it stands, and only a name not found is made upper case.
    auto it = posicoes.constFind(nome);
    if (it == posicoes.cend()) {
        const QString chave = nomeDaColuna(nome);
        if (chave == nome)
            return -1;
        it = posicoes.constFind(chave);
        if (it == posicoes.cend())
            return -1;
    }
    m_pedidos.insert_or_assign(nome.constData(), Pedido{nome, *it});
    return *it;
}

// A null pointer means the name is unknown, or was added to the shared Colunas after this row was
// filled. A pointer to a null value means the column is there and empty. nulo treats both alike,
// while valor and texto assert on the first. The pointer holds only until define lengthens the
// row.
const QVariant* Linha::procura(const QString& nome) const {
    const int posicao = m_colunas ? m_colunas->achada(nome) : -1;
    return posicao >= 0 && size_t(posicao) < m_valores.size() ? &m_valores[size_t(posicao)] : nullptr;
}

// Finds the name or adds it at the next free position: after five columns a new name gets position
// 5 and the total becomes 6. Rows already read are not lengthened.
int Linha::Colunas::posicao(const QString& nome) {
    const QString chave = nomeDaColuna(nome);
    auto it = posicoes.constFind(chave);
    if (it == posicoes.cend())
        it = posicoes.insert(chave, total++);
    return *it;
}

// Positions skipped by the growth hold invalid values, which read as null: writing position 7 in a
// row of five values leaves 5 and 6 null.
void Linha::define(int posicao, const QVariant& valor) {
    const auto i = static_cast<size_t>(posicao);
    if (i >= m_valores.size())
        m_valores.resize(i + 1);
    m_valores[i] = valor;
}

// A position past the row's end, or -1, reads as null. The static value is there so that the
// returned reference outlives the call.
const QVariant& Linha::em(int posicao) const {
    static const QVariant kNulo;
    const auto i = static_cast<size_t>(posicao);
    return i < m_valores.size() ? m_valores[i] : kNulo;
}

// A row that came from no query gets its own Colunas at the first write. Otherwise the name goes
// into the shared one, though the value stays in this row alone.
void Linha::define(const QString& nome, const QVariant& valor) {
    if (!m_colunas)
        m_colunas = std::make_shared<Colunas>();
    const int posicao = m_colunas->achada(nome);
    define(posicao >= 0 ? posicao : m_colunas->posicao(nome), valor);
}

QVariant Linha::valor(const QString& nome) const {
    const QVariant* v = procura(nome);
    Q_ASSERT_X(v, "Linha::valor", qPrintable(nome));
    return v ? *v : QVariant();
}

bool Linha::nulo(const QString& nome) const {
    const QVariant* v = procura(nome);
    return !v || v->isNull();
}

QString Linha::texto(const QString& nome) const {
    const QVariant* achado = procura(nome);
    Q_ASSERT_X(achado, "Linha::texto", qPrintable(nome));
    if (!achado || achado->isNull())
        return {};
    const QVariant& v = *achado;
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    // Precision -1 with 'f' writes the fewest digits that still identify the double, and never an
    // exponent: ten million gives 10000000, where the plain conversion of a QVariant may give
    // 1e+07.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', -1);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

// A timestamp loses its time of day. A null gives an invalid date, which Motor::Data later
// reports.
QDate Linha::data(const QString& nome) const {
    const QVariant v = valor(nome);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

// A null reads as 0, so a missing amount reaches its formatter as zero and raises no message.
double Linha::numero(const QString& nome) const {
    return valor(nome).toDouble();
}

// --- Elements

Elemento el(const QString& nome, Formato formato, const QString& coluna, int tamanho) {
    return Elemento{nome, formato, coluna, tamanho, {}, {}};
}

// The literal travels in the column field, and formata hands it back for Formato::Constante
// without reading the row.
Elemento constante(const QString& nome, const QString& texto) {
    return Elemento{nome, Formato::Constante, texto, 0, {}, {}};
}

Elemento grupo(const QString& nome, std::vector<Elemento> filhos) {
    return Elemento{nome, Formato::Grupo, {}, 0, std::move(filhos), {}};
}

// The callback receives the Motor and may write several elements or none through Abre, Fecha and
// Valor. It must close what it opens, and the name given here is not written for it.
Elemento especial(const QString& nome, std::function<void(Motor&, const Linha&)> escreve) {
    return Elemento{nome, Formato::Especial, {}, 0, {}, std::move(escreve)};
}

// With vAno "2024" and vBim "02" the result is A14_202402. Motor takes it once at construction, so
// a later change to either does not reach its messages.
QString RadicalLog(const texto::TDmGerarArquivosBase& g) {
    return QStringLiteral("A14_") + g.vAno + g.vBim;
}

// --- Motor

Motor::Motor(texto::TDmGerarArquivosBase& g, dataset::Connection& conexao, Contexto contexto)
    : m_g(g)
    , m_conexao(conexao)
    , m_contexto(contexto)
    , m_radicalLog(RadicalLog(g)) {}

Motor::~Motor() = default;

// The shared filter is written for the alias B. For a list whose alias is F, "B.X = 1" becomes
// "F.X = 1". The replacement is by plain text, so the filter may contain "B." only as that alias.
// A list without an alias gets no filter.
QString Motor::Comando(const Lista& lista) const {
    QString filtro = m_g.vFiltro;
    if (!lista.aliasFicha.isEmpty() && lista.aliasFicha != QLatin1String("B"))
        filtro.replace(QStringLiteral("B."), lista.aliasFicha + u'.');
    QString pendente;
    // Only with regeracao set are rows already stamped in DTENVIO_OXB left out. Otherwise
    // {PENDENTE} becomes empty text and stamped rows are read as well.
    if (m_contexto.regeracao && !lista.aliasPendente.isEmpty())
        pendente = QStringLiteral(" AND ") + lista.aliasPendente + QStringLiteral(".DTENVIO_OXB IS NULL");
    QString sql = lista.sql;
    sql.replace(QStringLiteral("{FILTRO}"), lista.aliasFicha.isEmpty() ? QString() : filtro);
    sql.replace(QStringLiteral("{PENDENTE}"), pendente);
    return sql;
}

// Call this between setSql and open: it sets just the parameters the statement names, so the same
// routine serves lists, join tables and code lists. A dataset that is not a Query is left alone.
void Motor::Vincula(dataset::DataSet& dados) const {
    auto* consulta = qobject_cast<dataset::Query*>(&dados);
    if (!consulta)
        return;
    dataset::Params& params = consulta->params();
    if (dataset::Param* p = params.find(u"INICIO"))
        p->setDate(m_contexto.inicio());
    if (dataset::Param* p = params.find(u"FIM"))
        p->setDate(m_contexto.fim());
    if (dataset::Param* p = params.find(u"MES"))
        p->setInteger(m_contexto.mes);
    if (dataset::Param* p = params.find(u"ANO"))
        p->setInteger(m_contexto.ano);
    // Derived from exercicioCliente and not from ano: 2024 gives 1 January 2024.
    if (dataset::Param* p = params.find(u"INICIO_EXERCICIO"))
        p->setDate(QDate(m_contexto.exercicioCliente, 1, 1));
    m_g.VinculaFiltro(*consulta);
}

// Rows come from one of three sources: those kept by an earlier list, those named by codes, or the
// list's own statement. The result is the number of records, which is the number of groups when
// registroPor is set. With none, the list's element is not written at all.
int Motor::EscreveLista(const Lista& lista, IVomkXmlSaxBuilder& documento) {
    const QString comando = Comando(lista);
    // Rows are kept for a list of the same statement and joins.
    QString guarda = comando;
    // The joins are part of the key because the same statement joined to other tables gives other
    // rows. The order is not part of it, so lists that share rows must agree on it.
    for (const JuncaoMemoria& juncao : lista.juncoes)
        guarda += u'\n' + juncao.sql;
    dataset::Query consulta(m_conexao);
    // A list joined in memory, split from its statement's rows or sharing
    // them is counted once its rows are ready; any other reads as it writes.
    std::vector<Linha> juntadas;
    const auto guardada = m_guardadas.find(guarda);
    const bool separada = !lista.juncoes.empty() || !lista.ordem.empty() || lista.aceita ||
                          lista.guardaLinhas || !lista.registroPor.empty() || lista.nomeados ||
                          guardada != m_guardadas.end();
    // Kept rows are taken out of the store and serve this list only, unless it sets guardaLinhas
    // too and puts a copy back. They arrive joined and in the order of the list that read them;
    // this list's own order is not applied.
    if (guardada != m_guardadas.end()) {
        juntadas = std::move(guardada->second);
        m_guardadas.erase(guardada);
    } else if (lista.nomeados) {
        std::shared_ptr<Linha::Colunas> colunas;
        juntadas = nomeados(*lista.nomeados, colunas);
        ordena(lista.ordem, *colunas, juntadas);
    } else {
        consulta.setSql(comando);
        Vincula(consulta);
        consulta.open();
        if (separada) {
            const std::shared_ptr<Linha::Colunas> colunas = Linha::colunasDe(consulta);
            // Resolving the joins first adds their target names to colunas, so daAtual can reserve
            // each row's full width before the joined values are appended.
            const std::vector<JuncaoPronta> juncoes = prepara(lista, *colunas);
            juntadas.reserve(size_t(consulta.recordCount()));
            for (consulta.first(); !consulta.eof(); consulta.next())
                junta(juncoes, 0, Linha::daAtual(consulta, colunas), juntadas);
            ordena(lista.ordem, *colunas, juntadas);
        }
    }
    // The copy is made before aceita drops rows and before the loop moves them out, so the next
    // list receives every joined row, without what prepara defines.
    if (lista.guardaLinhas)
        m_guardadas[guarda] = juntadas;
    // Runs before the grouping, so a refused row neither starts a record nor joins one. It also
    // runs before prepara, and so cannot rely on the columns prepara defines.
    if (lista.aceita)
        std::erase_if(juntadas, [&lista](const Linha& l) { return !lista.aceita(l); });
    // Separated rows carry their own column map, and for kept or named rows this query was never
    // opened.
    const std::shared_ptr<Linha::Colunas> colunas = separada ? nullptr : Linha::colunasDe(consulta);

    // Where each record's rows start, and where the last one's end.
    std::vector<size_t> inicios;
    // Only neighbouring rows are grouped, so the order must bring a record's rows together. Keys
    // A, A, B give starts 0, 2 and the end mark 3, hence two records. With no rows the end mark 0
    // stands alone and the count is zero.
    if (!lista.registroPor.empty()) {
        const auto mesmoRegistro = [&lista](const Linha& a, const Linha& b) {
            return std::all_of(lista.registroPor.begin(), lista.registroPor.end(),
                               [&](const QString& coluna) { return a.valor(coluna) == b.valor(coluna); });
        };
        for (size_t i = 0; i < juntadas.size(); ++i)
            if (i == 0 || !mesmoRegistro(juntadas[i - 1], juntadas[i]))
                inicios.push_back(i);
        inicios.push_back(juntadas.size());
    }

    // Abre, Fecha and Valor write to m_documento, so it is set before any element and the former
    // pointer is put back at the end.
    IVomkXmlSaxBuilder* anterior = m_documento;
    m_documento = &documento;
    // The count is needed before the first row is written, because it decides whether the list's
    // element is opened.
    const int linhas = !inicios.empty() ? int(inicios.size()) - 1
                       : separada       ? int(juntadas.size())
                                        : consulta.recordCount();
    if (lista.avanco == Avanco::BarraArquivo && m_g.FProgressoBar1)
        m_g.FProgressoBar1(nullptr, false, false, linhas + 2);
    if (linhas > 0)
        documento.BeginTag(lista.elemento);
    size_t proxima = 0;
    const auto avanca = [&](Linha& linha) {
        if (!inicios.empty()) {
            if (proxima + 1 >= inicios.size())
                return false;
            // The record's first row is the one its list prepares; the
            // others are read where they lie.
            const size_t de = inicios[proxima], ate = inicios[proxima + 1];
            ++proxima;
            linha = std::move(juntadas[de]);
            // Points at linha because the move has just emptied the row's slot; what prepara
            // defines is then visible through m_registro too. The pointers to the other rows stay
            // good because juntadas is not resized while writing.
            m_registro.assign(1, &linha);
            for (size_t i = de + 1; i < ate; ++i)
                m_registro.push_back(&juntadas[i]);
            return true;
        }
        if (separada) {
            if (proxima == juntadas.size())
                return false;
            linha = std::move(juntadas[proxima++]);
            return true;
        }
        // Here proxima merely tells the first call, which goes to the first row, from later ones,
        // which step forward.
        if (proxima++ == 0)
            consulta.first();
        else
            consulta.next();
        if (consulta.eof())
            return false;
        linha = Linha::daAtual(consulta, colunas);
        return true;
    };
    for (Linha linha; avanca(linha);) {
        // Runs before anything is read from the row, so the number, checks, elements and keys all
        // see the columns it defines.
        if (lista.prepara)
            lista.prepara(linha, m_contexto);
        // Tag and number are set ahead of the checks, so that messages raised by Valor, Data or
        // Registra for this record carry its own and not the previous record's.
        m_tag = lista.tag;
        m_numero = lista.numero.isEmpty() ? QString() : NumeroEntrada(linha.texto(lista.numero));
        // A null presence column means the related row was not found. Neither this nor a failed
        // check stops the record: it is reported and still written.
        for (const Ausencia& ausencia : lista.ausencias)
            if (linha.nulo(ausencia.presenca))
                Registra(lista.tag, QStringLiteral("REGISTRO NÃO ENCONTRADO EM ") + ausencia.tabela +
                                        QStringLiteral(": ") + linha.texto(ausencia.chave));
        for (const Verificacao& verificacao : lista.verificacoes) {
            // A check gives either falhas, for several messages, or falha, for one at most. With
            // falhas set, falha is not called; without it, falha must be set.
            if (verificacao.falhas) {
                for (const QString& texto : verificacao.falhas(linha))
                    Registra(verificacao.tag, texto);
            } else if (const std::optional<QString> texto = verificacao.falha(linha)) {
                Registra(verificacao.tag, *texto);
            }
        }

        documento.BeginTag(lista.registro);
        for (const Elemento& elemento : lista.filhos)
            escreveElemento(elemento, linha);
        documento.EndTag(lista.registro);
        ++m_g.vSeq;

        // The values follow the order of chave.colunas, which is the order MarcaRemessaEnviada
        // binds them in. A grouped record gives the keys of its first row only, and repeated keys
        // are kept.
        for (const Chave& chave : lista.chaves) {
            QVariantList valores;
            for (const QString& coluna : chave.colunas)
                valores.append(linha.valor(coluna));
            m_chaves[chave.tabela].push_back(valores);
        }
        if (lista.avanco == Avanco::BarraArquivo) {
            if (m_g.FProgressoBar1)
                m_g.FProgressoBar1(nullptr, false, true, 0);
        } else if (m_g.FAtualiza) {
            m_g.FAtualiza(&m_g, true);
        }
    }
    if (linhas > 0)
        documento.EndTag(lista.elemento);
    // These pointers lead to rows local to this call.
    m_registro.clear();
    m_documento = anterior;
    return linhas;
}

// Each table is read once per statement and key column, then reused by later lists. prepara keeps
// pointers to the entries, so they must not move when another table is added.
const Motor::TabelaJuntada& Motor::tabela(const JuncaoMemoria& juncao) {
    const QString leitura = juncao.sql + u'\n' + juncao.coluna;
    auto lida = m_tabelas.find(leitura);
    if (lida != m_tabelas.end())
        return lida->second;
    dataset::Query consulta(m_conexao);
    consulta.setSql(juncao.sql);
    Vincula(consulta);
    consulta.open();
    TabelaJuntada t;
    for (int i = 0; i < consulta.fieldCount(); ++i)
        t.colunas.append(consulta.field(i).name());
    const std::shared_ptr<Linha::Colunas> colunas = Linha::colunasDe(consulta);
    t.posicoes = colunas;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const dataset::Field& chave = consulta.fieldByName(juncao.coluna);
        // A null equals nothing in a join, so such a row could never be matched. casadas refuses a
        // null key for the same reason.
        if (chave.isNull())
            continue;
        const QVariant valor = chave.value();
        t.porChave[dataset::value::equalityText(valor.toString())].push_back(
            Linha::daAtual(consulta, colunas));
        // A single key of another type turns this off for the whole table, and its lookups then go
        // by text.
        t.inteira = t.inteira && inteiro(valor);
    }
    // porNumero holds addresses inside porChave, so it is filled only once the table sits in its
    // final place and has all its keys.
    TabelaJuntada& lidaAgora = m_tabelas.emplace(leitura, std::move(t)).first->second;
    // A whole-number key equals a row's whole number as its text does.
    if (lidaAgora.inteira)
        for (auto it = lidaAgora.porChave.cbegin(); it != lidaAgora.porChave.cend(); ++it)
            lidaAgora.porNumero.emplace(it.key().toLongLong(), &it.value());
    return lidaAgora;
}

// No match is a null pointer, never an empty vector: an entry exists only once a row was added to
// it, which is what lets junta call back(). A text "12" looked up in a table of whole numbers goes
// by text and still finds 12.
const std::vector<Linha>* Motor::TabelaJuntada::casadas(const QVariant& chave) const {
    if (chave.isNull())
        return nullptr;
    if (inteira && inteiro(chave)) {
        const auto it = porNumero.find(chave.toLongLong());
        return it == porNumero.end() ? nullptr : it->second;
    }
    const auto it = porChave.constFind(dataset::value::equalityText(chave.toString()));
    return it == porChave.cend() ? nullptr : &it.value();
}

// Names are resolved to positions once, so junta handles integers only. The joins are taken in
// order, and a later one may use as its key a column that an earlier one brought in.
std::vector<Motor::JuncaoPronta> Motor::prepara(const Lista& lista, Linha::Colunas& colunas) {
    std::vector<JuncaoPronta> juncoes;
    for (const JuncaoMemoria& juncao : lista.juncoes) {
        const TabelaJuntada& t = tabela(juncao);
        JuncaoPronta pronta{&t, colunas.posicao(juncao.chave), {}, {}};
        // With no columns listed, the whole table joins under its own names. A name the row
        // already has keeps its position, so the joined value replaces the row's.
        if (juncao.colunas.empty()) {
            for (qsizetype c = 0; c < t.colunas.size(); ++c) {
                pronta.origens.push_back(int(c));
                pronta.destinos.push_back(colunas.posicao(t.colunas.at(c)));
            }
        }
        for (const auto& [daTabela, naLinha] : juncao.colunas) {
            const int origem = t.posicoes->achada(daTabela);
            if (origem < 0)
                throw std::logic_error("a join in memory takes a column its table lacks");
            pronta.origens.push_back(origem);
            pronta.destinos.push_back(colunas.posicao(naLinha));
        }
        juncoes.push_back(std::move(pronta));
    }
    return juncoes;
}

// Extends the row table by table and appends the finished rows. Two matches in the first table and
// three in the second turn one row into six, in the order the tables were read.
void Motor::junta(const std::vector<JuncaoPronta>& juncoes, size_t juncao, Linha linha,
                  std::vector<Linha>& juntadas) {
    for (; juncao < juncoes.size(); ++juncao) {
        const JuncaoPronta& j = juncoes[juncao];
        const std::vector<Linha>* casadas = j.tabela->casadas(linha.em(j.chave));
        // The row survives without a match, as in a left join. Writing the nulls also clears a
        // column of the same name, and a later join keyed on one of these columns then finds
        // nothing.
        if (!casadas) {
            for (const int destino : j.destinos)
                linha.define(destino, QVariant());
            continue;
        }
        // Each matching row gives one row, joined to the next tables in turn.
        for (size_t i = 0; i + 1 < casadas->size(); ++i) {
            Linha juntada = linha;
            for (size_t c = 0; c < j.destinos.size(); ++c)
                juntada.define(j.destinos[c], (*casadas)[i].em(j.origens[c]));
            junta(juncoes, juncao + 1, std::move(juntada), juntadas);
        }
        // The last match fills linha itself, so a single match needs no copy. The earlier ones
        // wrote to copies, which leaves linha as it was before this join.
        const Linha& ultima = casadas->back();
        for (size_t c = 0; c < j.destinos.size(); ++c)
            linha.define(j.destinos[c], ultima.em(j.origens[c]));
    }
    juntadas.push_back(std::move(linha));
}

namespace {

// A row's key in one column of an order, as the engine's ascending order
// compares it: a null first, then whole numbers by value or texts by the
// bytes they are stored in, trailing blanks not counted.
struct ChaveOrdem {
    bool presente = false;
    qint64 numero = 0;
    QByteArray texto;
    bool operator<(const ChaveOrdem& o) const {
        if (presente != o.presente)
            return o.presente;
        // Within a column only one of the two members is filled; the other keeps its default on
        // both sides and compares equal.
        if (numero != o.numero)
            return numero < o.numero;
        return texto < o.texto;
    }
};

} // namespace

void Motor::ordena(const std::vector<QString>& ordem, Linha::Colunas& colunas, std::vector<Linha>& linhas) {
    if (ordem.empty())
        return;
    std::vector<int> posicoes;
    for (const QString& coluna : ordem)
        posicoes.push_back(colunas.posicao(coluna));
    // Each row's keys taken once; the rows are then moved into the order of
    // their keys. A column holds whole numbers or texts, never both.
    const size_t k = posicoes.size();
    std::vector<QMetaType::Type> tipos(k, QMetaType::UnknownType);
    std::vector<ChaveOrdem> chaves;
    // One flat array with k keys per row: with k = 2, row 3 owns entries 6 and 7.
    chaves.reserve(linhas.size() * k);
    for (const Linha& linha : linhas)
        for (size_t c = 0; c < k; ++c) {
            const QVariant& v = linha.em(posicoes[c]);
            // Added before the null test, so a null takes its slot too and the following keys stay
            // aligned with their rows.
            ChaveOrdem& chave = chaves.emplace_back();
            if (v.isNull())
                continue;
            const bool texto = v.typeId() == QMetaType::QString;
            if (!texto && !inteiro(v))
                throw std::logic_error("the rows of a list are ordered by whole numbers or texts only");
            const QMetaType::Type tipo = texto ? QMetaType::QString : QMetaType::LongLong;
            if (tipos[c] != QMetaType::UnknownType && tipos[c] != tipo)
                throw std::logic_error("a column of a list's order holds whole numbers and texts");
            tipos[c] = tipo;
            chave.presente = true;
            if (texto)
                chave.texto = dataset::value::orderBytes(v.toString());
            else
                chave.numero = v.toLongLong();
        }
    std::vector<size_t> indices(linhas.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    // Stable, so rows with equal keys keep the order in which the query and the joins gave them.
    // Indices are sorted, and each row is moved just once afterwards.
    std::stable_sort(indices.begin(), indices.end(), [&chaves, k](size_t a, size_t b) {
        return std::lexicographical_compare(
            chaves.begin() + std::ptrdiff_t(a * k), chaves.begin() + std::ptrdiff_t((a + 1) * k),
            chaves.begin() + std::ptrdiff_t(b * k), chaves.begin() + std::ptrdiff_t((b + 1) * k));
    });
    std::vector<Linha> ordenadas;
    ordenadas.reserve(linhas.size());
    for (const size_t i : indices)
        ordenadas.push_back(std::move(linhas[i]));
    linhas = std::move(ordenadas);
}

namespace {

// The values of a row in these positions, as the engine's DISTINCT tells
// rows apart: a null differs from every value, texts equal but for
// trailing blanks are one value.
QString distincao(const Linha& linha, const std::vector<int>& posicoes) {
    // Each value carries its length, so neighbours cannot run together: "A", "BC" gives V1:AV2:BC,
    // while "AB", "C" gives V2:ABV1:C. An empty text gives V0: and a null gives N.
    QString chave;
    for (const int c : posicoes) {
        const QVariant& v = linha.em(c);
        if (v.isNull()) {
            chave += u'N';
            continue;
        }
        const QString texto =
            v.typeId() == QMetaType::QString ? dataset::value::equalityText(v.toString()) : v.toString();
        chave += u'V' + QString::number(texto.size()) + u':' + texto;
    }
    return chave;
}

} // namespace

// Reads the table through the same store as the joins, sorts the codes into parts, then looks each
// code up. Rows come out part by part, and within a part in the order the codes were read. Codes
// without a row are skipped.
std::vector<Linha> Motor::nomeados(const Nomeados& n, std::shared_ptr<Linha::Colunas>& colunas) {
    const TabelaJuntada& t = tabela(JuncaoMemoria{n.tabela, n.chave, {}, {}});
    colunas = t.posicoes;
    // A negative partes would become a huge size in the cast, so it counts as zero and no row is
    // named.
    std::vector<std::vector<QVariant>> codigos(static_cast<size_t>(std::max(n.partes, 0)));
    {
        dataset::Query consulta(m_conexao);
        consulta.setSql(n.sql);
        Vincula(consulta);
        consulta.open();
        const dataset::Field& parte = consulta.fieldByName(n.parte);
        const dataset::Field& codigo = consulta.fieldByName(n.codigo);
        for (consulta.first(); !consulta.eof(); consulta.next()) {
            // Parts count from 1: with three parts, part 3 goes to index 2. A null becomes 0 and
            // is dropped, as part 4 would be.
            const qint64 p = parte.isNull() ? 0 : parte.value().toLongLong();
            if (p >= 1 && p <= n.partes)
                codigos[size_t(p - 1)].push_back(codigo.value());
        }
    }
    std::vector<int> distintas;
    for (const QString& coluna : n.colunas) {
        // achada does not add names, so an unknown column fails here instead of passing as one
        // that is null in every row.
        distintas.push_back(colunas->achada(coluna));
        if (distintas.back() < 0)
            throw std::logic_error("the rows named by codes are told apart by a column their table lacks");
    }
    std::vector<Linha> linhas;
    for (const std::vector<QVariant>& daParte : codigos) {
        // A new set for each part: a repeated row is dropped within its part but may appear again
        // in another.
        QSet<QString> vistas;
        for (const QVariant& codigo : daParte) {
            const std::vector<Linha>* casadas = t.casadas(codigo);
            if (!casadas)
                continue;
            for (const Linha& linha : *casadas) {
                const QString distinta = distincao(linha, distintas);
                if (vistas.contains(distinta))
                    continue;
                vistas.insert(distinta);
                // Copied, since the table's own rows stay in the store for later joins.
                linhas.push_back(linha);
            }
        }
    }
    return linhas;
}

// A group's tags are written even when it has no children. Formats that yield a single text fall
// to the default branch and go through Valor, which filters their characters.
void Motor::escreveElemento(const Elemento& elemento, const Linha& linha) {
    switch (elemento.formato) {
    case Formato::Grupo:
        Abre(elemento.nome);
        for (const Elemento& filho : elemento.filhos)
            escreveElemento(filho, linha);
        Fecha(elemento.nome);
        return;
    case Formato::Especial:
        elemento.escreve(*this, linha);
        return;
    default:
        Valor(elemento.nome, formata(elemento, linha));
    }
}

// Gives the text of the single-value formats; Data may log a message as well. Grupo and Especial
// are handled by escreveElemento and would give empty text here.
QString Motor::formata(const Elemento& e, const Linha& linha) {
    switch (e.formato) {
    case Formato::Armazenado:
        return linha.texto(e.coluna);
    case Formato::Data:
        return Data(linha.data(e.coluna), e.nome);
    case Formato::Valor:
        return FormataValorXml(linha.numero(e.coluna));
    case Formato::Texto:
        return FormataTextoXml(linha.texto(e.coluna), e.tamanho);
    case Formato::TextoDireita:
        return FormataTextoDireitaXml(linha.texto(e.coluna), e.tamanho);
    case Formato::Numero:
        return FormataNumeroXml(linha.texto(e.coluna), e.tamanho);
    case Formato::ZeroEsquerda:
        return CompletaEsquerdaZeros(linha.texto(e.coluna), e.tamanho);
    case Formato::Digitos:
        return SoNumeros(linha.texto(e.coluna));
    case Formato::Limpo:
        return LimpaTexto(linha.texto(e.coluna));
    case Formato::Codigo:
        return FormataCodigo(linha.texto(e.coluna), e.tamanho);
    case Formato::Constante:
        return e.coluna;
    case Formato::Grupo:
    case Formato::Especial:
        break;
    }
    return {};
}

// The element is written even when its text is empty or loses every character. A text of A,
// U+0001, B is written as AB, with one message for each character removed.
void Motor::Valor(const QString& nome, const QString& texto) {
    if (soPermitidos(texto)) {
        m_documento->AddElement(nome, texto);
        return;
    }
    QString limpo;
    limpo.reserve(texto.size());
    // Decoding to code points keeps valid surrogate pairs whole. An unpaired surrogate becomes
    // U+FFFD, which XML allows, and so passes without a message.
    for (const char32_t c : texto.toUcs4()) {
        if (permitidoEmXml(c))
            limpo += QString::fromUcs4(&c, 1);
        else
            Registra(m_tag, QStringLiteral("CARACTERE INVÁLIDO REMOVIDO DE ") + nome + QStringLiteral(": ") +
                                codigoCaractere(c));
    }
    m_documento->AddElement(nome, limpo);
}

// Needs the document that EscreveLista sets for its run, so it is meant for code called from
// there, such as an especial callback. Each Abre needs a matching Fecha.
void Motor::Abre(const QString& nome) {
    m_documento->BeginTag(nome);
}

void Motor::Fecha(const QString& nome) {
    m_documento->EndTag(nome);
}

// Returns nothing to the caller, so a reported problem does not by itself keep the element or
// record from being written.
void Motor::Registra(const QString& tag, const QString& texto) {
    m_g.GravaErroAnexo14(m_radicalLog, tag, texto, m_numero, m_g.Escolhas.Local);
}

// An invalid date is reported under the record's tag and still formatted, so its element is not
// left out.
QString Motor::Data(const QDate& data, const QString& elemento) {
    if (!data.isValid())
        Registra(m_tag, QStringLiteral("DATA NÃO INFORMADA EM ") + elemento);
    return FormataData(data);
}

} // namespace zuvera::xml::anexo14
