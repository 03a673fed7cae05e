#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal {

// The image data module: the image lists that the buttons and grids of the
// forms draw from, and the client's coat of arms that the annex reports
// print in their heading.
class TDMImg {
public:
    struct ListaImagens {
        QSize tamanho;
        QList<QImage> imagens;
    };

    TDMImg();

    ListaImagens Img16x16;
    ListaImagens ImgImpressao;
    ListaImagens ImgCadastro32x32;
    ListaImagens Img24x24;
    ListaImagens ImgCadastro26x26;
    ListaImagens ImgGeral32x32;
    ListaImagens ImgGeral26x26;
    ListaImagens ImgGeral48x48;
    // Image 0 marks the rows a grid will generate.
    ListaImagens Img12x12;

    // The picture of the reports' logo: the client record's LOGO (CADCLI,
    // on databases that have the column) when it holds a picture, else the
    // installation's picture file BRASAO.PNG, BRASAO.JPG or BRASAO.BMP in
    // `pastaFotos` (the photos folder; empty: none). Null when there is
    // none, or the data is no picture (the reason is logged).
    static QImage Logo(dataset::Connection& conexao, const QString& pastaFotos);
};

// The instance the main window creates with the global data module; null
// before and after.
extern TDMImg* DMImg;

} // namespace zuvera::fiscal
