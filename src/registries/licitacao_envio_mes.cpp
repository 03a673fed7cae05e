/*
 * Lists one year's procurements, filters them by the screen's fields and exports the bids of the
 * current one to a workbook; a separate module loads the units of measure and saves their changes.
 * For the procurements, Show opens the list, Pesquisar filters the rows already loaded, and
 * GerarLinhaAtual checks the folder, keeps it in Caminho and calls Participantes_Licitacao, which
 * builds the file's path from it. The modality names come from one table used both in the SQL and
 * in NomesModalidades, so a filter by name compares equal texts. TDMUnidadeMedida stands apart,
 * with its own Show and Salvar.
 */
#include "registries/licitacao_envio_mes.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "platform/workbook/workbook.h"
#include "registries/gravacao.h"

#include <algorithm>
#include <limits>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace zuvera::registries {

namespace {

struct Modalidade {
    const char* codigo;
    const char* nome;
};

// A name may cover several codes: DISPENSA stands for DI01 and DIS1, so filtering by it finds
// both. The longest name, "MAT / SERV - CONCORRENCIA", has exactly the 25 characters of the cast
// in casoModalidade; a longer one needs that cast widened.
const Modalidade kModalidades[] = {
    {"PP01", "PREGÃO PRESENCIAL"},
    {"PE01", "PREGÃO ELETRÔNICO"},
    {"CON4", "MAT / SERV - CONCORRENCIA"},
    {"DI01", "DISPENSA"},
    {"DIS1", "DISPENSA"},
    {"CCO2", "MAT / SERV - CONVITE"},
    {"TOM3", "MAT / SERV - TOMADA"},
    {"DI02", "OBRA DISPENSA"},
    {"CCO5", "OBRA CONVITE"},
    {"TOM6", "OBRA TOMADA"},
    {"CON7", "OBRA CONCORRENCIA"},
    {"IN01", "INEXIGIBILIDADE"},
    {"INE9", "INEXIGIBILIDADE"},
    {"LEIL", "LEILÃO"},
};

// The list's modality column, from the same table the filter's choice shows.
QString casoModalidade() {
    // Each entry adds a piece such as WHEN 'DI01' THEN 'DISPENSA', and a code not in the table
    // gives an empty name. Codes and names are quoted as they stand, so the table must hold no
    // apostrophe. TRIM keeps padding out of the names, which the filter compares whole.
    QString sql = QStringLiteral("CAST(TRIM(CASE C.MODLIC");
    for (const Modalidade& m : kModalidades)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(m.codigo), QString::fromUtf8(m.nome));
    return sql + QStringLiteral(" ELSE '' END) AS VARCHAR(25)) AS MODALIDADE");
}

// The exercise's homologated procurements: closed in the year, or with a
// participant credentialed in it.
QString sqlLista() {
    // ANO appears twice in the text but is set by name, once, in beforeOpen. With 2024, a
    // procurement closed in December 2023 is still listed when one of its participants has a
    // DTCREDE in 2024. The aliases ANOLIC and MODALIDADE are the names the index and the filter
    // use.
    return QStringLiteral("SELECT CAST('' AS VARCHAR(1)) AS GERAR, C.DTHOM, C.PROCLIC, C.NUMLIC, C.NUMPRO, "
                          "C.ANO AS ANOLIC, C.DISCR, ") +
           casoModalidade() +
           QStringLiteral(
               ", C.ENVIOOXB, C.DATAE, C.EMPRESA, "
               "CAST(TRIM(CASE WHEN C.COMP = '3' THEN 'Homologada' ELSE 'Em Andamento' END) AS VARCHAR(12)) "
               "AS COMP "
               "FROM CADLIC C "
               "WHERE C.COMP = '3' AND (EXTRACT(YEAR FROM C.DTENC) = :ANO OR EXISTS ("
               "SELECT 1 FROM PROLICS P WHERE P.NUMLIC = C.NUMLIC AND EXTRACT(YEAR FROM P.DTCREDE) = :ANO)) "
               "ORDER BY C.PROCLIC");
}

