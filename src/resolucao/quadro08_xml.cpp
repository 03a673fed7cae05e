/*
 * Turns the XML of a quadro into lists of field names and values, and compares them with the
 * datasets or writes them there. LeQuadro does the reading: it checks size, well-formedness,
 * exercise and structure, and raises before any dataset is involved. Its result, an Importacao,
 * goes first to Substituidos, which only counts, and then to Aplica or AplicaMeses, which edit the
 * rows. Months are matched by the text of the MES field, so rows must exist beforehand; nothing
 * here inserts one. Saving is left to the caller.
 */
#include "resolucao/quadro08_xml.h"

#include "data/erros.h"
#include "data/formato_br.h"
#include "platform/dataset/dataset.h"
#include "resolucao/pacotes.h"

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace zuvera::resolucao::xmlquadro {

// The first name is also the source of the title in messages: LeQuadro drops its first six
// letters, so "quadro08" becomes "Quadro 08".
const Quadro kQuadro08{QStringLiteral("quadro08"), QStringLiteral("quadroDados08"),
                       QStringLiteral("informacoesQ08"), QStringLiteral("blocoAQ08"),
                       QStringLiteral("blocoBQ08")};

namespace {

// The month elements, in the order of the month rows: the name begins with
// one of these and ends in "Retida" (block A) or "Devida" (block B).
constexpr const char* kPrefixosMes[] = {"janeiro",  "fevereiro", "marco",    "abril",    "maio",
                                        "junho",    "julho",     "agosto",   "setembro", "outubro",
                                        "novembro", "dezembro",  "salario13"};

// An element absent reads as an empty one.
QDomElement filho(const QDomElement& pai, const QString& nome) {
    return pai.isNull() ? QDomElement() : pai.firstChildElement(nome);
}

// An absent element and a blank one both give an empty string, so callers need a single isEmpty
// test for the two.
QString textoDe(const QDomElement& e) {
    return e.isNull() ? QString() : e.text().trimmed();
}

// Builds the place named in error messages, such as "blocoAQ08/janeiroRetida/valorRetido".
QString caminho(const QString& pai, const QString& nome) {
    return pai + u'/' + nome;
}

// An amount of the court's files ("1234.56"), or as the statements show it
// ("1.234,56"), whatever the machine's locale.
double numero(const QString& texto, const QString& elemento) {
    return br::parseAmount(texto, QStringLiteral("O elemento %1 do arquivo").arg(elemento));
}

// "YYYY-MM-DD", read by the positions of its parts.
QDate dataDe(const QString& texto, const QString& elemento) {
    bool a = false, m = false, d = false;
    // Only the characters at 0-3, 5-6 and 8-9 are read. The separators are not compared and text
    // after the tenth character is ignored, so "2018-03-15T00:00" gives 15 March 2018, while
    // "2018-02-30" fails isValid and raises.
    const int ano = texto.mid(0, 4).toInt(&a);
    const int mes = texto.mid(5, 2).toInt(&m);
    const int dia = texto.mid(8, 2).toInt(&d);
    const QDate data(ano, mes, dia);
    if (!a || !m || !d || !data.isValid() || texto.size() < 10)
        throw ErroConversao(
            QStringLiteral("O elemento %1 do arquivo não tem uma data válida: \"%2\".").arg(elemento, texto));
    return data;
}

// Values taken only when greater than zero, so that zeros in the file never
// overwrite typed values.
void positivo(QList<Valor>& valores, const QDomElement& pai, const QString& elemento, const QString& campo,
              const QString& onde) {
    // An absent or blank element adds nothing, but text that cannot be read as an amount raises
    // and ends the whole import.
    const QString t = textoDe(filho(pai, elemento));
    if (t.isEmpty())
        return;
    const double v = numero(t, caminho(onde, elemento));
    if (v > 0)
        valores.append({campo, v});
}

// Unlike an amount, a date that is present is taken whatever it is, and a malformed one raises.
void dataSeHouver(QList<Valor>& valores, const QDomElement& pai, const QString& elemento,
                  const QString& campo, const QString& onde) {
    const QString t = textoDe(filho(pai, elemento));
    if (!t.isEmpty())
        valores.append({campo, dataDe(t, caminho(onde, elemento))});
}

QList<Valor> leMes(const QDomElement& mes, bool blocoA, bool baseOpcional, const QString& onde) {
    QList<Valor> valores;
    // The base is the one amount taken even when zero, so "0.00" does replace a typed base.
    // Without baseOpcional a missing base is not skipped: its empty text goes on to numero.
    const QString base = textoDe(filho(mes, QStringLiteral("valorBaseCalculo")));
    if (!base.isEmpty() || !baseOpcional)
        valores.append(
            {QStringLiteral("VALOR"), numero(base, caminho(onde, QStringLiteral("valorBaseCalculo")))});
    if (blocoA)
        positivo(valores, mes, QStringLiteral("valorRetido"), QStringLiteral("RETIDA"), onde);
    else
        positivo(valores, mes, QStringLiteral("valorDevido"), QStringLiteral("DEVIDA"), onde);
    positivo(valores, mes, QStringLiteral("valorContabilizado"), QStringLiteral("CONTABILIZADA"), onde);

    // Benefits: a zero is taken only where the court's layout puts the
    // element, as the month's fourth child.
    QDomElement quarto = mes.firstChildElement();
    // Three steps from the first child reach the fourth; a month with fewer children leaves quarto
    // null.
    for (int i = 1; i < 4 && !quarto.isNull(); ++i)
        quarto = quarto.nextSiblingElement();
    const QString beneficios = QStringLiteral("valorBeneficiosPago");
    const QString t = textoDe(filho(mes, beneficios));
    const double v = t.isEmpty() ? 0 : numero(t, caminho(onde, beneficios));
    const bool quartoEBeneficios = !quarto.isNull() && quarto.tagName() == beneficios;
    // With base, withheld and booked amounts before it, a valorBeneficiosPago of "0.00" is the
    // fourth child and sets BENEF to 0. If one of those is missing it is the third, and the zero
    // is dropped. An amount above zero is taken in any position.
    if (v > 0 || quartoEBeneficios) {
        double tomado = v;
        // A zero gets here only when the fourth child is the benefits element, so quarto is not
        // null. Its own text is read again, because the search by name above finds the first such
        // element, which may be another one.
        if (tomado == 0) {
            const QString q = textoDe(quarto);
            tomado = numero(q, caminho(onde, quarto.tagName()));
        }
        valores.append({QStringLiteral("BENEF"), tomado});
    }

    positivo(valores, mes, QStringLiteral("valorRecolhido"), QStringLiteral("RECOLHIDA"), onde);
    dataSeHouver(valores, mes, QStringLiteral("dataVencimento"), QStringLiteral("DATAVENC"), onde);
    dataSeHouver(valores, mes, QStringLiteral("dataRepasse"), QStringLiteral("DATAREPASSE"), onde);
    return valores;
}

QList<MesImportado> leBloco(const QDomElement& bloco, bool blocoA, bool baseOpcional) {
    QList<MesImportado> meses;
    const QString sufixo = blocoA ? QStringLiteral("Retida") : QStringLiteral("Devida");
    for (QDomElement e = bloco.isNull() ? QDomElement() : bloco.firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        // The index serves both lists, so kPrefixosMes must have the length and order of
        // MesesQuadro. In block B "marcoDevida" matches at index 2 and takes the third month's
        // name; "marcoRetida" there matches nothing and is passed over.
        for (int i = 0; i < MesesQuadro().size(); ++i) {
            if (e.tagName() != QLatin1String(kPrefixosMes[i]) + sufixo)
                continue;
            // A month that appears twice in the file is kept twice, and since the list is applied
            // in order, the later values win.
            meses.append(
                {MesesQuadro().at(i), leMes(e, blocoA, baseOpcional, caminho(bloco.tagName(), e.tagName()))});
            break;
        }
        // An element that names no month is no row's.
    }
    return meses;
}

QList<Valor> leInformacoes(const QDomElement& info) {
    QList<Valor> valores;
    const QString onde = info.tagName();
    const QString lei = textoDe(filho(info, QStringLiteral("leiServidoresAtivos")));
    if (!lei.isEmpty()) {
        // The limit is the size of the LEI field. A longer law is refused rather than cut, since a
        // shortened number would name another law.
        if (lei.size() > 10)
            throw ErroConversao(QStringLiteral("O elemento %1 do arquivo tem mais de 10 caracteres: \"%2\".")
                                    .arg(caminho(onde, QStringLiteral("leiServidoresAtivos")), lei));
        valores.append({QStringLiteral("LEI"), lei});
    }
    positivo(valores, info, QStringLiteral("aliquotaServidoresAtivos"), QStringLiteral("AL_Ativos"), onde);
    // The rate of inactive servants and pensioners is the one the statement
    // and the annual accounts show; the pensioners' own box keeps it too.
    positivo(valores, info, QStringLiteral("aliquotaInativosPensionistas"), QStringLiteral("AL_PENSIONI"),
             onde);
    positivo(valores, info, QStringLiteral("aliquotaInativosPensionistas"), QStringLiteral("AL_INATIVOS"),
             onde);
    positivo(valores, info, QStringLiteral("aliquotaContribuicaoOrgao"), QStringLiteral("CONTR_NORMAL"),
             onde);
    positivo(valores, info, QStringLiteral("aliquotaContribuicaoOrgaoAdicional"),
             QStringLiteral("CONTR_ADICIONAL"), onde);
    dataSeHouver(valores, info, QStringLiteral("dataRepasse"), QStringLiteral("DTREPASSE"), onde);
    return valores;
}

void poe(dataset::DataSet& cds, const QList<Valor>& valores) {
    // Writes to the current row, so the caller must have placed the dataset with first() or
    // locate(). The values go in under a single edit and post.
    cds.edit();
    for (const Valor& v : valores)
        cds.fieldByName(v.campo).setValue(v.valor);
    cds.post();
}

// The values of the current row that the file would change: a field that
// holds a value, and another one than the file's.
int substituidos(const dataset::DataSet& cds, const QList<Valor>& valores) {
    int n = 0;
    for (const Valor& v : valores) {
        const dataset::Field& f = cds.fieldByName(v.campo);
        // Filling an empty field replaces nothing and is not counted. The file's value is first
        // brought to the stored form of the field, so that a typed 1500 and "1500.00" in the file
        // compare as equal, while 1600 counts as one replacement.
        if (!f.isNull() &&
            dataset::value::compare(f.rawValue(), dataset::value::toStored(v.valor, f.def()), f.type()) != 0)
            ++n;
    }
    return n;
}

// What the import reads of a file: the exercise of its header and the
// quadro's element with everything under it. The file is streamed, so
// that the rest of a large document is checked but never held.
struct Lido {
    // The element below is a handle into this document, so the two are kept and returned together.
    QDomDocument doc;
    QDomElement quadro; // null when the root has no such child
    QString ano;        // the root's "ano", as an annual-accounts document gives it
};

Lido leArquivo(const QString& arquivo, const QString& nomeQuadro) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    QXmlStreamReader xml(&f);
    Lido lido;
    QList<QDomElement> abertos; // the quadro's elements being copied, innermost last
    // The root is at depth 1 and its children at 2. The tests for depth 2 keep an element of the
    // same name deeper in the document from being taken for the quadro or the exercise.
    int profundidade = 0;
    bool lendoAno = false;
    bool anoLido = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++profundidade;
            const QString nome = xml.qualifiedName().toString();
            // While the list is not empty the reader is inside the quadro, and each element is
            // hung under the innermost open one. Names and text are copied, attributes are not.
            if (!abertos.isEmpty()) {
                abertos.append(abertos.last().appendChild(lido.doc.createElement(nome)).toElement());
            } else if (profundidade == 2 && lido.quadro.isNull() && nome == nomeQuadro) {
                // Only the first quadro of that name is copied; a second one finds lido.quadro set
                // and is merely parsed.
                lido.quadro = lido.doc.appendChild(lido.doc.createElement(nome)).toElement();
                abertos.append(lido.quadro);
            } else if (profundidade == 2 && !anoLido && nome == u"ano") {
                lendoAno = anoLido = true;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --profundidade;
            // Closing the quadro itself empties the list, which ends the copying.
            if (!abertos.isEmpty())
                abertos.removeLast();
            lendoAno = false;
            break;
        // The reader may deliver one text in several pieces, so pieces are added and not assigned.
        case QXmlStreamReader::Characters:
            if (!abertos.isEmpty())
                abertos.last().appendChild(lido.doc.createTextNode(xml.text().toString()));
            else if (lendoAno)
                lido.ano += xml.text().trimmed();
            break;
        default:
            break;
        }
    }
    // The loop also ends on an error, so the check comes after it. A document broken after the
    // quadro is refused too, although the quadro was already copied in full.
    if (xml.hasError())
        throw ErroArquivo(QStringLiteral("O arquivo %1 não é um XML válido: %2 (linha %3, coluna %4).")
                              .arg(QDir::toNativeSeparators(arquivo), xml.errorString())
                              .arg(xml.lineNumber())
                              .arg(xml.columnNumber()));
    return lido;
}

} // namespace

