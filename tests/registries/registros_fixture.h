#pragma once

#include "controls/db_grid.h"
#include "data/global_data.h"
#include "platform/dataset/data_packet.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace zuvera::registries::teste {

// A registry screen on a fresh database of 2024 with the global data module
// on it, two entities, and every message recorded.
class RegistroTest : public ::testing::Test {
protected:
    RegistroTest() {
        m_installation.addDatabase(2024);
        m_dm = std::make_unique<TDM>();
        linha("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA MUNICIPAL"}});
        linha("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CAMARA MUNICIPAL"}});
    }

    void linha(const char* tabela, const std::vector<std::pair<QString, QVariant>>& valores) {
        test::insertRow(DM->Conexao, QString::fromLatin1(tabela), valores);
    }

    // The first column of every row the statement returns, as text.
    QStringList consulta(const QString& sql) {
        dataset::Query q(DM->Conexao);
        q.setSql(sql);
        q.open();
        QStringList valores;
        for (q.first(); !q.eof(); q.next())
            valores << q.field(0).asString();
        return valores;
    }

    // A court code table in the table-definitions folder, as the suite's
    // tables program writes it: a data packet of Codigo and Descricao.
    void tabelaTribunal(const char* arquivo, const QList<std::pair<QString, QString>>& linhas) {
        dataset::DataSet tabela;
        tabela.createDataSet({{QStringLiteral("Codigo"), dataset::FieldType::String, 20},
                              {QStringLiteral("Descricao"), dataset::FieldType::String, 250}});
        for (const auto& [codigo, descricao] : linhas) {
            tabela.append();
            tabela.fieldByName(u"Codigo").setValue(codigo);
            tabela.fieldByName(u"Descricao").setValue(descricao);
            tabela.post();
        }
        tabela.mergeChangeLog();
        QFile arquivoXml(m_installation.tabdefFolder() + QString::fromLatin1(arquivo));
        ASSERT_TRUE(arquivoXml.open(QIODevice::WriteOnly));
        arquivoXml.write(dataset::packet::save(tabela));
    }

    // Every message and question so far, with its kind.
    using Mensagem = std::pair<ui::DialogType, QString>;
    QList<Mensagem> mensagens() const {
        QList<Mensagem> lista;
        for (const ui::DialogRecorder::Entry& e : m_dialogs.entries())
            lista.append({e.type, e.text});
        return lista;
    }

    // Shows the form and makes it the active window, as a user meets it.
    static void mostra(QWidget& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <typename T = QWidget> static T* filho(QWidget& form, const char* nome) {
        T* w = form.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    static void clica(QWidget& form, const char* nome) {
        QTest::mouseClick(filho<QAbstractButton>(form, nome), Qt::LeftButton);
    }

    // Types into an edit as the user does: focus, then keys.
    static void digita(QWidget& form, const char* nome, const QString& texto) {
        auto* edit = filho<QLineEdit>(form, nome);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, texto);
    }

    // Types into a cell of a grid and leaves it with Enter, as the user
    // does; `colado` is put in as the clipboard would, past the key filter.
    static void digitaCelula(controls::TDBGrid* g, int linha, const QString& campo, const QString& teclas,
                             const QString& colado = {}) {
        const QModelIndex celula = g->model()->index(linha, g->colunaDoCampo(campo));
        g->setFocus();
        g->setCurrentIndex(celula);
        g->edit(celula);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor for " << campo.toStdString();
        editor->clear();
        if (!colado.isEmpty())
            editor->setText(colado);
        QTest::keyClicks(editor, teclas);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the view commits the editor from its event queue
    }

    // Runs `responde` on the next modal dialog that opens, once it shows.
    static void quandoAbrirModal(std::function<void(QWidget&)> responde) {
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, responde] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                timer->stop();
                timer->deleteLater();
                responde(*modal);
            }
        });
        timer->start();
    }

    test::TempInstallation m_installation{2024};
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
};

} // namespace zuvera::registries::teste