// The classified bids of one procurement, in the workbook's order.
const QString kSqlParticipantes = QStringLiteral(
    "SELECT COALESCE(P.ITEMP, P.LOTELIC) AS NUMEROLOTE, E.DISC1, L.DESCR AS DESCRLOTE, F.SUBEM, F.VATOF, "
    "D.NOME, D.CODTIP, D.INSMF, U.SIGLA_OXB, U.DESCRICAO AS DESCUNIDADE, P.QUAN1, P.VATO1, "
    "(SELECT COUNT(*) FROM CADPRO_PROPOSTA P2 WHERE P2.NUMLIC = P.NUMLIC AND P2.SESSAO = P.SESSAO "
    "AND COALESCE(P2.ITEM, P2.ITEMP) = COALESCE(P.ITEM, P.ITEMP) AND P2.STATUS = 'C') AS PARTICIPANTES, "
    "(SELECT COUNT(*) FROM PROLICS M WHERE M.NUMLIC = P.NUMLIC AND M.STATUS = 'A' "
    "AND M.USA_PREFERENCIA = 'S') AS MPE "
    "FROM CADPRO_PROPOSTA P "
    "INNER JOIN PROLICS PL ON PL.NUMLIC = P.NUMLIC AND PL.SESSAO = P.SESSAO AND PL.CODIF = P.CODIF "
    "INNER JOIN CADPRO_FINAL F ON F.NUMLIC = P.NUMLIC AND F.CODIF = P.CODIF AND F.ITEM = P.ITEM "
    "AND F.ULT_SESSAO = P.SESSAO "
    "LEFT JOIN CADPRO_STATUS S ON S.NUMLIC = P.NUMLIC AND S.SESSAO = P.SESSAO AND S.ITEM = P.ITEM "
    "LEFT JOIN CADPROLIC I ON I.ITEM = F.ITEM "
    "LEFT JOIN CADEST E ON E.CADPRO = I.CADPRO "
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 "
    "LEFT JOIN CADLOTELIC L ON L.NUMLIC = P.NUMLIC AND L.LOTELIC = P.LOTELIC "
    "LEFT JOIN DESFOR D ON D.CODIF = P.CODIF "
    "WHERE P.NUMLIC = :NUMLIC AND F.STATUS = 'C' AND F.SUBEM IS NOT NULL "
    "AND COALESCE(S.ACEITO, '') <> 'F' "
    "ORDER BY P.NUMLIC, P.SESSAO, COALESCE(P.ITEM, P.LOTELIC), F.SUBEM");

struct Coluna {
    const char* titulo;
    int largura; // in 1/256 of a character
};

// The position here is the column number in the workbook. The titles come from this table and the
// cells from escreveLinha, which writes columns 0 to 11 by number, so adding or moving a column
// means changing both.
const Coluna kColunas[] = {
    {"NumeroLote", 3000},
    {"DescricaoLote", 25000},
    {"OrdemClassificatoria", 5000},
    {"ValorProposta", 4000},
    {"NomeParticipante", 9000},
    {"TipoDocumento", 4000},
    {"NumeroDocumento", 5000},
    {"UnidadeMedida", 4000},
    {"QuantidadeItens", 4500},
    {"ValorPrecoReferencia", 5500},
    {"QuantidadeParticipantes", 6000},
    {"MPE - Aplicação da LCN 123/06", 7000},
};

