#pragma once

// The data layer of the organisation chart windows (TForm_Fee_Organization, payroll's, and the loan fund's
// TForm_Loan_Organization over the same rules): the root, a node's save and delete, a unit's cost centre,
// the persons whose latest decree names a post of a branch and the chart's print rows. A node's path and
// picture are the server's, which refuses a move, a node under a post and the delete of a node with nodes
// under it or one a decree names (dbo.Trg_Fee_Organization_Rules). Every call throws SqlError.

#include <QString>
#include <QVariant>

class DataSet;

// Payroll's chart: new, change, delete of a node.
static constexpr int RightChartNew = 606, RightChartEdit = 607, RightChartDelete = 608;

// Flag of a chart node.
enum class ChartNodeFlag
{
    Unit = 0,
    Post = 1
};

// Whose chart a window keeps: payroll's (its decrees name the posts) or the loan fund's, each its own table
// and rights under the same rules.
struct OrganizationChart
{
    QString Table;
    bool LoanFund = false;
    int NewRight = 0;
    int EditRight = 0;
    int DeleteRight = 0;
};
const OrganizationChart &fPayrollChart();

// Makes the company's root node, or names it after the company again (dbo.SP_Fee_OrganizationRoot).
void pFeeChartRoot(const OrganizationChart &chart);
// The cost centre's name, empty when none.
QString fFeeChartCostCenterName(int costCenter);

// What a node's entry holds (the cost centre 0 for a post).
struct FeeChartNode
{
    QString name;
    QVariant sumPost; // null for none
    int costCenter = 0;
    ChartNodeFlag flag = ChartNodeFlag::Unit;
};
// Changes the node's entry (not its flag).
void pFeeSaveChartNode(const OrganizationChart &chart, int node, const FeeChartNode &entry);
// Adds a node under the one above, keyed from the chart table's counter; gives back its key.
int fFeeNewChartNode(const OrganizationChart &chart, int above, const FeeChartNode &entry);
void pFeeDeleteChartNode(const OrganizationChart &chart, int node);

// An empty list of the persons' columns: FiatCode, PersonelCode, PersonelName, Active.
void pOpenFeeNoChartMembers(DataSet &list);
// Each person whose latest decree has a post in the node's branch, with those columns.
void pOpenFeeChartMembers(DataSet &list, int node);
// The print's rows (Parent, Name, SumPost) from the tree's rows as a JSON array, in their order.
void pOpenFeeChartPrint(DataSet &list, const QString &rowsJson);
