/*
 * Runs an annex computation and turns its ending into a status, a message and an entry in the
 * context's error log, if it has one. The body may call bloqueia or encerra while it runs; executa
 * learns of it from the status they leave.
 */
#include "fiscal/annex_run.h"

#include "data/funcoes.h"
#include "fiscal/annex.h"

namespace zuvera::fiscal {

AnexoNaoCalculado::AnexoNaoCalculado(SituacaoAnexo situacao, const QString& mensagem)
    : std::runtime_error(mensagem.toStdString())
    , m_situacao(situacao)
    , m_mensagem(mensagem) {}

bool EstadoCalculo::executa(const AnnexContext& contexto, const std::function<void()>& corpo) {
    // Without this reset, a status left by an earlier run would be taken for a block after the
    // body returns.
    m_situacao = SituacaoAnexo::NaoCalculado;
    m_mensagem.clear();
    try {
        corpo();
        if (m_situacao != SituacaoAnexo::NaoCalculado)
            return false; // blocked
        m_situacao = SituacaoAnexo::Calculado;
        return true;
    } catch (const AnexoNaoCalculado& e) {
        // No box here, as the user was already told. This handler must precede the std::exception
        // one, which would also catch this type.
        falha(contexto, e.situacao(), e.mensagem());
    } catch (const AnnexNotAvailable& e) {
        MostraAviso(e.message());
        falha(contexto, SituacaoAnexo::NaoDisponivel, e.message());
    } catch (const std::exception& e) {
        mostraErro(contexto, e);
        falha(contexto, SituacaoAnexo::Falhou, textoErro(e));
    }
    return false;
}

void EstadoCalculo::bloqueia(const AnnexContext& contexto, const QString& texto) {
    falha(contexto, SituacaoAnexo::Bloqueado, texto);
}

void EstadoCalculo::encerra(const AnnexContext& contexto, SituacaoAnexo situacao, const QString& texto) {
    falha(contexto, situacao, texto);
}

void EstadoCalculo::falha(const AnnexContext& contexto, SituacaoAnexo situacao, const QString& texto) {
    m_situacao = situacao;
    m_mensagem = texto;
    if (contexto.registraErro)
        contexto.registraErro(texto);
}

} // namespace zuvera::fiscal
