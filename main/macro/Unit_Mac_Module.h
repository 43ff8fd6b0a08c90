#pragma once

// Offers the macro module's windows under their class names (the macro menu opens them).
void pRegisterMacroForms();
