#pragma once

#include "submission/text/gerador_base.h"

namespace zuvera::texto {

// The generator of the court's text files for exercises from 2024; it also
// writes the vehicle-fleet workbook.
class TDmGerarArquivos2024 : public TDmGerarArquivosBase {
    Q_OBJECT

public:
    explicit TDmGerarArquivos2024(QObject* owner = nullptr);
    ~TDmGerarArquivos2024() override;
};

} // namespace zuvera::texto
