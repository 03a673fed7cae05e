/*
 * Turns named values into fixed-width lines. `MontaRegistro` lays out a record type, `Registro`
 * stores one value per field of it, and `compoe` walks the fields in order, passing each value
 * through `PreencheCampo` and checking positions and length as the line grows. Data that does not
 * fit is altered and noted in the caller's `achados`, while a wrong field name, type or layout
 * raises std::logic_error and a non-finite amount raises `Erro`.
 */
#include "submission/text/registro_texto.h"

#include "data/erros.h"
#include "data/formato_br.h"
#include "data/funcoes.h"
#include "platform/os/win1252.h"
#include "submission/text/campos_texto.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zuvera::texto {

namespace {

// For mistakes in the calling code or in a record table, not in the data. Being noreturn, it lets
// `campoOuFalha` dereference its pointer right after the check.
[[noreturn]] void falhaPrograma(const QString& texto) {
    throw std::logic_error(texto.toStdString());
}

// The code page leaves five bytes undefined; they decode as the C1 controls
// of the same value and would reach the file as bytes the court cannot
// read. Each becomes a blank, reported like a character the page lacks.
bool indefinido(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
}

QString semIndefinidos(const QString& texto, const QString& campo, QList<Achado>& achados) {
    if (std::none_of(texto.cbegin(), texto.cend(), indefinido))
        return texto;
    // The loop changes a copy, so that each finding quotes the whole text as it was given, even
    // when several characters are replaced.
    QString resultado = texto;
    for (QChar& c : resultado) {
        if (indefinido(c)) {
            achados.append({campo + u' ' + os::win1252::codePointName(c.unicode()), texto});
            c = u' ';
        }
    }
    return resultado;
}

// Every character the code page lacks becomes one "?" (a pair of surrogates
// too, so that widths stay counted in characters), each reported under the
// field's name and its code point ("NOME U+2264").
QString trocaNaoRepresentaveis(const QString& original, const QString& campo, QList<Achado>& achados) {
    // Plain ASCII, most of what a record carries, is in the page as it is.
    if (std::all_of(original.cbegin(), original.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return original;
    // Replaces one character by one blank, so the length stays the same. The positions reported by
    // `encode` refer to this text, not to `original`, and the loop below must slice this one.
    const QString texto = semIndefinidos(original, campo, achados);
    const os::win1252::Encoded codificado = os::win1252::encode(texto);
    if (codificado.complete())
        return texto;
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype i = 0;
    // Copies the stretch before each unmapped character, then "?" in its place; this needs the
    // positions in ascending order. "a≤b" has its gap at 1: "a" is copied, "?" added, `i` becomes
    // 2 and the tail gives "a?b". A code point above U+FFFF takes two QChars, so `i` skips both.
    for (const os::win1252::Unmapped& falta : codificado.unmapped) {
        resultado += QStringView(texto).mid(i, falta.position - i);
        resultado += u'?';
        i = falta.position + (falta.codePoint > 0xFFFF ? 2 : 1);
        achados.append({campo + u' ' + os::win1252::codePointName(falta.codePoint), texto});
    }
    resultado += QStringView(texto).mid(i);
    return resultado;
}

// A whole number's digits fitted to the width, the sign kept first.
QString ajustaNumero(const QString& digitos, bool negativo, int largura, bool& cortado) {
    // The sign takes one place of the width. "42" in width 5 gives "00042"; a negative "12345" in
    // width 4 has room for 3 digits, so it keeps the last ones, gives "-345" and sets `cortado`.
    const int espaco = negativo ? largura - 1 : largura;
    cortado = digitos.size() > espaco;
    const QString ajustado = cortado ? digitos.right(espaco) : digitos.rightJustified(espaco, u'0');
    return negativo ? u'-' + ajustado : ajustado;
}

} // namespace

// Names are compared exactly and the first match wins, so a name repeated within one type would
// leave the later field out of reach.
const CampoRegistro* TipoRegistro::campo(const QString& nomeCampo) const {
    for (const CampoRegistro& c : campos) {
        if (c.nome == nomeCampo)
            return &c;
    }
    return nullptr;
}

// Only a pointer to the type is kept: the type must outlive the record and its `campos` must not
// be changed meanwhile. The values start as invalid QVariants, which is how an unset field is
// recognised later.
Registro::Registro(const TipoRegistro& tipo)
    : m_tipo(&tipo)
    , m_valores(tipo.campos.size()) {}

const CampoRegistro& Registro::campoOuFalha(const QString& nome) const {
    const CampoRegistro* c = m_tipo->campo(nome);
    if (!c)
        falhaPrograma(QStringLiteral("O registro %1 não tem o campo %2").arg(m_tipo->nome, nome));
    return *c;
}

Registro& Registro::set(const QString& campo, const QString& valor) {
    const CampoRegistro& c = campoOuFalha(campo);
    if (c.tipo != TipoCampo::Texto && c.tipo != TipoCampo::TextoDireita && c.tipo != TipoCampo::Codigo &&
        c.tipo != TipoCampo::Numero)
        falhaPrograma(QStringLiteral("O campo %1 de %2 não recebe texto").arg(campo, m_tipo->nome));
    // `c` refers to an element of `campos`, so its distance from the start of the vector is the
    // field's index, the same one `m_valores` uses.
    m_valores[size_t(&c - m_tipo->campos.data())] = valor;
    return *this;
}

Registro& Registro::set(const QString& campo, double valor) {
    const CampoRegistro& c = campoOuFalha(campo);
    if (c.tipo != TipoCampo::Valor && c.tipo != TipoCampo::ValorSemSinal)
        falhaPrograma(QStringLiteral("O campo %1 de %2 não é um valor").arg(campo, m_tipo->nome));
    // No width can carry it: the file is refused rather than hold "NAN".
    if (!std::isfinite(valor))
        throw Erro(
            QStringLiteral("O valor do campo %1 do registro %2 %3. O arquivo não foi gravado.")
                .arg(campo, m_tipo->rotulo,
                     std::isnan(valor) ? QStringLiteral("não é um número") : QStringLiteral("é infinito")));
    m_valores[size_t(&c - m_tipo->campos.data())] = valor;
    return *this;
}

Registro& Registro::set(const QString& campo, std::int64_t valor) {
    const CampoRegistro& c = campoOuFalha(campo);
    // Whole amounts go through the double overload and are units, not hundredths: 5 in a Valor
    // field of width 6 ends up as "000500".
    if (c.tipo == TipoCampo::Valor || c.tipo == TipoCampo::ValorSemSinal)
        return set(campo, static_cast<double>(valor));
    // Codigo fields are refused here as well; a numeric code has to be passed as text, which keeps
    // its leading zeros.
    if (c.tipo != TipoCampo::Numero)
        falhaPrograma(QStringLiteral("O campo %1 de %2 não é um número").arg(campo, m_tipo->nome));
    m_valores[size_t(&c - m_tipo->campos.data())] = QVariant::fromValue<qlonglong>(valor);
    return *this;
}

// Leaves the record unchanged, so it can be composed again under another line number. Findings are
// appended to `achados`, which is not cleared here.
QString Registro::compoe(std::int64_t sequencia, QList<Achado>& achados) const {
    QString linha;
    linha.reserve(m_tipo->comprimento);
    for (size_t i = 0; i < m_tipo->campos.size(); ++i) {
        const CampoRegistro& c = m_tipo->campos[i];
        // Each field must start right where the text so far ends. This also catches an earlier
        // field whose text came out longer or shorter than its width, such as a constant of the
        // wrong size.
        if (c.posicao != linha.size() + 1)
            falhaPrograma(QStringLiteral("O campo %1 de %2 não começa na posição %3")
                              .arg(c.nome, m_tipo->nome)
                              .arg(linha.size() + 1));
        // Blanks and zeros go straight into the line.
        if (c.tipo == TipoCampo::Brancos || c.tipo == TipoCampo::Zeros) {
            // A negative width adds nothing instead of shortening the line; the position check of
            // the next field then fails.
            linha.resize(linha.size() + std::max(c.largura, 0), c.tipo == TipoCampo::Brancos ? u' ' : u'0');
            continue;
        }
        // The line number comes from the caller, never from `m_valores`: no `set` overload accepts
        // a Sequencia field.
        const QVariant valor =
            c.tipo == TipoCampo::Sequencia ? QVariant::fromValue<qlonglong>(sequencia) : m_valores[i];
        linha += PreencheCampo(c, valor, achados);
    }
    // The position check covers only what precedes a field, so the end of the last one is checked
    // here.
    if (linha.size() != m_tipo->comprimento)
        falhaPrograma(QStringLiteral("O registro %1 tem %2 caracteres e não %3")
                          .arg(m_tipo->nome)
                          .arg(linha.size())
                          .arg(m_tipo->comprimento));
    return linha;
}

namespace {

// CampoValor, telling also whether the amount is below zero to the cent.
QString campoValor(double valor, int largura, bool comSinal, bool& cortado, bool& negativo) {
    // Below a trillion a double is far finer than a cent, and rounding the
    // amount to the cent first gives the same text.
    const QString texto =
        std::fabs(valor) < 1e12 ? br::fixedText(valor, 2) : br::fixedText(Arredonda(valor, 2), 2);
    // Without the point, the two-decimal text is the amount in hundredths: "-12.34" becomes
    // "-1234", and the sign is then taken off into `negativo`.
    QString digitos = texto;
    digitos.remove(u'.');
    negativo = digitos.startsWith(u'-');
    if (negativo)
        digitos.remove(0, 1);
    // Only the magnitude is written and `cortado` speaks of the digits alone; the lost sign is
    // told through `negativo`.
    if (!comSinal)
        return ajustaNumero(digitos, false, largura, cortado);
    // The sign counts towards the width. For -1234.56 in width 6, six digits and "-" need 7
    // places, so the last five digits are kept behind the sign: "-23456".
    cortado = digitos.size() + (negativo ? 1 : 0) > largura;
    if (!cortado)
        return FormataValor(texto, largura);
    return ajustaNumero(digitos, negativo, largura, cortado);
}

} // namespace

// The sign flag is dropped here: with `comSinal` false, a negative amount that fits leaves
// `cortado` false.
QString CampoValor(double valor, int largura, bool comSinal, bool& cortado) {
    bool negativo = false;
    return campoValor(valor, largura, comSinal, cortado, negativo);
}

QString PreencheCampo(const CampoRegistro& campo, const QVariant& valor, QList<Achado>& achados) {
    const int largura = campo.largura;
    // Runs only in the cases that need it and may add findings, so it is to be called once per
    // field, or the same character would be reported twice.
    const auto texto = [&] { return trocaNaoRepresentaveis(valor.toString(), campo.nome, achados); };
    bool cortado = false;
    bool negativo = false;
    QString resultado;
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoDireita: {
        const QString t = texto();
        // Marked as cut text and returned at once, past the general report at the end, so the cut
        // is noted a single time. The finding holds the text after character replacement but
        // before the cut.
        if (TamanhoTexto(t) > largura)
            achados.append({campo.nome, t, true});
        return campo.tipo == TipoCampo::TextoDireita ? AlinhaDireita(t, largura) : FormataTexto(t, largura);
    }
    case TipoCampo::Codigo: {
        // The code cleaned once, at its own width: the field is its start,
        // and it is cut when more than the field is left once trimmed.
        const QString codigo = texto();
        const QString inteiro = FormataTexto(codigo, int(codigo.size()));
        // `inteiro` keeps its padding, which is why the cut is judged on the trimmed text: " AB "
        // fits a width of 2, while "AB12" in width 3 gives "AB1" and is reported.
        resultado = inteiro.size() >= largura ? inteiro.left(largura) : inteiro.leftJustified(largura, u' ');
        cortado = inteiro.trimmed().size() > largura;
        break;
    }
    case TipoCampo::Valor:
    case TipoCampo::ValorSemSinal:
        resultado = campoValor(valor.isValid() ? valor.toDouble() : 0.0, largura,
                               campo.tipo == TipoCampo::Valor, cortado, negativo);
        break;
    case TipoCampo::Numero:
    case TipoCampo::Sequencia: {
        // Text is taken as it stands, trimmed, and other values as whole numbers. An unset value
        // gives no digits, which the padding turns into zeros; "-7" in width 4 gives "-007".
        QString digitos = valor.typeId() == QMetaType::QString ? valor.toString().trimmed()
                          : valor.isValid()                    ? QString::number(valor.toLongLong())
                                                               : QString();
        const bool negativo = digitos.startsWith(u'-');
        if (negativo)
            digitos.remove(0, 1);
        resultado =
            ajustaNumero(trocaNaoRepresentaveis(digitos, campo.nome, achados), negativo, largura, cortado);
        break;
    }
    case TipoCampo::Constante:
        return campo.constante;
    case TipoCampo::Brancos:
        return QString(largura, u' ');
    case TipoCampo::Zeros:
        return QString(largura, u'0');
    }
    // A field without a sign cannot carry a negative amount: written as its
    // magnitude and told. A writer whose record carries the sign elsewhere
    // passes the magnitude itself.
    if (campo.tipo == TipoCampo::ValorSemSinal && !cortado && valor.isValid() && negativo)
        cortado = true;
    if (cortado) {
        const bool valorMonetario = campo.tipo == TipoCampo::Valor || campo.tipo == TipoCampo::ValorSemSinal;
        // Amounts are reported with their decimals and sign rather than as the hundredths in the
        // field, so the finding shows what was given.
        achados.append({campo.nome, valorMonetario ? br::fixedText(valor.toDouble(), 2) : valor.toString()});
    }
    return resultado;
}

// Cuts are grouped by record type and field. Cuts in records 5, 9 and 12 leave one entry with
// `primeiraSequencia` 5, the text of record 5 and `registros` 3. Each call counts as one record,
// so it should be made once per record and field.
void CortesTexto::anota(const QString& rotulo, std::int64_t sequencia, const Achado& achado) {
    for (Corte& c : m_cortes) {
        if (c.rotulo == rotulo && c.campo == achado.campo) {
            ++c.registros;
            return;
        }
    }
    m_cortes.append({rotulo, achado.campo, sequencia, achado.valor, 1});
}

QString CortesTexto::descricao(const Corte& corte) {
    return QStringLiteral("%1, texto cortado em %2 %3")
        .arg(corte.campo)
        .arg(corte.registros)
        .arg(corte.registros == 1 ? QStringLiteral("registro") : QStringLiteral("registros"));
}

// The first field is as wide as the constant, blanks included, while the log label is trimmed. A
// constant "05" fills positions 1 and 2, and the next field starts at 3.
MontaRegistro::MontaRegistro(QString nome, const QString& constante, int comprimento)
    : m_tipo{std::move(nome), constante.trimmed(), comprimento, {}} {
    campo("TIPO_REGISTRO", int(constante.size()), TipoCampo::Constante, constante);
}

// The position comes from the widths added so far, so the order of the calls is the layout of the
// record.
MontaRegistro& MontaRegistro::campo(const char* nome, int largura, TipoCampo tipo, const QString& constante) {
    m_tipo.campos.push_back({QString::fromLatin1(nome), m_posicao, largura, tipo, constante});
    m_posicao += largura;
    return *this;
}

// To be called once, last, since it appends two fields. With a length of 100 and fields up to
// position 40, `m_posicao` is 41, the blanks take 100 - 10 - 40 = 50 places (41 to 90) and the
// line number 91 to 100. Fields that leave no room give a width of zero or less, which
// `VerificaTipo` reports.
TipoRegistro MontaRegistro::fim() {
    campo("BRANCOS", m_tipo.comprimento - 10 - (m_posicao - 1), TipoCampo::Brancos);
    campo("SEQUENCIA", 10, TipoCampo::Sequencia);
    return m_tipo;
}

// Stops at the first fault, in field order. `proxima` is the position the next field must have:
// after widths 1 and 8 it is 10, so the sum compared with the declared length at the end is
// `proxima` - 1, here 9.
QString VerificaTipo(const TipoRegistro& tipo) {
    int proxima = 1;
    for (const CampoRegistro& c : tipo.campos) {
        if (c.posicao != proxima)
            return QStringLiteral("%1: o campo %2 começa na posição %3, não %4")
                .arg(tipo.nome, c.nome)
                .arg(c.posicao)
                .arg(proxima);
        if (c.largura <= 0)
            return QStringLiteral("%1: o campo %2 não tem largura").arg(tipo.nome, c.nome);
        if (c.tipo == TipoCampo::Constante && c.constante.size() != c.largura)
            return QStringLiteral("%1: a constante de %2 não tem %3 caracteres")
                .arg(tipo.nome, c.nome)
                .arg(c.largura);
        proxima += c.largura;
    }
    if (proxima - 1 != tipo.comprimento)
        return QStringLiteral("%1: os campos somam %2 caracteres, não %3")
            .arg(tipo.nome)
            .arg(proxima - 1)
            .arg(tipo.comprimento);
    return {};
}

} // namespace zuvera::texto
