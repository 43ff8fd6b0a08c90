#pragma once

// The data layer of the holding report (statements and ratios on the pivot model), which the report window
// calls. Reads throw SqlError. The statement rows are the server's (Fin.Fun_PivotStatements over the
// choices the session's temporary table holds); the ratios are worked out here, once per company, from the
// line sums the server gives (Fin.Fun_RatioOperands), by the one evaluator of ratio formulas, and kept in
// a temporary table the pivot reads.

#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_HoldingCompaniesData.h"

// What the report covers: -1 alone in companies or groups means every one.
struct FinReportingChoice
{
    int root = 0, maxLevel = 0, year = 0;
    PeriodType period = PeriodType::ThreeMonths;
    BaseType base = BaseType::Rial;
    QList<int> companies{-1}, groups{-1}, ratioGroups;
    bool byGroup = false, withParent = false;
};

// The template's roots (not notes) in list order; ratio groups; subsidiaries and groups by name; main
// companies under FinMainCompanyOffset plus their key.
IdNames fFinTemplateRoots();
IdNames fFinRatioGroups();
IdNames fFinSubsidiaries();
IdNames fFinCompanyGroups();
IdNames fFinMainCompaniesAsHolding();
// The list order of a template node, which names the report's template; empty when there is none.
QString fFinTemplateListOrder(int node);
// The statement rows of the choice (CompanyName, GroupName, LineCode, LineTitle, Lvl, Value, PrevValue).
SqlStatement fFinStatementRows(const FinReportingChoice &choice);
// The ratios of the choice's groups (0 in ratioGroups: every group), worked out and stored, as
// CompanyName, GroupName, RatioGroup, Ratio, Value, PrevValue.
SqlStatement fFinRatioRows(const FinReportingChoice &choice);
