#pragma once

// The data layer of the cost-factor types (TForm_Acc_DefineTypeMoein): the list with the counter accounts'
// codes, the accounts to choose, the in-use check, the save (dbo.SP_Acc_SaveTypeMoein) and the delete
// (dbo.SP_Acc_DeleteTypeMoein); the server functions hold the rights below for every writer. Every call
// throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class DataSet;

// The types are the accounts' behaviour window's («تعيين نوع رفتار عوامل هزينه»), which opens this one.
static constexpr int RightNewTypeMoein = 512;
static constexpr int RightEditTypeMoein = 512;
static constexpr int RightDeleteTypeMoein = 512;

// Kind of Tbl_Acc_DefineTypeMoein, in the order of the window's list.
enum class CostFactorKind
{
    Materials = 0,
    Wages = 1,
    Overhead = 2
};

// The company's types, with their kind's name and the code of each counter account.
void pOpenAccTypeMoeins(DataSet &list);
// The company's active subsidiary accounts (key, code - name) in code order.
KeyNames fAccActiveMoeinChoices();
// True when a type is used by the costing's records, so it may be neither changed nor deleted.
bool fAccTypeMoeinInUse(const QVariant &recNo);

struct TypeMoein
{
    int RecNo = 0; // 0: a new one
    QString TypeName;
    CostFactorKind Kind = CostFactorKind::Materials;
    // The counter accounts of production, service and administrative centres (0: none).
    int MoeinSide = 0, MoeinSide1 = 0, MoeinSide2 = 0;
    QVariant Version; // a stored type's, as its window read it
};
// Saves the type: its key (0 when no row came back).
int fAccSaveTypeMoein(const TypeMoein &type);
void pAccDeleteTypeMoein(const QVariant &recNo);
