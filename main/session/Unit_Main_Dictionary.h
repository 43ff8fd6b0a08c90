#pragma once

// Offers the data dictionary, the operation log with its row history, and the attachments window to the
// other modules, under their class names.
void pRegisterDictionaryForms();
