/*
 * Gives queries and client datasets automatic handling of key and entity columns, which are
 * recognised by field name. The query relaxes their required flag; the client dataset flags them
 * for updates on opening, and fills the entity and a provisional negative key in new records. The
 * developer mode and the entity function are globals shared by all these datasets, so both should
 * be set before datasets are opened.
 */
#include "data/interposers.h"

#include "platform/ui/dialog_service.h"

#include <QRandomGenerator>

namespace zuvera::data {

namespace {

DeveloperMode g_mode;
std::function<int()> g_entity;

bool isKeyOrEntity(const QString& name) {
    const QString upper = name.toUpper();
    return upper.startsWith(u"PK_") || upper == u"DB";
}

} // namespace

DeveloperMode developerModeFromArguments(const QStringList& arguments) {
    // value() gives an empty string past the end of the list, so a short command line leaves both
    // flags false. The words count only at their own positions and in lower case.
    DeveloperMode mode;
    // As the program receives them: [0] the program, [1] the launch word.
    mode.design = arguments.value(2) == u"design";
    mode.ignoraPk = arguments.value(3) == u"ignorapk";
    return mode;
}

void setDeveloperMode(DeveloperMode mode) {
    g_mode = mode;
}

DeveloperMode developerMode() {
    return g_mode;
}

void setEntityProvider(std::function<int()> provider) {
    g_entity = std::move(provider);
}

int entityDB() {
    // Without a provider, as after TDM clears it, the entity is -1.
    return g_entity ? g_entity() : -1;
}

void TFDQuery::doFieldDefs(QList<dataset::FieldDef>& defs) {
    dataset::Query::doFieldDefs(defs);
    // The required flag stays only in design mode without ignorapk, where VerificaObrigatorios can
    // then report empty keys. In the other modes these fields may be empty when a record is
    // posted.
    if (g_mode.design && !g_mode.ignoraPk)
        return;
    for (dataset::FieldDef& def : defs) {
        if (isKeyOrEntity(def.name))
            def.required = false;
    }
}

QString TClientDataSet::LocalizaPK() {
    // A remembered name is good only while the dataset still has that field; after a change of SQL
    // the search starts again. The first match in field order wins, so PK_ORIGEM followed by
    // PK_ITEM gives PK_ITEM. The result is empty when there is no key.
    if (FPK.isEmpty() || !findField(FPK)) {
        FPK.clear();
        for (const dataset::FieldDef& def : fieldDefs()) {
            const QString upper = def.name.toUpper();
            if (upper.startsWith(u"PK_") && upper != u"PK_AD_REQ" && upper != u"PK_ORIGEM") {
                ConfiguraCampoChave(def.name);
                FPK = def.name;
                break;
            }
        }
    }
    return FPK;
}

QString TClientDataSet::LocalizaDB() {
    if (FDB.isEmpty()) {
        for (const dataset::FieldDef& def : fieldDefs()) {
            if (def.name.toUpper() == u"DB") {
                ConfiguraCampoChave(def.name);
                FDB = def.name;
                break;
            }
        }
    }
    return FDB;
}

void TClientDataSet::ConfiguraCampoChave(const QString& name) {
    if (fieldCount() == 0)
        return;
    // The flags are replaced, not added to, so anything set on the field earlier is lost.
    if (dataset::Field* f = findField(name))
        f->setProviderFlags(dataset::ProviderFlag::InUpdate | dataset::ProviderFlag::InWhere |
                            dataset::ProviderFlag::InKey);
}

void TClientDataSet::doFieldsCreated() {
    dataset::ClientDataSet::doFieldsCreated();
    MarcaCamposChave();
}

// Field objects are made anew at every open, and a key name remembered from
// an earlier open would otherwise leave the new key field without its flags.
void TClientDataSet::MarcaCamposChave() {
    if (const QString pk = LocalizaPK(); !pk.isEmpty())
        ConfiguraCampoChave(pk);
    if (const QString db = LocalizaDB(); !db.isEmpty())
        ConfiguraCampoChave(db);
}

void TClientDataSet::doBeforeOpen() {
    dataset::ClientDataSet::doBeforeOpen();
    // Set after the base step and at every open, so the current entity overrides any value given
    // earlier to a parameter named DB.
    if (dataset::Param* p = params().find(u"DB"))
        p->setInteger(entityDB());
}

void TClientDataSet::doAfterOpen() {
    dataset::ClientDataSet::doAfterOpen();
    MarcaCamposChave();
}

void TClientDataSet::doOnNewRecord() {
    dataset::ClientDataSet::doOnNewRecord();
    try {
        if (const QString db = LocalizaDB(); !db.isEmpty() && fieldByName(db).isNull())
            fieldByName(db).setValue(entityDB());
        if (const QString pk = LocalizaPK(); !pk.isEmpty()) {
            // Negative keys are provisional. One set by a handler, such as the -1 of the file
            // store, is passed on too, because a second new row would otherwise repeat it.
            const dataset::Field& key = fieldByName(pk);
            if (key.isNull() || key.asLargeInt() < 0)
                GeraChaveProvisoria();
        }
    } catch (...) {
        // A default that cannot be set never stops the new record.
    }
}

void TClientDataSet::GeraChaveProvisoria() {
    dataset::Field& key = fieldByName(FPK);
    // The search uses a clone, so the cursor stays on the record being filled; findKey needs the
    // index set on the key field.
    auto others = cloneCursor();
    others->setIndexFieldNames(FPK);
    while (key.isNull() || key.asLargeInt() < 0) {
        qint64 candidate = 0;
        if (key.isNull()) {
            while (candidate == 0) {
                // A draw of 6 becomes 7 and then -7. The largest draw wraps to 0 when 1 is added,
                // and 0 is drawn again, so the candidate ends up negative.
                candidate = static_cast<qint32>(QRandomGenerator::global()->generate() + 1u);
                if (candidate > 0)
                    candidate = -candidate;
            }
        } else {
            candidate = key.asLargeInt();
        }
        // A key of -1 is kept if no other row has it. If it is taken, clearing the field makes the
        // next pass draw a random one.
        if (others->findKey({candidate}))
            key.clear();
        else {
            key.setValue(candidate);
            break;
        }
    }
}

void TClientDataSet::doBeforePost() {
    dataset::ClientDataSet::doBeforePost();
    VerificaObrigatorios();
}

void TClientDataSet::VerificaObrigatorios() {
    if (!g_mode.design)
        return;
    try {
        QString lines;
        for (int i = 0; i < fieldCount(); ++i) {
            const dataset::Field& f = field(i);
            if (f.required() && f.isNull())
                lines += f.name() + u'(' + f.text() + u')' + u'\r';
        }
        if (lines.isEmpty())
            return;
        ui::DialogMessage message;
        message.type = ui::DialogType::Custom;
        message.text = QStringLiteral("** ANALISE APENAS EM DESIGN        **\r"
                                      "** CAMPOS REQUERIDOS SEM PREENCHER **\r") +
                       QStringLiteral("**") + objectName() + QStringLiteral("**\r") + lines;
        ui::dialogService().show(message);
    } catch (...) {
        // The report is an aid: it never stops the post.
    }
}

} // namespace zuvera::data
