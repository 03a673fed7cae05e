/*
 * Turns the raw texts of the entity and exercise into header values and writes them to a
 * submission's root. Both numeric conversions share one strict parser and differ only in the error
 * they raise.
 */
#include "submission/xml/remessa.h"

#include "platform/xmlbind/xml_node.h"
#include "submission/xml/erro_xml.h"

#include <QRegularExpression>

namespace zuvera::xml {

namespace {

// Digits alone (blanks around them allowed), within 32 bits unsigned.
std::optional<quint32> inteiroSemSinal(const QString& texto) {
    static const QRegularExpression digitos(QStringLiteral("^\\s*([0-9]{1,10})\\s*$"));
    const QRegularExpressionMatch m = digitos.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // At most ten digits reach this point, so the 64-bit conversion cannot overflow and the next
    // test is reliable: 4294967295 passes, 4294967296 is refused.
    const qulonglong valor = m.captured(1).toULongLong();
    if (valor > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(valor);
}

} // namespace

quint32 CodigoOrgao(const QString& codaudesp) {
    if (const auto codigo = inteiroSemSinal(codaudesp))
        return *codigo;
    throw ErroGeracaoXml(
        QStringLiteral("O código da entidade no Tribunal (Cód. XML) \"%1\" não é um número inteiro. "
                       "Corrija-o no Cadastro de Entidades.")
            .arg(codaudesp));
}

quint32 AnoExercicio(const QString& exercicio) {
    if (const auto ano = inteiroSemSinal(exercicio))
        return *ano;
    throw ErroGeracaoXml(QStringLiteral("O exercício \"%1\" não é um número inteiro.").arg(exercicio));
}

// Only the three separators go; blanks and other characters stay, and the length is not checked.
// "123.456.789-09" gives "12345678909".
QString CpfGestor(const QString& cpfAutorid) {
    QString cpf = cpfAutorid;
    cpf.remove(u'.').remove(u'-').remove(u'/');
    return cpf;
}

void EscreveCabecalho(xmlbind::TXMLNode& remessa, const Cabecalho& c) {
    using xmlbind::ValueType;
    // The integer header elements are signed in some schemas: write them
    // with the type the root's table gives.
    const auto inteiro = [&remessa](std::u16string_view nome, quint32 valor) {
        const QStringView n(nome.data(), qsizetype(nome.size()));
        // A root without a type, or whose type lacks the element, falls back to the unsigned
        // write.
        const xmlbind::ElementSpec* e = remessa.type() ? remessa.type()->find(nome) : nullptr;
        if (e && e->type == ValueType::Int32)
            remessa.SetInt32(n, qint32(valor));
        else
            remessa.SetUInt32(n, valor);
    };
    // The order of these calls is the header order promised to callers, so keep it when editing.
    inteiro(u"codigoOrgao", c.codigoOrgao);
    remessa.SetText(u"cpfGestor", c.cpfGestor);
    inteiro(u"tipoRemessa", c.tipoRemessa);
    inteiro(u"ano", c.ano);
    remessa.SetText(u"dataCriacao", c.dataCriacao.toString(QStringLiteral("yyyy-MM-dd")));
    remessa.SetText(u"sistemaGerador", QStringLiteral("MUVO - Muvoral"));
}

} // namespace zuvera::xml
