#pragma once

#include "data/global_data.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/query.h"

#include <array>
#include <initializer_list>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// Stored packets of the file store for tests: the ledger module's statement
// layouts, the typed-in quadros' blocks and a store that refuses a packet.
// Header only: the tests that use it link the data layer.
namespace zuvera::test {

// A statement packet of the ledger module's lines layout.
struct LinhaPacote {
    int entidade;
    int linha;
    std::array<QVariant, 5> valores;
};

inline void PacoteDeLinhas(TDM& dm, const QString& nome, std::initializer_list<LinhaPacote> linhas) {
    dataset::ClientDataSet cds;
    QList<dataset::FieldDef> campos{{QStringLiteral("ENTIDADE"), dataset::FieldType::Integer},
                                    {QStringLiteral("LINHA_NUMERO"), dataset::FieldType::Integer}};
    for (int i = 1; i <= 5; ++i)
        campos.append({QStringLiteral("LINHA_VALOR%1").arg(i), dataset::FieldType::Float});
    cds.createDataSet(campos);
    for (const LinhaPacote& l : linhas) {
        cds.append();
        cds.fieldByName(u"ENTIDADE").setValue(l.entidade);
        cds.fieldByName(u"LINHA_NUMERO").setValue(l.linha);
        for (int i = 0; i < 5; ++i)
            cds.field(2 + i).setValue(l.valores[std::size_t(i)]);
        cds.post();
    }
    dm.SAVE_XML_DB(cds, nome);
}

// A statement packet of the keyed layout: one row per entity, block and
// exercise, with the amounts named.
struct RegistroPacote {
    int entidade;
    int tipo;
    int exercicio;
    QMap<QString, double> valores;
};

inline void PacoteChaveado(TDM& dm, const QString& nome, const QStringList& campos,
                           std::initializer_list<RegistroPacote> registros) {
    dataset::ClientDataSet cds;
    QList<dataset::FieldDef> defs{{QStringLiteral("ENTIDADE"), dataset::FieldType::Integer},
                                  {QStringLiteral("TIPO_REGISTRO"), dataset::FieldType::Integer},
                                  {QStringLiteral("EXERCICIO"), dataset::FieldType::Integer}};
    for (const QString& campo : campos)
        defs.append({campo, dataset::FieldType::Float});
    cds.createDataSet(defs);
    for (const RegistroPacote& r : registros) {
        cds.append();
        cds.fieldByName(u"ENTIDADE").setValue(r.entidade);
        cds.fieldByName(u"TIPO_REGISTRO").setValue(r.tipo);
        cds.fieldByName(u"EXERCICIO").setValue(r.exercicio);
        for (const QString& campo : campos)
            cds.fieldByName(campo).setValue(r.valores.value(campo));
        cds.post();
    }
    dm.SAVE_XML_DB(cds, nome);
}

// The ledger module's list by source of funds: one row per entity and
// source, a null complement as an invalid QVariant.
struct FontePacote {
    int entidade;
    QString fonte;
    QVariant compl_;
    QString nome;
    double atual;
    double anterior;
};

inline void PacoteFontes(TDM& dm, const QString& nome, std::initializer_list<FontePacote> fontes) {
    dataset::ClientDataSet cds;
    cds.createDataSet({{QStringLiteral("ENTIDADE"), dataset::FieldType::Integer},
                       {QStringLiteral("FONTE"), dataset::FieldType::String, 10},
                       {QStringLiteral("COMPL"), dataset::FieldType::Float},
                       {QStringLiteral("NOME"), dataset::FieldType::String, 200},
                       {QStringLiteral("VALOREXERCICIOATUAL"), dataset::FieldType::Float},
                       {QStringLiteral("VALOREXERCICIOANTERIOR"), dataset::FieldType::Float}});
    for (const FontePacote& f : fontes) {
        cds.append();
        cds.field(0).setValue(f.entidade);
        cds.field(1).setValue(f.fonte);
        cds.field(2).setValue(f.compl_);
        cds.field(3).setValue(f.nome);
        cds.field(4).setValue(f.atual);
        cds.field(5).setValue(f.anterior);
        cds.post();
    }
    dm.SAVE_XML_DB(cds, nome);
}

// The balance sheet's row packets with the fields the section reads.
struct PacoteBalanco {
    const char16_t* nome;
    int tipo;
    std::initializer_list<const char16_t*> campos;
};

// clang-format off
inline const PacoteBalanco kPacotesBalanco[] = {
    {u"BP_ANEXO14_AC.XML", 10, {u"ValorACCaixaEquivalentesCaixa", u"ValorACCreditosCurtoPrazo", u"ValorACCreditosTributariosRec", u"ValorACClientes", u"ValorACCreditosTransfReceber", u"ValorACEmprestimosFinanciamen", u"ValorACDividaAtivaTributaria", u"ValorACDividaAtivaNaoTributa", u"ValorACDemaisCredValCurtoPra", u"ValorACInvestAplicTempCurtoP", u"ValorACEstoques", u"ValorACVPDPagasAntecipadamente", u"ValorACAjustePerdasCredCurtoPr"}},
    {u"BP_ANEXO14_ANC.XML", 20, {u"ANCRLPCreditosLongoPrazo", u"ANCRLPCreditosTributariosReceb", u"ANCRLPClientes", u"ANCRLPEmprestimosFinancConced", u"ANCRLPDividaAtivaTributaria", u"ANCRLPDividaAtivaNaoTributaria", u"ANCRLPDemaisCredValLongoPrazo", u"ANCRLPInvestAplicTempLongoPraz", u"ANCRLPEstoques", u"ANCRLPVPDPagasAntecipadamente", u"ANCRLPAjustePerdasCredLongoPra", u"ANCInvParticipacoesPermanentes", u"ANCInvPartAvalMetodoEquivPatr", u"ANCInvPartAvaliadasMetodoCusto", u"ANCInvPropriedadesInvestimento", u"ANCInvInvestimentosRPPSLongoPr", u"ANCInvDemaisInvestimentosPerma", u"ANCInvRedValorRecuInvestPerman", u"ANCInvRedValorRecuPartPermanen", u"ANCInvDepreAcumPropInvestiment", u"ANCInvRedValorRecuPropInvestim", u"ANCInvRedValorRecuInvestRPPS", u"ANCImoBensMoveis", u"ANCImoBensImoveis", u"ANCImoDepreExaustAmortBensMove", u"ANCImoRedValorRecuBensMoveis", u"ANCImoDepreExaustAmortBensImov", u"ANCImoRedValorRecuBensImoveis", u"ANCIntSoftwares", u"ANCIntMarcasDireitosPatenIndus", u"ANCIntDireitosUsoImoveis", u"ANCIntOutros", u"ANCIntAmortizacaoAcumuladaSoft", u"ANCIntReducaoValorRecuSoftware", u"ANCIntAmortAcumMarcasPatenIndu", u"ANCIntRedValorRecuMarcasPatInd", u"ANCIntAmortAcumDireitosUsoImov", u"ANCIntRedValorRecuDireiUsoImov", u"ANCDiferido"}},
    {u"BP_ANEXO14_PC.XML", 30, {u"pCPessoalPagar", u"pCBeneficiosPrevidenciariosPag", u"pCBeneficiosAssistenciaisPagar", u"pCEncargosSociaisPagar", u"pCEmprestimosFinancCurtoPrazo", u"pCFornecContasPagarCurtoPrazo", u"pCObrigacoesFiscaisCurtoPrazo", u"pCProvisoesCurtoPrazo", u"pCProvisoesRiscostTrabCurtoPra", u"pCProvisoesRiscosFiscaisCurtoP", u"pCProvisoesRiscosCiveisCurtoPr", u"pCProvRiscosDecorrContrPPPCurt", u"pCOutrasProvisoesCurtoPrazo", u"pCDemaisObrigacoesCurtoPrazo"}},
    {u"BP_ANEXO14_PNC.XML", 40, {u"pNCPessoalPagar", u"pNCBeneficiosPrevidenciariosPag", u"pNCBeneficiosAssistenciaisPagar", u"pNCEncargosSociaisPagar", u"pNCEmprestimosFinancLongoPrazo", u"pNCFornecContasPagarLongoPrazo", u"pNCObrigacoesFiscaisLongoPrazo", u"pNCProvisoesLongoPrazo", u"pNCProvisoesRiscosTrabLongoPraz", u"pNCProvisoesMatematPrevLongoPra", u"pNCProvisoesRiscosFiscaisLongoP", u"pNCProvisoesRiscosCiveisLongoPr", u"pNCProvRiscosDecorrContrPPPLong", u"pNCOutrasProvisoesLongoPrazo", u"pNCDemaisObrigacoesLongoPrazo", u"pNCResultadoDiferido"}},
    {u"BP_ANEXO14_PATLIQ.XML", 50, {u"pLPatrimonioCapitalSocial", u"pLAdiantamentoFuturoAumentoCap", u"pLReservasCapital", u"pLAjustesAvaliacaoPatriAumento", u"pLReservasLucros", u"pLDemaisReservas", u"pLResultadosAcumulados", u"pLAjustesExerciciosAnteriGanho", u"pLAcoesCotasTesouraria", u"pLAjustesAvaliacaoPatriDiminui", u"pLAjustesExerciciosAnteriPerda"}},
    {u"BP_ANEXO14_BLOCOB.XML", 60, {u"ValorAtivoFinanceiro", u"ValorAtivoPermanente", u"ValorPassivoFinanceiro", u"ValorPassivoPermanente"}},
    {u"BP_ANEXO14_BLOCOC.XML", 70, {u"CCAPAGarantiasContraGarantReceb", u"CCAPADireiConvenOutrosInstConge", u"CCAPADireitosContratuais", u"CCAPAOutrosAtosPotenciaisAtivos", u"CCAPPGarantiasContraGarantiasCo", u"CCAPPObrigConvenOutrosInstConge", u"CCAPPObrigacoesContratuais", u"CCAPPOutrosAtosPotenciaisPassiv"}},
};
// clang-format on

// Each field holds its block times ten plus its place, with .25 in the
// exercise and .50 in the one before; the first current-assets amount has
// four decimals and a non-current liability of the year before is
// negative. Another entity's rows and fields the section does not read
// carry amounts that must not reach the document.
inline void PacotesBalancoPatrimonial(TDM& dm) {
    dataset::Query limpa(dm.Conexao);
    limpa.setSql(QStringLiteral("DELETE FROM FONGRUPO"));
    limpa.execSql();
    for (const PacoteBalanco& p : kPacotesBalanco) {
        QStringList campos;
        for (const char16_t* c : p.campos)
            campos << QString::fromUtf16(c);
        QMap<QString, double> atual, anterior, outra;
        for (qsizetype j = 0; j < campos.size(); ++j) {
            atual[campos[j]] = p.tipo * 10 + double(j) + 0.25;
            anterior[campos[j]] = p.tipo * 10 + double(j) + 0.5;
            outra[campos[j]] = 9999.0;
        }
        if (p.tipo == 10) {
            atual[campos[0]] = 1234.5678;
            campos << QStringLiteral("ValorACAtivoNaoCirculanteMantidoParaVenda");
            atual[campos.last()] = anterior[campos.last()] = 999.0;
        }
        if (p.tipo == 30) {
            campos << QStringLiteral("pCObrigTrabPrevAssisPagCurtoPr");
            atual[campos.last()] = anterior[campos.last()] = 777.0;
        }
        if (p.tipo == 40)
            anterior[campos[0]] = -5.0;
        PacoteChaveado(dm, QString::fromUtf16(p.nome), campos,
                       {{1, p.tipo, 1, outra}, {0, p.tipo, 2, anterior}, {0, p.tipo, 1, atual}});
    }
    // Sources of both entities; group 500 is registered, 501 and 540 are not.
    PacoteFontes(dm, QStringLiteral("BPC_ANEXO14_FONTES.XML"),
                 {{1, QStringLiteral("2500"), 12, QStringLiteral("Outra entidade"), 5.0, 6.0},
                  {0, QStringLiteral("1540"), {}, QStringLiteral("FUNDEB"), 200.0, 0.0},
                  {0, QStringLiteral("1500"), 7, QString::fromUtf8("Recursos não Vinculados de Impostos"),
                   1500.75, -10.5},
                  {0, QString(), 3, QStringLiteral("Sem fonte"), 1.0, 2.0}});
    for (const auto& [grupo, descricao] :
         {std::pair{"X1", "Grupo sem número"}, std::pair{"500", "Recursos Livres"},
          std::pair{"1", "Exercício corrente"}}) {
        dataset::Query q(dm.Conexao);
        q.setSql(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (:G, :D)"));
        q.paramByName(u"G").setText(QString::fromUtf8(grupo));
        q.paramByName(u"D").setText(QString::fromUtf8(descricao));
        q.execSql();
    }
}

// Stores a packet of these fields and rows (values in field order; an
// invalid QVariant is null) under the data folder's name.
inline void GravaPacote(TDM& dm, const QString& caminho, const QList<dataset::FieldDef>& campos,
                        const QList<QVariantList>& linhas) {
    dataset::ClientDataSet cds;
    cds.createDataSet(campos);
    for (const QVariantList& linha : linhas) {
        cds.append();
        for (int i = 0; i < linha.size(); ++i)
            cds.field(i).setValue(linha.at(i));
        cds.post();
    }
    dm.SAVE_XML_DB_VAZIO(cds, caminho);
}

// The rows of a stored packet, each as its fields' texts joined by "|";
// empty when the packet is not stored.
inline QStringList LinhasDoPacote(TDM& dm, const QString& caminho) {
    QStringList linhas;
    if (!dm.XML_DB_EXISTE(caminho))
        return linhas;
    dataset::ClientDataSet cds;
    dm.LOAD_XML_DB(cds, caminho);
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList campos;
        for (int i = 0; i < cds.fieldCount(); ++i)
            campos << cds.field(i).text();
        linhas << campos.join(u'|');
    }
    return linhas;
}

// A trigger of the database refuses every insert, update and delete of the
// store's row of that name (upper case, without folder), as a failing
// server would.
inline void RecusaPacote(dataset::Connection& conexao, const QString& nome) {
    const QString nomeSql = QString(nome).replace(u'\'', QStringLiteral("''"));
    for (const QString& ddl :
         {QStringLiteral("CREATE EXCEPTION E_PACOTE_RECUSADO 'Pacote recusado pelo teste'"),
          QStringLiteral(
              "CREATE TRIGGER T_PACOTE_RECUSADO FOR XMLFORFILES BEFORE INSERT OR UPDATE OR DELETE AS "
              "BEGIN IF (((INSERTING OR UPDATING) AND NEW.NOMEARQUIVO = '%1') OR "
              "(DELETING AND OLD.NOMEARQUIVO = '%1')) THEN EXCEPTION E_PACOTE_RECUSADO; END")
              .arg(nomeSql)}) {
        dataset::Query q(conexao);
        q.setSql(ddl);
        q.execSql();
    }
}

} // namespace zuvera::test
