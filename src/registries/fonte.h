#pragma once

#include "data/interposers.h"
#include "platform/dataset/provider.h"
#include "registries/relacionamento.h"

#include <QStringList>

namespace zuvera::registries {

// The court's groups and source codes, one table that feeds both the checks
// and the memos the screen shows.
struct SecaoTribunal {
    const char* titulo;
    QList<CodigoTribunal> codigos;
};
const QList<CodigoTribunal>& GruposTribunal();
const QList<SecaoTribunal>& FontesTribunal();
bool FonteTribunal(const QString& codigo);
QStringList TextoGrupos(); // the memo's lines
QStringList TextoFontes();

// The resource-source registry: the suite's groups (FONGRUPO) and sources
// (FONCODIGO) each get their court code. A group is written as soon as its
// row is posted; the sources posted are written at Fechar.
class TDMFonte {
public:
    explicit TDMFonte(dataset::Connection& conexao);

    void Abre();
    // Writes what is pending in both tables; false when a row is still
    // refused (by its check or the database), and the screen stays.
    bool Fechar();

    data::TFDQuery sqldsfongrupo;
    dataset::Provider dspfongrupo;
    data::TClientDataSet cdsfongrupo;
    data::TFDQuery sqldsfoncodigo;
    dataset::Provider dspfoncodigo;
    data::TClientDataSet cdsfoncodigo;

private:
    void cdsfongrupoBeforePost(dataset::DataSet& ds);
    void cdsfoncodigoBeforePost(dataset::DataSet& ds);
};

} // namespace zuvera::registries
