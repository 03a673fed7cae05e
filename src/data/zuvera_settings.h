#pragma once

#include "platform/os/ini_file.h"

#include <QString>
#include <QStringList>

// The program's own settings that have no built-in value, in zuvera.ini
// ($ZUVERA_CONFIG, else ~/.config/Zuvera/zuvera.ini), UTF-8 or Windows-1252:
//
//   [Programa]
//   PalavraInicio=...          launch word the suite's main module passes
//   CnpjsAjustesSistema=...    client CNPJs that see "Ajustes Sistema", ";" or "," between them
//   EmpresaSoftware=...        the software maker's name the annex 14 documents carry; empty writes blanks
//   [BancoDados]
//   Usuario=...                database user ($ZUVERA_DB_USER wins; default SYSDBA)
//   Senha=...                  database password ($ZUVERA_DB_PASSWORD wins; default empty)
//   [Manutencao]
//   DominioMantenedor=...      the maintainer's Windows domain; empty turns its rules off
//   [Suporte]
//   Contato=...                support contact named in the database-corruption text
//   [Exportacao]
//   Autor=...                  author written into PDF and spreadsheet exports
//   [Telemetria]
//   Coletor=...                collector host; empty sends nothing
//   Propriedade=...            property identifier; empty sends nothing
//   Exclusoes=...              form classes that send no page view, ";" or "," between them
//   [Cadastros]
//   DocumentoFontes=...        the court's expense layout document the source and expense-class registries
//   open DocumentoReceitas=...      the court's revenue layout document the revenue-class registry opens
//   DocumentoAnexo14=...       the court's annex 14 layout document the class registries open
//   [ContasAnuais]
//   FORN_IDENT_ENERGIA=...     CNPJ (digits) of the energy utility whose entries on the suppliers'
//                              account are the annual accounts' energy obligations; empty: none
//   FORN_IDENT_SANEAMENTO=...  the same for the water and sanitation utility
//
// The password is a secret: never log it, show it or put it in an error text.
// Keep the file readable by its user only.
namespace zuvera {

// The court's layout documents the registries open, each named by a setting
// of [Cadastros].
enum class DocumentoOrientacao { Fontes, Receitas, Anexo14 };

class ZuveraSettings {
public:
    static QString filePath();
    // The settings as the file holds them now; a missing file gives no values.
    static ZuveraSettings load();

    explicit ZuveraSettings(const QString& path);

    QString launchWord() const;
    // Why no launch word was read, naming the file and PalavraInicio: the
    // file is missing, cannot be read, or does not set it. Empty when set.
    QString launchWordMissing() const;
    QStringList ajustesSistemaCnpjs() const;
    QString databaseUser() const;
    QString databasePassword() const;
    QString maintainerDomain() const;
    QString supportContact() const;
    QString softwareMaker() const;
    QString exportAuthor() const;
    // The source registry's guidance document; empty when not set.
    QString sourceGuidanceDocument() const;
    // The revenue and annex 14 layout documents; empty when not set.
    QString revenueGuidanceDocument() const;
    QString annex14GuidanceDocument() const;
    // The annual accounts' energy and sanitation utilities; empty by default.
    QString energySupplierId() const;
    QString sanitationSupplierId() const;
    QString guidanceDocument(DocumentoOrientacao documento) const;
    // The setting of [Cadastros] that names the document ("DocumentoFontes").
    static QString guidanceSetting(DocumentoOrientacao documento);
    QString telemetryCollector() const;
    QString telemetryProperty() const;
    QStringList telemetryExclusions() const;

private:
    QString value(const char* section, const char* key) const;

    QString m_path;
    QStringList list(const char* section, const char* key) const;

    os::IniFile m_ini;
};

} // namespace zuvera
