#pragma once

#include "forms/intercept_tform.h"
#include "registries/fonte.h"

#include <functional>
#include <memory>

namespace zuvera::controls {
class TDBGrid;
}

namespace zuvera::registries {

// The resource-source registry's screen: two always-editable grids, the
// court's tables beside them and the guidance document's links.
class Tfrmfonte : public forms::TForm {
    Q_OBJECT

public:
    explicit Tfrmfonte(QWidget* parent = nullptr);
    ~Tfrmfonte() override;

    TDMFonte& dm() { return *m_dm; }
    // Opens the guidance document, or says where it was looked for.
    void AbreOrientacao();

    // "Fecha&r" and the close box both save what is pending first.
    void done(int resultado) override;

protected:
    void FormShow() override;

private:
    std::unique_ptr<TDMFonte> m_dm;
    controls::TDBGrid* m_grupos;
    controls::TDBGrid* m_codigos;
};

} // namespace zuvera::registries
