#include "core/Unit_Exr_ShowDocumentData.h"

#include "data/Session.h"
#include "data/Unit_Access.h"

namespace {
// The voucher system's number in the group rights of users.
constexpr int ExrVoucherSystem = 1000;
} // namespace

SqlStatement fExrVoucherRows()
{
    return {QStringLiteral("SELECT RecNo, DocumentDate, DocumentNo, AdvertNo, DaysNo, NameDocumentSpecies,"
                           " DocumentDes, DocumentState, Attach, Issuant, Seconder, Tot, Build, Selected,"
                           " left(FiscalYear, 4) AS FiscalYearNo, substr(DocumentDate, 6, 2) AS FiscalMonth"
                           " FROM VIEW_Acc_HeadDocumentAccounting"
                           " WHERE Company = ? AND FiscalYear = ? AND IssuantID IN ") +
                fViewableUsers(ExrVoucherSystem) + QStringLiteral(" ORDER BY DocumentNo"),
            {Session.CompanyCode, Session.FiscalYearStart}};
}
