#pragma once

#include "data/global_data.h"
#include "data/tabela_receita.h"
#include "platform/report/report_service.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/anexos_programa.h"
#include "submission/text/gerador_base.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <utility>

// What the generator's end-to-end runs share: the court's revenue table,
// the prefecture's choices, the comparison of the written files and, for
// the fixture municipalities, the whole installation.
namespace zuvera::texto::teste {

// The court's revenue table cut to one line: enough for the run's check of it.
extern const QByteArray kReceitas;

// Writes `bytes` to `caminho`; the test fails when the file cannot be opened.
void escreveArquivo(const QString& caminho, const QByteArray& bytes);

// The choices the chooser leaves for the prefecture, entity 0001: the
// original files of the entity, written into `pasta`.
void escolhePrefeitura(TDmGerarArquivosBase& g, const QString& pasta);

// Whether the file `nome` the run wrote into `saida` equals the expected file
// `esperado` (by default of the same name) kept under
// submission/text/expected/`pasta`.
::testing::AssertionResult mesmoArquivo(const QTemporaryDir& saida, const QString& pasta, const QString& nome,
                                        const QString& esperado = {});

// The error log the run wrote into `saida` for the file `radical`; empty
// when it wrote none.
QString logErro(const QTemporaryDir& saida, const QString& radical);

// A run on a fixture municipality: an installation of `exercicio` with the
// municipality's databases and the revenue table of the exercise, the global
// data module on it, the prefecture's choices (the executive) at a fixed
// clock and the program's own computations of the annexes. The written files
// are compared with those under submission/text/expected/`esperados`.
template <class Gerador> class MunicipioTest : public ::testing::Test {
protected:
    MunicipioTest(int exercicio, std::initializer_list<std::pair<int, QString>> bancos,
                  const QDateTime& agora, const QString& esperados)
        : m_installation(exercicio)
        , m_esperados(esperados) {
        for (const auto& [ano, banco] : bancos)
            m_installation.addDatabase(ano, banco);
        escreveArquivo(m_installation.tabdefFolder() + NomeTabelaReceita(exercicio), kReceitas);
        m_dm = std::make_unique<TDM>();
        escolhePrefeitura(g, m_saida.path());
        g.Escolhas.CodTipoEntidade = QStringLiteral("1"); // the executive
        g.Relogio = [agora] { return agora; };
        m_programa = std::make_unique<CalculoAnexosPrograma>(&m_relatorios);
        g.Anexos = m_programa.get();
    }

    ::testing::AssertionResult igual(const QString& nome) const {
        return mesmoArquivo(m_saida, m_esperados, nome);
    }
    QString log(const QString& radical) const { return logErro(m_saida, radical); }

    test::TempInstallation m_installation;
    QString m_esperados;
    report::RecordingReportService m_relatorios; // some annexes compute with their preview
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    Gerador g;
    std::unique_ptr<CalculoAnexosPrograma> m_programa;
    ListaArquivos m_lista;
};

} // namespace zuvera::texto::teste
