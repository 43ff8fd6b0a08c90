#include "vouchers/Unit_Acc_DocumentDefiniteData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
// The fiscal year's vouchers but the closing ones meet the condition on h against the number.
bool fDefiniteOthers(const char *condition, int number)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = ? AND "
                       "h.FiscalYear = ? AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND ") +
            QLatin1String(condition),
        {Session.CompanyCode, Session.FiscalYearStart, number});
}
} // namespace

int fDefiniteDocuments(int recNo, bool definite, bool cascade)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Acc.SP_DefiniteDocuments(?, ?, ?, ?, ?)"),
                             {recNo, definite, cascade, Session.CompanyCode, Session.UserCode});
    return q.next() ? q.value(0).toInt() : 0;
}

bool fAccUncheckedBefore(int number)
{
    return fDefiniteOthers("h.DocumentNo < ? AND h.DocumentStateNo < 3 LIMIT 1", number);
}

bool fAccCheckedBefore(int number)
{
    return fDefiniteOthers("h.DocumentNo < ? AND h.DocumentStateNo = 3 LIMIT 1", number);
}

bool fAccFinalAfter(int number)
{
    return fDefiniteOthers("h.DocumentNo > ? AND h.DocumentStateNo = 4 LIMIT 1", number);
}

bool fAccFinalInSummary(int number)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 WHERE Acc.Fun_FinalInSummary(?, ?, ?)"),
                        {Session.CompanyCode, Session.FiscalYearStart, number});
}
