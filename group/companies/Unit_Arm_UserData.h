#pragma once

// The data layer of a group company's users and their rights (Unit_Arm_DefineUser,
// Unit_Arm_Main_DefineAccessUser). Each function throws SqlError. Every write is one server function that
// checks the caller: the default user's database role is made and dropped by the server with its row, the
// password reaching it only as the role's verifier and a hash (dbo.SP_Arm_SaveDefaultUser); a right is
// given or taken back only within the rights the giver holds (dbo.SP_Arm_SetUserRights,
// dbo.SP_Arm_CopyUserRights).

#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

// The users of a company (dbo.Fun_Arm_CompanyUsers); the active ones only for a picker.
void pOpenArmCompanyUsers(DataSet &users, int company, bool activeOnly = false);
// The company's default user saved (id null: a new one): its number.
int fArmSaveDefaultUser(int company, const QVariant &id, const QString &name, bool active,
                        const QString &verifier, const QString &hash);
void pArmDropDefaultUser(int company, const QVariant &id);
// The administrator's rights given to the user while the company has none: the number given.
int fArmGrantDefaultRights(int company, const QVariant &user);

// One right of a module's tree: its number, parent, name and whether the user holds it.
struct ArmUserRight
{
    QVariant recNo;
    int parent = 0;
    QString name;
    bool held = false;
};
QList<ArmUserRight> fArmUserRights(int company, int user, int module);
// The rights given and those taken back, all or none.
void pArmSetUserRights(int company, int user, const QList<int> &given, const QList<int> &taken);
// Every module's rights of from replace those of to, all or none.
void pArmCopyUserRights(int company, int from, int to);
