#include "companies/Unit_Arm_UserData.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pOpenArmCompanyUsers(DataSet &users, int company, bool activeOnly)
{
    users.close();
    if (activeOnly)
        users.setSql(
            QStringLiteral("SELECT UserID, UserName FROM dbo.Fun_Arm_CompanyUsers(?) WHERE Active = 1"),
            {company});
    else
        users.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Arm_CompanyUsers(?)"), {company});
    users.open();
}

int fArmSaveDefaultUser(int company, const QVariant &id, const QString &name, bool active,
                        const QString &verifier, const QString &hash)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_SaveDefaultUser(?, ?, ?, ?, ?, ?)"),
                             {company, id, name, active, verifier, hash});
    return q.next() ? q.value(0).toInt() : 0;
}

void pArmDropDefaultUser(int company, const QVariant &id)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_DropDefaultUser(?, ?)"), {company, id});
}

int fArmGrantDefaultRights(int company, const QVariant &user)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_GrantDefaultRights(?, ?)"), {company, user});
    return q.next() ? q.value(0).toInt() : 0;
}

QList<ArmUserRight> fArmUserRights(int company, int user, int module)
{
    QList<ArmUserRight> rights;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, ParentID, Name, Held FROM dbo.Fun_Arm_UserRights(?, ?, ?)"),
                   {company, user, module});
    while (q.next())
        rights.append({q.value(0), q.value(1).toInt(), q.value(2).toString(), q.value(3).toBool()});
    return rights;
}

void pArmSetUserRights(int company, int user, const QList<int> &given, const QList<int> &taken)
{
    // One statement, so that a refused grant keeps the takings back from going through alone.
    pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_SetUserRights(?, ?, ?::integer[], true) + "
                            "dbo.SP_Arm_SetUserRights(?, ?, ?::integer[], false)"),
             {company, user, fSqlIntArray(given), company, user, fSqlIntArray(taken)});
}

void pArmCopyUserRights(int company, int from, int to)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Arm_CopyUserRights(?, ?, ?)"), {company, from, to});
}
