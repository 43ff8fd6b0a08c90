#pragma once

// The data layer of the services window (TForm_Sal_DefineService). A service is saved with its group
// membership by Sal.SP_SaveService (rights 3053 new, 3054 edit, the record version sal.service), which edits
// only a service of the window's kind; Sal.Trg_Sal_MasterInUse keeps one in use. The use check is the master
// lists' (fSalMasterUse, "Service") and a group's sub-groups the group tree's (fSalGroupHasChildren). Every
// call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The company's units of measure in table order.
IdNames fSalServiceUnits();
// The services of the kind (1 received, 2 given) with their unit, group and the version each one's save sends
// back, in code order.
SqlStatement fSalServiceRows(int kind);
// The length of a service code in the group of that code (Sal.Fun_ServiceCodeLength); 0 when unread.
int fSalServiceCodeLength(const QString &groupCode);
// A group's code and the next service code in it (null when the group's codes are used up); false when there
// is no such group.
struct SalServiceGroupCode
{
    QString groupCode;
    QVariant nextCode;
};
bool fSalServiceGroupCode(int group, SalServiceGroupCode *code);
// The company's first unit of measure of kind 5, empty when none or unread.
QString fSalDefaultServiceUnit();
struct SalService
{
    int recNo = 0; // 0 for a new service
    int kind = 0, group = 0;
    QString code, name, nameEn;
    QVariant unit;
    int active = 1;
    QVariant version;
};
// The saved service's RecNo (0 when the server gave none).
int fSalSaveService(const SalService &service);
void pSalDeleteService(int recNo);
// The group picker's tail over Sal.Tbl_GroupService (its value the window's kind): the groups of the kind,
// and the root.
const char *fSalServiceGroupsTail();
// A service's code and name as one text ("code - name"), for a window of another module that names the
// service; empty when there is none ("0" when it cannot be read).
QString fSalServiceCaption(int recNo);
