/*
 * Checks the CPF and CNPJ controls at three levels: the static number checks, the objects that
 * store a number, and the guard they put on an associated line edit. A table of texts and expected
 * verdicts feeds one parameterised test, which picks the checker by kind. The tests of the objects
 * show that validity follows the stored number and cannot be set from outside. The guard tests use
 * real windows, wait until they are active and then move the focus away, since leaving the edit is
 * what starts the check.
 */
#include "controls/check_cnpj.h"
#include "controls/check_cpf.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using zuvera::controls::CnpjBaseError;
using zuvera::controls::TEvCheckCNPJ;
using zuvera::controls::TEvCheckCPF;

namespace {

enum class Kind { CPF, CNPJ };

struct NumberCase {
    Kind kind;
    const char* text;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase; a failing case is then shown by its number.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << (c.kind == Kind::CPF ? "CPF \"" : "CNPJ \"") << c.text << '"';
}

class TaxpayerNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(TaxpayerNumber, IsCheckedByItsCheckDigits) {
    const NumberCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(c.kind == Kind::CPF ? TEvCheckCPF::IsValid(text) : TEvCheckCNPJ::IsValid(text), c.valid);
}

// For 123.456.789 the weights 10 to 2 give 210, remainder 1 by 11, so the first digit is 0; the
// weights 11 to 2 over ten digits give 255, remainder 2, so the second is 11 - 2 = 9. Ending in 08
// breaks the second digit and 19 the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxpayerNumber,
    testing::Values(
        // An unfilled CPF passes: the generators rely on it.
        NumberCase{Kind::CPF, "", true}, NumberCase{Kind::CPF, "   ", true},
        NumberCase{Kind::CPF, "___.___.___-__", true}, NumberCase{Kind::CPF, "123.456.789-09", true},
        NumberCase{Kind::CPF, "12345678909", true}, NumberCase{Kind::CPF, "123/456_789-09", true},
        NumberCase{Kind::CPF, "123.456.789-08", false}, NumberCase{Kind::CPF, "123.456.789-19", false},
        NumberCase{Kind::CPF, "111.111.111-11", false}, // check digits fit, all equal
        NumberCase{Kind::CPF, "000.000.000-00", false}, NumberCase{Kind::CPF, "123.456.789-0", false},
        NumberCase{Kind::CPF, "123.456.789-091", false}, NumberCase{Kind::CPF, "123.456.789-0A", false},
        NumberCase{Kind::CPF, "a", false}, NumberCase{Kind::CNPJ, "", false},
        NumberCase{Kind::CNPJ, "00.000.000/0000-00", false},
        NumberCase{Kind::CNPJ, "000000000000-12", false}, // a base of zeros is refused, not thrown
        NumberCase{Kind::CNPJ, "11.222.333/0001-81", true}, NumberCase{Kind::CNPJ, "11222333000181", true},
        NumberCase{Kind::CNPJ, "  11.222.333/0001-81  ", true},
        NumberCase{Kind::CNPJ, "11.222.333/0001-82", false},
        NumberCase{Kind::CNPJ, "11.222.333/0001-81X", false},
        NumberCase{Kind::CNPJ, "11.222.333/0001-810", false},
        NumberCase{Kind::CNPJ, "11.222 333/0001-81", false}, // inner blanks stay
        NumberCase{Kind::CNPJ, "12.ABC.345/01DE-35", true}, NumberCase{Kind::CNPJ, "12ABC34501DE35", true},
        NumberCase{Kind::CNPJ, "12.abc.345/01de-35", false},
        NumberCase{Kind::CNPJ, "12.ABC.345/01DE-3A", false}));

TEST(CalculaDV, GivesTheTwoCheckDigitsOfABase) {
    // The weighted sum is 102, remainder 3 by 11, which gives 8; with that 8 appended it is 120,
    // remainder 10, which gives 1.
    EXPECT_EQ(TEvCheckCNPJ::CalculaDV(QStringLiteral("112223330001")), QStringLiteral("81"));
    // Letters count as their ASCII code less 48, so A is 17 and E is 21. The sums are 459,
    // remainder 8, giving 3, and 424, remainder 6, giving 5.
    EXPECT_EQ(TEvCheckCNPJ::CalculaDV(QStringLiteral("12.ABC.345/01DE")), QStringLiteral("35"));
}

