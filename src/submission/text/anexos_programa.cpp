/*
 * Runs an annex computation with the program's connections and settings. The constructor fills the
 * context once from the global data module, which must exist by then; calcula adds the connections
 * and hands both to a factory made for that one request.
 */
#include "submission/text/anexos_programa.h"

#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/erros_banco.h"
#include "data/global_data.h"
#include "data/zuvera_settings.h"

namespace zuvera::texto {

CalculoAnexosPrograma::CalculoAnexosPrograma(report::ReportService* relatorios) {
    // The entity is read here only, so a later change of client needs a new object.
    m_contexto.empresa = DM->CadCli->Empresa().toInt();
    m_contexto.relatorios = relatorios;
    m_contexto.pastaFotos = RetornaCaminho(QStringLiteral("DF")); // the installation's coat of arms
    m_contexto.autor = ZuveraSettings::load().exportAuthor();
    m_contexto.mostraErro = [](const std::exception& erro) { TraduzErroBanco(fiscal::textoErro(erro)); };
}

fiscal::ResultadoAnexo CalculoAnexosPrograma::calcula(const fiscal::PedidoAnexo& pedido) {
    fiscal::ConexoesAnexo conexoes;
    conexoes.atual = &DM->Conexao;
    conexoes.anterior = &DM->ConexaoAnt;
    if (pedido.anexo == fiscal::IdAnexo{fiscal::Relatorio::RGF, 1})
        conexoes.pcasp = DM->ParametrosPCASP();
    fiscal::FabricaAnexos fabrica(std::move(conexoes), m_contexto);
    return fabrica.calcula(pedido);
}

} // namespace zuvera::texto
