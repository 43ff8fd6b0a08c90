#pragma once

// Offers the warehouse module to the layers below at start-up: its settings reader for the log-in, its
// reports for the print set-up, its data module and the windows of each of its subsystems, under their
// class names. The settings reader is in the twin, Unit_Clr_ModuleData.

#include "Unit_Clr_ModuleData.h"

void pRegisterWarehouseModule();

// Registers the reports of the warehouse windows for the session's company.
void pWarehouseConfigPrintTable();
