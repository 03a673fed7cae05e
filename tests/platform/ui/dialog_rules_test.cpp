#include "platform/ui/dialog_rules.h"

#include <gtest/gtest.h>

namespace zuvera::ui {
namespace {

TEST(withFilterExtension, AddsTheFiltersFirstExtensionOnlyToANameWithoutOne) {
    const struct {
        const char* path;
        const char* filter;
        const char* saved;
    } cases[] = {
        {"/tmp/anexo9", "PDF (*.pdf)", "/tmp/anexo9.pdf"},
        {"/tmp/anexo9", "Planilha (*.xlsx)", "/tmp/anexo9.xlsx"},
        {"/tmp/anexo9.pdf", "PDF (*.pdf)", "/tmp/anexo9.pdf"},
        {"/tmp/anexo9.PDF", "PDF (*.pdf)", "/tmp/anexo9.PDF"},
        {"/tmp/dados.csv", "Planilha (*.xlsx)", "/tmp/dados.csv"},
        {"/tmp/v1.2/anexo", "Texto (*.txt *.dat)", "/tmp/v1.2/anexo.txt"},
        {"/tmp/anexo", "Todos (*)", "/tmp/anexo"},
        {"", "PDF (*.pdf)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withFilterExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.filter)),
                  QString::fromUtf8(c.saved))
            << c.path << " " << c.filter;
}

TEST(tituloJanela, GivesTheNameThenTheProgramsOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"Atenção", "Atenção - Módulo STN"},
        {" Fontes de Recursos do VEXA ", "Fontes de Recursos do VEXA - Módulo STN"},
        {"Relatório - Módulo STN", "Relatório - Módulo STN"},
        {"", "Módulo STN"},
    };
    for (const auto& [nome, titulo] : cases)
        EXPECT_EQ(tituloJanela(QString::fromUtf8(nome)), QString::fromUtf8(titulo)) << nome;
}

TEST(iconType, FollowsTheCaptionsKindSoThatErrorsNeverLookLikeInformation) {
    const struct {
        DialogType given;
        const char* caption;
        DialogType shown;
    } cases[] = {
        {DialogType::Information, "Erro", DialogType::Error},
        {DialogType::Warning, "Erro", DialogType::Error},
        {DialogType::Information, "Erro na Base de Dados", DialogType::Error},
        {DialogType::Information, "ERRO DE ESTRUTURA", DialogType::Error},
        {DialogType::Information, "Atenção", DialogType::Warning},
        {DialogType::Information, "Aviso", DialogType::Warning},
        {DialogType::Information, "AVISO", DialogType::Warning},
        {DialogType::Error, "Atenção", DialogType::Error},
        {DialogType::Warning, "Informação", DialogType::Information},
        {DialogType::Confirmation, "Erro", DialogType::Confirmation},
        {DialogType::Confirmation, "Atenção", DialogType::Confirmation},
        {DialogType::Warning, "", DialogType::Warning},
    };
    for (const auto& c : cases) {
        DialogMessage m;
        m.type = c.given;
        m.caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(iconType(m), c.shown) << c.caption << " " << int(c.given);
    }
}

} // namespace
} // namespace zuvera::ui
