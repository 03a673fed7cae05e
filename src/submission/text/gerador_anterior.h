#pragma once

#include "submission/text/gerador_base.h"

namespace zuvera::texto {

// The generator of the court's text files for exercises up to 2023: the
// current generator's run and writers, over the older record layouts the
// registry holds for those exercises. It writes no fleet workbook, even
// when the settings tick it.
class TDmGerarArquivos : public TDmGerarArquivosBase {
    Q_OBJECT

public:
    explicit TDmGerarArquivos(QObject* owner = nullptr);
    ~TDmGerarArquivos() override;

    // Counted in the run bar; nothing sets it.
    bool CkAnx37 = false;

    // `n` zeros followed by `s` (`s` alone for n of 0 or less).
    static QString ZerosEsquerda(int n, const QString& s);

protected:
    int TotalArquivos() const override;
};

} // namespace zuvera::texto
