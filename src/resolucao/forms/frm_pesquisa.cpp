/*
 * Searches one table, whose name, columns and order come from the caller's string settings, and
 * shows the rows in a grid. Opening the form lists the table unfiltered; a search then builds a
 * LIKE condition for each box that is filled, binds the patterns and reopens cdsPesq. Enter
 * searches from the boxes and confirms from the grid. The settings must be in place before the
 * form is shown, because FormShow already queries with them.
 */
#include "resolucao/forms/frm_pesquisa.h"

#include "controls/db_grid.h"
#include "data/global_data.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvera::resolucao {

// DM is dereferenced here, so the global data module must exist before this form is created.
TFrmPesquisa::TFrmPesquisa(QWidget* parent)
    : forms::TForm(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , cdsPesq(DM->Conexao) {
    setObjectName(QStringLiteral("FrmPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));

    auto* banner = new QLabel(QStringLiteral("Pesquisa"), this);
    banner->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 14px; padding: 6px; }"));
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edDescricao = new QLineEdit(this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    btnPesquisa = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Código"), this));
    barra->addWidget(edCodigo);
    barra->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    barra->addWidget(edDescricao, 1);
    barra->addWidget(btnPesquisa);

    gridPesquisa = new controls::TDBGrid(this);
    gridPesquisa->setObjectName(QStringLiteral("gridPesquisa"));
    gridPesquisa->setDataSource(&cdsPesq);

    BtnOk = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BtnOk);
    base->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(barra);
    layout->addWidget(gridPesquisa, 1);
    layout->addLayout(base);
    setFixedSize(560, 420);

    connect(btnPesquisa, &QPushButton::clicked, this, &TFrmPesquisa::btnPesquisaClick);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the button, the same path that Enter takes in the grid.
    connect(gridPesquisa, &QAbstractItemView::doubleClicked, BtnOk, &QPushButton::click);
    for (QWidget* w : {static_cast<QWidget*>(edCodigo), static_cast<QWidget*>(edDescricao),
                       static_cast<QWidget*>(gridPesquisa)})
        w->installEventFilter(this);
}

// cdsPesq is a member and is destroyed before the base class deletes the child grid, so the grid
// must let go of it here.
TFrmPesquisa::~TFrmPesquisa() {
    gridPesquisa->setDataSource(nullptr);
}

QString TFrmPesquisa::TextoSelect(const QString& filtro) const {
    QString sql = QStringLiteral("SELECT ") + _ExibirCampos + QStringLiteral(" FROM ") + _Tabela + filtro;
    if (!_OrderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + _OrderBy;
    return sql;
}

// The parameter number is the size of padroes after the append, so filter and list must travel
// together from call to call. Starting empty, NOME with "ANA S" gives " WHERE NOME LIKE :P1 " and
// the pattern "ANA_S%"; a second call adds " AND " and :P2.
QString TFrmPesquisa::AdicionaFiltro(const QString& filtro, const QString& campo, const QString& texto,
                                     QStringList& padroes) {
    const QString conector =
        filtro.contains(QLatin1String("WHERE")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    // Blanks turn into "_" before the trim, so leading ones keep their position: " 12" becomes
    // "_12%".
    padroes.append(QString(texto).replace(QLatin1Char(' '), QLatin1Char('_')).trimmed() + QLatin1Char('%'));
    return filtro + conector + campo + QStringLiteral(" LIKE :P") + QString::number(padroes.size()) +
           QLatin1Char(' ');
}

QString TFrmPesquisa::textoCodigo() const {
    // With a mask, the box's shown text keeps a blank where no digit was typed.
    return _MascaraCodigo.trimmed().isEmpty() ? edCodigo->text() : edCodigo->displayText();
}

// Parameters are filled after setSql, since they belong to the new text. The list counts from 0
// and the names from 1, so padroes[0] goes to P1.
void TFrmPesquisa::abre(const QString& filtro, const QStringList& padroes) {
    cdsPesq.close();
    cdsPesq.setSql(TextoSelect(filtro));
    for (qsizetype i = 0; i < padroes.size(); ++i)
        cdsPesq.paramByName(QStringLiteral("P%1").arg(i + 1)).setText(padroes[i]);
    cdsPesq.open();
    cdsPesq.first();
}

void TFrmPesquisa::FormShow() {
    if (!_MascaraCodigo.trimmed().isEmpty()) {
        QString mascara;
        // In a Qt mask "9" demands a digit and "0" lets it be missing, hence the swap. Other
        // characters are escaped so that none acts as a mask code: "99.99" becomes "00\.00". The
        // "; " added below makes a space the blank character, which btnPesquisaClick relies on.
        for (QChar c : _MascaraCodigo)
            mascara += c == QLatin1Char('9') ? QStringLiteral("0") : (QStringLiteral("\\") + c);
        edCodigo->setInputMask(mascara + QStringLiteral("; "));
    }
    abre({}, {});
    if (edCodigo->isVisible())
        edCodigo->setFocus();
    else
        edDescricao->setFocus();
}

void TFrmPesquisa::btnPesquisaClick() {
    QString filtro;
    QStringList padroes;
    const QString codigo = textoCodigo();
    // What a masked box shows with nothing typed: "99.99" gives "  .  ". Without this comparison
    // the dot alone would count as a code. Typing only 12 shows "12.  ", which differs and becomes
    // the pattern "12.__%".
    const QString vazio = QString(_MascaraCodigo).replace(QLatin1Char('9'), QLatin1Char(' '));
    if (!codigo.trimmed().isEmpty() && codigo != vazio)
        filtro = AdicionaFiltro(filtro, _CampoCodigo, codigo, padroes);
    if (!edDescricao->text().trimmed().isEmpty())
        filtro = AdicionaFiltro(filtro, _CampoDescricao, edDescricao->text(), padroes);
    // With both boxes empty the filter is empty too, and the whole table is listed again.
    abre(filtro, padroes);
    // With the focus in the grid, the next Enter confirms the current row.
    gridPesquisa->setFocus();
}

// Returning true swallows Enter, so the dialog does not also press its default button.
bool TFrmPesquisa::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == gridPesquisa)
                BtnOk->click();
            else
                btnPesquisa->click();
            return true;
        }
    }
    return forms::TForm::eventFilter(objeto, evento);
}

} // namespace zuvera::resolucao
