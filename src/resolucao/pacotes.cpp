/*
 * Keeps blocks of typed rows as named packets in a store and manages two linked lists, agreements
 * and their payments, on top of it. KitPacotes walks its list of Pacote entries to create, load,
 * save or remove them through DM, with naTransacao grouping writes so that they stand or fall
 * together. Parcelamentos turns form boxes into typed values, changes the rows in memory, writes
 * the packet and then reloads it, so that after a failed write the datasets go back to the stored
 * rows. LinhasDataSet lets a report walk the rows of a dataset.
 */
#include "resolucao/pacotes.h"

#include "data/caminhos.h"
#include "data/formato_br.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"

#include <QRegularExpression>

namespace zuvera::resolucao {

using dataset::DataSet;
using dataset::DataSetState;
using dataset::FieldType;

namespace {

bool editando(const DataSet& ds) {
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

void informa(const QString& texto) {
    MostraMensagem(texto, ui::DialogType::Information, ui::DialogButton::OK);
}

// The records of a dataset whatever its filter shows.
std::unique_ptr<DataSet> todasAsLinhas(const DataSet& cds) {
    // A separate cursor also leaves the current row of the dataset on screen where it was. Saving
    // and duplicate checks go through here because restringePagamentos leaves a filter on the
    // payments that hides those of other agreements.
    return cds.cloneCursor();
}

QString nomeDoTipo(FieldType tipo) {
    switch (tipo) {
    case FieldType::String:
        return QStringLiteral("texto");
    case FieldType::Integer:
        return QStringLiteral("inteiro");
    case FieldType::Float:
        return QStringLiteral("valor");
    case FieldType::Date:
        return QStringLiteral("data");
    default:
        return QStringLiteral("outro");
    }
}

// The stored fields must be the declared ones: a missing or retyped field
// would be read as empty by every output.
void confere(const Pacote& p) {
    // Goes through the declared fields only: an extra stored field passes, and so does a different
    // text size, since name and type are all that is compared.
    for (const dataset::FieldDef& def : p.campos) {
        const dataset::Field* f = p.cds->findField(def.name);
        if (!f)
            throw PacoteInvalido(
                QStringLiteral("O pacote %1 gravado não tem o campo %2.").arg(p.nome, def.name));
        if (f->type() != def.type)
            throw PacoteInvalido(QStringLiteral("O pacote %1 gravado tem o campo %2 como %3, e não como %4.")
                                     .arg(p.nome, def.name, nomeDoTipo(f->type()), nomeDoTipo(def.type)));
    }
}

// What a box holds as its field's value; raises ErroConversao with the
// message to show, naming the box (and its limit, for amounts and texts).
QVariant valorDaEntrada(const dataset::Field& campo, const Entrada& e) {
    // The trimmed text serves for numbers, dates and messages; the String case goes back to
    // e.texto, so outer spaces in a text are counted and stored.
    const QString texto = e.texto.trimmed();
    const QString recusado = QStringLiteral("O campo \"%1\" não aceita o valor \"%2\".").arg(e.rotulo, texto);
    switch (campo.type()) {
    // An empty box becomes null, not 0. Text that is not a whole number, such as "12,5", or one
    // too big for an int is refused.
    case FieldType::Integer: {
        if (texto.isEmpty())
            return {};
        bool ok = false;
        const int n = texto.toInt(&ok);
        if (!ok)
            throw ErroConversao(recusado);
        return n;
    }
    case FieldType::Float:
        return texto.isEmpty()
                   ? QVariant()
                   : QVariant(br::parseAmount(texto, QStringLiteral("O campo \"%1\"").arg(e.rotulo)));
    case FieldType::Date:
        // A blank date mask counts as no date and gives null, so it never reaches parseDate, whose
        // error is replaced below by the message that names the box.
        if (!TemData(texto))
            return {};
        try {
            return br::parseDate(texto);
        } catch (const ErroConversao&) {
            throw ErroConversao(recusado);
        }
    case FieldType::String:
        // A size of 0 means no limit is declared. With TERMO's size of 10, a text of 11 characters
        // is refused rather than cut.
        if (campo.size() > 0 && e.texto.size() > campo.size())
            throw ErroConversao(
                QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres, e foram digitados %3!")
                    .arg(e.rotulo)
                    .arg(campo.size())
                    .arg(e.texto.size()));
        return e.texto.isEmpty() ? QVariant() : QVariant(e.texto);
    default:
        return texto;
    }
}

} // namespace

const QStringList& MesesQuadro() {
    // Built on the first call and shared afterwards. Each name has to fit MES, declared with 15
    // characters; the longest, "13º Salário", has 11.
    static const QStringList meses{
        QStringLiteral("Janeiro"),    QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),      QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),      QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"),    QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
        QStringLiteral("13º Salário")};
    return meses;
}

