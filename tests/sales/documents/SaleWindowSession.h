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
// A fresh installation's first administrator logged in with the windows the sale windows open registered
// (and those of the modules above sales that more registers, after them); the installation has no fiscal
// year yet, so the session works in 1403.
inline bool fOpenAsAdministrator(AdministratorSession &session, void (*more)() = nullptr)
{
    pRegisterAdministrationForms();
    pRegisterDictionaryForms();
    pRegisterDefinitionForms();
    pRegisterAccountingModule();
    pRegisterWarehouseModule();
    pRegisterSalesModule();
    if (more) more();
    if (!session.fOpen()) return false;
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    Session.TodaySolar = QStringLiteral("1403/05/01");
    return true;
}
} // namespace SaleWindowSession