// Inner quotes are doubled so that the text stays a single literal: D'AGUA becomes 'D''AGUA'.
QString entreAspas(const QString& texto) {
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// A filter number; anything but digits, or more than the column holds, is
// refused before it reaches the filter.
int numeroDoFiltro(const QString& texto, const QString& campo) {
    // toInt fails for letters and for overflow alike, so the digits test afterwards only chooses
    // the message: 99999999999 is too large, since the limit is 2147483647, while 12a or an empty
    // text is not a number.
    bool numero = false;
    const int valor = texto.toInt(&numero);
    if (numero)
        return valor;
    const bool digitos = !texto.isEmpty() && std::all_of(texto.begin(), texto.end(),
                                                         [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digitos)
        throw ErroConversao(QStringLiteral("O número informado em \"%1\" é grande demais: o maior é %2.")
                                .arg(campo)
                                .arg(std::numeric_limits<int>::max()));
    throw ErroConversao(QStringLiteral("Informe somente números em \"%1\"!").arg(campo));
}

// A typed text matched as itself by LIKE: its wildcards and the escape are escaped.
QString semCuringas(QString texto) {
    // The backslash must be handled first, otherwise those added for % and _ would be doubled in
    // turn. For example, 5%_A becomes 5\%\_A, and the ESCAPE clause in Pesquisar names the same
    // character.
    return texto.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
}

void aviso(const QString& texto, ui::DialogType tipo) {
    ui::DialogMessage m;
    m.type = tipo;
    m.caption = QStringLiteral("Aviso");
    m.text = texto;
    ui::dialogService().show(m);
}

// A text made only of blanks counts as not filled in and gives way to the alternative.
QString primeiroPreenchido(const dataset::Field& campo, const dataset::Field& alternativa) {
    const QString texto = campo.asString().trimmed();
    return texto.isEmpty() ? alternativa.asString().trimmed() : texto;
}

// One bid's cells, from column 0.
void escreveLinha(workbook::Sheet& folha, int linha, const dataset::DataSet& q) {
    const auto campo = [&q](const char16_t* nome) -> dataset::Field& { return q.fieldByName(nome); };
    const auto numero = [&](const char16_t* nome) { return Arredonda(campo(nome).asFloat(), 2); };
    const dataset::Field& lote = campo(u"NUMEROLOTE");
    // A null lot leaves the cell blank instead of showing 0.
    folha.writeText(linha, 0, lote.isNull() ? QString() : QString::number(lote.asInteger()));
    // The item's own description wins over the lot's, and the result is passed through CortaTexto
    // with a limit of 499.
    folha.writeText(linha, 1, CortaTexto(primeiroPreenchido(campo(u"DISC1"), campo(u"DESCRLOTE")), 499));
    folha.writeText(linha, 2, campo(u"SUBEM").asString());
    folha.writeNumber(linha, 3, numero(u"VATOF"));
    folha.writeText(linha, 4, campo(u"NOME").asString());
    const QString tipo = campo(u"CODTIP").asString().trimmed();
    // A CODTIP other than 01 or 02 leaves the document type blank, while the number is still
    // written in the next column.
    folha.writeText(linha, 5,
                    tipo == u"01"   ? QStringLiteral("CNPJ")
                    : tipo == u"02" ? QStringLiteral("CPF")
                                    : QString());
    // Only the punctuation is dropped: 01.234/5-6 becomes 0123456. The cell is written as text,
    // which preserves the leading zero.
    folha.writeText(linha, 6, campo(u"INSMF").asString().remove(u'.').remove(u'-').remove(u'/'));
    folha.writeText(linha, 7, primeiroPreenchido(campo(u"SIGLA_OXB"), campo(u"DESCUNIDADE")));
    folha.writeNumber(linha, 8, numero(u"QUAN1"));
    folha.writeNumber(linha, 9, numero(u"VATO1"));
    folha.writeText(linha, 10, campo(u"PARTICIPANTES").asString());
    folha.writeText(linha, 11, campo(u"MPE").asString());
}

} // namespace

// The code must match exactly, with no trimming. An unknown one gives an empty name, just as the
// ELSE of casoModalidade does.
QString NomeModalidade(const QString& modlic) {
    for (const Modalidade& m : kModalidades)
        if (modlic == QLatin1String(m.codigo))
            return QString::fromUtf8(m.nome);
    return {};
}

// Repeated names are listed once, where they first appear, so the 14 codes give 12 names.
QStringList NomesModalidades() {
    QStringList nomes;
    for (const Modalidade& m : kModalidades)
        if (!nomes.contains(QString::fromUtf8(m.nome)))
            nomes.append(QString::fromUtf8(m.nome));
    return nomes;
}

QString ArquivoParticipantes(const QString& numlic) {
    return QStringLiteral("NUMLIC_") + numlic + QStringLiteral(".XLSX");
}

TDMLicitacaoEnvioMes::TDMLicitacaoEnvioMes(dataset::Connection& conexao, TelaLicitacao& tela,
                                           QString exercicio)
    : QrLicitacaoXLS(conexao)
    , DspLicitacaoXLS(QrLicitacaoXLS)
    , m_conexao(conexao)
    , m_tela(tela)
    , m_exercicio(std::move(exercicio)) {
    QrLicitacaoXLS.setSql(sqlLista());
    DspLicitacaoXLS.setUpdateMode(dataset::UpdateMode::WhereChanged);
    cdsLicitacaoXLS.setProvider(&DspLicitacaoXLS);
    // The year is filled in at each opening, before the query runs. An exercise that is not a
    // number converts to 0.
    cdsLicitacaoXLS.beforeOpen = [this](dataset::DataSet&) {
        cdsLicitacaoXLS.params().byName(u"ANO").setInteger(m_exercicio.toInt());
    };
    // The key is marked after opening, when the dataset has its fields.
    cdsLicitacaoXLS.afterOpen = [](dataset::DataSet& ds) { DefineChave(ds, QStringLiteral("NUMLIC")); };
}

// The filter is dropped each time the screen is shown, but the rows are read only when the dataset
// is closed; showing it again while open keeps the loaded rows.
void TDMLicitacaoEnvioMes::Show() {
    cdsLicitacaoXLS.setFiltered(false);
    cdsLicitacaoXLS.setFilter(QString());
    if (!cdsLicitacaoXLS.active()) {
        cdsLicitacaoXLS.open();
        // This order replaces the query's order by PROCLIC, and first() then puts the cursor on
        // the top row of the new order.
        cdsLicitacaoXLS.setIndexFieldNames(QStringLiteral("MODALIDADE;NUMPRO;ANOLIC"));
        cdsLicitacaoXLS.first();
    }
}

// Each field filled in adds a condition, and the conditions are joined with AND: process 12/ with
// code 7 gives PROCLIC LIKE '12/%' ESCAPE '\' AND NUMLIC = 7. A bad number or date throws before
// setFilter is reached, so the earlier filter stays in force. No new query is run.
void TDMLicitacaoEnvioMes::Pesquisar() {
    QStringList condicoes;
    const QString processo = m_tela.texto(ControleLicitacao::EdtLic);
    // A lone slash counts as an empty process field. The % is added after semCuringas has run, so
    // it stays a wildcard and the typed text matches as a prefix.
    if (!processo.isEmpty() && processo != u"/")
        condicoes << QStringLiteral("PROCLIC LIKE ") + entreAspas(semCuringas(processo) + u'%') +
                         QStringLiteral(" ESCAPE '\\'");
    if (const QString codigo = m_tela.texto(ControleLicitacao::EdNumLic); !codigo.isEmpty())
        condicoes << QStringLiteral("NUMLIC = %1").arg(numeroDoFiltro(codigo, QStringLiteral("Código")));
    if (const QString modalidade = m_tela.texto(ControleLicitacao::CbModal); !modalidade.isEmpty())
        condicoes << QStringLiteral("MODALIDADE = ") + entreAspas(modalidade);
    if (const QString numero = m_tela.texto(ControleLicitacao::EdNumMod); !numero.isEmpty())
        condicoes
            << QStringLiteral("NUMPRO = %1").arg(numeroDoFiltro(numero, QStringLiteral("Nº Modalidade")));
    const QString data = m_tela.texto(ControleLicitacao::DtHom);
    // These texts all count as no date chosen; other text must be a real date, so 31/02/2024 is
    // refused below.
    if (!data.isEmpty() && data != u"/  /" && data != u"30/12/1899" && data != u"00/00/0000") {
        const QDate dia = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid())
            throw ErroConversao(QStringLiteral("Data de homologação inválida: %1").arg(data));
        // The whole day, whatever the time of the homologation.
        const QString formato = QStringLiteral("dd/MM/yyyy");
        // The upper bound is left out of the range: for 05/03/2024 a homologation at 14:30 on that
        // day matches and one at midnight on 06/03/2024 does not. addDays also carries over the
        // end of a month or year.
        condicoes << QStringLiteral("DTHOM >= '%1' AND DTHOM < '%2'")
                         .arg(dia.toString(formato), dia.addDays(1).toString(formato));
    }
    // With no condition the full list comes back, and the return skips the warning about an empty
    // result.
    if (condicoes.isEmpty()) {
        cdsLicitacaoXLS.setFiltered(false);
        return;
    }
    cdsLicitacaoXLS.setFilter(condicoes.join(QStringLiteral(" AND ")));
    cdsLicitacaoXLS.setFiltered(true);
    // An empty list is not left to look like a list still loading.
    if (cdsLicitacaoXLS.isEmpty())
        aviso(QStringLiteral("Nenhuma licitação encontrada com os filtros informados!"),
              ui::DialogType::Information);
}

