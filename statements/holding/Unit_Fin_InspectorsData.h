#pragma once

// The data layer of the auditors' and inspectors' reports, their clauses and kinds of opinion, which those
// windows call. Reads throw SqlError. Only the companies opened to the user are listed; the reports' and
// clauses' row security holds it on the server. The rows themselves are saved by the shared list window.

#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_HoldingCompaniesData.h"

// RefInspectorType of Fin.Tbl_DetailInspector: whose report a clause belongs to.
enum class InspectorType
{
    Auditor = 0,  /**< the auditor's report, «حسابرس» */
    Inspector = 1 /**< the legal inspector's, «بازرس قانونی» */
};

// The kinds of opinion by title.
IdNames fFinInspectorTypes();
// A company's statement periods of a fiscal year, named as the statements window names them.
IdNames fFinInspectorPeriods(int company, int fiscalYear);
// The reports of the companies opened to the session's user.
SqlStatement fFinInspectorList();
// The report printed (its company, statement, period and kind of opinion) and its clauses.
SqlStatement fFinInspectorPrintHead(int report);
SqlStatement fFinInspectorPrintClauses(int report);
// "تعداد بندهای حسابرس : n (m بند با اهمیت )" and the inspector's the same, on two lines.
QString fFinInspectorClauseCounts(int report);
// Another report than recNo of the company, fiscal year and statement.
bool fFinInspectorTaken(int company, int fiscalYear, const QVariant &statement, int recNo);
bool fFinInspectorHasClauses(int report);

// The clauses of one kind of a report; a clause's text is unique among them.
SqlStatement fFinInspectorClauseList(int report, InspectorType kind);
bool fFinInspectorClauseTaken(int report, InspectorType kind, const QString &text, int recNo);

// The kinds of opinion; a title is unique; a kind a report uses is kept.
SqlStatement fFinInspectorTypeList();
bool fFinInspectorTypeTaken(const QString &title, int recNo);
bool fFinInspectorTypeUsed(int type);
