#pragma once

#include "forms/intercept_tform.h"
#include "registries/converte_xls_xml.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QLineEdit;

namespace zuvera::registries {

// The maintainers' converter of the court's classification workbook into
// the XML table the registries read: the kind of table, the workbook, and
// "Criar XML".
class TFrmConverteXLSaXML : public forms::TForm {
    Q_OBJECT

public:
    explicit TFrmConverteXLSaXML(QWidget* parent = nullptr);
    ~TFrmConverteXLSaXML() override;

    TDMConverteXLSaXML& dm() { return *m_dm; }
    // Opens the folder of the file written on the desktop (replaced by tests).
    std::function<bool(const QString& pasta)> abrePasta;

    void BtnCaminhoClick();
    void BtnCriarXMLClick();

private:
    QButtonGroup* RgTipo;
    QLineEdit* EdtCaminho;
    std::unique_ptr<TDMConverteXLSaXML> m_dm;
};

} // namespace zuvera::registries
