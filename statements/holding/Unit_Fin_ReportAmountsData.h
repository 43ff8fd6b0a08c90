#pragma once

// The data layer of the amounts typed by hand and the notes, which the statement amounts window and the
// note window call: a statement's items, the amounts stored, the typed lines saved and the amounts removed,
// the company's statements, and the printed sheet. Reads and writes throw SqlError; a window runs a write
// inside fInTransaction. The server works out and stores the totals and repeating lines itself
// (Fin.SP_SaveReportData).

#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_HoldingCompaniesData.h"

#include <QHash>
#include <QPair>

struct FinStatementItem
{
    int recNo = 0;
    int refTemplate = 0;
    int refParent = 0; // 0: a sheet
    int refData = 0;
    QString title;
    bool titleVisible = true;
    bool manual = false;
    bool hasData = false;
    int summaryType = 0;
    QString summaryTitle;
    bool summaryTitleVisible = false;
    bool hasSummaryUnderline = false;
    int isNegative = -1; // -1 none, 0 increasing, 1 decreasing
    int prevIsNegative = -1;
    bool isNote = false;
    bool parentIsNote = false;
};

// The statement's items in tree order as FinStatementItem rows.
QList<FinStatementItem> fFinStatementItems(int report);
// The amounts stored per item: current and previous year, as text ('' for none).
QHash<int, QPair<QString, QString>> fFinStoredAmounts(int report);
// Stores typed lines of a statement: each item's amounts as whole numbers' text, "NULL" for none, with the
// amounts its window read (likewise); a line stored otherwise since is refused (SQLSTATE TV001).
void pFinStoreAmounts(int report, const QList<int> &items, const QStringList &current,
                      const QStringList &previous, const QStringList &readCurrent,
                      const QStringList &readPrevious);
// Removes every amount of the statement.
void pFinDeleteAmounts(int report);

// The company of a statement; its fiscal year and the year before, as "year previous".
int fFinStatementCompany(int report);
QString fFinStatementYears(int report);
// A company's statements by period, each with its period's name and its unit's.
struct FinStatementPeriod
{
    int recNo = 0;
    QString name, base;
};
QList<FinStatementPeriod> fFinCompanyPeriods(int company);
// The printed sheet: its lines in tree order (five levels) with their amounts; CompanyName as given.
SqlStatement fFinSheetPrint(int sheet, const QString &companyName);
// A template node's title.
QString fFinTemplateTitle(int node);
