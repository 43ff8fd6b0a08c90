#pragma once

// A decree's formula items computed by the salary evaluator, the same way for the decree window and the
// group issue: items in their display order, each formula over the amounts before it (an item's own
// operand never evaluates itself); the result is the item's score, and its amount the score times the
// year coefficient (halves away from zero) for an item the coefficient affects, else the score (halves to
// the even neighbour).

#include "formula/Formula.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct FiatItemRule
{
    QString name; // "P" and the item's code
    QStringList main;
    QStringList ceiling;
    bool hasCoef = false;
};

struct FiatComputed
{
    QString name;
    Money amount;
    Exact score;
};

// An item the year coefficient affects: its amount is its score times the coefficient, kept whole with
// halves away from zero.
Money fCoefAmount(const Exact &score, const Exact &coef);

// Tells that the yearly insurance table has no year coefficient for the year.
void pYearCoefMissing(const QString &year);

// A formula's token list as stored, one token a line.
QStringList fFormulaTokens(const QString &text);

// Computes every rule with a formula result over values ("@P<code>" to amounts, updated as items are
// computed). False at the first item the coefficient affects when there is no coefficient.
bool fComputeFiatAmounts(const QList<FiatItemRule> &rules, formula::ValueTable &values,
                         const std::optional<Exact> &coef, QList<FiatComputed> *computed);
