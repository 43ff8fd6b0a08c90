#pragma once

// Offers the accounting module to the layers below at start-up: its settings reader for the log-in and
// the windows of each of its subsystems, under their class names.
void pRegisterAccountingModule();

// Copies the company's accounting settings (code lengths and code rules) into the session; the log-in
// calls it through the hook "TForm_Acc_Main.pDefaultValue".
void pReadAccountingOptions();
