/*
 * Builds a whole edit-panel screen from a table of fields and drives it through a controller. The
 * widgets are registered by role in m_tela, which the controller also receives, while the edits
 * and the grid are bound to the controller's dataset Cds, so both show the same current row. The
 * button handlers set the mode in m_tela and call the controller inside executa(). Showing the
 * form sets navigation mode and then opens the data; closing it passes through done(), where the
 * controller can refuse. A derived screen adds the check of the number and the choice made in a
 * locator.
 */
#pragma once

#include "controls/conteudo_campo.h"
#include "controls/db_controls.h"
#include "controls/db_date_edit.h"
#include "controls/db_grid.h"
#include "controls/edit_guard.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "forms/intercept_tform.h"
#include "registries/forms/tela_widgets.h"

#include <functional>
#include <memory>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace zuvera::registries {

// One control of an edit panel, in tab order.
struct CampoPainel {
    // Mes, Ano, Cnpj and Codigo are edits that take only what their kind
    // holds; the year shares the month's line ("MM/AAAA").
    enum class Tipo { Edit, Data, Opcoes, Mes, Ano, Cnpj, Codigo };
    // Object name of the control, and the key by which the constructor finds its role. The three
    // pointers are stored without copying the text, so they must outlive the table; string
    // literals do.
    const char* nome;
    // Dataset column shown by the control. The field whose column equals campoNumero becomes the
    // number edit.
    const char* campo;
    // UTF-8 text, used as the row's label in the panel and as the column's title in the grid.
    const char* rotulo;
    Tipo tipo = Tipo::Edit;
    QStringList opcoes = {}; // captions of a radio group; the stored value is each one's first character
};

