#include "ledger/Unit_Acc_ControlEssenceAccountData.h"

#include "data/Session.h"

SqlStatement fAccEssenceControlRows(const QString &function, bool group)
{
    return {QStringLiteral("SELECT * FROM dbo.%1(?, ?, ?)").arg(function),
            {Session.CompanyCode, Session.FiscalYearStart, group}};
}
