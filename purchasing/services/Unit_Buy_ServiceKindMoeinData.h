#pragma once

// The data layer of the accounts per service group (TForm_Buy_ServiceKindMoein): the company's service
// groups, a group's services, roles, cost centres and activities under a cost-centre type, a cost centre's or
// an activity's purchase account written, and the map's print. The group's version and its roles' save are
// BuyDocumentsData's (fServiceAccountsVersion, fSaveServiceKindMoein). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// RecNo, GroupCode, GroupName of the company's service groups.
SqlStatement fBuyServiceGroups();
// RecNo, ServiceCode, ServiceName, Selected2 («تعیین شده» when it has its own account) and that account's
// CodeMoein, of the group's services under the type.
SqlStatement fBuyGroupServices(int group, int type);
// Role, NameRole (its caption), CodeMoein, NameMoein, IsCostAss of each role, in the roles' order, for the
// group's own row under the type.
SqlStatement fBuyGroupRoles(const QList<int> &roles, const QStringList &captions, int group, int type);
// RecNo, Code, Name and the purchase account's CodeMoein of the cost centres (project: activities) with a row
// of the group, or of its service (0 none), under the type.
SqlStatement fBuyMapElements(bool project, int group, int service, int type);
// The cost centre's (project: activity's) purchase account (moein 0: taken away) for the group or each of
// its services, by dbo.SP_Buy_SaveServiceElementMoein under the group's version as read.
void pBuySaveServiceElementMoein(bool project, int group, int type, const QList<int> &services, int element,
                                 int moein, const QVariant &version);
// The print's rows (one value, the company): every service map row of the company with its group's path,
// the cost-centre type, its service, cost centre or activity, and the roles' account codes.
QString fBuyServiceMapPrintSql();
