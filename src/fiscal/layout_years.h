#pragma once

#include "fiscal/annex.h"

#include <algorithm>
#include <map>
#include <QList>
#include <QString>
#include <stdexcept>

// Layout years: every rule list of an annex (lines, sums, LIKE pattern
// groups, statement templates) is written once for a base year, and each
// later year lists only what it changes. One fold turns that into the list
// of any year; one window says which years and state layouts an annex has.
namespace zuvera::fiscal {

// Changes of one year to a list of rules found by a key (a line code, a
// revenue type, a pattern group's name): a rule whose key exists replaces
// it in place, a new key is appended; removed keys go first.
template <typename Rule, typename Key = int> struct RuleChanges {
    QList<Rule> rules = {};
    QList<Key> removed = {};
};

template <typename Rule, typename Key, typename KeyOf>
QList<Rule> applyRuleChanges(QList<Rule> rules, const RuleChanges<Rule, Key>& changes, KeyOf keyOf) {
    for (const Key& key : changes.removed)
        rules.removeIf([&](const Rule& r) { return keyOf(r) == key; });
    for (const Rule& change : changes.rules) {
        auto it = std::find_if(rules.begin(), rules.end(),
                               [&](const Rule& r) { return keyOf(r) == keyOf(change); });
        if (it != rules.end())
            *it = change;
        else
            rules.append(change);
    }
    return rules;
}

// The same for rules kept in a map by their key (statement templates by line code).
template <typename Key, typename Value> struct MapChanges {
    std::map<Key, Value> rules = {};
    QList<Key> removed = {};
};

template <typename Key, typename Value>
std::map<Key, Value> applyMapChanges(std::map<Key, Value> rules, const MapChanges<Key, Value>& changes) {
    for (const Key& key : changes.removed)
        rules.erase(key);
    for (const auto& [key, value] : changes.rules)
        rules.insert_or_assign(key, value);
    return rules;
}

// Changes of one layout year to the previous year's lines and sums. Lines
// keep the statement's order: a line whose code exists replaces it in place;
// a new line goes right after the line `after` names. A sum whose target
// exists changes its formula in place; a new one is appended.
struct LineChange {
    LineDef line;
    int after = -1; // -1: replace the line of the same code
};

struct LayoutChanges {
    QList<LineChange> lines = {};
    QList<int> removedLines = {};
    QList<SumDef> sums = {};
    QList<int> removedSums = {};
};

QList<LineDef> applyLineChanges(QList<LineDef> lines, const LayoutChanges& changes);
QList<SumDef> applySumChanges(QList<SumDef> sums, const LayoutChanges& changes);

// The value of every layout year: the base year's, then each listed later
// year's made by applying its changes to the year before. A year that is not
// listed holds the value of the last listed year before it.
template <typename Value> class LayoutYears {
public:
    template <typename Change, typename Apply>
    LayoutYears(int baseYear, Value base, const std::map<int, Change>& changes, Apply apply) {
        m_values.emplace(baseYear, base);
        for (const auto& [year, change] : changes) {
            if (year <= baseYear)
                throw std::logic_error("layout year changes a year before its base");
            base = apply(base, change);
            m_values.emplace(year, base);
        }
    }

    int baseYear() const { return m_values.begin()->first; }

    // Raises std::out_of_range for a year before the base: callers check
    // their JanelaLayout first.
    const Value& at(int year) const {
        auto it = m_values.upper_bound(year);
        if (it == m_values.begin())
            throw std::out_of_range("layout year before the base year");
        return std::prev(it)->second;
    }

private:
    std::map<int, Value> m_values;
};

// The layout years of one annex: the national layout's first and last
// exercise and the state layouts it knows, each with its own years.
struct JanelaLayout {
    struct Estadual {
        QString uf;
        int primeiroAno = 0;
        int ultimoAno = 0;
    };

    IdAnexo anexo;
    int primeiroAno = 0;
    int ultimoAno = 0;
    QList<Estadual> estados = {};

    bool cobre(int ano) const { return ano >= primeiroAno && ano <= ultimoAno; }
    bool cobre(int ano, const QString& layoutStn, const QString& uf) const;

    // Raises AnnexNotAvailable unless the window covers the exercise for
    // the layout ("S" national, any other code the client's state).
    void exige(int ano, const QString& layoutStn, const QString& uf) const;

    // "Layout do Anexo 3 do RREO não disponível para o exercício 2026."
    QString naoDisponivel(int ano) const;
    // "Layout estadual (SP) do Anexo 6 do RREO não disponível para o exercício 2024."
    QString estadualNaoDisponivel(const QString& uf, int ano) const;
};

} // namespace zuvera::fiscal
