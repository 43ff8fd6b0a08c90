#include "items/Unit_Clr_FormalCellarData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

QString fClrCellarFormalInUseSql()
{
    return QStringLiteral("SELECT 1 FROM Acc.View_AllDocument WHERE Company = ? AND CodeFormal = ? LIMIT 1");
}

void pClrSetCellarFormal(int recNo, const QString &code)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SetCellarFormal(?, ?, ?)"), {Session.CompanyCode, recNo, code});
}
