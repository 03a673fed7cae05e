/*
 * Decides which revenue tables an exercise needs, reads the client row, and upgrades resource
 * sources and invoice keys in the database. The functions share no state but the connection they
 * are given. Those that write open a TransactionGuard first and commit as their last database
 * step, so an exception on the way skips the commit. FontesRecursosAtualizadas looks for the row
 * that AtualizaFontesRecursos writes last, and LimpaCodigosTribunalFontes wipes the code which
 * that check depends on.
 */
#include "app/ajustes_inicio.h"

#include "data/erros.h"
#include "data/funcoes.h"
#include "data/tabela_receita.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

#include <array>

namespace zuvera::app {

namespace {

// Both texts are UTF-8 literals and go through QString::fromUtf8 before they are bound; reading
// them as Latin-1 would spoil the accents.
struct Fonte {
    const char* codigo;
    const char* descricao;
};

constexpr std::array<Fonte, 8> usosFonte{{
    {"0", "Recursos não destinados à contrapartida"},
    {"1", "Contrapartida - Banco Internacional para Reconstrução e Desenvolvimento - BIRD"},
    {"2", "Contrapartida - Banco Interamericano de Desenvolvimento - BID"},
    {"3", "Contrapartida - Outras Operações de Crédito Externa - OCE"},
    {"4", "Contrapartida - Outras Operações de Crédito Interna - OCI"},
    {"5", "Contrapartida - Convênios Federais"},
    {"6", "Contrapartida - Outros Convênios"},
    {"9", "Outras Contrapartidas"},
}};

constexpr std::array<Fonte, 3> gruposFonte{{
    {"1", "Recursos do Exercício Corrente"},
    {"3", "Recursos de Exercícios Anteriores"},
    {"9", "Recursos Condicionados"},
}};

// Some descriptions hold an en dash: they are stored exactly so.
constexpr std::array<Fonte, 62> codigosFonte{{
    {"000", "Recursos Ordinários"},
    {"001", "Receita de Impostos e de Transferências de Impostos - Educação"},
    {"015", "Transferência de Recursos do Fundo Nacional do Desenvolvimento da Educação - FNDE"},
    {"018", "Transferências do FUNDEB 60%"},
    {"019", "Transferências do FUNDEB 40%"},
    {"022", "Transferências de Convênios - Educação"},
    {"013", "Serviços Educacionais"},
    {"025", "Demais Recursos Vinculados Destinados à Educação"},
    {"058", "Transferência Do Salário - Educação"},
    {"059", "Programa Dinheiro Direto na Escola - PDDE"},
    {"060", "Programa Nacional de Alimentação Escolar - PNAE"},
    {"061", "Programa Nacional de Apoio ao Transporte Escolar - PNATE"},
    {"002", "Receita de Impostos e de Transferências de Impostos - Saúde"},
    {"014", "Transferência de Recursos do Sistema Único de Saúde – SUS - União"},
    {"042", "Transferência de Recursos do Sistema Único de Saúde – SUS – Estado"},
    {"023", "Transferências de Convênios - Saúde"},
    {"041", "Serviços Hospitalares"},
    {"012", "Serviços de Saúde"},
    {"064", "Atenção Básica"},
    {"065", "Atenção de Média e Alta Complexidade Ambulatorial e Hospitalar"},
    {"066", "Vigilância em Saúde"},
    {"067", "Assistência Farmacêutica Básica"},
    {"068", "Assistência Farmacêutica Estratégica"},
    {"069", "Medicamentos de Dispensação Excepcional"},
    {"070", "Gestão do SUS"},
    {"026", "Demais Recursos Vinculados Destinados à Saúde"},
    {"021", "Transferências de Convênios – Assistência Social"},
    {"027", "Demais Recursos Vinculados Destinados Assistência Social"},
    {"029", "Transferência de Recursos do Fundo Nacional de Assistência Social – FNAS"},
    {"043", "Transferência de recursos do Estado para ações de Assistência Social"},
    {"046", "Programa Educação de Jovens e Adultos - PEJA"},
    {"047", "Apoio a Pessoa Idosa - API"},
    {"048", "Programa de Atenção à Criança - PAC"},
    {"049", "Programa Pessoa Portadora de Deficiência Física - PPD"},
    {"055", "Programa de Erradicação do Trabalho Infantil - PETI"},
    {"056", "Programa Sentinela"},
    {"062", "Cota Parte do Fundo de Combate a Pobreza"},
    {"063", "Bolsa Família"},
    {"050", "Recursos do Regime Próprio de Previdência (RPPS)"},
    {"051", "Recursos do Fundo Financeiro"},
    {"052", "Recursos do Fundo Previdenciário"},
    {"053", "Recursos da Taxa de Administração"},
    {"054", "Recursos do Superávit da Taxa de Administração"},
    {"057", "Contribuição para o Regime Próprio de Previdência Social – RPPS (patronal, servidores e "
            "compensação financeira)"},
    {"090", "Operações de Crédito Internas"},
    {"091", "Operações de Crédito Externas"},
    {"092", "Alienação de Bens"},
    {"003", "Recursos Próprios de Fundos Especiais de Despesa-Vinculados"},
    {"004", "Recursos Próprios da Administração Indireta"},
    {"006", "Outras Fontes de Recursos"},
    {"016", "Contribuição de Intervenção do Domínio Econômico - CIDE"},
    {"017", "Contribuição para o Custeio dos Serviços de Iluminação Pública - COSIP"},
    {"024", "Transferências de Convênios - Outros (não relacionados à Educação/Saúde/Assist. Social)"},
    {"030", "Recursos do Fundo de Transporte e Habitação/urbanismo"},
    {"072", "Precatórios"},
    {"079", "Royalties De Petróleo - Educação"},
    {"080", "Royalties De Petróleo - Saúde"},
    {"081", "Valores Restituíveis"},
    {"093", "Outras Receitas Não-Primárias"},
    {"094", "Remuneração de Depósitos Bancários"},
    {"121", "Royalties/Fundo Especial do Petróleo/Compensação Financeira Exploração de Recursos Minerais"},
    {"122", "Multas de Trânsito"},
}};

// The tables whose rows keep a resource source in use.
constexpr std::array<const char*, 11> usuariosFonte{"CADCONV", "CADCONVMOV", "DESCON",   "DESCON_DETALHE",
                                                    "DESDIS",  "DESORC",     "EXTRA",    "PPA_ACOES",
                                                    "RECDIS",  "RECORC",     "VINCODIGO"};

// For statements without parameters. It runs in whatever transaction the caller has open on
// conexao, and does not commit.
void executa(dataset::Connection& conexao, const QString& sql) {
    dataset::Query q(conexao);
    q.setSql(sql);
    q.execSql();
}

// Blanks around the number are accepted, so " 2023 " gives 2023, while an empty text raises
// ErroConversao. The message quotes the text untrimmed and names the field it came from.
int comoInteiro(const QString& texto, const char* campo) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(
            QStringLiteral("'%1' não é um valor inteiro válido (%2)").arg(texto, QLatin1String(campo)));
    return valor;
}

// Builds one delete with a "not exists" test for each table in usuariosFonte, joined by "and", so
// a source goes only when none of them refers to it. The text starts "delete from foncodigo f
// where not exists (select 1 from CADCONV u ...) and not exists (select 1 from CADCONVMOV u ...".
// A table that refers to sources must be added to usuariosFonte, or the sources only it uses are
// deleted.
QString apagaFontesSemUso() {
    QString sql = QStringLiteral("delete from foncodigo f where");
    bool primeiro = true;
    for (const char* tabela : usuariosFonte) {
        sql += QStringLiteral("%1 not exists (select 1 from %2 u where u.foncodigo = f.foncodigo)")
                   .arg(primeiro ? QString() : QStringLiteral(" and"), QLatin1String(tabela));
        primeiro = false;
    }
    return sql;
}

} // namespace

