/*
 * Builds the image lists of the forms and picks the logo for report headings. The constructor
 * gives each list its square pixel size and leaves the lists empty, except for a check mark drawn
 * into the 12-pixel one. The logo lookup is static and keeps no state: it asks the client's
 * database record first and turns to the pictures folder when that gives a null image. A null
 * image is how each step says it has nothing to offer.
 */
#include "fiscal/dm_img.h"

#include "platform/dataset/query.h"

#include <QDir>
#include <QLoggingCategory>
#include <QPainter>

namespace zuvera::fiscal {

namespace {

Q_LOGGING_CATEGORY(lcImg, "zuvera.fiscal.img")

TDMImg::ListaImagens lista(int lado) {
    return {QSize(lado, lado), {}};
}

// A check mark in the list's size.
QImage marca(QSize tamanho) {
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen width and the points scale with the list's size: at 12 pixels the stroke is 2 wide
    // and runs from (1.8, 6.6) down to (4.8, 9.6) and up to (10.2, 2.4).
    p.setPen(QPen(QColor(0, 128, 0), tamanho.width() / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double w = tamanho.width(), h = tamanho.height();
    p.drawPolyline(QPolygonF{{w * 0.15, h * 0.55}, {w * 0.4, h * 0.8}, {w * 0.85, h * 0.2}});
    return img;
}

// Looks in Firebird's system tables, because a select that names a missing column is an error, not
// an empty result.
bool temColunaLogo(dataset::Connection& conexao) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("SELECT 1 AS EXISTE FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = 'CADCLI' AND RDB$FIELD_NAME = 'LOGO'"));
    q.open();
    return !q.isEmpty();
}

QImage logoDoCliente(dataset::Connection& conexao) {
    if (!temColunaLogo(conexao))
        return {};
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("SELECT FIRST 1 LOGO FROM CADCLI"));
    q.open();
    if (q.isEmpty() || q.fieldByName(u"LOGO").isNull())
        return {};
    const QByteArray dados = q.fieldByName(u"LOGO").asBytes();
    if (dados.isEmpty())
        return {};
    QImage img = QImage::fromData(dados);
    if (img.isNull())
        qCWarning(lcImg) << "O campo LOGO de CADCLI não tem uma imagem legível; o brasão não é impresso.";
    return img;
}

QImage logoDaInstalacao(const QString& pastaFotos) {
    if (pastaFotos.isEmpty())
        return {};
    const QDir pasta(pastaFotos);
    for (const char* nome : {"BRASAO.PNG", "BRASAO.JPG", "BRASAO.BMP"}) {
        // Name filters ignore case: the folder may come from a Windows share.
        const QStringList arquivos = pasta.entryList({QString::fromLatin1(nome)}, QDir::Files);
        // The first name that has a file ends the search, in the order PNG, JPG, BMP, even if that
        // file turns out unreadable.
        if (arquivos.isEmpty())
            continue;
        const QString caminho = pasta.filePath(arquivos.first());
        QImage img(caminho);
        if (img.isNull())
            qCWarning(lcImg).noquote()
                << "O arquivo" << caminho << "não é uma imagem legível; o brasão não é impresso.";
        return img;
    }
    return {};
}

} // namespace

TDMImg* DMImg = nullptr;

TDMImg::TDMImg()
    : Img16x16(lista(16))
    , ImgImpressao(lista(32))
    , ImgCadastro32x32(lista(32))
    , Img24x24(lista(24))
    , ImgCadastro26x26(lista(26))
    , ImgGeral32x32(lista(32))
    , ImgGeral26x26(lista(26))
    , ImgGeral48x48(lista(48))
    , Img12x12(lista(12)) {
    Img12x12.imagens.append(marca(Img12x12.tamanho));
}

QImage TDMImg::Logo(dataset::Connection& conexao, const QString& pastaFotos) {
    const QImage cliente = logoDoCliente(conexao);
    if (!cliente.isNull())
        return cliente;
    return logoDaInstalacao(pastaFotos);
}

} // namespace zuvera::fiscal
