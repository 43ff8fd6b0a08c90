#pragma once

// The data layer of the sale account groups (TForm_Sal_GroupAccount), their items (TForm_Sal_SelectObject) and
// their accounts per sale method or process (TForm_Sal_SelectSaleMethod). The rules are the server's:
// Sal.SP_SaveGroupAccount, Sal.SP_DeleteGroupAccount (record version sal.groupaccount), Sal.SP_SaveSelectObject
// (sal.groupitems), Sal.SP_SelectSaleMethod and Sal.SP_SaveSelectSaleMethod (sal.groupmethod), with
// Sal.Trg_GroupAccount_Rules keeping a group with items. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The groups with their kind's title and the version each one's save sends back, in code order.
SqlStatement fSalGroupAccountRows();
// True when the group has items; and when the check could not be made.
bool fSalGroupAccountHasItems(int group);
// True when another group (RecNo other than recNo) has the value in the column (GroupCode, GroupName), in any
// letter case; and when the check could not be made.
bool fSalGroupAccountHeld(const QString &column, const QString &value, int recNo);
struct SalGroupAccount
{
    int recNo = 0; // 0 for a new group
    QString code, name;
    int district = 1, active = 1;
    QList<int> moeins; // the six accounts, 0 for none
    QVariant version;
};
// The saved group's RecNo.
int fSalSaveGroupAccount(const SalGroupAccount &group);
void pSalDeleteGroupAccount(int group);
// Makes the group's rows of accounts per sale method (type 1) or process (2) that are missing.
void pSalPrepareGroupMethods(int group, int type);

// The group's items of its kind and the version (sal.groupitems) read before them.
QList<int> fSalGroupItems(int group, int district, QVariant *version);
// The items of the kind free for the group (in no group or in this one) and not chosen; the chosen ones.
SqlStatement fSalFreeGroupItems(int group, int district, const QList<int> &chosen);
SqlStatement fSalChosenGroupItems(int district, const QList<int> &chosen);
// Saves the group's items; the version the save left.
QVariant fSalSaveGroupItems(int group, int district, const QList<int> &chosen, const QVariant &version);

// The group's rows of accounts per method (type 1) or process (2), each with its code, name, process type and
// version.
SqlStatement fSalGroupMethodRows(int group, int type);
// Writes a row's six accounts (0 for none); clear: deletes the row's accounts as the list shows it.
void pSalSaveGroupMethod(const QVariant &row, const QList<int> &moeins, const QVariant &version);
void pSalClearGroupMethod(const QVariant &row, const QVariant &version);
