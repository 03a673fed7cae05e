#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>
#include <QVariant>

class QObject;

// Annex 19, the statement of changes in net equity, typed in: eight fixed
// equity items with seventeen amounts each, kept as one data packet in the
// file store, which the annual-accounts document reads by CAMPO.
namespace zuvera::resolucao {

// The stored packet's name, without its folder.
inline constexpr char16_t kPacoteAnexo19[] = u"ANEXO19_073_2018.XML";

class TDMAnexo19_073_2018 {
public:
    // The screen's controls, reached only through ExecutaTela.
    struct TTela {
        QObject* BtnIncluir = nullptr;
        QObject* BtnEditar = nullptr;
        QObject* BtnExcluir = nullptr;
        QObject* BtnImprimir = nullptr;
        QObject* BtnFechar = nullptr;
        QObject* BtnConfirmar = nullptr;
        QObject* Grid1 = nullptr;
    };

    TDMAnexo19_073_2018();

    dataset::ClientDataSet CdsBlocoA;
    TTela Tela;

    // The packet's path: the data folder's, so a disk file there is taken in.
    static QString Arquivo();

    void CARREGAR_XML();
    void Show();
    void Inserir();
    void Editar();
    // Asks first; true when the packet was removed.
    bool Excluir();
    void Cancelar();
    void Gravar();

    // Kind "BOTAO": "ATRIBUIR" (caption), "HABILITAR" (enabled), "CLICK",
    // "PEGA_ENABLED" (into resultado); anything else does nothing.
    void ExecutaTela(const QString& tipo, const QString& comando, QVariant* resultado, bool flag,
                     const QVariant& valor, QObject* controle);

private:
    void habilita(QObject* botao, bool ligado) {
        ExecutaTela(QStringLiteral("BOTAO"), QStringLiteral("HABILITAR"), nullptr, ligado, {}, botao);
    }
    void carregaDoArmazem();
};

} // namespace zuvera::resolucao
