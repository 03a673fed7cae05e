#pragma once

#include <optional>
#include <stdexcept>
#include <utility>

namespace zuvera::fiscal {

// The AND/OR/NOT descent the readers of the rules' conditions share: a
// condition is an OR of ANDs of factors, a factor NOT and a factor, a
// condition in parentheses or a leaf. The reader (`Leitor`, deriving from
// this) says what a word and a leaf are:
//   bool palavraAqui(const char* w) const  the current token is the word w
//   void avanca()                          past the current token
//   std::optional<No> entreParenteses()    a parenthesized condition at the
//                                          current token, or none (its place
//                                          kept), when the parenthesis opens
//                                          an operand of a leaf
//   No folha()                             a leaf
//   bool noFim() const                     past the last token
// `No` has the kinds E, Ou and Nao and is built as No{tipo, -1, {filhos}}.
template <typename Leitor, typename No> class DescidaLogica {
protected:
    // The whole text as one condition.
    No inteira() {
        No n = ou();
        if (!leitor().noFim())
            throw std::invalid_argument("text after the condition");
        return n;
    }
    No ou() { return lista(No::Ou, "OR", &DescidaLogica::e); }
    No e() { return lista(No::E, "AND", &DescidaLogica::fator); }
    No fator() {
        if (leitor().palavraAqui("NOT")) {
            leitor().avanca();
            return No{No::Nao, -1, {fator()}};
        }
        if (std::optional<No> n = leitor().entreParenteses())
            return std::move(*n);
        return leitor().folha();
    }

private:
    No lista(decltype(No::E) tipo, const char* separador, No (DescidaLogica::*termo)()) {
        No n = (this->*termo)();
        if (!leitor().palavraAqui(separador))
            return n;
        No r{tipo, -1, {std::move(n)}};
        while (leitor().palavraAqui(separador)) {
            leitor().avanca();
            r.filhos.push_back((this->*termo)());
        }
        return r;
    }
    Leitor& leitor() { return static_cast<Leitor&>(*this); }
};

} // namespace zuvera::fiscal
