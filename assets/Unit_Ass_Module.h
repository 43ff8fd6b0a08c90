#pragma once

// Offers the fixed-assets module to the layers below at start-up: its windows under their class names,
// which the fixed-assets menu of the shell opens through the registry, and its settings reader of the
// log-in (TForm_Ass_Main.pDefaultValue).
void pRegisterAssetsModule();
// Copies the company's fixed-asset settings into the session (the defaults of a company without any).
void pAssDefaultValue();
