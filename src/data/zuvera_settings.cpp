/*
 * Answers the program's settings from one INI file, whose path is fixed when the object is built.
 * The named getters read their section and key through value, or through list where a setting
 * holds several entries. The database user and password look at environment variables before the
 * file. An empty string stands for a setting that was not given, and launchWordMissing turns that
 * case into a message for the launch word.
 */
#include "data/zuvera_settings.h"

#include "platform/os/environment.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zuvera {

// ZUVERA_CONFIG holds the path of the file itself, not of its folder. Otherwise the folder is
// joined as it comes, so userConfigFolder must end it with a separator.
QString ZuveraSettings::filePath() {
    const QString configured = os::environmentVariable(QStringLiteral("ZUVERA_CONFIG"));
    if (!configured.isEmpty())
        return configured;
    return os::userConfigFolder() + QStringLiteral("Zuvera/zuvera.ini");
}

ZuveraSettings ZuveraSettings::load() {
    return ZuveraSettings(filePath());
}

ZuveraSettings::ZuveraSettings(const QString& path)
    : m_path(path)
    , m_ini(path, os::IniFile::Encoding::Utf8OrWindows1252) {}

// The names are taken as Latin-1, so keep the literals passed here in ASCII.
QString ZuveraSettings::value(const char* section, const char* key) const {
    return m_ini.value(QLatin1String(section), QLatin1String(key));
}

// Both ";" and "," separate: "a; b,,c" gives a, b and c.
QStringList ZuveraSettings::list(const char* section, const char* key) const {
    static const QRegularExpression separator(QStringLiteral("[;,]"));
    QStringList items = value(section, key).split(separator);
    for (QString& item : items)
        item = item.trimmed();
    // Comes after the trimming, so that entries made of spaces alone go too.
    items.removeAll(QString());
    return items;
}

QString ZuveraSettings::launchWord() const {
    return value("Programa", "PalavraInicio");
}
// Empty when the launch word is set. Otherwise the causes are tested from the widest to the
// narrowest: no file, a file that could not be read, a file without the word.
QString ZuveraSettings::launchWordMissing() const {
    if (!launchWord().isEmpty())
        return {};
    if (!QFileInfo::exists(m_path))
        return QStringLiteral(
                   "Arquivo de configuração não encontrado: %1 (PalavraInicio da seção [Programa]).")
            .arg(m_path);
    if (!m_ini.exists())
        return QStringLiteral(
                   "Arquivo de configuração sem permissão de leitura ou inválido: %1 (PalavraInicio "
                   "da seção [Programa]).")
            .arg(m_path);
    return QStringLiteral("PalavraInicio da seção [Programa] não informada em %1.").arg(m_path);
}
QStringList ZuveraSettings::ajustesSistemaCnpjs() const {
    return list("Programa", "CnpjsAjustesSistema");
}

// An empty variable counts as not given here, and the search goes on to the file.
QString ZuveraSettings::databaseUser() const {
    QString user = os::environmentVariable(QStringLiteral("ZUVERA_DB_USER"));
    if (user.isEmpty())
        user = value("BancoDados", "Usuario");
    // The embedded engine's own user, which needs no password.
    return user.isEmpty() ? QStringLiteral("SYSDBA") : user;
}

QString ZuveraSettings::databasePassword() const {
    // Tests whether the variable is set, not whether it has text: one set to empty gives an empty
    // password and overrides the file.
    if (qEnvironmentVariableIsSet("ZUVERA_DB_PASSWORD"))
        return os::environmentVariable(QStringLiteral("ZUVERA_DB_PASSWORD"));
    return value("BancoDados", "Senha");
}

QString ZuveraSettings::maintainerDomain() const {
    return value("Manutencao", "DominioMantenedor");
}
QString ZuveraSettings::supportContact() const {
    return value("Suporte", "Contato");
}
QString ZuveraSettings::softwareMaker() const {
    return value("Programa", "EmpresaSoftware");
}
QString ZuveraSettings::exportAuthor() const {
    return value("Exportacao", "Autor");
}
QString ZuveraSettings::sourceGuidanceDocument() const {
    return value("Cadastros", "DocumentoFontes");
}
QString ZuveraSettings::revenueGuidanceDocument() const {
    return value("Cadastros", "DocumentoReceitas");
}
QString ZuveraSettings::annex14GuidanceDocument() const {
    return value("Cadastros", "DocumentoAnexo14");
}
QString ZuveraSettings::energySupplierId() const {
    return value("ContasAnuais", "FORN_IDENT_ENERGIA");
}
QString ZuveraSettings::sanitationSupplierId() const {
    return value("ContasAnuais", "FORN_IDENT_SANEAMENTO");
}
// Anexo14 leaves the switch for the last return, and so would an enumerator added without its own
// case.
QString ZuveraSettings::guidanceDocument(DocumentoOrientacao documento) const {
    switch (documento) {
    case DocumentoOrientacao::Fontes:
        return sourceGuidanceDocument();
    case DocumentoOrientacao::Receitas:
        return revenueGuidanceDocument();
    case DocumentoOrientacao::Anexo14:
        break;
    }
    return annex14GuidanceDocument();
}
// These names must match the keys read by the three getters behind guidanceDocument; change both
// together.
QString ZuveraSettings::guidanceSetting(DocumentoOrientacao documento) {
    switch (documento) {
    case DocumentoOrientacao::Fontes:
        return QStringLiteral("DocumentoFontes");
    case DocumentoOrientacao::Receitas:
        return QStringLiteral("DocumentoReceitas");
    case DocumentoOrientacao::Anexo14:
        break;
    }
    return QStringLiteral("DocumentoAnexo14");
}
QString ZuveraSettings::telemetryCollector() const {
    return value("Telemetria", "Coletor");
}
QString ZuveraSettings::telemetryProperty() const {
    return value("Telemetria", "Propriedade");
}
QStringList ZuveraSettings::telemetryExclusions() const {
    return list("Telemetria", "Exclusoes");
}

} // namespace zuvera