// "Mês/Ano Refer.": the month, a slash and the year on one line of the panel.
inline QHBoxLayout* LinhaDoMes(QWidget* form, QLineEdit* mes) {
    auto* linha = new QHBoxLayout;
    mes->setPlaceholderText(QStringLiteral("MM"));
    // The limit follows the font: the width of four digits plus 16 pixels, for a text of two.
    mes->setMaximumWidth(mes->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    linha->addWidget(mes);
    linha->addWidget(new QLabel(QStringLiteral("/"), form));
    return linha;
}
// Finishes the line begun by LinhaDoMes: the year follows the slash, and the stretch keeps both
// edits at the left.
inline void CompletaLinhaDoMes(QHBoxLayout* linha, QLineEdit* ano) {
    ano->setPlaceholderText(QStringLiteral("AAAA"));
    ano->setMaximumWidth(ano->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    linha->addWidget(ano);
    linha->addStretch();
}

// The grid of an edit-panel registry: the code, then every column of the
// panel under its label.
inline QList<controls::ColunaGrid> ColunasDoPainel(const std::vector<CampoPainel>& campos) {
    // CODIGO leads the grid whatever the panel holds, so a panel field on that column is skipped
    // below and does not appear twice. Nine fields without CODIGO give ten columns.
    QList<controls::ColunaGrid> colunas{{QStringLiteral("CODIGO"), QStringLiteral("Código")}};
    for (const CampoPainel& c : campos)
        if (qstrcmp(c.campo, "CODIGO") != 0)
            colunas.append({QString::fromLatin1(c.campo), QString::fromUtf8(c.rotulo)});
    return colunas;
}

// An edit-panel registry's screen over its controller `Modulo` (a
// TDMPainel): the header, the buttons, one control per column, the number
// edit with its locator beside it, and the grid of rows.
template <typename Controle, typename Modulo> class FormPainel : public forms::TForm {
public:
    // Filled by position, and the members share one type: two swapped roles still compile but tie
    // the controller to the wrong widgets.
    struct Papeis {
        Controle incluir, alterar, excluir, confirmar, cancelar, fechar;
        Controle numero, localizador; // the number edit and its locator button
    };

    // One of the campos must have campoNumero as its column, since that field's branch creates
    // m_localizador, which is used further down without a null check. It must not be a month, or a
    // year after a month, as those branches are tested first. The virtual methods are not called
    // here, just from events that come later, when the derived object is complete.
    FormPainel(const char* objeto, const QString& cabecalho, const std::vector<CampoPainel>& campos,
               const std::vector<std::pair<Controle, const char*>> papeisDosCampos, Papeis papeis,
               QString campoNumero)
        : m_papeis(papeis)
        , m_campoNumero(std::move(campoNumero))
        , m_teclado(new controls::NavegacaoTeclado(this)) {
        setObjectName(QString::fromLatin1(objeto));
        setWindowTitle(QStringLiteral("OXB - QJ"));
        // The controller comes before the widgets because the controls and the grid are bound to
        // its Cds as they are made. The roles are registered in m_tela afterwards.
        m_dm = std::make_unique<Modulo>(DM->Conexao, m_tela);
        dataset::DataSet* ds = &m_dm->Cds;
        auto* layout = new QVBoxLayout(this);
        auto* titulo = new QLabel(cabecalho, this);
        titulo->setObjectName(QStringLiteral("LblCabecalho"));
        layout->addWidget(titulo);

        auto* topo = new QHBoxLayout;
        QPushButton* incluir = botao("BtnIncluir", QStringLiteral("Incluir"), papeis.incluir);
        QPushButton* alterar = botao("BtnAlterar", QStringLiteral("Alterar"), papeis.alterar);
        QPushButton* excluir = botao("BtnExcluir", QStringLiteral("Excluir"), papeis.excluir);
        for (QPushButton* b : {incluir, alterar, excluir})
            topo->addWidget(b);
        topo->addStretch();
        layout->addLayout(topo);

        auto* painel = new QFormLayout;
        QWidget* anterior = nullptr;
        QHBoxLayout* linhaMes = nullptr;
        for (const CampoPainel& c : campos) {
            QWidget* w = controle(c, ds);
            // A field without an entry in papeisDosCampos gets no role; it is still bound to the
            // dataset.
            for (const auto& [papel, nome] : papeisDosCampos)
                if (qstrcmp(nome, c.nome) == 0)
                    m_tela.registra(papel, w);
            if (c.tipo == CampoPainel::Tipo::Mes) {
                // The cast holds because controle() returns a TDBEdit for the month and for the
                // year.
                linhaMes = LinhaDoMes(this, static_cast<QLineEdit*>(w));
                painel->addRow(QString::fromUtf8(c.rotulo), linhaMes);
            } else if (c.tipo == CampoPainel::Tipo::Ano && linhaMes) {
                // The year joins the open month line, so its own label is seen in the grid but not
                // in the panel. A year with no month before it falls through to the later branches
                // and gets a row of its own.
                CompletaLinhaDoMes(linhaMes, static_cast<QLineEdit*>(w));
            } else if (QString::fromLatin1(c.campo) == m_campoNumero) {
                auto* linha = new QHBoxLayout;
                linha->addWidget(w);
                m_localizador = new QToolButton(this);
                m_localizador->setText(QStringLiteral("..."));
                // A click on the button does not take the focus from the number edit, and Tab
                // passes it by.
                m_localizador->setFocusPolicy(Qt::NoFocus);
                m_tela.registra(papeis.localizador, m_localizador);
                linha->addWidget(m_localizador);
                painel->addRow(QString::fromUtf8(c.rotulo), linha);
                // Lets eventFilter() below see when the number edit is left.
                w->installEventFilter(this);
                m_numero = w;
            } else {
                painel->addRow(QString::fromUtf8(c.rotulo), w);
            }
            // Chains the controls in table order: with fields A, B and C the calls are A to B,
            // then B to C. The first field has no predecessor.
            if (anterior)
                setTabOrder(anterior, w);
            anterior = w;
        }
        layout->addLayout(painel);

        auto* baixo = new QHBoxLayout;
        baixo->addStretch();
        QPushButton* confirmar = botao("BtnConfirmar", QStringLiteral("Confirmar"), papeis.confirmar, 2);
        QPushButton* cancelar = botao("BtnCancelar", QStringLiteral("Cancelar"), papeis.cancelar, 2);
        QPushButton* fechar = botao("BtnFechar", QStringLiteral("Fechar"), papeis.fechar);
        for (QPushButton* b : {confirmar, cancelar, fechar})
            baixo->addWidget(b);
        // No record is being edited when the form is built, so these two start disabled.
        confirmar->setEnabled(false);
        cancelar->setEnabled(false);
        layout->addLayout(baixo);

        m_grid = new controls::TDBGrid(this);
        m_grid->setObjectName(QStringLiteral("DBGrid1"));
        m_grid->setPintura(controls::PinturaGrid::Zebra);
        m_grid->setColunas(ColunasDoPainel(campos));
        m_grid->setDataSource(ds);
        layout->addWidget(m_grid, 1);

        connect(incluir, &QPushButton::clicked, this, [this] {
            executa([this] {
                m_tela.modoEdicao();
                m_dm->Incluir();
            });
        });
        connect(alterar, &QPushButton::clicked, this, [this] {
            executa([this] {
                // Edit mode is set before the controller is asked and taken back when Alterar()
                // returns false, so a refusal does not leave the panel in edit mode.
                m_tela.modoEdicao();
                if (!m_dm->Alterar())
                    m_tela.modoNavegacao();
            });
        });
        connect(excluir, &QPushButton::clicked, this, [this] { executa([this] { m_dm->Excluir(); }); });
        // Unlike Cancelar, this handler sets no mode: a return to navigation has to come from the
        // controller, which holds m_tela for that.
        connect(confirmar, &QPushButton::clicked, this, [this] {
            // A refused text was told when it was left: it is corrected or given up first.
            if (!controls::ConteudoRecusado(this))
                executa([this] { m_dm->Confirmar(); });
        });
        connect(cancelar, &QPushButton::clicked, this, [this] {
            executa([this] {
                m_tela.modoNavegacao();
                m_dm->Cancelar();
            });
        });
        connect(fechar, &QPushButton::clicked, this, &QWidget::close);
        connect(m_grid, &controls::TDBGrid::duploClique, this, [this] { m_tela.clica(m_papeis.alterar); });
        connect(m_localizador, &QToolButton::clicked, this, [this] { executa([this] { localiza(); }); });
        // The locator is registered in m_tela like the other buttons; this hook turns it on again
        // whichever mode was set.
        m_tela.depoisDoModo = [this] { m_localizador->setEnabled(true); };
        m_teclado->instalaEm(this);
        resize(760, 640);
    }

    // The grid is a child widget, deleted by the QWidget base after the member m_dm has already
    // freed Cds. It has to let go of the dataset here, while both still exist.
    ~FormPainel() override { m_grid->setDataSource(nullptr); }

    Modulo& dm() { return *m_dm; }

    // QDialog turns close() into reject() and so into done(), which makes this the place where
    // Fechar and the close box are both checked.
    void done(int resultado) override {
        // Starts true, so the form stays open just when ValidarSair() returns false. An exception
        // held back by executa() leaves the value as it is, and the form closes.
        bool pode = true;
        executa([&] { pode = m_dm->ValidarSair(); });
        if (pode)
            TForm::done(resultado);
    }

protected:
    // The number's check when the edit is left, and the locator's choice
    // (the CODIGO text, empty when none was chosen).
    virtual void validaNumero() = 0;
    virtual QString escolhe() = 0;

    // The mode is set outside executa() and first, so the buttons are in navigation state even if
    // opening the data fails.
    void FormShow() override {
        m_tela.modoNavegacao();
        executa([this] { m_dm->Abre(); });
    }

    // Queues validaNumero() when the number edit is left. A disabled edit is passed over, as its
    // text cannot have been typed by the user. The event goes on to TForm in every case, so the
    // edit still does its own work on losing focus.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (controls::SaiDoControle(event) && watched == m_numero && m_numero->isEnabled() &&
            !m_validacaoPendente) {
            // After the focus has moved: the locator is a dialog of its own. One
            // check reads the text as it is then, however often the edit was left.
            m_validacaoPendente = true;
            // With the form as context, Qt drops the call if the form is destroyed before the
            // timer fires.
            QTimer::singleShot(0, this, [this] {
                // Cleared before the check runs, so leaving the edit again while the check shows a
                // message can queue another one.
                m_validacaoPendente = false;
                // A number refused as such is not looked up.
                if (!controls::Recusado(m_numero))
                    executa([this] { validaNumero(); });
            });
        }
        return TForm::eventFilter(watched, event);
    }

    template <typename F> void executa(F&& acao) { ExecutaProtegido(std::forward<F>(acao)); }

    // Declared before m_dm, and so built before the controller that receives it and destroyed
    // after it.
    TelaWidgets<Controle> m_tela{this};
    std::unique_ptr<Modulo> m_dm;

private:
    QPushButton* botao(const char* nome, const QString& texto, Controle papel, int tag = 0) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // In a QDialog an auto-default button is pressed by Enter; switched off, Enter in an edit
        // does not set off an action.
        b->setAutoDefault(false);
        if (tag)
            b->setProperty("Tag", tag); // works while a record is edited
        m_tela.registra(papel, b);
        return b;
    }

    // Makes the control for one field and binds it to the dataset. Dates and radio groups return
    // from the first switch; the other kinds break out of it and share a TDBEdit, which the second
    // switch limits to its kind of content. The first switch names every kind and has no default,
    // so a compiler can warn when a new one is added.
    QWidget* controle(const CampoPainel& c, dataset::DataSet* ds) {
        const QString nome = QString::fromLatin1(c.nome);
        const QString campo = QString::fromLatin1(c.campo);
        switch (c.tipo) {
        case CampoPainel::Tipo::Data: {
            auto* data = new controls::TEvDBDateEdit(this);
            data->setObjectName(nome);
            data->setDataSource(ds);
            data->setDataField(campo);
            return data;
        }
        case CampoPainel::Tipo::Opcoes: {
            auto* grupo = new controls::TDBRadioGroup(this);
            grupo->setObjectName(nome);
            QStringList valores;
            // One character is kept per caption, so codes must be a single character and differ:
            // "12 - X" would be stored as "1", the same as "1 - Y".
            for (const QString& o : c.opcoes)
                valores << o.left(1);
            grupo->setItems(c.opcoes, valores);
            grupo->setDataSource(ds);
            grupo->setDataField(campo);
            return grupo;
        }
        case CampoPainel::Tipo::Edit:
        case CampoPainel::Tipo::Mes:
        case CampoPainel::Tipo::Ano:
        case CampoPainel::Tipo::Cnpj:
        case CampoPainel::Tipo::Codigo:
            break;
        }
        auto* edit = new controls::TDBEdit(this);
        edit->setObjectName(nome);
        edit->setDataSource(ds);
        edit->setDataField(campo);
        switch (c.tipo) {
        case CampoPainel::Tipo::Mes:
            edit->setConteudo(controls::TipoConteudo::Mes);
            break;
        case CampoPainel::Tipo::Ano:
            edit->setConteudo(controls::TipoConteudo::Ano);
            break;
        case CampoPainel::Tipo::Cnpj:
            edit->setConteudo(controls::TipoConteudo::Cnpj);
            break;
        case CampoPainel::Tipo::Codigo:
            edit->setConteudo(controls::TipoConteudo::Codigo);
            break;
        // A plain Edit gets no content limit.
        default:
            break;
        }
        return edit;
    }

    // Runs the locator and stores its choice through the controller. An empty answer means nothing
    // was chosen and leaves the column alone; a text that is not a number would be stored as 0,
    // which is what toInt() returns then.
    void localiza() {
        const QString codigo = escolhe();
        if (!codigo.isEmpty())
            m_dm->DefineCampo(m_campoNumero, codigo.toInt());
        // The locator was a window of its own, so this form is brought back and the focus returned
        // to the number edit. Leaving that edit then checks the chosen number in the same way as a
        // typed one.
        activateWindow();
        if (m_numero && m_numero->isEnabled())
            m_numero->setFocus(Qt::OtherFocusReason);
    }

    Papeis m_papeis;
    QString m_campoNumero;
    controls::NavegacaoTeclado* m_teclado;
    controls::TDBGrid* m_grid = nullptr;
    // True from the moment the number edit is left until the queued check starts.
    bool m_validacaoPendente = false;
    QToolButton* m_localizador = nullptr;
    // Set once in the constructor and owned by the form as a child widget, like the grid and the
    // locator button.
    QWidget* m_numero = nullptr;
};

} // namespace zuvera::registries
