#pragma once

// The data layer of the automatic allocation of cost factors, which TForm_Acc_CostSharing calls: the user's
// own working rows of this window (the activities booked on the centre with their driver values, and each
// cost-factor type's giving and receiving account), the year's automatic allocations and their lines, and
// the issue. Every call throws SqlError. The issue is one server function (Acc.SP_SaveDocumentPortion,
// whose header states the rule), which holds right 7179; the delete goes through
// dbo.SP_Acc_DeleteCostPortion (fAccDeleteCostPortion) under 7180.

#include "ledger/Unit_Acc_CostPortionData.h"

#include <QString>
#include <QVariant>

class DataSet;

static constexpr int RightIssueAutomatic = 7179;
static constexpr int RightDeleteAutomatic = 7180;

// The standard period's first and last day.
struct AccPeriodDates
{
    QString start, end;
};
AccPeriodDates fAccStandardPeriodDates(int period);

// The working tables a grid of the window lists, in the order they were entered.
enum class AutoSharingRows
{
    Projects, /**< the activities, Tbl_Acc_AutoSharingProjectsTemp */
    Moeins    /**< the types' accounts, Tbl_Acc_AutoSharingMoeinsTemp */
};
// The SELECT ... FROM of the table, for fWorkingGrid.
QString fAccAutoSharingRowsSelect(AutoSharingRows which);

// The lines of an issued allocation (recNo; 0 none), set up for the list below the entry.
void pSetAccAutoSharingLines(DataSet &lines, const QVariant &recNo);
// The fiscal year's automatic allocations with their voucher's number, date and branch.
void pOpenAccAutoSharings(DataSet &list);

// Refills the activities and accounts for the centre, dates, account kind (0 balance sheet, 1 profit and
// loss, 2 memorandum) and period.
void pAccAutoSharingRefresh(const QString &costCenterCode, const QString &start, const QString &end,
                            int accountKind, int period);
// Empties the user's working rows of this window.
void pAccClearAutoSharingRows();
// The receiving (or giving) account of a type's row.
void pAccSetAutoSharingMoein(const QVariant &autoNumber, bool receiving, int recNo, const QString &code,
                             const QString &name);
// Ticks or unticks one activity, or every activity (all); sets an activity's driver value.
void pAccTickAutoSharingProject(const QVariant &autoNumber, bool selected, bool all);
void pAccSetAutoSharingValue(const QVariant &autoNumber, double value);

struct AutoPortion
{
    QString startDate, endDate, costCenterCode, des;
    int portion = 0, typePortion = 0, period = 0, accountKind = 0;
    int arm = 0; // 0: none chosen
};
// Issues the allocation from the user's working rows as one voucher of code 115 and keeps it.
IssuedPortion fAccIssueAutoPortion(const AutoPortion &portion);
