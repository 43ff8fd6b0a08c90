#pragma once

// The payroll's prints as the program runs them: the module's print hub registered, the main data module
// and the print hooks in place and every right given to the window; held while the prints run.

#include "Unit_Fee_Module.h"
#include "data/Unit_Access.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"

#include <memory>

inline std::unique_ptr<TDM_Main> fPayrollPrinting()
{
    pRegisterPayrollModule();
    auto dm = std::make_unique<TDM_Main>();
    pRegisterPrintHooks();
    pSetRightsLookup([](int, int, int) { return true; });
    return dm;
}
