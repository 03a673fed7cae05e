/*
 * Counts the nested long runs in one process-wide counter and signals only its steps from 0 to 1
 * and from 1 to 0; a separate guard swaps in an empty terminator and later restores the previous
 * one.
 */
#include "forms/operacao_longa.h"

#include "data/terminador.h"

namespace zuvera::forms {

namespace {

int& emAndamento() {
    static int contagem = 0;
    return contagem;
}

} // namespace

OperacaoLonga::OperacaoLonga() {
    // Counted before the signal, so a listener that asks OperacaoLongaEmAndamento already gets
    // true.
    if (emAndamento()++ == 0)
        emit AvisoOperacaoLonga::instancia().mudou(true);
}

OperacaoLonga::~OperacaoLonga() {
    if (--emAndamento() == 0)
        emit AvisoOperacaoLonga::instancia().mudou(false);
}

FinalizacaoSuspensa::FinalizacaoSuspensa()
    : m_anterior(TrocaTerminador([] {})) {}

FinalizacaoSuspensa::~FinalizacaoSuspensa() {
    TrocaTerminador(std::move(m_anterior));
}

bool OperacaoLongaEmAndamento() {
    return emAndamento() > 0;
}

AvisoOperacaoLonga& AvisoOperacaoLonga::instancia() {
    static AvisoOperacaoLonga aviso;
    return aviso;
}

} // namespace zuvera::forms
