#pragma once

// The data layer of the budget reviews (TForm_Bud_AccountPerusal, TForm_Bud_ReportCompareBudAndAcc,
// TForm_Bud_ReportCompareYears) and of the reads the budget's cash report shares: the standard periods of the
// fiscal year, whether the company has branches or currency Moeins, the review of a level
// (dbo.SP_Bud_AccountPerusal: the choices one integer array per level, bound), the accounting side of the
// comparison (dbo.SP_Bud_AccountPerusalAcc) and the years side by side (dbo.SP_Bud_YearsPerusal, a row per
// key and year). The server functions read only the lines the user sees. Every call throws SqlError.
//
// A level is the functions' word: Group, Total, Moein, Formal, CostCenter, Project, Valuta, Arm or Period.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

class DataSet;

// A standard period of the fiscal year with its dates.
struct BudStandardPeriod
{
    int recNo = 0;
    QString name, start, end;
};
// The company's standard periods of the current fiscal year in key order.
QList<BudStandardPeriod> fBudFiscalStandardPeriods();

// Whether the company has branches at all.
bool fBudHasBranches();
// Whether an active budget Moein takes currencies (the currency level is offered then).
bool fBudHasCurrencyMoeins();

// The budget Moeins' detail kinds ("{4}{5}"...) by Moein code.
QHash<QString, QString> fBudMoeinFormals();

// The levels whose choices narrow a review, in the order dbo.SP_Bud_AccountPerusal takes their arrays.
const QStringList &fBudReviewChoiceLevels();
// The review of the level over the standard periods start..end, narrowed by the keys chosen per level: its
// statement (values set) and the data set opened on it.
QString fBudAccountPerusalSql(const QString &level, int start, int end,
                              const QHash<QString, QList<int>> &choices, QVariantList &values);
void pOpenBudAccountPerusal(DataSet &review, const QString &level, int start, int end,
                            const QHash<QString, QList<int>> &choices);
// A level's budget turnover and the accounting accounts the links relate to it, of one branch (0: all).
void pOpenBudComparedWithAccounting(DataSet &budget, DataSet &accounting, const QString &level, int start,
                                    int end, int arm);

// A fiscal year that has standard periods: its name and first day.
struct BudFiscalYear
{
    QString year, start;
};
// The picker's table of the fiscal years with standard periods (no values bound).
QString fBudFiscalYearsTable();
// The fiscal years named from..to that have standard periods, in date order.
QList<BudFiscalYear> fBudFiscalYearsBetween(const QString &from, const QString &to);
// The level's keys (RecNo, Code, Name) with a debit and a credit column per year (Y1_Debtor, Y1_Creditor, ...
// in the years' order) over the years named from..to.
void pOpenBudYearsPerusal(DataSet &years, const QString &level, const QString &from, const QString &to,
                          const QList<BudFiscalYear> &columns);
