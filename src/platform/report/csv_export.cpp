/*
 * Turns a row source into semicolon-separated text in one forward pass, then saves it whole as
 * UTF-8. Each value goes through the plain-text formatter and loses what would break a record, and
 * a failed save becomes a ReportError.
 */
#include "platform/report/csv_export.h"

#include "platform/os/whole_file.h"
#include "platform/report/display_format.h"
#include "platform/report/report_output.h"

#include <QDir>

namespace zuvera::report {

namespace {

QString csvValue(const QVariant& value) {
    QString text = plainText(value);
    text.remove(u';');
    // The CR LF pair goes first so that it leaves one blank; replacing the single characters first
    // would leave two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

QString DataSetParaCSV(RowSource& rows) {
    if (rows.isEmpty())
        return {};
    const QString lineEnd = QStringLiteral("\r\n");
    const QStringList fields = rows.fieldNames();
    QString text = fields.join(u';') + lineEnd;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        values.reserve(fields.size());
        for (const QString& f : fields)
            values.append(csvValue(rows.value(f)));
        text += values.join(u';') + lineEnd;
    }
    return text;
}

void SaveToCSV(const QString& Caminho, const QString& Arquivo, RowSource& rows) {
    // Without rows the text is empty, yet the file is still written, holding just the byte-order
    // mark.
    const QString text = DataSetParaCSV(rows);
    QDir().mkdir(Caminho); // one level; a missing parent shows as the write error below
    const QString path = Caminho + Arquivo;
    QString error;
    if (!os::saveWhole(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), &error))
        throw ReportError(error);
}

} // namespace zuvera::report
