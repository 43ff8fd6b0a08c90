#pragma once

// The production side of the macro module's data reception (IMacroProduction): what a template's production
// process may name, and a received document's daily report made through the daily report's own save,
// confirmation and warehouse documents (dbo.SP_Por_SaveMacroReport), in the caller's transaction.

void pRegisterPorMacroReports();