QString CaminhoPacote(const QString& nome) {
    return RetornaCaminho(QStringLiteral("D")) + nome;
}

// The flag changes the name of the third field, so a packet must be loaded with the flag it was
// created with: one stored with RETIDA and declared with DEVIDA fails in confere.
QList<dataset::FieldDef> CamposMensais(bool devida) {
    return {{QStringLiteral("MES"), FieldType::String, 15},
            {QStringLiteral("VALOR"), FieldType::Float},
            {devida ? QStringLiteral("DEVIDA") : QStringLiteral("RETIDA"), FieldType::Float},
            {QStringLiteral("CONTABILIZADA"), FieldType::Float},
            {QStringLiteral("BENEF"), FieldType::Float},
            {QStringLiteral("RECOLHIDA"), FieldType::Float},
            {QStringLiteral("DATAVENC"), FieldType::Date},
            {QStringLiteral("DATAREPASSE"), FieldType::Date}};
}

QList<dataset::FieldDef> CamposAcordos() {
    return {{QStringLiteral("ID"), FieldType::Integer},
            {QStringLiteral("TERMO"), FieldType::String, 10},
            {QStringLiteral("DATATERMO"), FieldType::Date},
            {QStringLiteral("CONTR_ENTE"), FieldType::Float},
            {QStringLiteral("ACRESCIMOS"), FieldType::Float},
            {QStringLiteral("TOTAL_PARCELAS"), FieldType::Integer},
            {QStringLiteral("INDICE"), FieldType::Float},
            {QStringLiteral("ORIGEM_DIVIDA"), FieldType::String, 100},
            {QStringLiteral("CONTR_SEGURADOS"), FieldType::Float},
            {QStringLiteral("TOTAL_CONFESSADO"), FieldType::Float},
            {QStringLiteral("VENC_PARCELA"), FieldType::Date}};
}

QList<dataset::FieldDef> CamposPagamentos() {
    return {{QStringLiteral("ID_BLOCOD"), FieldType::Integer},
            {QStringLiteral("PARCELA"), FieldType::Integer},
            {QStringLiteral("DATAREPASSE"), FieldType::Date},
            {QStringLiteral("VALOR"), FieldType::Float},
            {QStringLiteral("SALDO"), FieldType::Float}};
}

void LinhasDosMeses(DataSet& cds) {
    for (const QString& mes : MesesQuadro()) {
        cds.append();
        cds.fieldByName(u"MES").setValue(mes);
        cds.post();
    }
}

void UmaLinhaVazia(DataSet& cds) {
    cds.append();
    cds.post();
}

