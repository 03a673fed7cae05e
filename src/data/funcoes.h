#pragma once

#include "data/erros.h"
#include "platform/ui/dialog_service.h"

#include <cstdint>
#include <QString>

// The small routines every subsystem shares. Their exact results are part of
// the court's file formats: change them only with the files in mind.
//
// Positions are 1-based, lengths count characters, "blank" is the space.
// The browse/edit switch of forms (BloqueiaCampos, LiberaCampos) needs
// widgets and lives in platform/ui/form_modes.h.
namespace zuvera {

// Month names by month 1 to 12 ("Janeiro", "JAN/"); other months raise
// std::out_of_range.
QString MesExtenso(int mes);
QString MesAbreviado(int mes);

// --- Padding and cutting
// Blanks appended up to `largura`; never cuts.
QString CompletaDireita(const QString& texto, int largura);
// Zeros prepended up to `largura`; never cuts.
QString CompletaEsquerdaZeros(const QString& texto, int largura);
QString Replica(int quantidade, QChar caractere);
// The last `quantidade` characters.
QString DireitaStr(const QString& texto, int quantidade);
// Zero-padded to `largura` and cut from the left: 7 gives "007", 1234 with
// width 3 gives "234", -5 with width 4 gives "00-5".
QString StrZero(std::int64_t numero, int largura);
// Trimmed, apostrophes made blanks, cut to `tamanho`, and every literal
// "#$D#$A" removed.
QString CortaTexto(const QString& texto, int tamanho);

// --- Cleaning
QString SoNumeros(const QString& texto);
QString TiraEnter(const QString& texto);
QString TiraPontos(const QString& texto);
QString TiraPontuacao(const QString& texto);
QString VirgulaParaPonto(const QString& texto);
QString PontoParaVirgula(const QString& texto);
QString RemoveAcentos(const QString& texto);
QString LimpaTexto(const QString& texto);
// "(F like 'AB%') OR  (F like 'CD%')" for the text "ab;cd": one LIKE per
// ";"-separated piece, apostrophes doubled so each stays one SQL literal.
QString MontaFiltroLike(const QString& campo, const QString& texto);

// --- Numbers, dates and flags
// The value rounded on its decimal text of 18 significant digits, a final
// half away from zero. The decimal text is what counts: 1.005 is stored as
// 1.00499999999999989..., so it rounds to 1.00.
double Arredonda(double valor, int decimais);
// Days of the month; an impossible month raises std::out_of_range.
int UltimoDiaMes(int mes, int ano);
bool AnoBissexto(int ano);
bool EhSim(const QString& texto);
QString BoolToSN(bool valor);
template <typename T> T IIfVariant(bool condicao, const T& seVerdadeiro, const T& seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}
// The program's version "major.minor.release.build"; with a prefix
// "prefix (version)".
QString VersaoExe(const QString& prefixo = {});
// The lines of a text file after the first; raises ErroArquivo when the file
// cannot be read.
int ContaLinhasArquivo(const QString& nomeArquivo);

// --- Messages (modal, through the dialog service)
void MostraMensagem(const QString& texto, ui::DialogType tipo, ui::DialogButtons botoes);
// Warning icon, OK button; caption by kind: 0 "Atenção", 1 "Erro",
// 2 "Informação", other kinds none.
void MostraAviso(const QString& texto, int tipo = 0);
ui::ModalResult Pergunta(const QString& texto, ui::DialogType tipo, ui::DialogButtons botoes,
                         ui::DialogButton padrao);
// The caption MostraMensagem and Pergunta give each dialog type.
QString TituloDialogo(ui::DialogType tipo);

// --- Fields of fixed-width and XML records
// One field by kind: "I", "N", "P" (digits, zero-padded), "D" and "D-"
// (dates), "C" (text without accents), "NDIR", "S", "V", "V_P", "V_N"
// (money), "V5"; an unknown kind returns the value unchanged. Numbers and
// dates are read in the Brazilian format (decimal comma, no thousands
// separator, dd/mm/yyyy); a value that cannot be read raises ErroConversao.
// Kind "V" writes a negative value as zero ("0.00"), which readers rely on.
QString FormataCampo(const QString& tipo, int tamanho, const QString& valor);

} // namespace zuvera