// Exercise 2025 still asks for the 2023 and 2024 tables, as does every year from 2023 on; 2022 has
// a single table of its own, and 2021 or earlier falls back to the 2020 one.
QStringList TabelasReceitaExigidas(int exercicio) {
    if (exercicio >= 2023)
        return {QStringLiteral("OXBQJ_RECEITAS_2023.XML"), QStringLiteral("OXBQJ_RECEITAS_2024.XML")};
    if (exercicio == 2022)
        return {QStringLiteral("OXBQJ_RECEITAS_2022.XML")};
    return {QStringLiteral("OXBQJ_RECEITAS_2020.XML")};
}

// Stops at the first table missing: for 2024 with only the 2023 file present, the result is
// OXBQJ_RECEITAS_2024.XML. A null conexao is handed on to TabelaReceitaExiste as it is.
QString TabelaReceitaAusente(int exercicio, const QString& pasta, dataset::Connection* conexao) {
    for (const QString& arquivo : TabelasReceitaExigidas(exercicio)) {
        if (!TabelaReceitaExiste(arquivo, pasta, conexao))
            return arquivo;
    }
    return {};
}

ClienteInicio LeClienteInicio(dataset::Connection& conexao) {
    dataset::Query q(conexao);
    q.setSql(QStringLiteral("SELECT EMPRESA, CLNT1, MEXER, EST, CGC FROM CADCLI"));
    q.open();
    ClienteInicio cliente;
    // An empty CADCLI is not an error: the caller gets the defaults, with existe false and
    // exercicio 0.
    if (q.isEmpty())
        return cliente;
    cliente.existe = true;
    cliente.empresa = q.fieldByName(u"EMPRESA").asString();
    cliente.nome = q.fieldByName(u"CLNT1").asString();
    // MEXER is read as text and converted here, so a blank value raises an error instead of
    // passing for exercise 0.
    cliente.exercicio = comoInteiro(q.fieldByName(u"MEXER").asString(), "MEXER");
    cliente.estado = q.fieldByName(u"EST").asString();
    cliente.cnpj = q.fieldByName(u"CGC").asString();
    return cliente;
}

