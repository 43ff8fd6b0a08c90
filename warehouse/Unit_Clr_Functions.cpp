#include "Unit_Clr_Functions.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QSqlQuery>

QString fUserCellarsCondition(const QString &right, QVariantList &values)
{
    // The company counts only for the installation's role; a user's role is kept to its own by the server.
    values << right << Session.CompanyCode;
    return QStringLiteral(" AND RecNo IN (SELECT u.RecNo FROM Clr.Fun_UserCellars(?, ?) u)");
}

int fCellarByCode(const QString &code, const QString &right)
{
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT Clr.SP_RequireCellarRight(c.RecNo, ?) FROM "
                                      "Tbl_Clr_DefineCellar c WHERE c.Company = ? AND c.CodeCellar = ?"),
                       {right, Session.CompanyCode, code.trimmed()});
        if (q.next()) return q.value(0).toInt();
        pMsgInvalid(QStringLiteral("کد انبار"));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    return 0;
}
