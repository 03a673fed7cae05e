/*
 * Exercises what a TForm does around being shown: it reports a page view unless its class is
 * excluded, limits the length of one link code edit, and completes its window title. The fixture
 * installs a receiver that collects the page views as text, so a test shows a form and then
 * compares the collected list or the widget's properties.
 */
#include "forms/intercept_tform.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>

using namespace zuvera;
using namespace zuvera::forms;

// Forms named as the module's and the suite's classes, for the exclusion list.
class TfrmOpenDiretorio : public TForm {
    Q_OBJECT
};

class TFrmFundo2 : public TForm {
    Q_OBJECT
};

// Differs from the class above only in letter case, which is what lets a test prove that the
// exclusion compares exactly.
class TFRMFUNDO2 : public TForm {
    Q_OBJECT
};

namespace {

class PageViews : public ::testing::Test {
protected:
    PageViews() {
        setReceptorPaginaVista([this](const QString& pagina, const QString& titulo) {
            vistas.append(pagina + QLatin1Char('|') + titulo);
        });
    }
    // The receiver captures this, so it is taken out before vistas is destroyed; a form shown
    // later would otherwise write to a dead list.
    ~PageViews() override { setReceptorPaginaVista({}); }

    test::TempInstallation instalacao;
    QStringList vistas;
};

} // namespace

TEST_F(PageViews, AFormSendsItsClassNameAsPageAndTitleAtEveryShowing) {
    TfrmOpenDiretorio form;
    form.show();
    form.hide();
    form.show();

    EXPECT_EQ(vistas, (QStringList{QStringLiteral("TfrmOpenDiretorio|TfrmOpenDiretorio"),
                                   QStringLiteral("TfrmOpenDiretorio|TfrmOpenDiretorio")}));
}

TEST_F(PageViews, ExcludedClassesSendNothingAndTheComparisonIsExact) {
    TFrmFundo2 curtain;
    curtain.show();
    EXPECT_TRUE(vistas.isEmpty());

    TFRMFUNDO2 otherCase;
    otherCase.show();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("TFRMFUNDO2|TFRMFUNDO2")});
}

TEST_F(PageViews, TheSettingsFileAddsClassesToTheExclusionList) {
    // The file is written before the form is shown. The blank after the semicolon is not part of
    // the name, and the entries add to the built-in list, as the check for TFrmFundo below shows.
    instalacao.writeZuveraIni(QStringLiteral("[Telemetria]\r\nExclusoes=TfrmLogin; TfrmOpenDiretorio\r\n"));

    TfrmOpenDiretorio form;
    form.show();

    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_TRUE(ListaExclusaoTelemetria().contains(QStringLiteral("TFrmFundo")));
}

TEST_F(PageViews, TheFirstLinkCodeEditInTheListedOrderGetsAMaximumLengthOfFour) {
    struct Caso {
        QStringList edits;
        QString limitado;
    };
    // The edits are created in the order given, so a winner in second place shows that the form's
    // own list decides: with EDTVC created before EDITVINCCOD, it is EDITVINCCOD that gets the
    // limit.
    const QList<Caso> casos{
        {{QStringLiteral("edtvc")}, QStringLiteral("edtvc")},
        {{QStringLiteral("EDTVC"), QStringLiteral("EDITVINCCOD")}, QStringLiteral("EDITVINCCOD")},
        {{QStringLiteral("EDTVINCODIGO"), QStringLiteral("EdVinCodigo")}, QStringLiteral("EdVinCodigo")},
        {{QStringLiteral("EDTOUTRO")}, QString()},
    };
    for (const Caso& caso : casos) {
        TfrmOpenDiretorio form;
        QList<QLineEdit*> edits;
        for (const QString& nome : caso.edits) {
            auto* edit = new QLineEdit(&form);
            edit->setObjectName(nome);
            edits.append(edit);
        }
        form.show();
        for (QLineEdit* edit : edits) {
            // 32767 is the default maximum of a QLineEdit, so it means the form did not touch this
            // one.
            const int esperado = edit->objectName() == caso.limitado ? 4 : 32767;
            EXPECT_EQ(edit->maxLength(), esperado)
                << caso.edits.join(u',').toStdString() << " / " << edit->objectName().toStdString();
        }
    }
}

TEST_F(PageViews, AMatchingComponentWithoutTheLengthPropertyIsLeftAlone) {
    TfrmOpenDiretorio form;
    auto* rotulo = new QLabel(&form);
    rotulo->setObjectName(QStringLiteral("EDTVC"));
    form.show();

    // The label is found although its name is in capitals, so the absent property alone explains
    // the refusal below.
    EXPECT_EQ(form.LocalizaComponente({QStringLiteral("edtvc")}), rotulo);
    EXPECT_FALSE(DefinePropriedade(rotulo, QStringLiteral("MaxLength"), 4));
    EXPECT_FALSE(DefinePropriedade(nullptr, QStringLiteral("MaxLength"), 4));
}

TEST_F(PageViews, AFormShownAsItsOwnWindowNamesTheProgramAfterItsCaptionOnce) {
    TfrmOpenDiretorio form;
    form.setWindowTitle(QStringLiteral("Selecione o Diretório"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Selecione o Diretório")); // not shown yet
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Selecione o Diretório - Módulo STN"));
    form.hide();
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Selecione o Diretório - Módulo STN"));

    // A caption given while it shows follows the same rule.
    form.setWindowTitle(QStringLiteral("OXB - QJ"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("OXB - QJ - Módulo STN"));
    form.setWindowTitle(QStringLiteral("Anexo 19 - Módulo STN"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Anexo 19 - Módulo STN"));
}

TEST_F(PageViews, AFormInsideAnotherWindowKeepsItsBareCaption) {
    QWidget janela;
    auto* form = new TfrmOpenDiretorio;
    form->setWindowTitle(QStringLiteral("Fontes"));
    // Qt::Widget makes the form a child instead of a window of its own; janela then owns it and
    // deletes it.
    form->setParent(&janela, Qt::Widget);
    janela.show();
    form->show();
    form->setWindowTitle(QStringLiteral("Fundos"));

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Fundos"));
}

#include "intercept_tform_test.moc"
