#pragma once

// The start of the sale window tests. Header only: it needs the shell, which only the window tests link.

#include "AdministratorSession.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

namespace SaleWindowSession {
// A fresh installation's first administrator logged in with the windows the sale windows open registered;
// the installation has no fiscal year yet, so the session works in 1403.
inline bool fOpenAsAdministrator(AdministratorSession &session)
{
    pRegisterAdministrationForms();
    pRegisterDictionaryForms();
    pRegisterDefinitionForms();
    pRegisterAccountingModule();
    pRegisterWarehouseModule();
    pRegisterSalesModule();
    if (!session.fOpen()) return false;
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    Session.TodaySolar = QStringLiteral("1403/05/01");
    return true;
}
} // namespace SaleWindowSession