bool TemData(const QString& texto) {
    // Trimming reduces an unfilled mask such as "  /  /    " to "/  /". The search for a digit
    // from 1 to 9 also rejects "00/00/0000". This tells only whether something was typed; whether
    // it is a real date is left to the parser.
    const QString t = texto.trimmed();
    return !t.isEmpty() && t != QLatin1String("/  /") &&
           t.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

// ---- the packets -----------------------------------------------------------

KitPacotes::KitPacotes(QList<Pacote> pacotes)
    : m_pacotes(std::move(pacotes)) {}

const Pacote& KitPacotes::pacote(const DataSet& cds) const {
    // Matched by the dataset's address, not by name or content, so a clone of a packet's dataset
    // is not found.
    for (const Pacote& p : m_pacotes)
        if (p.cds == &cds)
            return p;
    throw std::logic_error("dataset without packet");
}

bool KitPacotes::existe(const Pacote& p) const {
    return DM->XML_DB_EXISTE(CaminhoPacote(p.nome));
}

void KitPacotes::criaFaltantes() {
    naTransacao([this] {
        for (const Pacote& p : m_pacotes) {
            // Skipping stored packets makes a repeated call harmless: the default rows never
            // replace what was saved.
            if (existe(p))
                continue;
            dataset::ClientDataSet novo;
            novo.createDataSet(p.campos);
            if (p.padrao)
                p.padrao(novo);
            DM->SAVE_XML_DB(novo, CaminhoPacote(p.nome));
        }
    });
}

void KitPacotes::carrega(const Pacote& p) {
    p.cds->close();
    DM->LOAD_XML_DB(*p.cds, CaminhoPacote(p.nome));
    // A dataset still closed after the load is taken to mean that nothing is stored under this
    // name. The empty one made here already has the declared fields, so it needs no check.
    if (!p.cds->active()) {
        p.cds->createDataSet(p.campos);
        return;
    }
    try {
        // Closed again on a mismatch, so that callers testing active() do not go on to read or
        // save a packet of the wrong shape.
        confere(p);
    } catch (...) {
        p.cds->close();
        throw;
    }
}

void KitPacotes::carregaTodos() {
    for (const Pacote& p : m_pacotes)
        carrega(p);
}

void KitPacotes::fechaTodos() {
    for (const Pacote& p : m_pacotes)
        p.cds->close();
}

void KitPacotes::cancelaTodos() {
    for (const Pacote& p : m_pacotes)
        if (p.cds->active())
            p.cds->cancel();
}

void KitPacotes::gravaTodos() {
    // Posted before the transaction starts, so the rows being typed are part of what the clones
    // below hold.
    for (const Pacote& p : m_pacotes)
        if (editando(*p.cds))
            p.cds->post();
    naTransacao([this] {
        for (const Pacote& p : m_pacotes) {
            if (!p.cds->active())
                continue;
            // Saved from the clone: the payments dataset may be showing one agreement's rows, and
            // the packet has to keep those of all the others.
            auto todas = todasAsLinhas(*p.cds);
            DM->SAVE_XML_DB(*todas, CaminhoPacote(p.nome));
        }
    });
}

void KitPacotes::gravaOuRemove(const Pacote& p) {
    if (editando(*p.cds))
        p.cds->post();
    // Emptiness is judged over all rows. Deleting the last payment of one agreement leaves the
    // filtered dataset empty, yet the packet stays as long as another agreement has payments.
    auto todas = todasAsLinhas(*p.cds);
    if (!todas->isEmpty())
        DM->SAVE_XML_DB(*todas, CaminhoPacote(p.nome));
    else if (existe(p))
        DM->ExcluiPacote(*todas, CaminhoPacote(p.nome));
}

void KitPacotes::removeTodos() {
    naTransacao([this] {
        for (const Pacote& p : m_pacotes)
            if (existe(p))
                DM->ExcluiPacote(*p.cds, CaminhoPacote(p.nome));
    });
}

void KitPacotes::naTransacao(const std::function<void()>& acao) {
    dataset::Connection& conexao = DM->Conexao;
    // A nested call joins the transaction already open and neither commits nor rolls back; its
    // exception travels to the outermost call, which undoes everything.
    if (conexao.inTransaction()) {
        acao();
        return;
    }
    conexao.startTransaction();
    try {
        acao();
        // Inside the try, so a refused commit is handled like a refused write.
        conexao.commit();
    } catch (const dataset::DatabaseError& e) {
        // Tested first because the failure may already have ended the transaction. The rollback
        // comes before the explanation, so the transaction is not held open meanwhile.
        if (conexao.inTransaction())
            conexao.rollback();
        ExplicaRecusaDoArmazem(e);
        throw OperacaoAbortada();
    } catch (...) {
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

// ---- agreements and payments ----------------------------------------------

Parcelamentos::Parcelamentos(KitPacotes& kit, const Pacote& acordos, const Pacote& pagamentos,
                             Fechados fechados)
    : m_kit(kit)
    , m_acordos(acordos)
    , m_pagamentos(pagamentos)
    , m_fechados(fechados) {}

void Parcelamentos::restringePagamentos() {
    DataSet& acordos = *m_acordos.cds;
    DataSet& pagamentos = *m_pagamentos.cds;
    QVariant codigo;
    // The code is copied into the filter, so this has to be called again whenever the current
    // agreement changes. With no agreement it stays invalid and the filter rejects every row.
    if (acordos.active() && !acordos.isEmpty())
        codigo = acordos.fieldByName(u"ID").value();
    // The payments' fields are looked up when a row is judged: the packet
    // may be loaded after the restriction is set.
    pagamentos.setFilterRecord([codigo, &pagamentos](const dataset::RowValues& linha) {
        const dataset::Field* campo = pagamentos.findField(u"ID_BLOCOD");
        if (!codigo.isValid() || !campo)
            return false;
        const QVariant dono = linha.value(campo->index());
        return dono.isValid() && dono.toLongLong() == codigo.toLongLong();
    });
    pagamentos.setFiltered(true);
}

bool Parcelamentos::preenche(DataSet& cds, const QList<Entrada>& entradas) {
    // Every box is read before the row is added: one that its field cannot
    // take refuses the whole row.
    QList<QVariant> valores;
    for (const Entrada& e : entradas) {
        try {
            // Only the conversion is done here; values keep the order of the boxes, and the loop
            // after the append relies on that to pair them by index.
            valores.append(valorDaEntrada(cds.fieldByName(e.campo), e));
        } catch (const Erro& erro) {
            informa(erro.mensagem());
            return false;
        }
    }
    cds.append();
    for (qsizetype i = 0; i < entradas.size(); ++i)
        cds.fieldByName(entradas[i].campo).setValue(valores[i]);
    cds.post();
    return true;
}

bool Parcelamentos::incluiAcordo(const QString& codigo, const QList<Entrada>& entradas) {
    DataSet& acordos = *m_acordos.cds;
    const QString texto = codigo.trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        informa(QStringLiteral("Digite um código único para o registro"));
        return false;
    }
    if (!acordos.active()) {
        // Under Recusa the call is made for its exception alone, which leaves the method before
        // anything is loaded or stored.
        if (m_fechados == Fechados::Recusa)
            acordos.first(); // raises: the dataset is closed
        m_kit.carrega(m_acordos);
    }
    // Posted first so that a row still being edited takes part in the search for a duplicate code.
    if (editando(acordos))
        acordos.post();
    auto todos = todasAsLinhas(acordos);
    for (todos->first(); !todos->eof(); todos->next()) {
        if (todos->fieldByName(u"ID").asString().trimmed() == texto) {
            informa(QStringLiteral("Código já existe! Digite um código único para o registro"));
            return false;
        }
    }
    // The code goes in as one more box, so it passes the same conversion as the rest: "abc" is
    // refused because ID is an Integer.
    QList<Entrada> linha{{QStringLiteral("Código"), QStringLiteral("ID"), texto}};
    linha += entradas;
    if (!preenche(acordos, linha))
        return false;
    try {
        KitPacotes::naTransacao([this] { m_kit.gravaOuRemove(m_acordos); });
    } catch (...) {
        m_kit.carrega(m_acordos); // the agreement was not stored
        throw;
    }
    m_kit.carrega(m_acordos);
    return true;
}

bool Parcelamentos::incluiPagamento(const QString& codigo, const QList<Entrada>& entradas) {
    DataSet& pagamentos = *m_pagamentos.cds;
    const QString texto = codigo.trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        informa(QStringLiteral("Selecione o registro de parcelamento no grid acima."));
        return false;
    }
    if (!pagamentos.active())
        m_kit.carrega(m_pagamentos);
    // ID_BLOCOD takes the agreement's code; that value is what the filter compares to show the
    // payment under its agreement.
    QList<Entrada> linha{{QStringLiteral("Código"), QStringLiteral("ID_BLOCOD"), texto}};
    linha += entradas;
    if (!preenche(pagamentos, linha))
        return false;
    try {
        KitPacotes::naTransacao([this] { m_kit.gravaOuRemove(m_pagamentos); });
    } catch (...) {
        m_kit.carrega(m_pagamentos);
        throw;
    }
    m_kit.carrega(m_pagamentos);
    return true;
}

bool Parcelamentos::excluiAcordo() {
    DataSet& acordos = *m_acordos.cds;
    DataSet& pagamentos = *m_pagamentos.cds;
    if (!acordos.active() || acordos.isEmpty())
        return false;
    if (Pergunta(QStringLiteral("Deseja realmente excluir este Parcelamento de Dívida e suas Discriminações "
                                "de Pagamentos?"),
                 ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                 ui::DialogButton::No) != ui::ModalResult::Yes)
        return false;
    if (editando(acordos))
        acordos.cancel();
    if (pagamentos.active()) {
        pagamentos.cancel();
        // Deletes whatever the dataset shows, so the filter must be set for the current agreement
        // before this runs; without it the loop would remove the payments of all agreements.
        while (!pagamentos.isEmpty())
            pagamentos.deleteRecord();
    }
    acordos.deleteRecord();
    try {
        // Both packets go in one transaction, so a failure on the second also undoes the first and
        // no payment is left without its agreement.
        KitPacotes::naTransacao([this] {
            m_kit.gravaOuRemove(m_pagamentos);
            m_kit.gravaOuRemove(m_acordos);
        });
    } catch (...) {
        // Both lists as stored: nothing was removed.
        m_kit.carrega(m_acordos);
        m_kit.carrega(m_pagamentos);
        throw;
    }
    m_kit.carrega(m_acordos);
    m_kit.carrega(m_pagamentos);
    return true;
}

bool Parcelamentos::excluiPagamento() {
    DataSet& pagamentos = *m_pagamentos.cds;
    if (!pagamentos.active())
        return false;
    // An unposted row is dropped first, so that the emptiness test and the deletion deal with
    // posted rows.
    pagamentos.cancel();
    if (pagamentos.isEmpty())
        return false;
    pagamentos.deleteRecord();
    try {
        KitPacotes::naTransacao([this] { m_kit.gravaOuRemove(m_pagamentos); });
    } catch (...) {
        m_kit.carrega(m_pagamentos);
        throw;
    }
    m_kit.carrega(m_pagamentos);
    return true;
}

// ---- report rows -----------------------------------------------------------

QStringList LinhasDataSet::fieldNames() const {
    QStringList nomes;
    for (int i = 0; i < m_ds.fieldCount(); ++i)
        nomes << m_ds.field(i).name();
    return nomes;
}

QVariant LinhasDataSet::value(const QString& field) const {
    const dataset::Field* f = m_ds.findField(field);
    // An unknown field name gives an empty value instead of an error.
    return f ? f->value() : QVariant();
}

} // namespace zuvera::resolucao
