/*
 * Runs the steps shared by the module's forms at each showing. showEvent adjusts the title, calls
 * the form's FormShow, reports the class name from nomeClasse unless ListaExclusaoTelemetria holds
 * it, then limits the first matching edit to 4 characters. Page views go to one process-wide
 * receiver, which setReceptorPaginaVista replaces, or to the telemetry client while that receiver
 * is empty.
 */
#include "forms/intercept_tform.h"

#include "data/zuvera_settings.h"
#include "platform/ui/dialog_rules.h"
#include "telemetry/google_analytics.h"

#include <QEvent>
#include <QMetaProperty>

namespace zuvera::forms {

namespace {

ReceptorPaginaVista& receptor() {
    static ReceptorPaginaVista atual;
    return atual;
}

void enviaPaginaVista(const QString& nome) {
    if (receptor()) {
        receptor()(nome, nome);
        return;
    }
    try {
        telemetry::ObtemGoogleAnalytics()->PageView(nome, nome);
    } catch (...) {
        // Telemetry never keeps a form from showing.
    }
}

// The suite's resource-link code edits, in the order they are looked for.
const QStringList& nomesEditVinculo() {
    static const QStringList nomes{QStringLiteral("EDITVINCCOD"), QStringLiteral("EDTVC"),
                                   QStringLiteral("EDVINCOD"), QStringLiteral("EDVINCODIGO"),
                                   QStringLiteral("EDTVINCODIGO")};
    return nomes;
}

} // namespace

TForm::TForm(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {}

QString TForm::nomeClasse() const {
    // metaObject is virtual, so this is the most derived class that declares Q_OBJECT; a form
    // whose class omits it is reported under its base's name. The cut below turns a::b::TfrmX into
    // TfrmX.
    const QString nome = QString::fromLatin1(metaObject()->className());
    const qsizetype sep = nome.lastIndexOf(QLatin1String("::"));
    return sep < 0 ? nome : nome.mid(sep + 2);
}

QObject* TForm::LocalizaComponente(const QStringList& nomes) const {
    const QList<QObject*> componentes = findChildren<QObject*>();
    // The names form the outer loop, so an earlier name wins wherever its object sits in the tree.
    for (const QString& nome : nomes) {
        for (QObject* componente : componentes) {
            if (componente->objectName().compare(nome, Qt::CaseInsensitive) == 0)
                return componente;
        }
    }
    return nullptr;
}

void TForm::aplicaTituloJanela() {
    if (!isWindow())
        return;
    // The rule leaves a title that already follows it as it is, so setting
    // it again from the title change below ends at once.
    const QString titulo = ui::tituloJanela(windowTitle());
    if (titulo != windowTitle())
        setWindowTitle(titulo);
}

void TForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A title set while the form is hidden waits for showEvent.
    if (event->type() == QEvent::WindowTitleChange && isVisible())
        aplicaTituloJanela();
}

void TForm::showEvent(QShowEvent* event) {
    aplicaTituloJanela();
    QDialog::showEvent(event);
    FormShow();
    const QString nome = nomeClasse();
    if (!ListaExclusaoTelemetria().contains(nome, Qt::CaseSensitive))
        enviaPaginaVista(nome);
    // Comes after FormShow, so an edit created there is found too; when there is none,
    // DefinePropriedade returns false on the null.
    DefinePropriedade(LocalizaComponente(nomesEditVinculo()), QStringLiteral("MaxLength"), 4);
}

bool DefinePropriedade(QObject* componente, const QString& propriedade, const QVariant& valor) {
    if (!componente)
        return false;
    const QMetaObject* meta = componente->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        // The search ends at the first match, inherited properties included, even when it is
        // read-only or refuses the value.
        if (QString::fromLatin1(p.name()).compare(propriedade, Qt::CaseInsensitive) == 0)
            return p.isWritable() && p.write(componente, valor);
    }
    return false;
}

QStringList ListaExclusaoTelemetria() {
    QStringList lista = telemetry::ListaExclusaoPadrao();
    for (const QString& nome : ZuveraSettings::load().telemetryExclusions()) {
        if (!lista.contains(nome, Qt::CaseSensitive))
            lista.append(nome);
    }
    return lista;
}

void setReceptorPaginaVista(ReceptorPaginaVista novo) {
    receptor() = std::move(novo);
}

} // namespace zuvera::forms
