#pragma once

#include "platform/dataset/connection.h"
#include "support/row_builder.h"

#include <QDate>
#include <QVariant>

namespace zuvera::test {

// The credits of March 2024: decrees 7 (twice, under two laws), 8 and 123,
// and decoys that no credit document counts (another month, allocations of
// no kind or without an initial amount, changes of zero or below).
inline void InsereMesDeCreditos(dataset::Connection& conexao) {
    const struct {
        int ficha;
        QVariant dotac;
        QVariant credito;
    } fichas[] = {
        {1, 1000.0, {}},                  // initial amount: supplementary
        {2, 500.0, QStringLiteral("ES")}, // initial amount, whatever its kind: supplementary
        {3, 0.0, QStringLiteral("ES")},   // special
        {4, 0.0, QStringLiteral("EX")},   // extraordinary
        {5, 0.0, QStringLiteral("XX")},   // another kind: supplementary
        {6, 0.0, {}},                     // no kind: none
        {7, {}, QStringLiteral("ES")},    // no initial amount: none
    };
    for (const auto& f : fichas)
        insertRow(conexao, QStringLiteral("DESDIS"),
                  {{QStringLiteral("FICHA"), f.ficha},
                   {QStringLiteral("DOTAC"), f.dotac},
                   {QStringLiteral("CREDITO"), f.credito}});

    const struct {
        int decreto;
        int numero;
        QDate lancamento;
        QVariant lei;
        QDate dataLei;
    } decretos[] = {
        {1, 7, {2024, 3, 10}, 15, {2023, 11, 30}},
        {2, 123, {2024, 3, 20}, {}, {2024, 1, 2}},
        {3, 7, {2024, 3, 25}, 16, {2024, 2, 1}},
        {4, 50, {2024, 4, 2}, 15, {2024, 3, 1}}, // another month
        {5, 8, {2024, 3, 5}, 20, {}},
    };
    for (const auto& d : decretos)
        insertRow(conexao, QStringLiteral("CADDECRETO"),
                  {{QStringLiteral("DECRETO"), d.decreto},
                   {QStringLiteral("DECRETONUM"), d.numero},
                   {QStringLiteral("DTLAN"), d.lancamento},
                   {QStringLiteral("LEI"), d.lei},
                   {QStringLiteral("DTLEI"), d.dataLei.isValid() ? QVariant(d.dataLei) : QVariant()}});

    const struct {
        int decreto;
        int ficha;
        int ie;
        double valor;
    } alteracoes[] = {
        {1, 1, 1, 600}, {1, 1, 1, 400}, {1, 1, 3, 500}, {3, 2, 2, 1234.5}, {1, 1, 2, 0},
        {1, 1, 4, -50}, {2, 5, 4, 300}, {4, 1, 1, 999}, {1, 6, 1, 777},    {1, 7, 1, 888},
        {1, 3, 2, 100}, {3, 3, 1, 50},  {5, 3, 3, 20},  {2, 4, 4, 1234.5}, {1, 4, 3, 10},
    };
    for (const auto& a : alteracoes)
        insertRow(conexao, QStringLiteral("DESALD"),
                  {{QStringLiteral("DECRETO"), a.decreto},
                   {QStringLiteral("FICHA"), a.ficha},
                   {QStringLiteral("IE"), a.ie},
                   {QStringLiteral("VALOR"), a.valor},
                   {QStringLiteral("DTLAN"), QDate(2024, 6, 1)}}); // the change's own date counts for nothing
}

} // namespace zuvera::test
