#pragma once

#include "submission/xml/annex14/motor_anexo14.h"

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::xml::anexo14 {

// Stamps DTENVIO_OXB with the database's CURRENT_DATE on exactly the rows
// the saved pair stands for (commitments and their cancellations, the
// liquidations, the payment parts and the revenue entries of retentions),
// in one transaction on the connection: any failure rolls every stamp back
// and raises. Rows the documents did not write are never stamped.
void MarcaRemessaEnviada(dataset::Connection& conexao, const ChavesEscritas& chaves);

} // namespace zuvera::xml::anexo14
