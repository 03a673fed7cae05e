#pragma once

#include "platform/dataset/query.h"
#include "platform/report/report_layout.h"
#include "platform/report/row_source.h"
#include "resolucao/demonstrativos.h"

#include <QList>
#include <QStringList>

namespace zuvera::resolucao {

// The shape the menu's statements share: one statement built from the
// checked entity list, its rows read once into the fields the report shows,
// and one report laid out over them.
class DemonstrativoConsulta : public ModuloDemonstrativo {
public:
    dataset::Connection* _Conexao;
    QString _Exercicio;

    void Imprimir(const QString& AListaEmpresa) override;

    // Reads the rows as Imprimir would, without printing.
    void Abre(const QString& AListaEmpresa);
    const report::TableRowSource& linhas() const { return m_linhas; }
    // The statement for a list already checked: whole numbers joined by ","
    // or empty for every entity.
    virtual QString sql(const QString& lista) const = 0;

protected:
    DemonstrativoConsulta(const ContextoModulo& contexto, QString nome, QStringList campos);

    // Binds the statement's parameters (dates, the exercise).
    virtual void parametros(dataset::Query& consulta) const { Q_UNUSED(consulta); }
    // Completes a row as read (fields the statement does not give are null);
    // false leaves it out.
    virtual bool completa(QVariantList& linha, const QList<int>& empresas) const;
    virtual void monta(report::Report& relatorio) const = 0;

    int posicao(const QString& campo) const { return static_cast<int>(m_campos.indexOf(campo)); }

private:
    QString m_nome;
    QStringList m_campos;
    report::ReportService* m_relatorios;
    QString m_autor;
    report::TableRowSource m_linhas;
};

// The pieces of their layouts.
namespace layout {

// The fixed-pitch font of the printed statements.
report::Font draft(double pontos, bool negrito = false);
report::Font arial(double pontos, bool negrito = false);
// The system's button-face grey of the caption bands.
QColor cinzaBotao();
inline const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// 6.35 mm margins on the sheet given (short side first) and orientation.
void pagina(report::Report& relatorio, double larguraMm, double alturaMm, report::Orientation orientacao);
// The title at the top, centred over the printable width.
report::Item titulo(const report::Report& relatorio, const QString& texto);

struct Coluna {
    const char* legenda;
    const char* campo;
    double x, largura;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    QString formato = {};
};

// A grey band of captions over the columns, from y, of the given height.
void legendas(report::Band& banda, const QList<Coluna>& colunas, double y, double altura,
              const report::Font& fonte);
// The detail fields of the columns that have one.
void campos(report::Band& banda, const QList<Coluna>& colunas, double altura, const report::Font& fonte);
// Vertical rules at the columns' edges, from y over the height.
void reguas(report::Band& banda, const QList<Coluna>& colunas, double y, double altura);

// A rule under the last line of the report and at the foot of every page.
void fecho(report::Report& relatorio, const QList<Coluna>& colunas);

} // namespace layout

} // namespace zuvera::resolucao
