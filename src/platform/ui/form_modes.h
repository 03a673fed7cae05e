#pragma once

class QObject;

// Browse and edit modes of a registry form: every control the form holds is
// enabled, disabled, coloured or cleared by its kind.
//
// Kinds by class: QLineEdit is an edit (a masked edit too), QPlainTextEdit and
// QTextEdit memos, QComboBox a combo box, QCheckBox a check box, QToolButton a
// speed button, QPushButton a bitmap button, QAbstractItemView a data grid.
// Controls built elsewhere declare their kind in the dynamic property
// "zuveraKind" (a QString), which wins over the class: "dbedit", "dbmemo",
// "dbdateedit" (data-aware edits), "dbradiogroup" (a data-aware radio group),
// "dateedit" (a plain date edit). A control's Tag is the dynamic property
// "Tag" (an int, 0 when absent): 99 marks buttons usable only while browsing,
// 2 inverts a button's or grid's rule, 55 swaps a grid's two colours.
// Controls are not descended into (a combo box's inner edit is left alone);
// any other widget is a container whose children are visited.
namespace zuvera::ui {

// Browse mode: the record is shown, not edited.
void BloqueiaCampos(QObject* form);
// Edit mode: the record is being inserted or changed.
void LiberaCampos(QObject* form);

} // namespace zuvera::ui
