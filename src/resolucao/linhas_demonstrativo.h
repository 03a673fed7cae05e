#pragma once

#include "platform/dataset/dataset.h"
#include "platform/report/row_source.h"

#include <functional>
#include <QStringList>
#include <QVariantList>

// The rows of a statement copied out of its dataset into the table that its
// report and its workbook both read.
namespace zuvera::resolucao {

// How the fields of a record become the values of a row.
struct LeituraCampos {
    // A field the statement does not give is null in the row (the module
    // fills it); otherwise it is the dataset's error.
    bool ausenteNulo = false;
    // Texts lose their trailing blanks: fixed-length texts (the statements'
    // CASE lists) come padded with them.
    bool semBrancosFinais = false;
};

// A row `aceita` refuses is left out; it may also complete the row.
using AceitaLinha = std::function<bool(QVariantList& linha)>;

// The visible rows of the dataset, from its first, with these fields.
report::TableRowSource CopiaLinhas(dataset::DataSet& ds, const QStringList& campos,
                                   LeituraCampos leitura = {}, const AceitaLinha& aceita = {});

} // namespace zuvera::resolucao
