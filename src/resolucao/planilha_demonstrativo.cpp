/*
 * Turns a column layout and a row source into a saved workbook and tells the user how it went.
 * ExportaPlanilha calls GravaPlanilha, which writes the title and captions, then walks the rows
 * and turns each field into text through TextoValor before it saves. A failed save travels as
 * UserError from GravaPlanilha to ExportaPlanilha, which shows it and returns false. Nothing is
 * kept between calls, but the row source is left at its end.
 */
#include "resolucao/planilha_demonstrativo.h"

#include "data/formato_br.h"
#include "data/funcoes.h"
#include "platform/error/user_error.h"
#include "platform/workbook/workbook.h"

#include <cmath>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zuvera::resolucao {

namespace {

const QString kTexto = QStringLiteral("@");

// A number in its shortest decimal form with a comma: 12.5 gives "12,5".
QString numeroCurto(double valor) {
    // Fifteen significant digits drop binary noise: 0.1 + 0.2 gives "0.3" and not
    // "0.30000000000000004".
    QString texto = QString::number(valor, 'g', 15);
    // The 'g' form switches to an exponent below 0.0001 and from 1e15 up. For 0.00001 the fixed
    // text is "0.000010000000000"; the pattern strips the closing zeros, and the point too when
    // nothing is left behind it.
    if (texto.contains(QLatin1Char('e'))) // a very small or large value: no exponent in a cell
        texto = br::fixedText(valor, 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Zero does not count as empty, since its text is "0".
bool vazio(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

} // namespace

// Each pass removes at least one character, so the loop ends. "DATA DE ABERTURA DO CERTAME" with
// limit 21 is searched backwards from its 21st character, the "C", and breaks at the blank before
// it: "DATA DE ABERTURA DO " and "CERTAME". A limit of zero or less turns the wrapping off.
QString QuebraLegenda(const QString& legenda, int limite) {
    QStringList linhas;
    QString resto = legenda;
    while (limite > 0 && resto.size() > limite) {
        const QString inicio = resto.left(limite);
        qsizetype corte = -1;
        for (qsizetype i = inicio.size() - 1; i >= 0 && corte < 0; --i) {
            const QChar c = inicio.at(i);
            if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t'))
                corte = i;
        }
        // With no break point in reach, the rest stays in one piece even if a blank comes later in
        // it.
        if (corte < 0)
            break;
        linhas.append(resto.left(corte + 1));
        resto = resto.mid(corte + 1);
    }
    linhas.append(resto);
    return linhas.join(QLatin1Char('\n'));
}

QString TextoValor(const QVariant& valor, RegraValor regra) {
    switch (regra) {
    case RegraValor::Vazio:
        return {};
    // Handled before the empty test below, so that a null amount still gives "0,00".
    case RegraValor::Valor:
        return br::formatDisplay(vazio(valor) ? 0.0 : valor.toDouble(), QStringLiteral("#,###,##0.00"));
    // GravaPlanilha joins the number and the year itself; a single value under this rule is plain
    // text.
    case RegraValor::NumeroAno:
    case RegraValor::Texto:
        break;
    }
    if (vazio(valor))
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return br::formatDate(valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        const QString dia = br::formatDate(momento.date());
        return momento.time() == QTime(0, 0) ? dia : dia + momento.toString(QStringLiteral(" hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return numeroCurto(valor.toDouble());
    default:
        return valor.toString();
    }
}

QString CaminhoPlanilha(const QString& pasta, const QString& arquivo) {
    const QString nativa = QDir::fromNativeSeparators(pasta);
    return nativa.endsWith(QLatin1Char('/')) ? nativa + arquivo : nativa + QLatin1Char('/') + arquivo;
}

QString GravaPlanilha(const LayoutPlanilha& layout, report::RowSource& linhas, const QString& pasta,
                      const QString& autor) {
    using workbook::CellFormat;
    workbook::Workbook livro;
    livro.setProperties({layout.titulo.trimmed(), autor, QStringLiteral("Zuvera")});
    workbook::Sheet& aba = livro.addSheet(layout.aba);
    const int n = static_cast<int>(layout.colunas.size());

    CellFormat negrito;
    negrito.bold = true;
    CellFormat legenda = negrito;
    legenda.wrap = true;
    CellFormat texto;
    texto.numberFormat = kTexto;

    for (int c = 0; c < n; ++c) {
        aba.writeText(0, c, c == layout.colunaTitulo ? layout.titulo : QString(), negrito);
        const ColunaPlanilha& coluna = layout.colunas.at(c);
        aba.writeText(2, c, QuebraLegenda(coluna.legenda, coluna.limite), legenda);
        if (layout.linhasLegenda > 1)
            aba.writeText(3, c, QuebraLegenda(coluna.legenda2, coluna.limite2), legenda);
    }

    // Row indexes are zero-based: 0 is the title, 1 stays blank, captions begin at 2. One caption
    // row puts the first data row at 3, two put it at 4.
    const int primeira = 2 + layout.linhasLegenda;
    // Taking the larger count means a small colunasFormatadas cannot drop a column; cells beyond
    // the last column are written as blank text.
    const int formatadas = std::max(layout.colunasFormatadas, n);
    int linha = primeira;
    for (linhas.first(); !linhas.eof(); linhas.next(), ++linha) {
        for (int c = 0; c < formatadas; ++c) {
            if (c >= n) {
                aba.writeText(linha, c, QString(), texto);
                continue;
            }
            const ColunaPlanilha& coluna = layout.colunas.at(c);
            QString valor;
            if (coluna.regra == RegraValor::NumeroAno) {
                const QString numero = TextoValor(linhas.value(coluna.campo), RegraValor::Texto);
                const QString ano = TextoValor(linhas.value(coluna.campoAno), RegraValor::Texto);
                // One half is enough: number 15 without a year gives "15/".
                if (!numero.isEmpty() || !ano.isEmpty())
                    valor = numero + QLatin1Char('/') + ano;
            } else if (coluna.regra != RegraValor::Vazio) {
                valor = TextoValor(linhas.value(coluna.campo), coluna.regra);
            }
            aba.writeText(linha, c, valor, texto);
        }
    }
    for (auto it = layout.larguras.cbegin(); it != layout.larguras.cend(); ++it)
        aba.setColumnWidth(it.key(), it.value());

    const QString caminho = CaminhoPlanilha(pasta, layout.arquivo);
    try {
        livro.save(caminho);
    } catch (const workbook::WorkbookError& e) {
        // Only WorkbookError is turned into the error that ExportaPlanilha catches; other
        // exceptions pass through both functions.
        throw UserError(
            QStringLiteral("Não foi possível salvar a planilha %1.\n%2").arg(caminho, e.message()));
    }
    return caminho;
}

QString TextoPlanilhaExportada(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    return QStringLiteral("Arquivo Excel exportado com sucesso!\nArquivo ") + arquivo.fileName() +
           QStringLiteral(" salvo em ") + QDir::toNativeSeparators(arquivo.absolutePath()) + u'.';
}

bool ExportaPlanilha(const LayoutPlanilha& layout, report::RowSource& linhas, const QString& pasta,
                     const QString& autor) {
    QString caminho;
    try {
        caminho = GravaPlanilha(layout, linhas, pasta, autor);
    } catch (const UserError& e) {
        MostraMensagem(e.text(), ui::DialogType::Error, ui::DialogButton::OK);
        return false;
    }
    MostraMensagem(TextoPlanilhaExportada(caminho), ui::DialogType::Information, ui::DialogButton::OK);
    return true;
}

} // namespace zuvera::resolucao
