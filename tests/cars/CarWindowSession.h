#pragma once

// The workshop's windows as a new installation's first administrator: the modules they stand on
// registered, the session open in company 1's fiscal year 1403 over the workshop's fixture.

#include "AdministratorSession.h"
#include "CarTestData.h"
#include "Unit_Acc_Module.h"
#include "Unit_Car_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"

#include <QStandardPaths>

namespace CarTestData {
inline void pOpenWindows(AdministratorSession &session)
{
    QStandardPaths::setTestModeEnabled(true);
    pRegisterAccountingModule();
    pRegisterWarehouseModule();
    pRegisterSalesModule();
    pRegisterCarsModule();
    QVERIFY(session.fOpen());
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    QVERIFY(UserRoles::fRun(SaleDocumentTestData::TwoCompanies + SaleDocumentTestData::CentreMethodSite +
                            SaleDocumentTestData::CustomerGroups + Fixture));
}
} // namespace CarTestData
