#pragma once

// The data layer of the module's start-up (Unit_Clr_Module): the company's warehouse settings read into
// the session.

// Copies the company's warehouse settings into the session (the defaults when the company has no settings
// row), with the fixed-asset kind and whether master data travels between servers; the log-in calls it
// through the hook "TForm_Clr_Main.pDefaultValue".
void pReadWarehouseOptions();
