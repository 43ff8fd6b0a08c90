#pragma once

// The start of the purchasing window tests. Header only: it needs the shell, which only the window tests
// link.

#include "../sales/documents/SaleWindowSession.h"
#include "Unit_Buy_Module.h"

namespace PurchaseWindowSession {
// A fresh installation's first administrator logged in with every module's windows registered up to
// purchasing; the session works in 1403.
inline bool fOpenAsAdministrator(AdministratorSession &session)
{
    return SaleWindowSession::fOpenAsAdministrator(session, pRegisterPurchasingModule);
}
} // namespace PurchaseWindowSession
