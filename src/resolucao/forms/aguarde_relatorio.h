#pragma once

// The wait form of a statement's print: shown for the lifetime of the scope
// with the window caption "Gerando relatório.... " (its label keeps its own
// text), and freed however the print ends. Shows nothing when `mostra` is
// false.
namespace zuvera::resolucao {

class AguardeRelatorio {
public:
    explicit AguardeRelatorio(bool mostra = true);
    ~AguardeRelatorio();
    AguardeRelatorio(const AguardeRelatorio&) = delete;
    AguardeRelatorio& operator=(const AguardeRelatorio&) = delete;

private:
    bool m_mostrou = false;
};

} // namespace zuvera::resolucao
