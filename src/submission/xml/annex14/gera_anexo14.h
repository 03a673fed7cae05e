#pragma once

#include "submission/text/gerador_2024.h"
#include "submission/xml/annex14/motor_anexo14.h"

#include <memory>
#include <vector>

class IVomkXmlSaxBuilder;

// The monthly annex 14 pair: the main document (root `Anexo14`) with the
// month's persons and budget execution movements, and the complementary
// document (root `DadosComplementares`) with the programmes and their
// instruments. Both are built in memory and saved together at the end.
namespace zuvera::xml::anexo14 {

// The lists of each document, in the order written. The layouts differ
// only in these tables; the engine and the document frame are one.
struct LeiauteAnexo14 {
    std::vector<const Lista*> principal;
    std::vector<const Lista*> complementar;
};
const LeiauteAnexo14& LeiauteAtual();
// Exercises up to 2023.
const LeiauteAnexo14& LeiauteAnterior();

// CODAUDESP as stored + "_" + month + year + "_Anexo14.xml", and the same
// stem + "_Anexo14DadosComplementares.xml".
QString NomeDocumentoPrincipal(const texto::TDmGerarArquivosBase& g);
QString NomeDocumentoComplementar(const texto::TDmGerarArquivosBase& g);

// The pair of one call, kept by the generator until the next call.
struct DocumentosAnexo14 {
    std::shared_ptr<IVomkXmlSaxBuilder> vXMLDocNovo;
    std::shared_ptr<IVomkXmlSaxBuilder> vXMLDocComplementar;
    ChavesEscritas chaves; // the rows the saved documents stand for
};

// Writes the pair of the run's month into the run's folder. The error log
// "log_erro_A14_" + year + bimester + ".dat" starts empty and receives the
// data problems found; a data problem never stops the writer. The pair is
// saved as one unit: both documents replace the earlier pair, or neither
// does. A database error or a document that cannot be saved raises with
// no pair left in the folder (the earlier one would pass for this run's),
// the log holding this run's entries or gone, and nothing stamped. With
// MarcaRemessa in the settings, an original run then stamps the rows both
// documents wrote.
DocumentosAnexo14 GeraAnexo14(texto::TDmGerarArquivosBase& g, const LeiauteAnexo14& leiaute);

// The run's writer of the pair (option Anexo14 of both generators), with
// the lists of the run's exercise, and its registration with the
// generators the program creates. When the run was to stamp and the pair
// failed, the user is told that nothing was stamped.
texto::EscritorArquivo EscritorAnexo14();
void RegistraEscritorAnexo14();

} // namespace zuvera::xml::anexo14
