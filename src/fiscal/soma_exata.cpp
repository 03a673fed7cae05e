/*
 * Adds up dataset amounts without the rounding of binary fractions. Decimals and integers go into
 * one scaled integer, other types into a separate double, and the two meet only in valor(). Exact
 * additions pass through acumula, which first brings both sides to the larger scale, so the scale
 * of a sum never shrinks.
 */
#include "fiscal/soma_exata.h"

#include "platform/dataset/field.h"

#include <stdexcept>

namespace zuvera::fiscal {

namespace {

qint64 reescala(qint64 v, int casas) {
    qint64 r = 0;
    if (__builtin_mul_overflow(v, dataset::value::pow10(casas), &r))
        throw std::overflow_error("an exact sum of amounts is out of range");
    return r;
}

} // namespace

SomaExata SomaExata::de(const dataset::Field& campo) {
    SomaExata s;
    s.soma(campo);
    return s;
}

void SomaExata::soma(const dataset::Field& campo, qint64 sinal) {
    if (campo.isNull())
        return;
    // Set for a zero amount as well, so presente() tells a sum of zeros from one that met only
    // nulls.
    m_presente = true;
    switch (campo.type()) {
    case dataset::FieldType::Decimal:
        acumula(sinal * campo.rawValue().toLongLong(), campo.scale());
        return;
    case dataset::FieldType::SmallInt:
    case dataset::FieldType::Integer:
    case dataset::FieldType::BigInt:
        acumula(sinal * campo.asLargeInt(), 0);
        return;
    default:
        m_flutuante += static_cast<double>(sinal) * campo.asFloat();
        return;
    }
}

void SomaExata::soma(const SomaExata& outra, qint64 sinal) {
    acumula(sinal * outra.m_valor, outra.m_escala);
    m_flutuante += static_cast<double>(sinal) * outra.m_flutuante;
    m_presente = m_presente || outra.m_presente;
}

SomaExata SomaExata::mais(const SomaExata& outra, qint64 sinal) const {
    SomaExata r = *this;
    r.soma(outra, sinal);
    return r;
}

double SomaExata::valor() const {
    return dataset::value::toNatural(m_valor, dataset::FieldType::Decimal, m_escala).toDouble() + m_flutuante;
}

void SomaExata::acumula(qint64 valor, int escala) {
    // The side with fewer decimal places is scaled up: adding 0.5 (5 at scale 1) to 12.34 (1234 at
    // scale 2) turns 5 into 50 and gives 1284, which is 12.84.
    if (escala > m_escala) {
        m_valor = reescala(m_valor, escala - m_escala);
        m_escala = escala;
    } else if (escala < m_escala) {
        valor = reescala(valor, m_escala - escala);
    }
    if (__builtin_add_overflow(m_valor, valor, &m_valor))
        throw std::overflow_error("an exact sum of amounts is out of range");
}

} // namespace zuvera::fiscal
