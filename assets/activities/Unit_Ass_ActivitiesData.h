#pragma once

// The data layer of the activity windows (spreading an asset's depreciation over the activities it works
// for): the cost centres' activity links (TForm_Ass_CostCenterProject), the assets' yearly capacities
// (TForm_Ass_CapacityEstimation), the company's activity for what the sheets leave (TForm_Ass_NotAbsorb)
// and the monthly time sheet (TForm_Ass_TimeSheet). Every call throws SqlError. The tables' rights
// triggers hold the rights below for every writer; the time sheet's writes are server functions that
// refuse a month whose depreciation has a voucher (dbo.Fun_Ass_MonthPosted) or that a live voucher build
// holds.

#include "data/Unit_Sql.h"
#include "text/Money.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class DataSet;

static constexpr int RightCostCenterProjects = 3640;
static constexpr int RightEditCapacity = 3642;
static constexpr int RightDeleteCapacity = 3643;
static constexpr int RightNotAbsorb = 3645;
static constexpr int RightEditTimeSheet = 3647;
static constexpr int RightDeleteTimeSheet = 3648;

// IndexCapacity of Tbl_Ass_CapacityEstimation, in the order of the window's list.
enum class IndexCapacity
{
    Theoretical = 1,
    Practical = 2,
    Normal = 3,
    ExpectedActual = 4
};
// IsBase of Tbl_Ass_CapacityEstimation: the allocation's basis.
enum class CapacityBase
{
    Quantity = 0,
    Time = 1
};

// The assets in their current state (the state row of the highest Ranking) whose group's rule
// depreciates, one row per asset with its group's name: DRecNo, NoPlaque, NameAsset, NameGroup,
// RNCostCenter, RNGroup; by group name and plaque.
void pOpenAssCapacityAssets(DataSet &list);
// Those of them with a capacity estimate and with depreciation rows of the month: the time sheet's plaques.
void pOpenAssTimeSheetPlaques(DataSet &list, int year, int month);

// The company's units of measure (key, name) by name.
KeyNames fAssScrupleChoices();

// An asset's capacity estimate; recNo 0 when it has none. On the time basis only the hours are held, on
// the quantity basis the whole quantity and its unit (the table's check holds the basis's fields).
struct AssCapacity
{
    int recNo = 0;
    IndexCapacity kind = IndexCapacity::Theoretical;
    CapacityBase base = CapacityBase::Time;
    QVariant hour, qty, unit; // null where the basis holds none
    QString unitName;
};
AssCapacity fAssCapacity(int asset);
// Adds the asset's estimate (recNo 0) or changes it.
void pAssSaveCapacity(int asset, const AssCapacity &capacity);
void pAssDeleteCapacity(int recNo);
// True when the asset has time-sheet rows (dbo.Trg_Ass_CapacityInUse keeps its estimate then).
bool fAssHasTimeSheet(int asset);

// An activity, and the key of its link to a cost centre (0 for one not stored).
struct AssActivity
{
    int recNo = 0; // the link's key, 0 for one added in this edit
    int project = 0;
    QString code, name;
};
// The company's active cost centres with their type's name: RecNo, CodeCostCenter, NameCostCenter,
// TypeCostCenter.
void pOpenAssActiveCostCenters(DataSet &list);
// The cost centre's linked activities by code.
QList<AssActivity> fAssCostCenterActivities(int costCenter);
// The company's activities but the given ones, by code.
QList<AssActivity> fAssActivitiesBut(const QList<int> &projects);
// Keeps exactly the chosen activities linked to the cost centre: links no longer chosen go, new ones come
// with their keys. Run inside the caller's transaction.
void pAssSaveCostCenterActivities(int costCenter, const QList<AssActivity> &chosen);

// The activity's code and name (empty when there is none).
QPair<QString, QString> fAssActivity(int project);
// The company's stored activity for what the time sheets leave; 0 when none.
int fAssNotAbsorbActivity();
// Stores it (a null project keeps none), adding the company's row the first time.
void pAssSaveNotAbsorb(const QVariant &project);

// A time-sheet line: a cost centre's link to an activity, with the value shown for it.
struct AssTimeSheetLine
{
    int costCenter = 0, project = 0;
    QString codeCostCenter, nameCostCenter, codeProject, nameProject;
    QString value; // as shown, with thousands separators; empty when none
};
// Every link of the company's cost centres and activities, by cost centre and activity code: the lines of
// each plaque, without values.
QList<AssTimeSheetLine> fAssTimeSheetLinks();
// A stored value of an asset's month.
struct AssTimeSheetValue
{
    int costCenter = 0, project = 0;
    Money value;
};
QList<AssTimeSheetValue> fAssTimeSheetValues(int asset, int year, int month);
// True when any asset has time-sheet rows of the month.
bool fAssTimeSheetAny(int year, int month);
// Why the month's depreciation may no longer change (its voucher), empty when it may.
QString fAssMonthPosted(int year, int month);
// Saves the asset's month (dbo.SP_Ass_SaveTimeSheet): a value of 0 removes its row; all at 0 refused.
// version: the asset's time sheets' as the window's list read it.
void pAssSaveTimeSheet(int asset, int year, int month, const QList<AssTimeSheetLine> &lines,
                       const QVariant &version);
// Deletes the asset's month, or every asset's with asset 0 (dbo.SP_Ass_DeleteTimeSheet).
void pAssDeleteTimeSheet(int asset, int year, int month);