Importacao LeQuadro(const QString& arquivo, const Quadro& quadro, const QString& exercicio) {
    const QString nome = QDir::toNativeSeparators(arquivo);
    const QString titulo = QStringLiteral("Quadro ") + quadro.quadro.mid(6);
    const QFileInfo info(arquivo);
    // The size is tested before the file is opened, so an oversized one is not parsed at all. A
    // file that does not exist passes this test and is reported by leArquivo.
    if (info.exists() && info.size() > kTamanhoMaximo)
        throw ErroArquivo(
            QStringLiteral("O arquivo %1 tem %2 MB, e o XML de um quadro não passa de %3 MB: nada "
                           "foi importado!")
                .arg(nome)
                .arg(info.size() / (1024 * 1024))
                .arg(kTamanhoMaximo / (1024 * 1024)));
    const Lido lido = leArquivo(arquivo, quadro.quadro);
    // Compared only when both sides are known: a file without "ano" under its root is accepted for
    // any exercise.
    if (!exercicio.isEmpty() && !lido.ano.isEmpty() && lido.ano != exercicio.trimmed())
        throw ErroArquivo(
            QStringLiteral("O arquivo %1 é do exercício %2, e o exercício aberto é %3: nada foi "
                           "importado!")
                .arg(nome, lido.ano, exercicio.trimmed()));
    // A missing quadro is a null element, and filho gives null for it, so the one test below
    // covers both levels.
    const QDomElement dados = filho(lido.quadro, quadro.dados);
    if (dados.isNull())
        throw ErroArquivo(QStringLiteral("O arquivo %1 não tem os dados do %2 (%3/%4 sob a raiz): nada foi "
                                         "importado!")
                              .arg(nome, titulo, quadro.quadro, quadro.dados));
    Importacao importacao;
    if (!quadro.informacoes.isEmpty()) {
        const QDomElement info = filho(dados, quadro.informacoes);
        // An information element without children counts as absent, which keeps Substituidos and
        // Aplica away from the main record.
        importacao.temInformacoes = !info.isNull() && !info.firstChildElement().isNull();
        if (importacao.temInformacoes)
            importacao.principal = leInformacoes(info);
    }
    importacao.blocoA = leBloco(filho(dados, quadro.blocoA), true, quadro.baseOpcional);
    importacao.blocoB = leBloco(filho(dados, quadro.blocoB), false, quadro.baseOpcional);
    return importacao;
}

