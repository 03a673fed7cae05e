/*
 * Keeps the Annex 19 amounts as one packet in the file store and edits them through CdsBlocoA.
 * CARREGAR_XML creates the packet with its fixed items when there is none and then loads it;
 * Inserir, Cancelar and Gravar all go through it, so each ends up working on what is stored. Edits
 * live only in memory until Gravar saves the whole dataset. The buttons are switched through
 * ExecutaTela, with BtnIncluir on only while no packet exists.
 */
#include "resolucao/anexo19.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "data/formato_br.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/database_error.h"

#include <QMetaObject>
#include <QObject>

namespace zuvera::resolucao {

namespace {

// The amount columns, in the packet's order.
const char* const kValores[] = {
    "SaldoInicialExercAnt",      "AjustesExercAntAnt",       "AumentoCapitalAnt",
    "ResgateAcoesAnt",           "JurosCapitalProprioAnt",   "ResultadoExercAnt",
    "AjustesAvaliacaoPatAnt",    "ConstituicaoReservasAnt",  "DividendosDistribuirAnt",
    "AjustesExercAntAtual",      "AumentoCapitalAtual",      "ResgateAcoesAtual",
    "JurosCapitalProprioAtual",  "ResultadoExercAtual",      "AjustesAvaliacaoPatAtual",
    "ConstituicaoReservasAtual", "DividendosDistribuirAtual"};

struct Item {
    const char* campo;
    const char* descricao;
};

// The first text is the key stored in CAMPO, by which the annual accounts find an item, so it must
// not change along with the caption beside it.
const Item kItens[] = {
    {"capitalSocialA19", "Capital Social"},
    {"adiantamentoAumentoCapitalA19", "Adiantamento para Futuro Aumento de Capital"},
    {"reservaCapitalA19", "Reserva de Capital"},
    {"ajustesAvaliacaoPatrimonialA19", "Ajustes de Avaliação Patrimonial"},
    {"reservasLucrosA19", "Reservas de Lucros"},
    {"demaisReservasA19", "Demais Reservas"},
    {"resultadosAcumuladosA19", "Resultados Acumulados"},
    {"acoesTesourariaA19", "Ações e Cotas em Tesouraria"},
};

// CAMPO has no room to spare: "ajustesAvaliacaoPatrimonialA19" takes exactly 30 characters, so a
// longer key needs a wider field.
QList<dataset::FieldDef> campos() {
    QList<dataset::FieldDef> defs{{QStringLiteral("CAMPO"), dataset::FieldType::String, 30},
                                  {QStringLiteral("DESCRICAO"), dataset::FieldType::String, 250}};
    for (const char* v : kValores)
        defs.append({QLatin1String(v), dataset::FieldType::Float});
    return defs;
}

} // namespace

TDMAnexo19_073_2018::TDMAnexo19_073_2018() {
    // The grid hands its text to the dataset, which takes any number it can
    // read: an amount the court's field cannot hold is refused with its row.
    CdsBlocoA.beforePost = [](dataset::DataSet& ds) {
        const dataset::Field* item = ds.findField(u"DESCRICAO");
        for (const char* v : kValores) {
            // A column the loaded packet lacks, or an amount left null, is passed over without a
            // check.
            const dataset::Field* f = ds.findField(QString::fromLatin1(v));
            if (f && !f->isNull())
                br::checkAmount(f->asFloat(),
                                QStringLiteral("O campo \"%1\" de %2")
                                    .arg(QLatin1String(v), item ? item->asString() : QString()));
        }
    };
}

QString TDMAnexo19_073_2018::Arquivo() {
    return RetornaCaminho(QStringLiteral("D")) + QString::fromUtf16(kPacoteAnexo19);
}

// Closing first drops whatever was in memory, edits included. The dataset is opened here only when
// the load has not already left it active.
void TDMAnexo19_073_2018::carregaDoArmazem() {
    CdsBlocoA.close();
    DM->LOAD_XML_DB(CdsBlocoA, Arquivo());
    if (!CdsBlocoA.active())
        CdsBlocoA.open();
}

// A stored packet is never overwritten here. Without one, the eight items are written with all
// seventeen amounts at 0, not null, and saved before loading, so the packet exists even if the
// user then types nothing.
void TDMAnexo19_073_2018::CARREGAR_XML() {
    DM->cdscliente().close();
    DM->cdscliente().open();
    if (!DM->XML_DB_EXISTE(Arquivo())) {
        dataset::ClientDataSet novo;
        novo.createDataSet(campos());
        for (const Item& item : kItens) {
            novo.append();
            novo.fieldByName(u"CAMPO").setValue(QString::fromUtf8(item.campo));
            novo.fieldByName(u"DESCRICAO").setValue(QString::fromUtf8(item.descricao));
            for (const char* v : kValores)
                novo.fieldByName(QString::fromLatin1(v)).setValue(0.0);
            novo.post();
        }
        DM->SAVE_XML_DB(novo, Arquivo());
    }
    carregaDoArmazem();
}

void TDMAnexo19_073_2018::Show() {
    if (DM->XML_DB_EXISTE(Arquivo())) {
        habilita(Tela.BtnIncluir, false);
        carregaDoArmazem();
    } else {
        habilita(Tela.BtnIncluir, true);
        habilita(Tela.BtnExcluir, false);
        habilita(Tela.BtnEditar, false);
    }
}

void TDMAnexo19_073_2018::Inserir() {
    CARREGAR_XML();
    Editar();
}

// Does nothing on a closed or empty dataset, where there is no row to edit.
void TDMAnexo19_073_2018::Editar() {
    if (CdsBlocoA.active() && !CdsBlocoA.isEmpty())
        CdsBlocoA.edit();
}

// "No" is the default answer. When nothing is stored the delete is skipped, but the buttons and
// the dataset are still reset and the result is true.
bool TDMAnexo19_073_2018::Excluir() {
    if (Pergunta(QStringLiteral("Deseja realmente excluir todos os dados?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::No) != ui::ModalResult::Yes)
        return false;
    // A delete the database refused, or of an annex another user saved since
    // it was shown, leaves the annex and the screen as they were.
    if (DM->XML_DB_EXISTE(Arquivo())) {
        try {
            DM->ExcluiPacote(CdsBlocoA, Arquivo());
        } catch (const OperacaoAbortada&) {
            return false; // already explained
        } catch (const dataset::DatabaseError&) {
            MostraMensagem(QStringLiteral("Não foi possível excluir o Anexo 19."), ui::DialogType::Error,
                           ui::DialogButton::OK);
            return false;
        }
    }
    // Reached only once the packet is gone from the store, so the screen goes back to offering
    // inclusion alone.
    habilita(Tela.BtnExcluir, false);
    habilita(Tela.BtnIncluir, true);
    habilita(Tela.BtnEditar, false);
    if (CdsBlocoA.active())
        CdsBlocoA.emptyDataSet();
    return true;
}

// cancel undoes just the row being edited; the reload also discards rows already posted in memory
// but not saved.
void TDMAnexo19_073_2018::Cancelar() {
    if (CdsBlocoA.active())
        CdsBlocoA.cancel();
    CARREGAR_XML();
    habilita(Tela.BtnIncluir, false);
}

// The row still being edited is posted first, or its last values would miss the save. That post
// also runs the amount check, so a refused row stops the method before anything is stored.
void TDMAnexo19_073_2018::Gravar() {
    using dataset::DataSetState;
    if (CdsBlocoA.state() == DataSetState::Edit || CdsBlocoA.state() == DataSetState::Insert)
        CdsBlocoA.post();
    DM->SAVE_XML_DB(CdsBlocoA, Arquivo());
    CARREGAR_XML();
    habilita(Tela.BtnIncluir, false);
}

void TDMAnexo19_073_2018::ExecutaTela(const QString& tipo, const QString& comando, QVariant* resultado,
                                      bool flag, const QVariant& valor, QObject* controle) {
    // The null test lets habilita be called for buttons the screen has not assigned. Controls are
    // driven by property and method name, so no widget type is needed here.
    if (tipo != QLatin1String("BOTAO") || !controle)
        return;
    if (comando == QLatin1String("ATRIBUIR"))
        controle->setProperty("text", valor.toString());
    else if (comando == QLatin1String("HABILITAR"))
        controle->setProperty("enabled", flag);
    else if (comando == QLatin1String("CLICK"))
        QMetaObject::invokeMethod(controle, "click");
    else if (comando == QLatin1String("PEGA_ENABLED") && resultado)
        *resultado = controle->property("enabled");
}

} // namespace zuvera::resolucao
