#include "vouchers/Unit_Acc_RelocationDocumentData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
// The year's note and temporary vouchers that may be moved (species 200 keeps its own order).
const QString RelocationWorkingList =
    QStringLiteral("Company = ? AND FiscalYear = ? AND DocumentStateNo IN (1, 2) "
                   "AND CodeDocumentSpecies IS DISTINCT FROM 200");
} // namespace

SqlStatement fAccRelocationList()
{
    return {QStringLiteral("SELECT RecNo, DocumentDate, DocumentNo, DaysNo, AdvertNo, "
                           "NameDocumentSpecies, NameArmAccounting, DocumentState, Tot "
                           "FROM VIEW_Acc_HeadDocumentAccounting WHERE ") +
                RelocationWorkingList + QStringLiteral(" ORDER BY DocumentDate, DocumentNo"),
            {Session.CompanyCode, Session.FiscalYearStart}};
}

bool fAccCompanyHasBranches()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineArm WHERE Company = ? LIMIT 1"),
                        {Session.CompanyCode});
}

QHash<int, QString> fAccRelocationDates()
{
    QHash<int, QString> vouchers;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, DocumentDate FROM Tbl_Acc_HeadDocumentAccounting WHERE ") +
                       RelocationWorkingList,
                   {Session.CompanyCode, Session.FiscalYearStart});
    while (q.next())
        vouchers.insert(q.value(0).toInt(), q.value(1).toString());
    return vouchers;
}

void pAccSwapDaysNo(int sourceRecNo, int targetRecNo)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_SwapDaysNo(?, ?, ?)"),
               {Session.CompanyCode, sourceRecNo, targetRecNo});
}
