/*
 * Sets up three TDMPainel screens, for the contracts of works, their follow-ups and their
 * amendments. Each constructor hands the base one descriptor: the table, the message texts, a
 * control, and the required controls paired with the text for each. The checks on leaving a key
 * edit share one pattern: existe looks the typed text up in the parent table, and a miss clicks
 * the button that opens the locator. The follow-up screen also overrides two base methods, to fill
 * a new record and to test one more required field.
 */
#include "registries/obras_contratos.h"

namespace zuvera::registries {

// The descriptor is filled by position, and neighbouring entries are plain texts, so two swapped
// messages would still compile and merely show at the wrong moment.
TDMContratoObra::TDMContratoObra(dataset::Connection& conexao, Tela<ControleContrato>& tela)
    : TDMPainel(
          conexao, tela,
          {QStringLiteral("OXBQJ_CONTOBRA"),
           QStringLiteral("Contrato Gravado com Sucesso!!!"),
           QStringLiteral("Erro ao Gravar o Contrato!!!"),
           QStringLiteral("Deseja realmente Excluir o Registro?"),
           QStringLiteral("Contrato Excluído com Sucesso!!!"),
           QStringLiteral("Erro ao Excluir o Contrato, verifique se existe algum acompanhamento vinculado "
                          "a ele!!!"),
           QStringLiteral("Não existem registros para excluir!!!"),
           ControleContrato::EdtObra,
           {{ControleContrato::EdtObra, QStringLiteral("Campo Obra Obrigatório!!!")},
            {ControleContrato::EdtMes, QStringLiteral("Campo Mês Obrigatório!!!")},
            {ControleContrato::EdtAno, QStringLiteral("Campo Ano Obrigatório!!!")}}}) {}

// Reads the control and not the record, and changes neither: on a miss the typed work stays while
// the locator opens.
void TDMContratoObra::ValidaObra() {
    if (!existe(m_tela.texto(ControleContrato::EdtObra), QStringLiteral("OXBQJ_OBRA")))
        m_tela.clica(ControleContrato::LocContrato);
}

TDMAcompObra::TDMAcompObra(dataset::Connection& conexao, Tela<ControleAcomp>& tela)
    : TDMPainel(
          conexao, tela,
          {QStringLiteral("OXBQJ_ACOMPOBRA"),
           QStringLiteral("Acompanhamento da obra Gravado com Sucesso!!!"),
           QStringLiteral("Erro ao Gravar o Acompanhamento da Obra!!!"),
           QStringLiteral("Deseja realmente Excluir o Acompanhamento da Obra?"),
           QStringLiteral("Acompanhamento Excluído com Sucesso!!!"),
           QStringLiteral("Erro ao Excluir o Acompanhamento. verifique se existem Aditamentos vinculados a "
                          "este Acompanhamento!!!"),
           QStringLiteral("Não existe Acompanhamento para excluir!!!"),
           ControleAcomp::EdtContrato,
           {{ControleAcomp::EdtContrato, QStringLiteral("Campo Codigo do Contrato Obrigatório!!!")},
            {ControleAcomp::EdtResponsavel, QStringLiteral("Campo Responsável Obrigatório!!!")}}}) {}

// Gives SITOBRA a starting value in the record itself, as the text "1" and not a number.
void TDMAcompObra::novoRegistro(dataset::DataSet& ds) {
    ds.fieldByName(u"SITOBRA").setValue(QStringLiteral("1"));
}

// Complements the constructor's list of required controls: the date is tested on the dataset
// field, where blanks count as empty. The message uses the descriptor's tipoObrigatorio, and false
// reports the record as incomplete.
bool TDMAcompObra::verificaMais() {
    if (Cds.fieldByName(u"DATAEVENTO").asString().trimmed().isEmpty()) {
        Informa(QStringLiteral("Campo Data Evento Obrigatório!!!"), m_descricao.tipoObrigatorio);
        m_tela.foca(ControleAcomp::EdDtEvento);
        return false;
    }
    return true;
}

void TDMAcompObra::ValidarContrato() {
    if (existe(m_tela.texto(ControleAcomp::EdtContrato), QStringLiteral("OXBQJ_CONTOBRA")))
        return;
    // The field is cleared only while the record is being edited, so browsing changes nothing. It
    // comes before the locator opens, so the unknown code is already gone from the record if
    // nothing is chosen there.
    if (editando())
        Cds.fieldByName(u"CODCONTOBRA").clear();
    m_tela.clica(ControleAcomp::BtnLocContrato);
}

// Also passes two dialog types at the end of the descriptor, which the other two constructors
// leave out.
TDMAditObra::TDMAditObra(dataset::Connection& conexao, Tela<ControleAdit>& tela)
    : TDMPainel(
          conexao, tela,
          {QStringLiteral("OXBQJ_ADITOBRA"),
           QStringLiteral("Aditamento Gravado com Sucesso!!!"),
           QStringLiteral("Erro ao Gravar o Aditamento!!!"),
           QStringLiteral("Deseja realmente Excluir o Aditamento?"),
           QStringLiteral("Aditamento Excluído com Sucesso!!!"),
           QStringLiteral("Erro ao Excluir o Aditamento. Verifique se este Aditamento esta vinculado a algum "
                          "contrato de obra!!!"),
           QStringLiteral("Não existem Aditamentos para excluir!!!"),
           ControleAdit::edcontrato,
           {{ControleAdit::edcontrato, QStringLiteral("Campo Código do Contrato Obrigatório!!!")},
            {ControleAdit::EdNumAdit, QStringLiteral("Campo Número do Aditivo Obrigatório!!!")}},
           ui::DialogType::Warning,
           ui::DialogType::Error}) {}

void TDMAditObra::ValidaContrato() {
    if (!existe(m_tela.texto(ControleAdit::edcontrato), QStringLiteral("OXBQJ_CONTOBRA")))
        m_tela.clica(ControleAdit::BtnLocAditContrato);
}

} // namespace zuvera::registries
