/*
 * Provides the frame in which a writer produces one text file and its error log. AbreArquivo opens
 * the file and withholds its log, GravaRegistro encodes numbered records into a buffer, GravaErro
 * collects log lines, and FechaArquivo flushes, commits and saves the logs; when a writer throws,
 * ExecutaEscritor sends the open file to DescartaArquivo instead. One file is open at a time, and
 * vSeq, error, ilst, m_radical and m_pasta describe it. Around this stand the shared queries, the
 * period and filter helpers, the revenue table's loading and the switching of a form between edit
 * and browse.
 */
#include "submission/text/gerador_base.h"

#include "data/formato_br.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "platform/dataset/data_packet.h"
#include "platform/os/whole_file.h"
#include "platform/os/win1252.h"

#include <algorithm>
#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <stdexcept>

namespace zuvera::texto {

namespace {

const QString kLogPrefixo = QStringLiteral("log_erro_");

// The result is also the key of the log maps and sets, so the calls about one log must give the
// same folder and name. The name "A03_" leads to "log_erro_A03_.dat".
QString caminhoLog(const QString& pasta, const QString& radical) {
    return JuntaCaminho(pasta, kLogPrefixo + radical + QStringLiteral(".dat"));
}

// Below 0x80 Latin-1 and Windows-1252 both equal ASCII, so the short way gives the same bytes as
// the full encoder.
QByteArray codifica(const QString& texto) {
    // Plain ASCII, most of a record, is its own bytes in the page.
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return texto.toLatin1();
    return os::win1252::encode(texto).bytes;
}

// isSymLink is asked as well because exists() is false for a link whose target is gone, and such a
// link still has to be removed.
void removeSeExiste(const QString& caminho) {
    // Most files log nothing and have no earlier log: nothing to remove,
    // and no folder to sync for it.
    if (const QFileInfo log(caminho); !log.exists() && !log.isSymLink())
        return;
    QString motivo;
    if (!os::removeFile(caminho, &motivo))
        throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo: %1: %2").arg(caminho, motivo));
}

// On the way of a failure: what cannot be removed must not hide it.
void removeSemFalhar(const QString& caminho) noexcept {
    // QFile::remove reports failure through its return value, which is dropped here. The catch is
    // for exceptions, which would end the program if they left a noexcept function.
    try {
        QFile::remove(caminho);
    } catch (...) {
    }
}

} // namespace

// An unknown code gives an empty text, so the log line then shows the number with no description.
QString TextoErro(std::int64_t codigo) {
    switch (codigo) {
    case 1:
        return QStringLiteral("Campo Vazio");
    case 2:
        return QStringLiteral("Tabela Vazia");
    case 3:
        return QStringLiteral("Registro não Encontrado");
    case 4:
        return QStringLiteral("Informação do Registro Inválida");
    case 5:
        return QStringLiteral("Código da Receita não pode Receber Movimento");
    case 6:
        return QStringLiteral("Receita Realizada no Exercício inferior a do Bimestre");
    case 7:
        return QStringLiteral("Receita não encontrada na Tabela do OXB/QJ");
    }
    return {};
}

// The last chance to save logs that were still pending; the variant that does not throw is used
// because a destructor must not.
TDmGerarArquivosBase::~TDmGerarArquivosBase() {
    salvaLogsPendentesSemFalhar();
}

// Created at first use and then shared by all callers, so opening it again discards the rows an
// earlier caller was reading. Qr2 offers a second, independent result.
data::TFDQuery& TDmGerarArquivosBase::Qr() {
    if (!m_qr)
        m_qr = std::make_unique<data::TFDQuery>(DM->Conexao);
    return *m_qr;
}

data::TFDQuery& TDmGerarArquivosBase::Qr2() {
    if (!m_qr2)
        m_qr2 = std::make_unique<data::TFDQuery>(DM->Conexao);
    return *m_qr2;
}

// Until vAno holds a number, the layouts are chosen by vExercicio.
int TDmGerarArquivosBase::anoLeiaute() const {
    bool ok = false;
    const int ano = vAno.toInt(&ok);
    return ok ? ano : vExercicio;
}

// --- Frame

void TDmGerarArquivosBase::AbreArquivo(const QString& pNome, const QString& pPasta, ListaArquivos& lstArqs,
                                       std::int64_t pSeq, OpcoesArquivo opcoes) {
    // A file left open is discarded, not committed. This has to come before the assignments below,
    // because DescartaArquivo still needs the old vArq, m_radical, m_pasta and ilst.
    if (m_arquivo)
        DescartaArquivo(lstArqs);
    vSeq = pSeq;
    error = 0;
    vArq = pNome + QStringLiteral(".txt");
    m_radical = pNome;
    m_pasta = pPasta;
    m_opcoes = opcoes;
    m_primeiraLinha = true;
    m_cortes.limpa();
    m_pendente.clear();
    m_logsAntesDoPendente.clear();
    m_quebras = 0;
    m_ultimoByte = 0;
    const QString caminho = JuntaCaminho(pPasta, vArq);
    // From here the log stays in memory until ConcluiLog or AbandonaLog, so an earlier run's log
    // remains on disk until the outcome of this file is known.
    IniciaLog(pNome, pPasta);
    // The row is added before the file is opened, so that a failed open also shows in the list.
    ilst = lstArqs.adiciona(vArq);
    if (FAtualiza)
        FAtualiza(this, true);
    // m_arquivo is set after a successful open. On failure the status is therefore set here, since
    // DescartaArquivo does nothing without an open file.
    auto arquivo = std::make_unique<os::WholeFile>(caminho);
    if (!arquivo->open()) {
        lstArqs.defineStatus(ilst, StatusArquivo::ProblemaDados);
        throw ErroArquivo(arquivo->errorText());
    }
    m_arquivo = std::move(arquivo);
}

void TDmGerarArquivosBase::AbreArquivo(const LeiauteArquivo& arquivo, ListaArquivos& lstArqs) {
    AbreArquivo(arquivo.radical(vAno, vBim), Escolhas.Local, lstArqs, 1, {arquivo.semQuebraFinal});
}

void TDmGerarArquivosBase::escreve(const QByteArray& bytes) {
    // Records gather until 256 KB (262144 bytes) are waiting. The line breaks and the last byte
    // are noted on the way, which spares FechaArquivo from reading the file again to count its
    // lines.
    m_pendente += bytes;
    m_quebras += bytes.count('\n');
    if (!bytes.isEmpty())
        m_ultimoByte = bytes.back();
    if (m_pendente.size() >= 256 * 1024)
        descarregaPendente();
}

void TDmGerarArquivosBase::descarregaPendente() {
    // The buffer is emptied on success and failure alike, so records that failed are not tried a
    // second time.
    const bool gravado = m_arquivo->write(m_pendente);
    m_pendente.clear();
    if (!gravado) {
        // The lines logged after these records go with them, so that the
        // log never tells of a record past the failure.
        for (const auto& [caminho, tamanho] : m_logsAntesDoPendente)
            m_logs[caminho].truncate(tamanho);
        // The counters return to their values from before the first line logged since the last
        // flush. When no line was logged in that time they are already right.
        if (!m_logsAntesDoPendente.empty()) {
            error = m_errosAntesDoPendente.first;
            error2 = m_errosAntesDoPendente.second;
        }
        m_logsAntesDoPendente.clear();
        throw ErroArquivo(m_arquivo->errorText());
    }
    m_logsAntesDoPendente.clear();
}

void TDmGerarArquivosBase::FechaArquivo(const QString& pPasta, ListaArquivos& lstArqs) {
    if (!m_arquivo)
        throw std::logic_error("FechaArquivo sem arquivo aberto");
    const QString caminho = JuntaCaminho(pPasta, vArq);
    // The cuts are logged before the last flush and before the status is chosen, so a file whose
    // one flaw is a shortened text still ends as ComErros.
    for (const CortesTexto::Corte& corte : m_cortes.cortes())
        GravaErro(m_radical, corte.rotulo, corte.primeiraSequencia, corte.primeiroValor,
                  CortesTexto::descricao(corte), 4, m_pasta);
    m_cortes.limpa();
    descarregaPendente();
    // Taken out of the member before the commit, so that after a failed commit ExecutaEscritor
    // finds no open file. This branch then sets the status and keeps the log itself.
    std::unique_ptr<os::WholeFile> arquivo = std::move(m_arquivo);
    if (!arquivo->commit()) {
        lstArqs.defineStatus(ilst, StatusArquivo::ProblemaDados);
        guardaLogDeFalha();
        throw ErroArquivo(arquivo->errorText());
    }
    // Saved after the commit, so the log is replaced once the file it speaks of is in place.
    ConcluiLog(m_radical, m_pasta);
    salvaLogsPendentes();
    // The lines as ContaLinhasArquivo counts them in the saved file: a last
    // line without a break counts, and the count leaves one out.
    const qint64 linhas = m_quebras + (m_ultimoByte != 0 && m_ultimoByte != '\n' ? 1 : 0);
    // Three records that each end in a break give 3 breaks and show as 3; with semQuebraFinal
    // there are 2 breaks and a last byte that is not '\n', again 3. A file with no bytes shows as
    // 1.
    lstArqs.conclui(ilst, QString::number(std::max<qint64>(linhas - 1, 0) + 1),
                    br::formatDate(Relogio().date()),
                    QString::number(TamanhoKb(caminho)) + QStringLiteral(" Kb"),
                    error == 0 ? StatusArquivo::Sucesso : StatusArquivo::ComErros);
    if (FProgressoBar2)
        FProgressoBar2(nullptr, false, true, 0);
}

void TDmGerarArquivosBase::DescartaArquivo(ListaArquivos& lstArqs) {
    // Makes a second call harmless, which matters because both AbreArquivo and ExecutaEscritor may
    // discard.
    if (!m_arquivo)
        return;
    // Nothing of this run goes under the file's name; the earlier run's file
    // goes too, so that the folder holds no file this run did not write for
    // a clerk to send.
    m_arquivo.reset();
    m_pendente.clear();
    m_logsAntesDoPendente.clear();
    removeSemFalhar(JuntaCaminho(m_pasta, vArq));
    guardaLogDeFalha();
    // The row number is tested first because the list may hold fewer rows by now than when the
    // file was opened.
    if (ilst >= 0 && ilst < lstArqs.quantidade())
        lstArqs.defineStatus(ilst, StatusArquivo::ProblemaDados);
}

void TDmGerarArquivosBase::ExecutaEscritor(ListaArquivos& lstArqs, const std::function<void()>& escritor) {
    // The open file is discarded before the exception goes on, so the caller receives the original
    // failure and the folder is already settled.
    try {
        escritor();
    } catch (...) {
        DescartaArquivo(lstArqs);
        throw;
    }
    // A writer that returns with its file still open wrote nothing whole.
    if (m_arquivo) {
        DescartaArquivo(lstArqs);
        throw std::logic_error("escritor terminou sem fechar " + vArq.toStdString());
    }
}

void TDmGerarArquivosBase::NumeraLinha() {
    vSeqFormatado = NumeroLinha(vSeq);
}

// The exercise is part of the lookup, so one record name can have different fields from one year
// to another.
const TipoRegistro& TDmGerarArquivosBase::TipoDeRegistro(const QString& nome) const {
    return TabelaRegistros::instancia().tipo(nome, anoLeiaute());
}

void TDmGerarArquivosBase::GravaRegistro(const Registro& registro) {
    if (!m_arquivo)
        throw std::logic_error("GravaRegistro sem arquivo aberto");
    NumeraLinha();
    QList<Achado> achados;
    const QString linha = registro.compoe(vSeq, achados);
    QByteArray bytes;
    // With semQuebraFinal the break goes before each record but the first, otherwise after each.
    // Records A and B give "A\r\nB" in the first case and "A\r\nB\r\n" in the second.
    if (m_opcoes.semQuebraFinal && !m_primeiraLinha)
        bytes += "\r\n";
    bytes += codifica(linha);
    if (!m_opcoes.semQuebraFinal)
        bytes += "\r\n";
    escreve(bytes);
    m_primeiraLinha = false;
    // Logged after escreve, so that a flush failing there leaves no line about this record.
    // Shortened texts are gathered in m_cortes and reported at the close; the other findings get
    // their own line now.
    for (const Achado& achado : achados) {
        if (achado.textoCortado)
            m_cortes.anota(registro.tipo().rotulo, vSeq, achado);
        else
            GravaErro(m_radical, registro.tipo().rotulo, vSeq, achado.valor, achado.campo, 4, m_pasta);
    }
    if (FProgressoBar1)
        FProgressoBar1(nullptr, false, true, 0);
    // Advanced last, because the findings above must carry the number of the record just written.
    ++vSeq;
}

void TDmGerarArquivosBase::GravaCabecalho(const LeiauteArquivo& arquivo) {
    // The clock is read once, so that date and time belong together even when the run crosses
    // midnight.
    const QDateTime agora = Relogio();
    Registro r(TipoDeRegistro(arquivo.nomeCabecalho()));
    r.set(QStringLiteral("ARQUIVO"), arquivo.radicalCabecalho(vAno, vBim));
    if (arquivo.periodoNoCabecalho)
        r.set(QStringLiteral("PERIODO"), vAno + vBim);
    r.set(QStringLiteral("TIPO_REMESSA"), vTipo);
    r.set(QStringLiteral("DATA"), br::formatDate(agora.date()));
    r.set(QStringLiteral("HORA"), agora.time().toString(QStringLiteral("HH:mm:ss")));
    // A court code the field cannot hold is cut as any code is, and the log
    // names whose code it is, for the user to mend it in its registry.
    const QString codigo = vCodOrgao.trimmed();
    // The header layout must contain CODIGO_ORGAO, as its width is read through the returned
    // pointer. With a width of 4, the code "12345" is written as "1234" and the log below names it
    // in full.
    const int largura = r.tipo().campo(QStringLiteral("CODIGO_ORGAO"))->largura;
    r.set(QStringLiteral("CODIGO_ORGAO"), codigo.size() > largura ? codigo.left(largura) : vCodOrgao);
    r.set(QStringLiteral("NOME_ORGAO"), vNomeOrgao);
    GravaRegistro(r);
    // GravaRegistro has already moved on to the next number, hence vSeq - 1 for the header's own.
    if (codigo.size() > largura)
        GravaErro(m_radical, r.tipo().rotulo, vSeq - 1, codigo,
                  QStringLiteral("CODIGO_ORGAO: código OXB/QJ \"%1\" %2 %3, de mais de %4 caracteres")
                      .arg(codigo,
                           Escolhas.TipoFundo ? QStringLiteral("do fundo") : QStringLiteral("da entidade"),
                           vNomeOrgao.trimmed())
                      .arg(largura),
                  4, m_pasta);
}

void TDmGerarArquivosBase::GravaRodape(const LeiauteArquivo& arquivo) {
    // No field is filled here; the sequence number reaches the footer through GravaRegistro as it
    // does for other records.
    GravaRegistro(Registro(TipoDeRegistro(arquivo.nomeRodape())));
}

void TDmGerarArquivosBase::GravaErro(const QString& pArquivo, const QString& pRegistro,
                                     std::int64_t pSequencia, const QString& pTabela, const QString& pCampo,
                                     std::int64_t pErro, const QString& pPasta) {
    // For this record the arguments change meaning: pTabela carries the XML tag, pCampo the error
    // text and pErro the commitment number.
    if (pRegistro == QLatin1String("ANEXO 14")) {
        GravaErroAnexo14(pArquivo, pTabela, pCampo, QString::number(pErro), pPasta);
        return;
    }
    // Built in place: a run can log a line for most of its records.
    QString linha;
    linha.reserve(96 + pRegistro.size() + pCampo.size() + pTabela.size());
    linha.append(QStringLiteral("Registro:")).append(pRegistro).append(QStringLiteral(" Sequência:"));
    linha.append(QString::number(pSequencia));
    // Error 7 is worded from pCampo and pTabela. The other codes print the number, its text from
    // TextoErro and pCampo, and do not show pTabela.
    if (pErro == 7) {
        linha.append(QStringLiteral(" Erro: ")).append(pCampo).append(QStringLiteral(" Nº ")).append(pTabela);
        linha.append(QStringLiteral(" Inválido"));
    } else {
        linha.append(QStringLiteral(" Erro:")).append(QString::number(pErro));
        linha.append(QStringLiteral(" Descrição do Erro: ")).append(TextoErro(pErro));
        linha.append(QStringLiteral("(Campo:")).append(pCampo).append(u')');
    }
    AcrescentaLog(pArquivo, linha, pPasta);
}

void TDmGerarArquivosBase::GravaErroAnexo14(const QString& pArquivo, const QString& pTag,
                                            const QString& pTexto, const QString& pNumero,
                                            const QString& pPasta) {
    AcrescentaLog(pArquivo,
                  QStringLiteral("ANEXO 14 TAG XML:") + pTag + QStringLiteral(" Erro: ") + pTexto +
                      QStringLiteral(" Nº EMPENHO ") + pNumero,
                  pPasta);
}

void TDmGerarArquivosBase::AcrescentaLog(const QString& pArquivo, const QString& linha,
                                         const QString& pPasta) {
    // A line logged while records wait to be written is taken back when
    // their write fails (descarregaPendente): a failure never keeps a line
    // about a record that did not reach the file.
    const QString caminho = caminhoLog(pPasta, pArquivo);
    QByteArray& linhas = m_logs[caminho];
    // The length kept is the one before the first line since the last flush, as try_emplace
    // ignores later ones. If the log had 300 bytes and two lines follow, a failed write cuts it
    // back to 300 and both go.
    if (m_arquivo && !m_pendente.isEmpty()) {
        if (m_logsAntesDoPendente.empty())
            m_errosAntesDoPendente = {error, error2};
        m_logsAntesDoPendente.try_emplace(caminho, linhas.size());
    }
    linhas += codifica(linha);
    linhas += "\r\n";
    // error counts the lines of the current file and decides its status; error2 marks the whole
    // run.
    ++error;
    error2 = 1;
    // A withheld log waits for ConcluiLog or AbandonaLog. Another log waits for the open file to
    // finish, and with no file open the line is saved at once.
    if (m_logsRetidos.count(caminho) != 0)
        return;
    if (m_arquivo)
        m_logsPendentes.insert(caminho);
    else
        salvaLog(caminho);
}

void TDmGerarArquivosBase::IniciaLog(const QString& pArquivo, const QString& pPasta) {
    const QString caminho = caminhoLog(pPasta, pArquivo);
    // Clears the lines in memory but not the file on disk, which salvaLog or AbandonaLog later
    // replaces or removes.
    m_logs.erase(caminho);
    m_logsPendentes.erase(caminho);
    m_logsRetidos.insert(caminho);
}

void TDmGerarArquivosBase::EsqueceLog(const QString& pArquivo, const QString& pPasta) {
    const QString caminho = caminhoLog(pPasta, pArquivo);
    // Unlike IniciaLog this does not withhold the log, so the next line starts an empty log that
    // is saved by the usual rules.
    m_logs.erase(caminho);
    m_logsPendentes.erase(caminho);
}

void TDmGerarArquivosBase::ConcluiLog(const QString& pArquivo, const QString& pPasta) {
    const QString caminho = caminhoLog(pPasta, pArquivo);
    // erase returns 0 when the log was not being withheld, so a repeated call, or one without
    // IniciaLog, changes nothing.
    if (m_logsRetidos.erase(caminho) == 0)
        return;
    salvaLog(caminho);
}

void TDmGerarArquivosBase::guardaLogDeFalha() noexcept {
    AbandonaLog(m_radical, m_pasta);
    salvaLogsPendentesSemFalhar();
}

void TDmGerarArquivosBase::salvaLogsPendentes() {
    while (!m_logsPendentes.empty()) {
        const QString caminho = *m_logsPendentes.begin();
        // The path is copied and taken off the set before saving. If the save throws, the
        // remaining logs are still pending and the failed one is not tried again.
        m_logsPendentes.erase(m_logsPendentes.begin());
        salvaLog(caminho);
    }
}

void TDmGerarArquivosBase::salvaLogsPendentesSemFalhar() noexcept {
    // A failure is on its way, or the run is over: what was logged is kept
    // where it can be, and a log that cannot be saved hides nothing.
    for (const QString& caminho : m_logsPendentes) {
        const auto linhas = m_logs.find(caminho);
        if (linhas != m_logs.end() && !linhas->second.isEmpty())
            os::saveWhole(caminho, linhas->second);
    }
    m_logsPendentes.clear();
}

void TDmGerarArquivosBase::AbandonaLog(const QString& pArquivo, const QString& pPasta) noexcept {
    // Called while a failure is on its way: the log is saved when this run
    // wrote lines that tell why, else an earlier run's log goes with its
    // file; a log that cannot be saved must not hide that failure.
    const QString caminho = caminhoLog(pPasta, pArquivo);
    if (m_logsRetidos.erase(caminho) == 0)
        return;
    const auto linhas = m_logs.find(caminho);
    if (linhas != m_logs.end() && !linhas->second.isEmpty())
        os::saveWhole(caminho, linhas->second);
    else
        removeSemFalhar(caminho);
}

void TDmGerarArquivosBase::salvaLog(const QString& caminho) {
    const auto linhas = m_logs.find(caminho);
    if (linhas == m_logs.end() || linhas->second.isEmpty()) {
        removeSeExiste(caminho); // an earlier run's log does not speak for this run's file
        return;
    }
    // The log is written in full from memory each time, not appended to, so m_logs has to keep the
    // lines already saved.
    QString erro;
    if (!os::saveWhole(caminho, linhas->second, &erro))
        throw ErroArquivo(erro);
}

bool TDmGerarArquivosBase::AbreAnexo(dataset::Query& consulta, const QString& tabela,
                                     const fiscal::PedidoAnexo& pedido, const QString& pRegistro) {
    // The table is tried as it stands and computed when it has no rows, after which the query is
    // opened again to see the new ones. The caller sets the parameters beforehand. On true the
    // query is open and holds rows; both false returns have logged a line, so the file ends as
    // ComErros.
    consulta.close();
    consulta.open();
    if (!consulta.isEmpty())
        return true;
    // Needed once a table turns out empty: a generator whose tables are already filled runs
    // without a calculator.
    if (!Anexos)
        throw std::logic_error("gerador sem cálculo de anexos");
    const fiscal::ResultadoAnexo resultado = Anexos->calcula(pedido);
    consulta.close();
    consulta.open();
    // A computation that failed, or has no layout, tells why in the log.
    if ((resultado.situacao == fiscal::SituacaoAnexo::NaoDisponivel ||
         resultado.situacao == fiscal::SituacaoAnexo::Falhou) &&
        !resultado.mensagem.isEmpty()) {
        GravaErro(m_radical, pRegistro, vSeq, {}, tabela + QStringLiteral(": ") + resultado.mensagem, 2,
                  m_pasta);
        return false;
    }
    // Reached when the computation gave no message to pass on or left the table empty; the log
    // then names the table alone.
    if (!resultado.calculado() || consulta.isEmpty()) {
        GravaErro(m_radical, pRegistro, vSeq, {}, tabela, 2, m_pasta);
        return false;
    }
    return true;
}

// --- Checks and small operations

bool TDmGerarArquivosBase::Validacao(const QString& SQL, const QString& Mensagem, bool SeVazio,
                                     const QVariantMap& parametros) {
    // True means a problem: rows were found and the message was shown. With a blank message the
    // result is false and Qr() stays open for the caller to read, which is how LeOrgao and
    // VerificaPagamentosSemRateio fetch their rows.
    Q_UNUSED(SeVazio) // both values test the same
    data::TFDQuery& qr = Qr();
    qr.close();
    DefineComando(qr, SQL);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        qr.paramByName(it.key()).setValue(it.value());
    qr.open();
    if (Mensagem.trimmed().isEmpty())
        return false;
    if (qr.isEmpty())
        return false;
    MostraAviso(Mensagem, 0);
    return true;
}

bool TDmGerarArquivosBase::ValidaFundo(const QString& pFundo) {
    // Uses the data module's shared query, so whatever another caller had open in CdsAux is lost.
    data::TFDQuery& aux = DM->CdsAux;
    aux.close();
    // Cast, so that a code longer than the column is simply not found.
    DefineComando(aux, QStringLiteral("SELECT * FROM CADFUNDO WHERE FUNDO = CAST(:FUNDO AS VARCHAR(100))"));
    aux.paramByName(u"FUNDO").setText(pFundo);
    aux.open();
    return !aux.isEmpty();
}

QStringList TDmGerarArquivosBase::LoadEntidade() {
    data::TFDQuery q(DM->Conexao);
    DefineComando(q, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    q.open();
    QStringList lista;
    // The consolidated choice is offered from two entities up. Codes are padded to four digits, 7
    // becoming "0007 - ...", because LeOrgao reads exactly the first four characters.
    if (q.recordCount() > 1)
        lista.append(QStringLiteral("0000 - CONSOLIDADO"));
    for (q.first(); !q.eof(); q.next())
        lista.append(StrZero(q.fieldByName(u"EMPRESA").asLargeInt(), 4) + QStringLiteral(" - ") +
                     q.fieldByName(u"NOME").asString());
    return lista;
}

void TDmGerarArquivosBase::DefineFiltro(const QString& pFiltroFundo, const QString& pFiltroEntidade) {
    // Relies on vEmpresa from LeOrgao. The consolidated choice, "0", leaves the filter empty so
    // that the entities are not told apart; with neither an entity nor a fund chosen, vFiltro
    // keeps its former value.
    if (Escolhas.TipoEntidade) {
        vFiltro.clear();
        if (vEmpresa != QLatin1String("0"))
            vFiltro = pFiltroEntidade;
    } else if (Escolhas.TipoFundo) {
        vFiltro = pFiltroFundo;
    }
}

void TDmGerarArquivosBase::VinculaFiltro(dataset::Query& query) const {
    // The query's text may hold the entity filter, the fund filter or none, so each parameter is
    // looked up and bound if it is there.
    if (dataset::Param* empresa = query.params().find(u"EMPRESA"))
        empresa->setInteger(vEmpresa.toInt());
    if (dataset::Param* fundo = query.params().find(u"FUNDO"))
        fundo->setText(Escolhas.Fundo);
}

void TDmGerarArquivosBase::DefineMesesBimestre(int bimestre) {
    // A number outside 1 to 6 leaves M1 and M2 as they were. Bimester 2 gives "03" and "04".
    if (bimestre < 1 || bimestre > 6)
        return;
    M1 = StrZero(2 * bimestre - 1, 2);
    M2 = StrZero(2 * bimestre, 2);
}

void TDmGerarArquivosBase::PeriodoBimestre(const QString& pBimestre, const QString& pAno,
                                           TRetPeriodoBim& periodo) const {
    const int mes = 2 * pBimestre.toInt();
    // The dates are written with dots, day first: "03" and "2024" give month 6, hence "01.05.2024"
    // to "30.06.2024".
    periodo.DtInicial = QStringLiteral("01.") + StrZero(mes - 1, 2) + u'.' + pAno;
    periodo.DtFinal = StrZero(UltimoDiaMes(mes, pAno.toInt()), 2) + u'.' + StrZero(mes, 2) + u'.' + pAno;
}

std::int64_t TDmGerarArquivosBase::IIfValor(bool flag, double a, double b) {
    // Returns the chosen value as a whole number of ten-thousandths, halves rounded away from
    // zero: 12.34567 becomes 123457.
    return std::llround((flag ? a : b) * 10000.0);
}

void TDmGerarArquivosBase::CarregaCdsRecOXB(const QByteArray& pacote) {
    dataset::ClientDataSet lido;
    dataset::packet::load(lido, pacote);
    dataset::Field* codigo = lido.findField(u"Codigo");
    dataset::Field* descricao = lido.findField(u"Descricao");
    // Refused before CdsRecOXB is closed, so the table of an earlier load survives a bad packet.
    if (!codigo || !descricao)
        throw ErroArquivo(QStringLiteral("Tabela de receitas do OXB/QJ sem os campos Codigo e Descricao!!!"));
    QList<dataset::FieldDef> defs{{QStringLiteral("Codigo"), dataset::FieldType::String, 250},
                                  {QStringLiteral("Descricao"), dataset::FieldType::String, 250},
                                  {QStringLiteral("CODIGO_FILTRO"), dataset::FieldType::String, 16}};
    std::vector<std::unique_ptr<dataset::Row>> linhas;
    // codigo and descricao follow the current row of lido. The values go in the order of defs, the
    // last being the code without dots: "1.1.2" is stored as "112" in CODIGO_FILTRO.
    for (lido.first(); !lido.eof(); lido.next()) {
        auto linha = std::make_unique<dataset::Row>();
        QString semPontos = codigo->asString();
        semPontos.remove(u'.');
        linha->values = {codigo->asString(), descricao->asString(), semPontos};
        linhas.push_back(std::move(linha));
    }
    CdsRecOXB.close();
    CdsRecOXB.openContent(defs, std::move(linhas));
}

// --- Edit and browse looks

namespace {

enum class Aparencia { Edicao, Consulta };

// Asks Qt's meta-object by class name, which matches subclasses too and spares this code the
// widget headers.
bool herda(const QObject* o, const char* classe) {
    return o->inherits(classe);
}

void cor(QObject* o, bool janela) {
    o->setProperty("styleSheet", janela ? QStringLiteral("background-color: palette(base);")
                                        : QStringLiteral("background-color: palette(button);"));
}

void limpa(QObject* o) {
    // Calls the slot by name, so the object must have a "clear" slot, as the line edit and the two
    // text edits do.
    QMetaObject::invokeMethod(o, "clear");
}

// Sets one control; false when the object is no control (a container,
// whose children are then visited: a control's own parts never are).
bool aplicaControle(QObject* o, Aparencia aparencia) {
    const bool edicao = aparencia == Aparencia::Edicao;
    // A control without this property gives an empty text and is then judged by its class alone.
    const QString tipo = o->property("zuveraKind").toString();
    const bool memo = herda(o, "QPlainTextEdit") || herda(o, "QTextEdit");
    const bool edit = herda(o, "QLineEdit");
    if (tipo == QLatin1String("dbedit") || tipo == QLatin1String("dbmemo") ||
        tipo == QLatin1String("dbdateedit") || tipo == QLatin1String("dateedit") || memo || edit ||
        herda(o, "QComboBox")) {
        o->setProperty("enabled", edicao);
        cor(o, edicao);
        // The text is emptied on both changes of look, edit and browse, but just for plain edits
        // and memos; controls with a kind and combo boxes keep theirs.
        if ((memo || edit) && tipo.isEmpty())
            limpa(o);
        return true;
    }
    if (herda(o, "QCheckBox") || herda(o, "QRadioButton") || tipo == QLatin1String("dbradiogroup") ||
        tipo == QLatin1String("radiogroup") || herda(o, "QToolButton")) {
        o->setProperty("enabled", edicao);
        return true;
    }
    if (herda(o, "QAbstractItemView")) {
        // Lists work the opposite way to fields: they are usable while browsing and locked while a
        // record is edited.
        o->setProperty("enabled", !edicao);
        cor(o, !edicao);
        return true;
    }
    if (herda(o, "QPushButton")) {
        const QString nome = o->objectName().toLower();
        const bool okOuCancela = nome == QLatin1String("btnok") || nome == QLatin1String("btncancel");
        // While editing, btnOk and btnCancel are enabled and the other push buttons disabled;
        // browsing reverses both. The name is compared in lower case.
        o->setProperty("enabled", okOuCancela == edicao);
        return true;
    }
    return false;
}

void aplica(QObject* pai, Aparencia aparencia) {
    // An object that is no widget, such as a layout, is not set itself but its children are still
    // visited.
    for (QObject* o : pai->children()) {
        if (!o->isWidgetType() || !aplicaControle(o, aparencia))
            aplica(o, aparencia);
    }
}

} // namespace

// Besides enabling the fields this empties the plain ones, so values have to be filled in after
// the call.
void TDmGerarArquivosBase::abilita(QObject* form) {
    aplica(form, Aparencia::Edicao);
}

void TDmGerarArquivosBase::desabilita(QObject* form) {
    aplica(form, Aparencia::Consulta);
}

} // namespace zuvera::texto
