#pragma once

#include "data/global_data.h"
#include "platform/report/report_output.h"
#include "platform/report/report_service.h"
#include "resolucao/demonstrativo_consulta.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QProcess>
#include <QTemporaryDir>

// Failures show texts as texts.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace zuvera::resolucao::teste {

// A statement module on a fresh database of an exercise, with the global data
// module on it (the client record gives the exercise) and its reports recorded.
class ModeloTest : public ::testing::Test {
protected:
    explicit ModeloTest(int exercicio = 2024)
        : m_installation(exercicio) {
        m_installation.addDatabase(exercicio);
        m_dm = std::make_unique<TDM>();
        linha("CADCLI", {{"EMPRESA", 1}, {"MEXER", QString::number(exercicio)}});
    }

    void linha(const char* tabela, const std::vector<std::pair<QString, QVariant>>& valores) {
        test::insertRow(DM->Conexao, QString::fromLatin1(tabela), valores);
    }

    ContextoModulo contexto() {
        ContextoModulo c;
        c._Conexao = &DM->Conexao;
        c._Exercicio = QString::number(m_installation.year());
        c.relatorios = &m_relatorios;
        return c;
    }

    // The rows as "a|b|c": numbers in their shortest text, null as "null".
    static QStringList linhas(const DemonstrativoConsulta& modulo,
                              std::initializer_list<const char*> campos) {
        auto& rows = const_cast<report::TableRowSource&>(modulo.linhas());
        QStringList textos;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList valores;
            for (const char* campo : campos) {
                const QVariant v = rows.value(QLatin1String(campo));
                if (v.isNull())
                    valores << QStringLiteral("null");
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                         v.typeId() == QMetaType::Int)
                    valores << QString::number(v.toDouble());
                else
                    valores << v.toString();
            }
            textos << valores.join(u'|');
        }
        return textos;
    }

    // Every text of the last report shown, page after page.
    QStringList textos() const {
        QStringList t;
        const report::RenderedReport& r = m_relatorios.shown.last().report;
        for (qsizetype i = 0; i < r.pageCount(); ++i)
            t += r.pageTexts(i);
        return t;
    }

    // The sheet of the last report shown as written to PDF, as pdfinfo gives it.
    QString folhaDoPdf() const {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
        report::writePdf(m_relatorios.shown.last().report, pdf, m_relatorios.shown.last().settings);
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
        pdfinfo.waitForFinished();
        for (const QString& l : QString::fromLocal8Bit(pdfinfo.readAllStandardOutput()).split(u'\n'))
            if (l.startsWith(QStringLiteral("Page size:")))
                return l.mid(10).trimmed();
        return {};
    }

    test::TempInstallation m_installation;
    std::unique_ptr<TDM> m_dm;
    report::RecordingReportService m_relatorios;
};

} // namespace zuvera::resolucao::teste
