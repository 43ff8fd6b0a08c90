#pragma once

// The data layer of an account's cost-factor type and behaviour (TForm_Acc_DefineActionMoein): the
// company's accounts with their type and behaviour, and the save (dbo.SP_Acc_SaveMoeinAction, which holds
// the right below for every writer). The types to choose are fCosCostFactorTypes. Every call throws
// SqlError.

#include <QString>
#include <QVariant>

class DataSet;

static constexpr int RightEditMoeinAction = 512;

// MoeinAction of Tbl_Acc_DefineMoein, in the order of the window's list.
enum class MoeinAction
{
    Fixed = 0,
    Variable = 1,
    Mixed = 2 /**< with a fixed percentage */
};

// The company's accounts in code order, with their type's and behaviour's names and versions.
void pOpenAccMoeinActions(DataSet &list);
// Sets the account's type (0: none), behaviour and, for a mixed one, its fixed percentage (as typed); refused
// for an account changed since its version was read.
void pAccSaveMoeinAction(const QVariant &account, int type, MoeinAction action, const QString &percent,
                         const QVariant &version);
