#pragma once

// The data layer of the users' sale defaults (TForm_Sal_DefaultUserInfo): Sal.SP_SaveDefaultUserInfo and
// Sal.SP_DeleteDefaultUserInfo check the rights and the record version (sal.saledefaults). Every call throws
// SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The defaults rows with the version each one's save sends back.
SqlStatement fSalDefaultRows();
// The company's active processes in key order.
KeyNames fSalActiveProcesses();
// The users who may be given defaults, each with its detail account's name (empty when none).
struct SalDefaultUser
{
    QVariant id;
    QString name, formal;
};
QList<SalDefaultUser> fSalDefaultUsers();
// The warehouses the user may take on the form: code and name.
QList<QPair<QString, QString>> fSalDefaultCellars(int user, int form);
// An active customer by code: its RecNo and name; false when there is none.
bool fSalActiveCustomer(const QString &code, int *recNo, QString *name);
struct SalDefaults
{
    int recNo = 0; // 0 for a new row
    int user = 0, form = 0, process = 0;
    QVariant centre, method, site; // null for none
    int receipt = 0;
    QVariant cellar, customer;     // null for none
    bool preTotal = false, autoStock = false;
    QVariant version;
};
// The saved row's RecNo (0 when the server gave none).
int fSalSaveDefaults(const SalDefaults &defaults);
void pSalDeleteDefaults(const QVariant &recNo);
