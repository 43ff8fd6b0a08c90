#include "items/Unit_Clr_PermissionCellarData.h"

#include "data/Session.h"

IdNames fClrCellarRightUsers()
{
    return fIdNames(
        QStringLiteral(
            "SELECT UserID, UserName FROM Tbl_Main_DefineUser WHERE Company = ? ORDER BY UserName"),
        {Session.CompanyCode});
}

SqlStatement fClrCellarRightRows(const QString &table, int rnCellar)
{
    return {QStringLiteral(
                "SELECT p.*, u.UserName FROM %1 p JOIN Tbl_Main_DefineUser u"
                " ON u.Company = p.Company AND u.UserID = p.UserID WHERE p.Company = ? AND p.RNCellar = ?"
                " AND u.Active = 1 ORDER BY u.UserName")
                .arg(table),
            {Session.CompanyCode, rnCellar}};
}

bool fClrCellarRightHeld(const QString &table, int rnCellar, int user, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RNCellar = ? "
                                       "AND UserID = ? AND RecNo <> ?")
                            .arg(table),
                        {Session.CompanyCode, rnCellar, user, recNo});
}

SqlStatement fClrUnlistedUsersCondition(const QString &table, int rnCellar)
{
    return {QStringLiteral(" AND UserID NOT IN (SELECT p.UserID FROM %1 p WHERE "
                           "p.Company = ? AND p.RNCellar = ?) ORDER BY UserName")
                .arg(table),
            {Session.CompanyCode, rnCellar}};
}
