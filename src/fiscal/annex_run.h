#pragma once

#include "fiscal/annex_context.h"

#include <functional>
#include <QString>
#include <stdexcept>

namespace zuvera::fiscal {

enum class SituacaoAnexo { NaoCalculado, Calculado, Bloqueado, NaoDisponivel, Falhou };

// The outcome of an annex's last computation, which its caller (a file
// generator) reads to log why an annex is missing instead of going on as if
// it had been computed.
// Ends a run because an annex it depends on did not compute. That annex has
// already told the user; the run takes over its status and message.
class AnexoNaoCalculado : public std::runtime_error {
public:
    AnexoNaoCalculado(SituacaoAnexo situacao, const QString& mensagem);
    SituacaoAnexo situacao() const { return m_situacao; }
    const QString& mensagem() const { return m_mensagem; }

private:
    SituacaoAnexo m_situacao;
    QString m_mensagem;
};

class EstadoCalculo {
public:
    SituacaoAnexo situacao() const { return m_situacao; }
    const QString& mensagem() const { return m_mensagem; } // why the last run did not compute

    // Runs one computation. True when `corpo` returned without raising and
    // without calling bloqueia(). A missing layout is shown as a warning, any
    // other error through the context's translator; both go to the error log.
    bool executa(const AnnexContext& contexto, const std::function<void()>& corpo);

    // A check that stops the run before anything was touched; the caller has
    // already told the user.
    void bloqueia(const AnnexContext& contexto, const QString& texto);
    // Ends the run with the outcome of another computation it depended on
    // (which has already told the user).
    void encerra(const AnnexContext& contexto, SituacaoAnexo situacao, const QString& texto);

private:
    void falha(const AnnexContext& contexto, SituacaoAnexo situacao, const QString& texto);

    SituacaoAnexo m_situacao = SituacaoAnexo::NaoCalculado;
    QString m_mensagem;
};

} // namespace zuvera::fiscal