TEST(CalculaDV, RefusesAnUnusableBaseNamingItAsPassed) {
    // In order: one character short, lower case letters, only zeros, empty, and one character too
    // long.
    for (const char* base : {"11222333000", "12.abc.345/01DE", "000000000000", "", "1122233300011"}) {
        const QString text = QString::fromUtf8(base);
        try {
            TEvCheckCNPJ::CalculaDV(text);
            ADD_FAILURE() << "no error for \"" << base << '"';
        } catch (const CnpjBaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("CNPJ %1 não é válido para o cálculo do DV").arg(text));
        }
    }
}

TEST(TEvCheckCPF, ValidFollowsTheStoredNumberOnlyWhenItChanges) {
    TEvCheckCPF check;
    // A new object is not valid although the empty text passes IsValid, because the flag is worked
    // out only when the number changes.
    ASSERT_FALSE(check.Valid());
    check.setCPF(QString()); // same text as at creation: nothing recomputed
    EXPECT_FALSE(check.Valid());
    check.setCPF(QStringLiteral("123.456.789-09"));
    EXPECT_TRUE(check.Valid());
    // The setter has no effect: the flag stays as the stored number made it, here and with true
    // below.
    check.setValid(false);
    EXPECT_TRUE(check.Valid());
    check.setCPF(QStringLiteral("123.456.789-08"));
    EXPECT_FALSE(check.Valid());
    check.setValid(true);
    EXPECT_FALSE(check.Valid());
}

TEST(TEvCheckCNPJ, ValidFollowsTheStoredNumberOnlyWhenItChanges) {
    TEvCheckCNPJ check;
    check.setCNPJ(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(check.Valid());
    check.setCNPJ(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(check.Valid());
    check.setValid(false);
    EXPECT_TRUE(check.Valid());
    EXPECT_EQ(check.CNPJ(), QStringLiteral("11.222.333/0001-81"));
}

// A form with the guarded edit and a button to move the focus to.
struct GuardForm {
    // The window comes first because the edit and the button take it as parent when they are
    // created; it also deletes them.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    int exits = 0; // editingFinished: once per left edit whose text changed

    GuardForm() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        QObject::connect(edit, &QLineEdit::editingFinished, [this] { ++exits; });
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
    void leaveEdit() { button->setFocus(Qt::TabFocusReason); }
};

TEST(EditGuard, AnEmptyEditPassesTheCpfGuardButNotTheCnpjGuard) {
    GuardForm cpfForm;
    TEvCheckCPF cpf;
    cpf.setAssociate(cpfForm.edit);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cpfForm.window));
    ASSERT_TRUE(cpfForm.edit->hasFocus());
    cpfForm.leaveEdit();
    EXPECT_TRUE(cpfForm.button->hasFocus());

    GuardForm cnpjForm;
    TEvCheckCNPJ cnpj;
    int errors = 0;
    // One attempt to leave must give one call, with the control itself as sender, even though the
    // focus ends up back in the edit.
    cnpj.setOnError([&](QObject* sender) {
        EXPECT_EQ(sender, &cnpj);
        ++errors;
    });
    cnpj.setAssociate(cnpjForm.edit);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cnpjForm.window));
    ASSERT_TRUE(cnpjForm.edit->hasFocus());
    cnpjForm.leaveEdit();
    EXPECT_TRUE(cnpjForm.edit->hasFocus());
    EXPECT_EQ(errors, 1);
}

TEST(EditGuard, AnInvalidNumberKeepsTheFocusWithAllTextSelectedUntilCorrected) {
    GuardForm form;
    // Declared after the form, so it is destroyed while the edit it guards still exists.
    TEvCheckCPF cpf;
    cpf.setOnError([](QObject*) {});
    cpf.setAssociate(form.edit);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
    QTest::keyClicks(form.edit, QStringLiteral("123.456.789-08"));
    form.leaveEdit();
    EXPECT_TRUE(form.edit->hasFocus());
    EXPECT_EQ(form.edit->selectedText(), QStringLiteral("123.456.789-08"));
    EXPECT_EQ(form.exits, 0); // the edit's own exit handling did not run

    // The refusal left all the text selected, so one Backspace empties the edit before the correct
    // number is typed.
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QTest::keyClicks(form.edit, QStringLiteral("123.456.789-09"));
    form.leaveEdit();
    EXPECT_TRUE(form.button->hasFocus());
    EXPECT_EQ(form.exits, 1);

    // "x" is no valid CPF, so the focus can reach the button only if the guard has really been
    // released.
    cpf.setAssociate(nullptr); // the edit is no longer guarded
    form.edit->setFocus();
    form.edit->setText(QStringLiteral("x"));
    form.leaveEdit();
    EXPECT_TRUE(form.button->hasFocus());
}

} // namespace