bool AjustesSistemaVisivel(int exercicio, const QString& cnpj, const QStringList& cnpjs) {
    // The test for an empty CNPJ matters when cnpjs itself holds an empty entry, which would
    // otherwise match a client without one. The defaults of a missing client row give false on
    // both counts.
    return exercicio >= 2022 && !cnpj.isEmpty() && cnpjs.contains(cnpj, Qt::CaseSensitive);
}

// Both tables are cleared in one transaction, so groups and sources can't end up out of step.
// Source 122 loses its code as well, and FontesRecursosAtualizadas returns false from then on
// until the upgrade runs again.
void LimpaCodigosTribunalFontes(dataset::Connection& conexao) {
    dataset::TransactionGuard transacao(conexao);
    executa(conexao, QStringLiteral("update FONGRUPO SET FONGRUPOOXB = NULL"));
    executa(conexao, QStringLiteral("update FONCODIGO SET FONCODIGOOXB = NULL"));
    transacao.commit();
}

// The source code alone is not enough, since a row 122 may exist without the court code. 122 is
// the last entry of codigosFonte and the upgrade commits once, so finding the pair means the whole
// list went in.
bool FontesRecursosAtualizadas(dataset::Connection& conexao) {
    dataset::Query q(conexao);
    q.setSql(
        QStringLiteral("select foncodigo from foncodigo where foncodigo= '122' and foncodigooxb = '122' "));
    q.open();
    return !q.isEmpty();
}