// Both folder checks put the focus back on the field so the user can correct it, and nothing is
// generated until they pass.
void TDMLicitacaoEnvioMes::GerarLinhaAtual() {
    const QString pasta = m_tela.texto(ControleLicitacao::EdtLocal);
    if (pasta.isEmpty()) {
        MostraAviso(QStringLiteral("Caminho onde os arquivos serão gerados Obrigatório!"), 0);
        m_tela.foca(ControleLicitacao::EdtLocal);
        return;
    }
    // isDir is also false for a path that exists but is a file.
    if (!QFileInfo(pasta).isDir()) {
        MostraAviso(QStringLiteral("Caminho onde os arquivos serão gerados não existe!"), 0);
        m_tela.foca(ControleLicitacao::EdtLocal);
        return;
    }
    if (!cdsLicitacaoXLS.active() || cdsLicitacaoXLS.isEmpty())
        return;
    // Caminho must be set before the call, because Arquivo joins it to the file name when the
    // workbook is saved.
    Caminho = pasta;
    Participantes_Licitacao(cdsLicitacaoXLS.fieldByName(u"NUMLIC").asString());
}

QString TDMLicitacaoEnvioMes::Arquivo(const QString& nome) const {
    return QDir(Caminho).filePath(nome);
}

bool TDMLicitacaoEnvioMes::Participantes_Licitacao(const QString& numlic) {
    bool numero = false;
    // The code is turned into a number for the query parameter, and the file name is built from
    // that number, so " 0123" gives NUMLIC_123.XLSX. A code that does not convert throws before
    // the wait begins.
    const int codigo = numlic.trimmed().toInt(&numero);
    if (!numero)
        throw ErroConversao(QStringLiteral("Código de licitação inválido: %1").arg(numlic));
    const QString nome = ArquivoParticipantes(QString::number(codigo));
    // Aguarde is optional. What it returns is held until the function exits by whatever path, so
    // the early returns need no clean-up of their own, and the wait is still held while the
    // messages are shown.
    const std::shared_ptr<void> espera = Aguarde ? Aguarde() : nullptr;

    data::TFDQuery q(m_conexao);
    q.setSql(kSqlParticipantes);
    q.paramByName(u"NUMLIC").setInteger(codigo);
    q.open();
    if (q.isEmpty()) {
        // An earlier workbook of the procurement stays as it was.
        aviso(QStringLiteral("Sem dados para exportar"), ui::DialogType::Information);
        return false;
    }
    // A standard exception raised while filling or saving the workbook becomes a fixed message and
    // a false result. The query was opened outside this block, so its errors go to the caller
    // instead.
    try {
        workbook::Workbook livro;
        workbook::Sheet& folha = livro.addSheet(QStringLiteral("Sheet1"));
        workbook::CellFormat cabecalho;
        cabecalho.bold = true;
        int coluna = 0;
        for (const Coluna& c : kColunas) {
            folha.writeText(0, coluna, QString::fromUtf8(c.titulo), cabecalho);
            // Widths are kept in 1/256 of a character and converted here: 3000 gives about 11.7
            // characters.
            folha.setColumnWidth(coluna, c.largura / 256.0);
            ++coluna;
        }
        // Row 0 holds the titles, so the bids start at row 1.
        int linha = 1;
        for (q.first(); !q.eof(); q.next()) {
            escreveLinha(folha, linha++, q);
            // Keeps the wait window painted; the user's input waits for the end.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        q.close();
        // The file is saved only after the last row is in place, so an error while reading the
        // bids leaves an existing file untouched.
        livro.save(Arquivo(nome));
    } catch (const std::exception&) {
        aviso(QStringLiteral("Aconteceu um erro desconhecido durante a conversão da tabela para o Ms-Excel"),
              ui::DialogType::Error);
        return false;
    }
    aviso(QStringLiteral("Arquivo ") + nome + QStringLiteral(" exportado com sucesso!"),
          ui::DialogType::Information);
    return true;
}

const QStringList& UnidadesTribunal() {
    // The list is built on the first call and kept for the rest of the run, so the reference
    // returned stays valid and callers share one copy.
    static const QStringList nomes{
        QStringLiteral("UnidadeMedida"),
        QStringLiteral("Are"),
        QStringLiteral("Barra"),
        QStringLiteral("Bobina"),
        QStringLiteral("Caixa"),
        QStringLiteral("Cento"),
        QStringLiteral("Conjunto"),
        QStringLiteral("Centímetro"),
        QStringLiteral("CentimetroQuadrado"),
        QStringLiteral("CentimetroCubico"),
        QStringLiteral("Duzia"),
        QStringLiteral("Frasco"),
        QStringLiteral("Grama"),
        QStringLiteral("Galao"),
        QStringLiteral("Hora"),
        QStringLiteral("Hectare"),
        QStringLiteral("HomemHora"),
        QStringLiteral("Jogo"),
        QStringLiteral("Quilogramas"),
        QStringLiteral("Quilometro"),
        QStringLiteral("KilowattHora"),
        QStringLiteral("Litro"),
        QStringLiteral("Lata"),
        QStringLiteral("Metro"),
        QStringLiteral("Mes"),
        QStringLiteral("Minuto"),
        QStringLiteral("Mililitro"),
        QStringLiteral("Milheiro"),
        QStringLiteral("Muda"),
        QStringLiteral("MetroQuadrado"),
        QStringLiteral("MetroCubico"),
        QStringLiteral("MetroCubicoVezesKM"),
        QStringLiteral("Par"),
        QStringLiteral("Pacote"),
        QStringLiteral("Peca"),
        QStringLiteral("Refeicao"),
        QStringLiteral("Rolo"),
        QStringLiteral("Resma"),
        QStringLiteral("Saco"),
        QStringLiteral("Servico"),
        QStringLiteral("Tonelada"),
        QStringLiteral("Tambor"),
        QStringLiteral("Tubo"),
        QStringLiteral("ToneladaVezesKM"),
        QStringLiteral("Unidade"),
        QStringLiteral("Viagem"),
        QStringLiteral("Outro"),
        QStringLiteral("Lote"),
    };
    return nomes;
}

TDMUnidadeMedida::TDMUnidadeMedida(dataset::Connection& conexao)
    : QrUnidade(conexao)
    , DspUnidade(QrUnidade)
    , m_conexao(conexao) {
    QrUnidade.setSql(QStringLiteral("SELECT SIGLA, DESCRICAO, SIGLA_OXB FROM CADUNIMEDIDA ORDER BY SIGLA"));
    DspUnidade.setUpdateMode(dataset::UpdateMode::WhereChanged);
    DspUnidade.setUpdateTable(QStringLiteral("CADUNIMEDIDA"));
    CdsUnidade.setProvider(&DspUnidade);
    // SIGLA is marked as the key after opening, so an update finds its unit by it.
    CdsUnidade.afterOpen = [](dataset::DataSet& ds) { DefineChave(ds, QStringLiteral("SIGLA")); };
    // The units come from the suite: an insert (moving past the last row) is dropped.
    CdsUnidade.afterInsert = [](dataset::DataSet& ds) { ds.cancel(); };
}

void TDMUnidadeMedida::Show() {
    // An open dataset is closed first, so the units are read again at each showing, unlike the
    // procurement list, which is kept while open.
    if (CdsUnidade.active())
        CdsUnidade.close();
    CdsUnidade.open();
    CdsUnidade.first();
}

bool TDMUnidadeMedida::Salvar() {
    QStringList recusas;
    CdsUnidade.onReconcileError = [&recusas](const dataset::RefusedRow& row) { recusas << row.error.text(); };
    // The handler refers to the local `recusas`, so it must be removed before the function
    // returns. The destructor does it on each way out, leaving the dataset with no handler rather
    // than an earlier one.
    struct Solta {
        dataset::ClientDataSet& cds;
        ~Solta() { cds.onReconcileError = nullptr; }
    } solta{CdsUnidade};
    try {
        // The post is inside the try, so a row that cannot be posted is reported like a failed
        // save and gives false.
        if (CdsUnidade.state() == dataset::DataSetState::Edit ||
            CdsUnidade.state() == dataset::DataSetState::Insert)
            CdsUnidade.post();
        // A transaction already open is used as it is. Either way it ends in this function, by the
        // commit below or by the rollback in the handler.
        if (!m_conexao.inTransaction())
            m_conexao.startTransaction();
        // All or nothing: a refused row keeps every change logged for the next try.
        if (CdsUnidade.changeCount() > 0 && CdsUnidade.applyUpdates(0) > 0)
            throw Erro(recusas.join(u'\n'));
        // The commit runs even when nothing was logged, so saving without changes also reports
        // success. Refused rows never get here: the throw above carries their texts, one per line,
        // to the handler.
        m_conexao.commit();
    } catch (const std::exception& e) {
        if (m_conexao.inTransaction())
            m_conexao.rollback();
        // A UserError supplies its own text; for other exceptions what() is a byte string and is
        // decoded with the system's local encoding.
        const auto* erro = dynamic_cast<const UserError*>(&e);
        MostraAviso(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\n") +
                    (erro ? erro->text() : QString::fromLocal8Bit(e.what())));
        return false;
    }
    MostraMensagem(QStringLiteral("Informações Salvas com Sucesso!"), ui::DialogType::Information,
                   ui::DialogButton::OK);
    return true;
}

} // namespace zuvera::registries
