#pragma once

// The amounts of a booklet's value boxes, computed exactly: a constant, a decimal value, a note reference
// to a base element, a signed sum of other elements, or an account formula over the ledger's balances.
// Sums and account formulas are formulas of the one evaluator (base/formula): a sum "E12 + E15 -
// MAX(E17, -E17)" over its items, an account formula "L3 + L4" over its lines, each name given its value
// by a resolver (a subtracted item always takes off its magnitude, as the stored statements expect).
//
// The balances are read once per evaluation: the booklet's period and its comparison period, each at the
// Moein and the detail level (four reads of dbo.SP_Fin_AccountPerusal); every box is then computed in
// memory, each once. The periods are the booklet's own: its fiscal year's start to its end date, and the
// comparison year's start to its end (the end date one year earlier when the booklet ends before the last
// month).

#include "designer/Unit_Fin_BigFloat.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

struct TFin_BalanceRow
{
    QString codeTotal, nameTotal, codeMoein, nameMoein, codeFormal, nameFormal;
    // Set on the rows of the lines that carry a cost centre and a project together.
    QString codeCostCenter, codeProject;
    bool formalRequired = false;
    Money debit, credit; // the balance at the period's end, on its side
};

// One period's balances at both levels, found by account codes.
class TFin_Balances
{
public:
    // Reads the company's balances of the period (dates "yyyy/mm/dd") of the Moeins and detail accounts of
    // these codes, and of the Moeins of costProjectMoeins per cost centre and project (their lines that
    // carry both); an empty period has none.
    void pLoad(int company, const QString &start, const QString &end, const QStringList &moeinCodes,
               const QStringList &formalCodes, const QStringList &costProjectMoeins = {});
    // The rows whose general, Moein and detail codes are these (an empty detail code: the Moein's own row).
    QList<const TFin_BalanceRow *> fMatch(const QString &total, const QString &moein,
                                          const QString &formal) const;
    // The rows of a Moein's lines carrying this cost centre and this project together, of this detail
    // account only when one is given.
    QList<const TFin_BalanceRow *> fMatchCostProject(const QString &total, const QString &moein,
                                                     const QString &formal, const QString &costCenter,
                                                     const QString &project) const;
    bool isEmpty() const { return m_rows.isEmpty() && m_costProject.isEmpty(); }

private:
    QList<TFin_BalanceRow> m_rows;
    QHash<QString, QList<int>> m_index;
    QList<TFin_BalanceRow> m_costProject;
};

// A row of an account formula's listing: one account with its amount, or the "سایر" row of the accounts
// at or below the importance level.
struct TFin_FormulaRow
{
    int calcId = 0;
    int addMinus = 1;
    QString codeTotal, nameTotal, codeMoein, nameMoein, codeFormal, nameFormal;
    Money amount;
};

class TFin_Evaluation
{
public:
    // The booklet's elements, their definitions and its periods; the balances are read on first need.
    explicit TFin_Evaluation(int reportId);
    ~TFin_Evaluation();

    int base() const { return m_base; }
    QString currentYearName() const { return m_currentYear; }
    QString previousYearName() const { return m_previousYear; }
    QString periodStart(bool compareYear) const { return compareYear ? m_compareStart : m_start; }
    QString periodEnd(bool compareYear) const { return compareYear ? m_compareEnd : m_end; }

    // Reads the four balance sets now (the designer's refresh and the print read them once each): the
    // balances of the accounts the elements' formula lines name.
    void pLoadBalances();
    // The amount of any element by its kind; no value for an element without one, also on a cycle or a
    // failed formula (the reason in errors()).
    TBigFloat ComponentValue(int id);
    // The text a value box shows: the amount in the booklet's unit, "( ... )" when negative, "-" for none or
    // below one unit; decimal values as they are.
    QString Calculation_Recursive(int id);
    // The account rows of an element's formula; with a level, the accounts at or below it gathered into
    // one "سایر" row after the others.
    QList<TFin_FormulaRow> fFormulaRows(int id, std::optional<Money> level = std::nullopt);
    // The element's importance level, if it has one.
    std::optional<Money> fLevel(int id) const;
    QStringList errors() const { return m_errors; }

private:
    struct Element;
    struct Line;
    const Element *fElement(int id);
    TBigFloat fCompute(const Element &e);
    Money fLineAmount(const Line &line, bool compareYear);
    // The balance rows a formula line reads: by its account codes, or, when it names a cost centre and a
    // project, those of the lines carrying both.
    QList<const TFin_BalanceRow *> fLineRows(const Line &line, bool compareYear);
    const TFin_Balances &fBalances(bool compareYear);
    void pReadElements(const QString &where, const QVariantList &values);

    int m_company = 0;
    int m_base = 1;
    QString m_currentYear, m_previousYear, m_start, m_end, m_compareStart, m_compareEnd;
    QHash<int, std::shared_ptr<Element>> m_elements;
    QHash<int, TBigFloat> m_values;
    QSet<int> m_inProgress;
    std::unique_ptr<TFin_Balances> m_balances[2];
    QSet<QString> m_codes[2]; // the Moein and detail codes each year's balances were read for
    QStringList m_errors;
};

// A fiscal year's name ("1402") or a date ("1402/12/29") a year earlier; any other text as it is.
QString fPreviousYear(const QString &text);
// The end of the comparison period of a period ending at `end` in a year ending at `yearEnd`: the previous
// year's own end for a period to the last month, else the same day a year earlier, within the previous year.
QString fComparisonEnd(const QString &end, const QString &yearEnd, const QString &previousEnd);

// Fills the connection's balance table of the period ("Tbl_Fin_TempAccountPerusal") or, with compareYear,
// of the comparison period ("Tbl_Fin_TempAccountPerusalYear", the fiscal year before fiscalYearName) with
// the rows of one level ("Moein" or "Formal") of dbo.SP_Fin_AccountPerusal; recreate empties it first, so
// a caller fills the Moein level with it and adds the detail level without. The tables are temporary tables
// of the session, made on first use. Returns the table's name.
// The period of the balance table: the dates given, or with compareYear the previous fiscal year's start to
// the matching end (both empty without a previous year).
QPair<QString, QString> fStatementPeriod(bool compareYear, const QString &start, const QString &end,
                                         const QString &fiscalYearName);
QString fFillAccountPerusal(bool compareYear, const QString &start, const QString &end, const QString &level,
                            bool recreate, const QString &fiscalYearName);

// The display text of an amount in a unit of 1 or 1,000,000 rials.
QString fAmountText(const TBigFloat &amount, int base);