// The order of steps matters: uses and groups first, then the removal of unused sources, the
// clearing of the court codes, and the insertion of the 62 sources. Running it again adds no
// duplicates, because each row is matched by its code.
void AtualizaFontesRecursos(dataset::Connection& conexao) {
    dataset::TransactionGuard transacao(conexao);

    dataset::Query uso(conexao);
    // A code already there gets its description overwritten, and a missing one is inserted. Other
    // rows of the table stay untouched.
    uso.setSql(
        QStringLiteral("update or insert into foninduso (foninduso, descricao) values (:CODIGO, :DESCRICAO) "
                       "matching (foninduso)"));
    for (const Fonte& f : usosFonte) {
        uso.paramByName(u"CODIGO").setText(QString::fromUtf8(f.codigo));
        uso.paramByName(u"DESCRICAO").setText(QString::fromUtf8(f.descricao));
        uso.execSql();
    }

    dataset::Query grupo(conexao);
    // CODIGO appears twice but is bound once by name, so the group and its court code always get
    // the same value.
    grupo.setSql(QStringLiteral("update or insert into fongrupo (fongrupo, fongrupodesc, fongrupooxb) "
                                "values (:CODIGO, :DESCRICAO, :CODIGO) matching (fongrupo)"));
    for (const Fonte& f : gruposFonte) {
        grupo.paramByName(u"CODIGO").setText(QString::fromUtf8(f.codigo));
        grupo.paramByName(u"DESCRICAO").setText(QString::fromUtf8(f.descricao));
        grupo.execSql();
    }

    // Has to run before the sources are inserted: afterwards it would also delete new ones that
    // nothing refers to yet.
    executa(conexao, apagaFontesSemUso());
    // A source that is in use but not in codigosFonte survives the delete and ends up without a
    // court code. The loop below gives the listed ones theirs back.
    executa(conexao, QStringLiteral(" update foncodigo set foncodigooxb = null "));
    dataset::Query codigo(conexao);
    // Matching is by foncodigo only, so an existing source also has its description and tipo
    // replaced, the latter with 'P'.
    codigo.setSql(
        QStringLiteral("update or insert into foncodigo (foncodigo, foncodigodesc, tipo, foncodigooxb) "
                       "values (:CODIGO, :DESCRICAO, 'P', :CODIGO) matching (foncodigo)"));
    for (const Fonte& f : codigosFonte) {
        codigo.paramByName(u"CODIGO").setText(QString::fromUtf8(f.codigo));
        codigo.paramByName(u"DESCRICAO").setText(QString::fromUtf8(f.descricao));
        codigo.execSql();
    }

    transacao.commit();
}

int MigraChavesNota(dataset::Connection& conexao) {
    dataset::TransactionGuard transacao(conexao);
    dataset::Query notas(conexao);
    // Tests the second character, so an empty or one-character key is passed over, and so is a
    // null one, since a comparison with null is not true. Moved rows have a blank chave_nota and
    // are not picked up by a later run.
    notas.setSql(QStringLiteral("SELECT * FROM nota where substring(chave_nota from 2 for 1)<> '' "));
    notas.open();
    if (notas.isEmpty())
        return 0;

    // Each invoice by its own key: a liquidation may carry several invoices,
    // and each keeps its own access key.
    dataset::Query grava(conexao);
    grava.setSql(QStringLiteral(
        "update nota set nfe_chave_acesso = :CHAVE, chave_nota = '' where pk_nota = :PK_NOTA"));
    int movidas = 0;
    for (notas.first(); !notas.eof(); notas.next()) {
        // Only the digits are kept: a key stored as "NFe3512" would be written as "3512".
        grava.paramByName(u"CHAVE").setText(SoNumeros(notas.fieldByName(u"CHAVE_NOTA").asString()));
        grava.paramByName(u"PK_NOTA").setBigInt(notas.fieldByName(u"PK_NOTA").asLargeInt());
        grava.execSql();
        ++movidas;
    }
    // One commit covers all the invoices: an error at the tenth leaves the first nine uncommitted
    // too.
    transacao.commit();
    return movidas;
}

} // namespace zuvera::app
