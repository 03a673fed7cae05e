#pragma once

#include "data/global_data.h"
#include "fiscal/annex_factory.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/gerador_2024.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace zuvera::texto::teste {

// Records every computation asked for and answers as told; `grava` stands
// for what the annex would store.
class CalculoGravado final : public fiscal::CalculoAnexos {
public:
    fiscal::ResultadoAnexo calcula(const fiscal::PedidoAnexo& pedido) override {
        pedidos.push_back(pedido);
        if (grava)
            grava();
        return resposta;
    }

    std::vector<fiscal::PedidoAnexo> pedidos;
    fiscal::ResultadoAnexo resposta{fiscal::SituacaoAnexo::Calculado, {}};
    std::function<void()> grava;
};

// A writer's run on a fresh database of 2024: the global data module on it,
// the generator set as the run leaves it for entity 1 in bimester 02 (a
// fixed clock, organ "0042"), and an output folder.
class EscritorTest : public ::testing::Test {
protected:
    EscritorTest() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        g.vAno = QStringLiteral("2024");
        bimestre("02");
        g.vTipo = QStringLiteral("O");
        g.Escolhas.TipoEntidade = true;
        g.vEmpresa = QStringLiteral("1");
        g.vCodOrgao = QStringLiteral("0042");
        g.vNomeOrgao = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
        g.Escolhas.Local = m_saida.path();
        g.Relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)); };
        g.Anexos = &m_calculo;
    }

    void bimestre(const char* bim) {
        g.vBim = QString::fromLatin1(bim);
        g.DefineMesesBimestre(g.vBim.toInt());
    }

    void linha(const char* tabela, const std::vector<std::pair<QString, QVariant>>& valores) {
        test::insertRow(DM->Conexao, QString::fromLatin1(tabela), valores);
    }
    // A row of `tabela`: the columns that place it, then the case's own.
    void linha(const char* tabela, std::vector<std::pair<QString, QVariant>> colunas,
               const std::vector<std::pair<QString, QVariant>>& valores) {
        colunas.insert(colunas.end(), valores.begin(), valores.end());
        linha(tabela, colunas);
    }

    QString caminho(const QString& nome) const { return m_saida.filePath(nome); }
    QStringList arquivos() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }
    static QString esperado(const QString& nome) {
        return test::testFile(QStringLiteral("submission/text/expected/") + nome);
    }

    test::TempInstallation m_installation{2024};
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    TDmGerarArquivos2024 g;
    ListaArquivos m_lista;
    CalculoGravado m_calculo;
};

} // namespace zuvera::texto::teste
