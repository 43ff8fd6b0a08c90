#pragma once

// Offers the warehouse module to the layers below at start-up: its settings reader for the log-in, its
// reports for the print set-up, its data module and the windows of each of its subsystems, under their
// class names.
void pRegisterWarehouseModule();

// Copies the company's warehouse settings into the session (the defaults when the company has no settings
// row), with the fixed-asset kind and whether master data travels between servers; the log-in calls it
// through the hook "TForm_Clr_Main.pDefaultValue".
void pReadWarehouseOptions();

// Registers the reports of the warehouse windows for the session's company.
void pWarehouseConfigPrintTable();
