#pragma once

#include "data/global_data.h"
#include "platform/ui/dialog_recorder.h"
#include "resolucao/demonstrativos.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QListWidget>
#include <QTimer>

namespace zuvera::resolucao::teste {

// The statements' screens on a fresh database of 2024 with the global data
// module on it, four entities of types 1 to 4 and every message recorded.
class MenuTest : public ::testing::Test {
protected:
    explicit MenuTest(int exercicio = 2024)
        : m_installation(exercicio) {
        m_installation.addDatabase(exercicio);
        m_dm = std::make_unique<TDM>();
        linha("CADCLI", {{"EMPRESA", 1}, {"MEXER", QString::number(exercicio)}});
        linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA MUNICIPAL"}, {"TIPO", 1}});
        linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA MUNICIPAL"}, {"TIPO", 2}});
        linha("TABEMPRESA", {{"EMPRESA", 3}, {"NOME", "INSTITUTO DE PREVIDENCIA"}, {"TIPO", 3}});
        linha("TABEMPRESA", {{"EMPRESA", 4}, {"NOME", "AUTARQUIA DE AGUA"}, {"TIPO", 4}});
    }

    void linha(const char* tabela, const std::vector<std::pair<QString, QVariant>>& valores) {
        test::insertRow(DM->Conexao, QString::fromLatin1(tabela), valores);
    }

    // The numbers of the checked items of an entity list.
    static QList<int> marcadas(const QListWidget& lista) {
        QList<int> ids;
        for (int i = 0; i < lista.count(); ++i) {
            if (lista.item(i)->checkState() == Qt::Checked)
                ids.append(lista.item(i)->data(Qt::UserRole).toInt());
        }
        return ids;
    }

    // Runs `responde` on the next modal dialog that opens, once it shows.
    static void quandoAbrirModal(std::function<void(QWidget&)> responde) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, responde] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                timer->stop();
                timer->deleteLater();
                responde(*modal);
            }
        });
        timer->start();
    }

    test::TempInstallation m_installation;
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
};

// A report module that records how it was called, registered for the
// lifetime of the object under a module's class name.
class ModuloGravado {
public:
    struct Chamada {
        QString lista;
        QString exercicio;
        bool comConexao = false;
    };

    explicit ModuloGravado(const QString& nome, bool falha = false)
        : m_nome(nome)
        , m_anterior(FabricaDoModulo(nome)) {
        RegistraModulo(nome,
                       [this, falha](const ContextoModulo& contexto) -> std::unique_ptr<ModuloDemonstrativo> {
                           return std::make_unique<Modulo>(*this, contexto, falha);
                       });
    }
    // Puts back the module registered before, if any.
    ~ModuloGravado() {
        if (m_anterior)
            RegistraModulo(m_nome, m_anterior);
        else
            RemoveModulo(m_nome);
    }

    QList<Chamada> chamadas;

private:
    class Modulo : public ModuloDemonstrativo {
    public:
        Modulo(ModuloGravado& dono, const ContextoModulo& contexto, bool falha)
            : m_dono(dono)
            , m_contexto(contexto)
            , m_falha(falha) {}
        void Imprimir(const QString& AListaEmpresa) override {
            m_dono.chamadas.append({AListaEmpresa, m_contexto._Exercicio, m_contexto._Conexao != nullptr});
            if (m_falha)
                throw std::runtime_error("falha do relatório");
        }

    private:
        ModuloGravado& m_dono;
        ContextoModulo m_contexto;
        bool m_falha;
    };

    QString m_nome;
    FabricaModulo m_anterior;
};

} // namespace zuvera::resolucao::teste
