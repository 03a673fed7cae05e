#pragma once

#include <cstdint>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

// Records of the court's fixed-width text files as data: a record type is a
// constant table of named fields, and one writer composes every record of
// every file from it. A writer only fills values by field name.
namespace zuvera::texto {

enum class TipoCampo {
    Texto,         // FormataTexto: free text (names, descriptions); a cut is told once per file
    TextoDireita,  // AlinhaDireita: right-aligned text, told alike
    Codigo,        // a code written as text on the left; a longer code is cut and logged
    Valor,         // money: hundredths, zeros on the left, "-" first when negative
    ValorSemSinal, // money without its sign; a negative amount is logged
    Numero,        // a whole number with zeros on the left
    Constante,     // the field's fixed text (a record type "1", a stem)
    Brancos,       // blanks
    Zeros,         // zeros
    Sequencia,     // the record's line number, 10 digits, filled by the frame
};

struct CampoRegistro {
    QString nome;
    int posicao = 1; // 1-based
    int largura = 0;
    TipoCampo tipo = TipoCampo::Texto;
    QString constante{}; // the text of a Constante field
};

struct TipoRegistro {
    QString nome;        // unique in the registry: "A03_ 0", "A06_ 05"
    QString rotulo;      // "Registro:" of its error-log lines: the record type
    int comprimento = 0; // declared length, line end not counted
    std::vector<CampoRegistro> campos;

    const CampoRegistro* campo(const QString& nomeCampo) const;
};

// Something a record could not carry as given: logged with code 4. Free
// text cut to its field is gathered per file (CortesTexto) instead, so that
// a long name repeated in every record gives one log line.
struct Achado {
    QString campo;
    QString valor;
    bool textoCortado = false;
    friend bool operator==(const Achado&, const Achado&) = default;
};

// The free text one file had to cut, by record type and field: how many
// records lost text there, and the first of them.
class CortesTexto {
public:
    struct Corte {
        QString rotulo;                 // the record type, as the log names it
        QString campo;                  // the field
        std::int64_t primeiraSequencia; // the first record cut
        QString primeiroValor;          // ... and its whole text
        int registros = 0;
    };

    void anota(const QString& rotulo, std::int64_t sequencia, const Achado& achado);
    // In the order the fields were first cut.
    const QList<Corte>& cortes() const { return m_cortes; }
    void limpa() { m_cortes.clear(); }

    // The log's field text: "NOME_ACAO, texto cortado em 3 registros".
    static QString descricao(const Corte& corte);

private:
    QList<Corte> m_cortes;
};

// One record being filled. Values are set by field name; composing fits
// each one into its field and reports what had to be changed.
class Registro {
public:
    explicit Registro(const TipoRegistro& tipo);

    const TipoRegistro& tipo() const { return *m_tipo; }

    // Text for Texto, TextoDireita, Codigo and Numero fields (digits).
    Registro& set(const QString& campo, const QString& valor);
    Registro& set(const QString& campo, const char* valor) { return set(campo, QString::fromUtf8(valor)); }
    // An amount for Valor and ValorSemSinal fields; NaN and infinity are
    // refused (zuvera::Erro naming the field).
    Registro& set(const QString& campo, double valor);
    // A whole number for Numero fields (or a whole amount for Valor fields).
    Registro& set(const QString& campo, std::int64_t valor);
    Registro& set(const QString& campo, int valor) { return set(campo, std::int64_t{valor}); }

    // The line for this line number, exactly `comprimento` characters, every
    // one of them representable in Windows-1252 (others become "?", the five
    // bytes the page leaves undefined a blank, each reported). An unset field
    // is empty (blanks, or zeros for numbers and amounts).
    QString compoe(std::int64_t sequencia, QList<Achado>& achados) const;

private:
    const CampoRegistro& campoOuFalha(const QString& nome) const;

    const TipoRegistro* m_tipo;
    std::vector<QVariant> m_valores; // by field index
};

// The field's text for a value, exactly `largura` characters; adds to
// `achados` when the value had to be cut or had characters replaced.
QString PreencheCampo(const CampoRegistro& campo, const QVariant& valor, QList<Achado>& achados);

// The amount in hundredths as a field: exact for any amount a double holds
// to the cent, "-0,004" is zeros. A number too long is fitted with its sign
// kept and reported.
QString CampoValor(double valor, int largura, bool comSinal, bool& cortado);

// Builds a record type field by field from position 1: its type text first,
// then the fields in order; `fim` fills the blanks up to the line number.
class MontaRegistro {
public:
    MontaRegistro(QString nome, const QString& constante, int comprimento);
    MontaRegistro& campo(const char* nome, int largura, TipoCampo tipo, const QString& constante = {});
    MontaRegistro& zero(const char* nome) {
        return campo(nome, 1, TipoCampo::Constante, QStringLiteral("0"));
    }
    MontaRegistro& brancos(const char* nome, int largura) { return campo(nome, largura, TipoCampo::Brancos); }
    TipoRegistro fim();

private:
    TipoRegistro m_tipo;
    int m_posicao = 1;
};

// Checks that the fields tile the record from position 1 to its declared
// length without gap or overlap and that constants fit their width; the
// text of the first fault, empty when sound.
QString VerificaTipo(const TipoRegistro& tipo);

} // namespace zuvera::texto
