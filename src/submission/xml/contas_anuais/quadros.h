#pragma once

#include <QString>

namespace zuvera {
namespace dataset {
class Field;
}
class TDM;
} // namespace zuvera

// What the supplementary tables of the annual accounts share.
namespace zuvera::xml::quadros {

// A resource source's complement in four digits ("7" is "0007"); null is
// "0000".
QString Complemento(const dataset::Field& campo);

// A date as the tables write it, "YYYY-MM-DD"; an empty date is the court's
// "2017-12-31".
QString Data(const dataset::Field& campo);

// The exercise of the client record, read afresh.
int ExercicioCliente(TDM& dm);

} // namespace zuvera::xml::quadros
