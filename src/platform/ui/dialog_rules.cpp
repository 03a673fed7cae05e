#include "platform/ui/dialog_rules.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zuvera::ui {

QString withFilterExtension(const QString& path, const QString& filter) {
    static const QRegularExpression primeira(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = primeira.match(filter);
    if (path.isEmpty() || !m.hasMatch() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + m.captured(1);
}

QString tituloJanela(const QString& nome) {
    const QString programa = QStringLiteral("Módulo STN");
    const QString limpo = nome.trimmed();
    if (limpo.isEmpty())
        return programa;
    if (limpo.endsWith(programa))
        return limpo;
    return limpo + QStringLiteral(" - ") + programa;
}

DialogType iconType(const DialogMessage& message) {
    if (message.type == DialogType::Confirmation || message.type == DialogType::Custom)
        return message.type;
    const QString titulo = message.caption.trimmed();
    if (titulo.startsWith(QLatin1String("erro"), Qt::CaseInsensitive))
        return DialogType::Error;
    if (titulo.compare(QStringLiteral("Atenção"), Qt::CaseInsensitive) == 0 ||
        titulo.compare(QLatin1String("Aviso"), Qt::CaseInsensitive) == 0)
        return message.type == DialogType::Error ? DialogType::Error : DialogType::Warning;
    if (titulo.compare(QStringLiteral("Informação"), Qt::CaseInsensitive) == 0)
        return DialogType::Information;
    return message.type;
}

} // namespace zuvera::ui
