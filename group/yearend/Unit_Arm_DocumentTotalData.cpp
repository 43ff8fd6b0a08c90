#include "yearend/Unit_Arm_DocumentTotalData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

void pArmDeleteSummaries(const QList<int> &keys)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocumentTotal(?, ?::integer[])"),
               {Session.CompanyCode, fSqlIntArray(keys)});
}
