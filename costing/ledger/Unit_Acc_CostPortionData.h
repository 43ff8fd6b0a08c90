#pragma once

// The data layer of the ledger allocation by share ratios, which TForm_Acc_CostPortion calls: the user's
// own working rows (giving units, profit-and-loss accounts, receiving lines; each user's by row security),
// the year's issued allocations, the issue and the delete. Every call throws SqlError. The issue is one
// server function (dbo.SP_Acc_CostSharingSendAndSaveDocument, whose header states the rule), the delete
// another (dbo.SP_Acc_DeleteCostPortion); both hold the rights below for every writer.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class DataSet;

// StatePortion of Tbl_Acc_CostPortion: what the allocation gives.
enum class StatePortion
{
    CostCentres = 0, /**< cost centres to cost centres */
    Activities = 1   /**< a cost centre's activities */
};

// The allocation's rights, per mode.
static constexpr int RightIssueCentres = 483;
static constexpr int RightDeleteCentres = 485;
static constexpr int RightIssueActivities = 479;
static constexpr int RightDeleteActivities = 481;

// The working tables a grid of the window lists.
enum class CostSharingRows
{
    Formals, /**< giving units, Tbl_Acc_CostSharingFormalsTemp */
    Moeins,  /**< profit-and-loss accounts, Tbl_Acc_CostSharingMoeinsTemp */
    Lines    /**< receiving lines, Tbl_Acc_CostSharingIssueTemp */
};
// The user's own rows of the table in the order they were entered (the last line takes the rounding's rest).
void pSetAccCostSharingRows(DataSet &rows, CostSharingRows which);
// The same order for a working table of another allocation window: `select` is its SELECT ... FROM table.
void pSetAccWorkingRows(DataSet &rows, const QString &select);

// The fiscal year's issued allocations of the mode, with their voucher's number, date and branch.
void pOpenAccCostPortions(DataSet &list, StatePortion state);

// Empties the user's working rows and, with {Fetch}, loads those of an issued allocation (recNo).
void pAccCostSharingTempManager(int recNo, const QString &operation);
// Refills the giving units (cost centres, or the activities of the centre) and the accounts with lines on
// the ticked ones.
void pAccSelectGivingUnits(int costCenter, int groupFormal, StatePortion state);
void pAccSelectMoeins(int costCenter, StatePortion state);
// Ticks or unticks one giving unit; one account, or every account (all).
void pAccTickFormal(const QVariant &autoNumber, bool selected);
void pAccTickMoeins(const QVariant &autoNumber, bool selected, bool all);

// A new receiving line, with the driver of the first line, which the lines share.
void pAccAddReceivingLine();
void pAccDeleteReceivingLine(const QVariant &autoNumber);
// The empty line a window started with, which a workbook's lines replace.
void pAccDeleteEmptyReceivingLines();
// Sets the columns (the program's own names) of one line; only the values come from the user, bound.
void pAccUpdateReceivingLine(const QVariant &autoNumber, const QVariantMap &values);

// What an issue returns: the allocation's key, the voucher's reference and its state (1 a note).
struct IssuedPortion
{
    int RecNo = 0;
    int AdvertNo = 0;
    int State = 0;
};
struct RatioPortion
{
    QString startDate, endDate, des;
    int costCenter = 0, groupFormal = 0;
    StatePortion state = StatePortion::CostCentres;
    int arm = 0; // 0: none chosen
};
// Issues the allocation from the user's working rows as one voucher of code 115 and records it.
IssuedPortion fAccIssueRatioPortion(const RatioPortion &portion);

// dbo.SP_Acc_DeleteCostPortion's answer: code 7 deleted, else the refusal's message (may be empty); no
// answer at all (answered false) when the function returned no row.
struct PortionDeleteOutcome
{
    bool answered = false;
    bool deleted = false;
    QString message;
};
PortionDeleteOutcome fAccDeleteCostPortion(int recNo);

// An allocation voucher's branches (key, name): the company's all, or (usersOnly) those the session's user
// may view (Tbl_Main_ArmUsers).
QList<QPair<int, QString>> fAccAllocationArms(bool usersOnly);
