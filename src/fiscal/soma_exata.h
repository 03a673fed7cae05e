#pragma once

#include <QtGlobal>

namespace zuvera::dataset {
class Field;
}

namespace zuvera::fiscal {

// A sum of the engine's amounts kept as the engine's SUM keeps it, so that a
// sum taken out of SQL and added up here reads as the same figure: NUMERIC
// and integer values add exactly as scaled integers (an overflow raises),
// floating-point values add as doubles, a null adds nothing. The total is
// turned into a double once, as the client reads a NUMERIC of its scale.
class SomaExata {
public:
    // The value of one field (0 when null).
    static SomaExata de(const dataset::Field& campo);

    void soma(const dataset::Field& campo, qint64 sinal = 1);
    void soma(const SomaExata& outra, qint64 sinal = 1);
    SomaExata mais(const SomaExata& outra, qint64 sinal = 1) const;
    SomaExata menos(const SomaExata& outra) const { return mais(outra, -1); }

    // Whether a value that was not null was added.
    bool presente() const { return m_presente; }
    double valor() const;

private:
    void acumula(qint64 valor, int escala);

    qint64 m_valor = 0;
    int m_escala = 0;
    double m_flutuante = 0;
    bool m_presente = false;
};

} // namespace zuvera::fiscal