// Changes no value but moves the current row of the datasets it visits. The result is a number of
// fields, not of rows.
int Substituidos(const Importacao& importacao, dataset::DataSet& principal, dataset::DataSet& blocoA,
                 dataset::DataSet& blocoB) {
    int n = 0;
    if (importacao.temInformacoes && principal.active() && !principal.isEmpty()) {
        principal.first();
        n += substituidos(principal, importacao.principal);
    }
    const auto noBloco = [&n](dataset::DataSet& bloco, const QList<MesImportado>& meses) {
        if (!bloco.active())
            return;
        for (const MesImportado& m : meses)
            if (bloco.locate(QStringLiteral("MES"), {m.mes}))
                n += substituidos(bloco, m.valores);
    };
    noBloco(blocoA, importacao.blocoA);
    noBloco(blocoB, importacao.blocoB);
    return n;
}

int Aplica(const Importacao& importacao, dataset::DataSet& principal, dataset::DataSet& blocoA,
           dataset::DataSet& blocoB) {
    if (importacao.temInformacoes && principal.active() && !principal.isEmpty()) {
        principal.first();
        poe(principal, importacao.principal);
    }
    const int meses = AplicaMeses(importacao, blocoA, blocoB);
    // changeCount includes changes that were pending before this call, so the result describes the
    // import alone only when the datasets were freshly loaded, as ImportaArquivo does.
    return principal.changeCount() + meses;
}

// The monthly part on its own, which leaves the main record alone. A closed block is not edited,
// yet both counts are added at the end.
int AplicaMeses(const Importacao& importacao, dataset::DataSet& blocoA, dataset::DataSet& blocoB) {
    const auto aplicaBloco = [](dataset::DataSet& bloco, const QList<MesImportado>& meses) {
        if (!bloco.active())
            return;
        for (const MesImportado& m : meses)
            if (bloco.locate(QStringLiteral("MES"), {m.mes}))
                poe(bloco, m.valores);
    };
    aplicaBloco(blocoA, importacao.blocoA);
    aplicaBloco(blocoB, importacao.blocoB);
    return blocoA.changeCount() + blocoB.changeCount();
}

} // namespace zuvera::resolucao::xmlquadro
