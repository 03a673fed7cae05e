/*
 * Holds the menu of statements and the registries through which its module names are turned into
 * objects. Modules register a factory under a name; the menu lines carry the same text, so the two
 * must match exactly. The rest serves the modules once created: choosing their connection, reading
 * a data set as report rows and checking the entity list before it reaches a statement.
 */
#include "resolucao/demonstrativos.h"

#include "data/erros.h"
#include "data/global_data.h"
#include "platform/dataset/dataset.h"
#include "resolucao/selecao_empresas.h"

#include <QHash>
#include <stdexcept>

namespace zuvera::resolucao {

namespace {

// The registries are function statics, so they exist from their first use, even when a
// registration runs during the static initialisation of another source file.
FabricaTM23& fabricaTM23() {
    static FabricaTM23 fabrica;
    return fabrica;
}

QHash<QString, FabricaModulo>& modulos() {
    static QHash<QString, FabricaModulo> registro;
    return registro;
}

LinhaMenu linha(const char* demonstrativo, const char* descricao, AcaoLinha acao, const char* nome = "",
                bool entidades = false, bool aguarde = false, bool conexao = true) {
    return {QString::fromUtf8(demonstrativo),
            QString::fromUtf8(descricao),
            acao,
            QString::fromUtf8(nome),
            entidades,
            aguarde,
            conexao};
}

QList<LinhaMenu> montaLinhas() {
    using A = AcaoLinha;
    // Five "//" marks with four runs of 25 dashes between them, 110 characters in all.
    const QString separador = QStringLiteral("//") + QString(25, QLatin1Char('-')) + QStringLiteral("//") +
                              QString(25, QLatin1Char('-')) + QStringLiteral("//") +
                              QString(25, QLatin1Char('-')) + QStringLiteral("//") +
                              QString(25, QLatin1Char('-')) + QStringLiteral("//");
    // The order here is the order of the list. "31/12/AAAA" and "20XX" are placeholders that
    // DescricaoNoExercicio replaces by exact text, so they must keep this spelling.
    QList<LinhaMenu> linhas{
        linha("Quadro 01", "Restos a Pagar - Consolidado", A::Aviso),
        linha("Quadro 02",
              "Relação Consolidada de Restos a Pagar Processados e Não Processados do Exercício de 20XX",
              A::Quadro02, "TM23"),
        linha("Quadro 03", "Saldos Bancários em 31/12/AAAA", A::Modulo, "TdmQuadro03", true, true),
        linha("Quadro 04", "Demonstração da Origem e Aplicação de Recursos Não Consignados no Orçamento",
              A::Modulo, "TdmQuadro4", true, true),
        linha("Quadro 05", "Créditos Adicionais", A::Modulo, "TdmQuadro5", false, true),
        linha("Quadro 06", "Receitas e Despesas com Manutenção e Desenvolvimento do Ensino", A::Quadro06,
              "TDMQuadro06_073_2018", false, true),
        linha("Quadro 07", "Receitas e Despesas com Ações e Serviços Públicos de Saúde", A::Form,
              "FrmQuadro7"),
        linha("Quadro 08",
              "Recolhimento das Contribuições Previdenciarias ao Regime Próprio de Previdência Social (RPPS)",
              A::Form, "FrmQuadro08_073_2018"),
        linha("Quadro 09",
              "Recolhimento das Contribuições Previdenciarias ao Regime Geral de Previdência Social (RGPS)",
              A::Form, "FrmQuadro09_073_2018"),
        linha("Quadro 11", "Processos Licitatórios", A::Form, "FrmProcessosLic"),
        linha("Quadro 12", "Contratos", A::Form, "FrmRelContrato"),
        linha("Quadro 13", "Atas de Registro de Preços", A::Form, "FrmAta"),
        linha("Quadro 14", "Notas Explicativas", A::Form, "FrmNotaExplicativa"),
        {QString(23, QLatin1Char('-')), separador, A::Separador, {}},
        linha("Modelo 05", "Relação das Contas Bancárias", A::Modulo, "TdmModelo05_073_2018", true, true),
        linha("Modelo 06", "Inventário Anual de Bens Móveis", A::Modulo, "TDmModelo06", true, true),
        linha("Modelo 07", "Inventário Anual de Bens Imóveis", A::Modulo, "TDmModelo07", true, true),
        linha("Modelo 08 ", "Mapa Demonstrativo da Movimentação do Almoxarifado", A::Form, "FrmAnexo08"),
        linha("Modelo 20", "Relatório de Desempenho de Gestão", A::Modelo20, "", true, true),
        linha("Modelo 21", "Mapa Demonstrativo do Repasse do Duodecimo Orçamentário", A::Modulo,
              "TdmModelo21", true, false, false),
        linha("Modelo 22", "Demonstrativo de Créditos Suplementares", A::Modulo, "TdmModelo22_073_2018", true,
              true),
        linha("Modelo 23", "Relação Consolidada de Restos a Pagar Processados e Não Processados", A::Modelo23,
              "TM23"),
    };
    return linhas;
}

} // namespace

const QList<LinhaMenu>& LinhasMenu() {
    static const QList<LinhaMenu> linhas = montaLinhas();
    return linhas;
}

// For 2024, "31/12/AAAA" becomes "31/12/2024" and "20XX" becomes "2024"; without an exercise the
// placeholders stay as they are.
QString DescricaoNoExercicio(const QString& descricao, const QString& exercicio) {
    if (exercicio.isEmpty())
        return descricao;
    QString texto = descricao;
    texto.replace(QStringLiteral("31/12/AAAA"), QStringLiteral("31/12/") + exercicio);
    texto.replace(QStringLiteral("20XX"), exercicio);
    return texto;
}

// The menu line of Modelo 20 has no module name because the name depends on the exercise: 2025
// still takes the first module, 2026 and later the second.
QString ModuloModelo20(int exercicio) {
    return exercicio < 2026 ? QStringLiteral("TdmModelo20_073_2018")
                            : QStringLiteral("TdmModelo20_073_2018_2026");
}

// A connection in the context wins over the one of the global data module. The result is a
// reference to an object owned elsewhere, which must outlive its user.
dataset::Connection& ConexaoDoModulo(const ContextoModulo& contexto) {
    if (contexto._Conexao)
        return *contexto._Conexao;
    if (!DM)
        throw std::logic_error("report module created without a connection");
    return DM->Conexao;
}

QStringList LinhasDoDataSet::fieldNames() const {
    QStringList nomes;
    for (int i = 0; i < m_ds.fieldCount(); ++i)
        nomes << m_ds.field(i).name();
    return nomes;
}

// An unknown field and a null one both give an invalid QVariant, so the caller cannot tell them
// apart.
QVariant LinhasDoDataSet::value(const QString& field) const {
    const dataset::Field* f = m_ds.findField(field);
    return f && !f->isNull() ? f->value() : QVariant();
}

// The result is placed in the text of a statement, so only whole numbers from zero up get through.
// A blank list gives an empty one, which stands for every entity. " 3, 12" is rebuilt as "[3][12]"
// and passed through the selection functions.
QString ListaEmpresasValida(const QString& AListaEmpresa) {
    if (AListaEmpresa.trimmed().isEmpty())
        return {};
    QString selecao;
    for (const QString& parte : AListaEmpresa.split(QLatin1Char(','))) {
        bool numero = false;
        const int empresa = parte.trimmed().toInt(&numero);
        // One bad part rejects the whole list: "3,,5" fails on its empty middle part, and a number
        // too large for an int fails as well.
        if (!numero || empresa < 0)
            throw Erro(QStringLiteral("A lista de entidades \"%1\" não é válida: informe os números das "
                                      "entidades separados por vírgula.")
                           .arg(AListaEmpresa));
        selecao += QStringLiteral("[%1]").arg(empresa);
    }
    return ListaIds(EmpresasDaSelecao(selecao));
}

// A second registration under the same name replaces the first.
void RegistraModulo(const QString& nome, FabricaModulo fabrica) {
    modulos().insert(nome, std::move(fabrica));
}

void RemoveModulo(const QString& nome) {
    modulos().remove(nome);
}

// An unregistered name gives a default-constructed factory, not an error, so the caller has to
// test it before use.
FabricaModulo FabricaDoModulo(const QString& nome) {
    return modulos().value(nome);
}

// There is a single slot, and the last registration stands.
void RegistraTM23(FabricaTM23 fabrica) {
    fabricaTM23() = std::move(fabrica);
}

FabricaTM23 FabricaDoTM23() {
    return fabricaTM23();
}

} // namespace zuvera::resolucao
