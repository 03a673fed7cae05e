/*
 * Loads stored packets into client datasets and writes them out block by block. CdsXml2 holds the
 * header for the whole section, CdsXml3 is reloaded for each block, and cdsXml4 holds the payments
 * of the agreement being written. BlocoMensal and BlocoParcelamentos read whatever CdsXml3
 * contains, so CarregaPacoteQuadro must have succeeded just before either is called. Without the
 * header packet a justification replaces all the blocks. Missing dates are reported while the rows
 * are still written.
 */
#include "resolucao/quadro08.h"

#include "data/caminhos.h"
#include "data/global_data.h"
#include "platform/dataset/field.h"
#include "submission/xml/contas_anuais/gerador_contas_anuais.h"
#include "submission/xml/contas_anuais/quadros.h"

// Section quadro08: the contributions to the municipality's own pension
// scheme, from the seven packets the quadro 8 screen stores. The monthly
// block and agreement writers serve quadro09 as well.
namespace zuvera::xml {

namespace {

using dataset::DataSet;
using dataset::Field;

// A month row belongs to a month when its MES, upper-cased, begins with the
// key ("13" on two characters, the others on three).
struct MesQuadro {
    // Matched as a prefix, so no key may be the beginning of another; otherwise one row would
    // produce two month elements.
    const char16_t* chave;
    // The two element names serve the two modes of BlocoMensal, which picks one by its devida
    // argument.
    const char16_t* retida;
    const char16_t* devida;
};

// Only the names come from this table. The months appear in the order of the dataset's rows.
constexpr MesQuadro kMeses[] = {
    {u"JAN", u"janeiroRetida", u"janeiroDevida"},    {u"FEV", u"fevereiroRetida", u"fevereiroDevida"},
    {u"MAR", u"marcoRetida", u"marcoDevida"},        {u"ABR", u"abrilRetida", u"abrilDevida"},
    {u"MAI", u"maioRetida", u"maioDevida"},          {u"JUN", u"junhoRetida", u"junhoDevida"},
    {u"JUL", u"julhoRetida", u"julhoDevida"},        {u"AGO", u"agostoRetida", u"agostoDevida"},
    {u"SET", u"setembroRetida", u"setembroDevida"},  {u"OUT", u"outubroRetida", u"outubroDevida"},
    {u"NOV", u"novembroRetida", u"novembroDevida"},  {u"DEZ", u"dezembroRetida", u"dezembroDevida"},
    {u"13", u"salario13Retida", u"salario13Devida"},
};

// Only as many characters as the key has are compared: "Março" becomes "MARÇO", and its first
// three letters match "MAR". A text shorter than the key does not match.
bool doMes(const QString& mes, const MesQuadro& m) {
    const QString chave = QString::fromUtf16(m.chave);
    return mes.toUpper().left(chave.size()) == chave;
}

// Null and blank-only fields both count as empty here, as far as their text is empty once trimmed.
bool vazio(const Field& f) {
    return f.asString().trimmed().isEmpty();
}

QString aspas(const QString& texto) {
    return u'"' + texto + u'"';
}

// The index as a number with ".", the only form the document carries.
QString indice(const Field& f) {
    // At most 15 significant digits are kept and trailing zeros fall away, so 1.50 becomes "1.5".
    // QString::number ignores the user's locale, which keeps the decimal point. A null stays an
    // empty text instead of turning into 0.
    return f.isNull() ? QString() : QString::number(f.asFloat(), 'g', 15);
}

// Heads the location text of the blocks' error messages and also serves as the table argument for
// the missing law date.
const QString kTabela = QStringLiteral("OXB QJ >> RESOL. 073/2018 >> QUADRO 08");

QString pacote(const char16_t* nome) {
    return QString::fromUtf16(nome);
}

} // namespace

// Returns false when the packet does not exist and then leaves cds as it was, possibly still
// holding the previous block's rows. Callers must not read the dataset in that case. A true result
// means that the packet was loaded, not that it has rows.
bool TdmXML_Contas_Anuais::CarregaPacoteQuadro(dataset::ClientDataSet& cds, const QString& nome) {
    const QString caminho = RetornaCaminho(QStringLiteral("D")) + nome;
    if (!dm().XML_DB_EXISTE(caminho))
        return false;
    // The index goes first, because one left from earlier use may name fields that the new packet
    // lacks.
    cds.setIndexFieldNames(QString());
    cds.close();
    dm().LOAD_XML_DB(cds, caminho, false);
    cds.open();
    return true;
}

// Writes one month element per recognised row of CdsXml3. With devida set, the element takes its
// name from the devida column and carries valorDevido from DEVIDA; otherwise it carries
// valorRetido from RETIDA. The remaining values are the same in both modes.
void TdmXML_Contas_Anuais::BlocoMensal(const QString& elemento, bool devida, const QString& reg) {
    DataSet& cds = CdsXml3;
    Abre(elemento);
    for (cds.first(); !cds.eof(); cds.next()) {
        const QString mes = cds.fieldByName(u"MES").asString();
        // The keys exclude one another, so a row matches one month at most. A row whose MES
        // matches none writes no element, yet its dates are still checked below.
        for (const MesQuadro& m : kMeses) {
            if (!doMes(mes, m))
                continue;
            Abre(QString::fromUtf16(devida ? m.devida : m.retida));
            Valor(QStringLiteral("valorBaseCalculo"), ValorContas(cds.fieldByName(u"VALOR")));
            if (devida)
                Valor(QStringLiteral("valorDevido"), ValorContas(cds.fieldByName(u"DEVIDA")));
            else
                Valor(QStringLiteral("valorRetido"), ValorContas(cds.fieldByName(u"RETIDA")));
            Valor(QStringLiteral("valorContabilizado"), ValorContas(cds.fieldByName(u"CONTABILIZADA")));
            Valor(QStringLiteral("valorBeneficiosPago"), ValorContas(cds.fieldByName(u"BENEF")));
            Valor(QStringLiteral("valorRecolhido"), ValorContas(cds.fieldByName(u"RECOLHIDA")));
            Valor(QStringLiteral("dataVencimento"), quadros::Data(cds.fieldByName(u"DATAVENC")));
            Valor(QStringLiteral("dataRepasse"), quadros::Data(cds.fieldByName(u"DATAREPASSE")));
            Fecha();
        }
        // The message location ends in the month as stored, so a row for JAN closes with MÊS:
        // "JAN".
        const QString onde = reg + aspas(mes);
        if (vazio(cds.fieldByName(u"DATAVENC")))
            ErroSecao(onde, QStringLiteral(" DATA DO VENCIMENTO NÃO INFORMADO."));
        if (vazio(cds.fieldByName(u"DATAREPASSE")))
            ErroSecao(onde, QStringLiteral(" DATA DO REPASSE NÃO INFORMADO."));
    }
    Fecha();
}

// Walks the agreements in CdsXml3 and, for each, reloads the payments packet into cdsXml4 and
// narrows it to that agreement. The two loops need separate datasets, since the inner one would
// otherwise lose the outer one's place. The names of elements and packet come from p, which lets
// different blocks share the method.
void TdmXML_Contas_Anuais::BlocoParcelamentos(const Parcelamentos& p) {
    DataSet& acordos = CdsXml3;
    for (acordos.first(); !acordos.eof(); acordos.next()) {
        Abre(p.acordo);
        Abre(p.informacoes);
        Valor(QStringLiteral("numeroTermo"), acordos.fieldByName(u"TERMO").asString());
        Valor(QStringLiteral("dataTermo"), quadros::Data(acordos.fieldByName(u"DATATERMO")));
        Valor(QStringLiteral("origemDivida"), acordos.fieldByName(u"ORIGEM_DIVIDA").asString());
        Valor(QStringLiteral("contribuicoesEnte"), ValorContas(acordos.fieldByName(u"CONTR_ENTE")));
        Valor(QStringLiteral("contribuicoesSegurados"), ValorContas(acordos.fieldByName(u"CONTR_SEGURADOS")));
        Valor(QStringLiteral("acrescimosLegais"), ValorContas(acordos.fieldByName(u"ACRESCIMOS")));
        Valor(QStringLiteral("totalConfessado"), ValorContas(acordos.fieldByName(u"TOTAL_CONFESSADO")));
        Valor(QStringLiteral("indiceAtualizacao"), indice(acordos.fieldByName(u"INDICE")));
        // An agreement has at least one instalment in the document: an empty text, blanks and "0"
        // all become "1", while "12" passes unchanged.
        const QString parcelas = acordos.fieldByName(u"TOTAL_PARCELAS").asString().trimmed();
        Valor(QStringLiteral("numeroParcelas"),
              parcelas.isEmpty() || parcelas == QLatin1String("0") ? QStringLiteral("1") : parcelas);
        Valor(QStringLiteral("dataVencimento"), QStringLiteral("1"));
        Fecha(); // informacoes

        // Fields whose absence is reported. The messages are UTF-8 literals with accents, hence
        // the fromUtf8 below.
        const struct {
            const char16_t* campo;
            const char* texto;
        } exigidos[] = {{u"TERMO", " Nº DO TERMO NÃO INFORMADO."},
                        {u"DATATERMO", " DATA DO TERMO NÃO INFORMADO."},
                        {u"ORIGEM_DIVIDA", " ORIGEM DA DIVIDA NÃO INFORMADO."},
                        {u"INDICE", " INDICE NÃO INFORMADO."}};
        for (const auto& e : exigidos)
            if (vazio(acordos.fieldByName(e.campo)))
                ErroSecao(p.reg, QString::fromUtf8(e.texto));

        if (CarregaPacoteQuadro(cdsXml4, p.pacotePagamentos)) {
            // The agreement's own payments; one without a code has none.
            const QVariant codigo = acordos.fieldByName(u"ID").value();
            // The filter receives bare row values addressed by position, so the column's index is
            // looked up once beforehand.
            const int dono = cdsXml4.fieldByName(u"ID_BLOCOD").index();
            // Both codes must be valid and equal as integers: agreement 7 keeps the rows whose
            // ID_BLOCOD is 7. The captures are copies, so the filter does not depend on the outer
            // dataset's cursor.
            cdsXml4.setFilterRecord([codigo, dono](const dataset::RowValues& linha) {
                return codigo.isValid() && linha.value(dono).isValid() &&
                       linha.value(dono).toLongLong() == codigo.toLongLong();
            });
            // Filtering has to be on before isEmpty is asked, or the payments of other agreements
            // would count.
            cdsXml4.setFiltered(true);
            // By default the list element is written even without payments; pagamentosSoComLinha
            // omits it then. The same flag value governs both Abre and Fecha, which keeps them
            // paired.
            const bool abre = !p.pagamentosSoComLinha || !cdsXml4.isEmpty();
            if (abre)
                Abre(p.pagamentos);
            for (cdsXml4.first(); !cdsXml4.eof(); cdsXml4.next()) {
                // With pulaSemParcela set, a row without an instalment number gives no payment
                // element, though its transfer date is still checked afterwards.
                if (!(p.pulaSemParcela && vazio(cdsXml4.fieldByName(u"PARCELA")))) {
                    Abre(p.pagamento);
                    Valor(QStringLiteral("numeroOrdem"), cdsXml4.fieldByName(u"PARCELA").asString());
                    Valor(QStringLiteral("dataRepasse"), quadros::Data(cdsXml4.fieldByName(u"DATAREPASSE")));
                    Valor(QStringLiteral("valorParcela"), ValorContas(cdsXml4.fieldByName(u"VALOR")));
                    Valor(QStringLiteral("saldoDivida"), ValorContas(cdsXml4.fieldByName(u"SALDO")));
                    Fecha();
                }
                if (vazio(cdsXml4.fieldByName(u"DATAREPASSE")) && !vazio(cdsXml4.fieldByName(u"ID_BLOCOD")))
                    ErroSecao(p.reg, QStringLiteral(" DATA DO REPASSE NÃO INFORMADO."));
            }
            if (abre)
                Fecha(); // pagamentos
        }
        // Runs whether or not the packet was loaded. The filter holds this agreement's code and a
        // column position, so it is removed before the next load.
        cdsXml4.close();
        cdsXml4.setFilterRecord({});
        cdsXml4.setFiltered(false);
        Fecha(); // acordo
    }
}

void TdmXML_Contas_Anuais::GERA_QUADRO08() {
    using namespace resolucao;
    Abre(QStringLiteral("quadro08"));
    if (!CarregaPacoteQuadro(CdsXml2, pacote(kPacoteQuadro8))) {
        Valor(QStringLiteral("quadroJustificativa08"), QStringLiteral("NÃO POSSUI INFORMAÇÃO"));
    } else {
        Abre(QStringLiteral("quadroDados08"));
        // These references stay usable through the section because the blocks below load into
        // CdsXml3 and cdsXml4, never into CdsXml2.
        const Field& lei = CdsXml2.fieldByName(u"LEI");
        const Field& dataLei = CdsXml2.fieldByName(u"DTLEI");
        const QString dataDaLei = quadros::Data(dataLei);
        // The four laws are the one law of the rates.
        const struct {
            const char* lei;
            const char* data;
            const char* aliquota;
            const char16_t* campo;
        } aliquotas[] = {
            {"leiServidoresAtivos", "dataServidoresAtivos", "aliquotaServidoresAtivos", u"AL_Ativos"},
            {"leiInativosPensionistas", "dataInativosPensionistas", "aliquotaInativosPensionistas",
             u"AL_INATIVOS"},
            {"leiContribuicaoOrgao", "dataContribuicaoOrgao", "aliquotaContribuicaoOrgao", u"CONTR_NORMAL"},
            {"leiContribuicaoOrgaoAdicional", "dataContribuicaoOrgaoAdicional",
             "aliquotaContribuicaoOrgaoAdicional", u"CONTR_ADICIONAL"},
        };
        Abre(QStringLiteral("informacoesQ08"));
        // Each pass writes law, date and rate in that order. Only the rate differs in source,
        // taken from the field named in the table.
        for (const auto& a : aliquotas) {
            Valor(QLatin1String(a.lei), lei.asString());
            Valor(QLatin1String(a.data), dataDaLei);
            Valor(QLatin1String(a.aliquota), ValorContas(CdsXml2.fieldByName(a.campo)));
        }
        Valor(QStringLiteral("dataRepasse"), quadros::Data(CdsXml2.fieldByName(u"DTREPASSE")));
        Fecha(); // informacoesQ08
        // Checked outside the loop, so a missing date gives one report although it is written four
        // times.
        if (vazio(dataLei))
            ErroSecao(QStringLiteral(" LEI: ") + aspas(lei.asString()),
                      QStringLiteral(" DATA DA LEI NÃO INFORMADA."), kTabela);

        // Block A lists withheld contributions, B and C those due. The letter goes into the error
        // location.
        const struct {
            const char16_t* pacote;
            const char* elemento;
            bool devida;
            const char* bloco;
        } mensais[] = {{kPacoteQuadro8A, "blocoAQ08", false, "A"},
                       {kPacoteQuadro8B, "blocoBQ08", true, "B"},
                       {kPacoteQuadro8C, "blocoCQ08", true, "C"}};
        // A monthly block without a packet is left out entirely, with no empty element.
        for (const auto& m : mensais)
            if (CarregaPacoteQuadro(CdsXml3, pacote(m.pacote)))
                BlocoMensal(QLatin1String(m.elemento), m.devida,
                            kTabela + QStringLiteral(" >> BLOCO %1 >> MÊS: ").arg(QLatin1String(m.bloco)));

        // Block D's two outer elements are opened before its packet is looked for, so they appear
        // even when there are no agreements.
        Abre(QStringLiteral("blocoDQ08"));
        Abre(QStringLiteral("parcelamentosDQ08"));
        if (CarregaPacoteQuadro(CdsXml3, pacote(kPacoteQuadro8D)))
            BlocoParcelamentos({pacote(kPacoteQuadro8D2), kTabela + QStringLiteral(" >> BLOCO D."),
                                QStringLiteral("parcelamentoDQ08"), QStringLiteral("informacoesGeraisDQ08"),
                                QStringLiteral("pagamentosDQ08"), QStringLiteral("pagamentoDQ08")});
        Fecha(); // parcelamentosDQ08
        Fecha(); // blocoDQ08

        // Unlike block D, block E opens its elements only once its packet has loaded.
        if (CarregaPacoteQuadro(CdsXml3, pacote(kPacoteQuadro8E))) {
            Abre(QStringLiteral("blocoEQ08"));
            Abre(QStringLiteral("repassesEQ08"));
            for (CdsXml3.first(); !CdsXml3.eof(); CdsXml3.next()) {
                Abre(QStringLiteral("repasseEQ08"));
                Valor(QStringLiteral("dataRepasse"), quadros::Data(CdsXml3.fieldByName(u"DATAREPASSE")));
                Valor(QStringLiteral("valor"), ValorContas(CdsXml3.fieldByName(u"VALOR")));
                Fecha();
            }
            Fecha(); // repassesEQ08
            Fecha(); // blocoEQ08
        }
        Fecha(); // quadroDados08
    }
    Fecha(); // quadro08
    FimSecao();
}

} // namespace zuvera::xml
