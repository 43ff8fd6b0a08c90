#pragma once

// The data layer of the department allocations by cost-factor type (TForm_Cos_CostPortion, service
// departments; TForm_Cos_CostSharingProject, production departments): the year's allocations, the shares
// computed for what is entered (dbo.Fun_Cos_CenterShares, dbo.Fun_Cos_ProjectShares, whose headers state the
// rules) or kept by a saved one, the pickers' lists, the saves and deletes. Every call throws SqlError; each
// save computes the shares again and holds the rights below for every writer.

#include "allocation/Unit_Cos_ProductSharingData.h"
#include "common/Unit_Cos_Function.h"
#include "data/Unit_Sql.h"
#include "ledger/Unit_Acc_CostPortionData.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class DataSet;

static constexpr int RightNewDepartmentSharing = 576;
static constexpr int RightDeleteDepartmentSharing = 577;
// The service departments' save: the standard run, the actual run (posted at once).
static constexpr int RightSaveCenterStandard = 7134;
static constexpr int RightSaveCenterActual = 7110;
// The production departments' save.
static constexpr int RightSaveProjectSharing = 7136;

// The company's accounts ("code - name"), each with its key (the cost-factor types: fCosCostFactorTypes).
KeyNames fCosAccountChoices();

// A service department's allocation as entered. TypeAccount: 0 balance sheet, 1 profit and loss, 2
// memorandum; kinds the receiving cost centres' (0 production, 1 service, 2 administrative).
struct CosCenterSharing
{
    int period = 0, station = 0, portion = 0, typeAccount = 0;
    QList<int> kinds, types;
    bool actual = false;
};
void pOpenCosCenterSharings(DataSet &list, bool actual);
// Rows: receiver, code, name, value, share column, type, type name, type's cost, share.
SqlStatement fCosCenterShareLines(const CosCenterSharing &sharing);
SqlStatement fCosSavedCenterShareLines(const QVariant &recNo);
// Keeps it (the actual run posted with the accounts named per type, on the branch, 0 none).
IssuedPortion fCosSaveCostSharingCenter(const CosCenterSharing &sharing, const QList<int> &accounts, int arm,
                                        const QString &des);
PortionDeleteOutcome fCosDeleteCostSharingCenter(const QVariant &recNo);

// A production department's allocation as entered. TypeSharing: 1 shares received from the service
// departments, 2 the booked cost on the general activity, 3 on the accounts named per type, 4 as 3 from
// opening vouchers.
struct CosProjectSharing
{
    int period = 0, station = 0, portion = 0, project = 0, typeAccount = 0, typeSharing = 0;
    QList<int> types, accounts;
};
// The activity's key by its code (0 when none).
int fCosProjectByCode(const QVariant &code);
void pOpenCosDepartmentProjectSharings(DataSet &list);
SqlStatement fCosProjectShareLines(const CosProjectSharing &sharing);
SqlStatement fCosSavedProjectShareLines(const QVariant &recNo);
int fCosSaveCostSharingProject(const CosProjectSharing &sharing);
void pCosDeleteCostSharingProject(const QVariant &recNo);
