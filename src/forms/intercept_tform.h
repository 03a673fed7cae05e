#pragma once

#include <functional>
#include <QDialog>
#include <QStringList>
#include <QVariant>

// The base of the module's forms: every showing reports a page view to usage
// telemetry (unless the form's class is excluded) and limits the suite's
// resource-link code edit to 4 characters. A form shown as its own window is
// titled as the program's boxes are: its caption, then the program's name,
// once; inside the main window's child windows it keeps its bare caption,
// which the main window's title already follows.
namespace zuvera::forms {

class TForm : public QDialog {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The class name the telemetry knows the form by: the C++ class name
    // without its namespace ("TfrmOpenDiretorio").
    QString nomeClasse() const;

    // The first object held by the form (at any depth) whose objectName is
    // one of nomes, tried in the order given, without regard to case; null
    // when none is found.
    QObject* LocalizaComponente(const QStringList& nomes) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The form's own show handler, run before the telemetry and the edit rule.
    virtual void FormShow() {}

private:
    void aplicaTituloJanela();
};

// Sets a property by name (compared without regard to case, "MaxLength"
// finds maxLength) when the object is given, has it and it is writable;
// otherwise does nothing. True when the property was written.
bool DefinePropriedade(QObject* componente, const QString& propriedade, const QVariant& valor);

// The classes whose showing sends no page view: the module's curtain and
// wait forms, and those the settings file adds. Compared exactly.
QStringList ListaExclusaoTelemetria();

// Where page views go: the shared telemetry client unless a test installs
// its own receiver; an empty function restores the client.
using ReceptorPaginaVista = std::function<void(const QString& pagina, const QString& titulo)>;
void setReceptorPaginaVista(ReceptorPaginaVista receptor);

} // namespace zuvera::forms
