/*
 * Describes three edit-panel screens over works contracts as data: each constructor hands
 * FormPainel a table of fields, a table tying some of them to controller roles, the roles of the
 * buttons, and the column of the number edit. FormPainel builds and wires the widgets from these
 * tables, pairing the first two by comparing object names. The escolhe() overrides run a locator
 * dialog and return its choice as text, which FormPainel's localiza() writes to the number's
 * column.
 */
#include "registries/forms/frm_obras_contratos.h"

#include "registries/forms/frm_localizador.h"

namespace zuvera::registries {

namespace {

using Tipo = CampoPainel::Tipo;

// The locator lives on the stack, so CODIGO() is read before its dataset goes with it. A dialog
// closed without a choice gives a null QString, which localiza() takes as empty and leaves the
// record as it is.
template <typename Localizador> QString escolheEm(QWidget* form) {
    Localizador locator(DM->Conexao, form);
    locator.Abre();
    return locator.exec() == QDialog::Accepted ? locator.CODIGO() : QString();
}

} // namespace

// The order of the fields is both the row order and the tab order. EdtMes has to come before
// EdtAno, because the year is put on the line the month has opened. The braces of button roles are
// filled by position: the six buttons first, then the number edit and its locator. CODOBRA, the
// last argument, is also the column of EdtObra, which is how that edit gets the locator button.
TFrmContratoObra::TFrmContratoObra(QWidget* parent)
    : FormPainel("FrmContratoObra", QStringLiteral("Contrato de Obras"),
                 {{"EdtObra", "CODOBRA", "Obra", Tipo::Codigo},
                  {"EdtServico", "SERVICO", "Descrição do Serviço"},
                  {"EdtEmpresa", "EMPRESA", "Descrição da Empresa"},
                  {"EdtCnpj", "CNPJ", "CNPJ", Tipo::Cnpj},
                  {"EdtProcLicit", "PROCLICIT", "Licitação"},
                  {"EdtNumeroContrato", "NUMEROCONTRATO", "Contrato"},
                  {"EdtValorContrato", "VALORCONTRATO", "Vlr Total Contrato"},
                  {"EdtExecutado", "EXECUTADOEXERCICIO", "Vlr.Executado"},
                  {"EdtAExecutar", "AEXECUTAR", "Vlr.A Executar"},
                  {"EdtArt", "ART", "Art."},
                  {"EdtIss", "ISS", "Valor ISS"},
                  {"EdtCma", "CMA", "Número CMA"},
                  {"EdtInss", "INSS", "Valor INSS"},
                  {"EdtFiscal", "FISCALCONTRATO", "Nome do Fiscal do Contrato"},
                  {"EdtInicioContrato", "INICIOCONTRATO", "Inicio Contrato", Tipo::Data},
                  {"EdtFimContrato", "FIMCONTRATO", "Fim Contrato", Tipo::Data},
                  {"EdtMes", "MES", "Mês/Ano Refer.", Tipo::Mes},
                  {"EdtAno", "ANO", "Ano", Tipo::Ano}},
                 {{ControleContrato::EdtObra, "EdtObra"},
                  {ControleContrato::EdtMes, "EdtMes"},
                  {ControleContrato::EdtAno, "EdtAno"}},
                 {ControleContrato::BtnIncluir, ControleContrato::BtnAlterar, ControleContrato::BtnExcluir,
                  ControleContrato::BtnOk, ControleContrato::BtnCancel, ControleContrato::BtnFechar,
                  ControleContrato::EdtObra, ControleContrato::LocContrato},
                 QStringLiteral("CODOBRA")) {
    Q_UNUSED(parent);
}

// The chosen work's code goes back to localiza(), which turns it into an integer and stores it in
// CODOBRA.
QString TFrmContratoObra::escolhe() {
    return escolheEm<TFrmLocObra>(this);
}

// The situation is stored as the first character of its caption: "3 - Em Andamento Normal" is
// stored as "3". A reworded caption must therefore keep its leading digit, or rows already saved
// no longer match it.
TFrmAcompObra::TFrmAcompObra(QWidget* parent)
    : FormPainel(
          "FrmAcompObra", QStringLiteral("Acompanhamento de Obras"),
          {{"EdtContrato", "CODCONTOBRA", "Cod.Contrato", Tipo::Codigo},
           {"EdtResponsavel", "RESPONSAVEIS", "Responsável"},
           {"EdDtEvento", "DATAEVENTO", "Data Evento", Tipo::Data},
           {"RgSituacao",
            "SITOBRA",
            "Situação da Obra",
            Tipo::Opcoes,
            {QStringLiteral("1 - Contratada Aguardando"), QStringLiteral("2 - Emitido OS Augardando Inicio"),
             QStringLiteral("3 - Em Andamento Normal"), QStringLiteral("4 - Em Andamento Lento"),
             QStringLiteral("5 - Paralisada"), QStringLiteral("6 - Concluida"),
             QStringLiteral("7 - Inacabada")}},
           {"EdtJustificativa", "JUSTIFICATIVA", "Justificativa"}},
          {{ControleAcomp::EdtContrato, "EdtContrato"},
           {ControleAcomp::EdtResponsavel, "EdtResponsavel"},
           {ControleAcomp::EdDtEvento, "EdDtEvento"}},
          {ControleAcomp::BtnIncluir, ControleAcomp::BtnAlterar, ControleAcomp::BtnExcluir,
           ControleAcomp::BtnOk, ControleAcomp::BtnCancel, ControleAcomp::BtnFechar,
           ControleAcomp::EdtContrato, ControleAcomp::BtnLocContrato},
          QStringLiteral("CODCONTOBRA")) {
    Q_UNUSED(parent);
}

QString TFrmAcompObra::escolhe() {
    return escolheEm<TFrmLocContObra>(this);
}

// Two fields have a role here; the others reach the controller through the dataset alone. The name
// match is case-sensitive, so "edcontrato" is spelled alike in both tables. BtnConfirmar and
// BtnCancelar fill the places that BtnOk and BtnCancel fill in the other two screens.
TFrmAditObra::TFrmAditObra(QWidget* parent)
    : FormPainel("FrmAditObra", QStringLiteral("Cadastro de Aditivos de Contrato"),
                 {{"edcontrato", "CODCONTOBRA", "Cod.Contrato", Tipo::Codigo},
                  {"EdNumAdit", "NUMEROADITIVO", "Número Aditivo"},
                  {"EdDtAditivo", "DATAADITIVO", "Data Aditivo", Tipo::Data},
                  {"EdPrazo", "PRAZO", "Prazo"},
                  {"EdPrazoAditado", "PRAZOADITADO", "Prazo Aditado"},
                  {"EdValor", "VALOR", "Valor Aditivo"},
                  {"EdValorAditado", "VALORADITADO", "Valor Aditado"},
                  {"EdArt", "ART", "ART"},
                  {"EdMotivo", "MOTIVO", "Motivo"}},
                 {{ControleAdit::edcontrato, "edcontrato"}, {ControleAdit::EdNumAdit, "EdNumAdit"}},
                 {ControleAdit::BtnIncluir, ControleAdit::BtnAlterar, ControleAdit::BtnExcluir,
                  ControleAdit::BtnConfirmar, ControleAdit::BtnCancelar, ControleAdit::BtnFechar,
                  ControleAdit::edcontrato, ControleAdit::BtnLocAditContrato},
                 QStringLiteral("CODCONTOBRA")) {
    Q_UNUSED(parent);
}

QString TFrmAditObra::escolhe() {
    return escolheEm<TFrmLocContObra>(this);
}

} // namespace zuvera::registries
