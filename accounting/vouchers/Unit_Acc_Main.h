#pragma once

// The accounting module's part in the print set-up and the pick lists: its print templates (codes 400 to
// 442 of the module's range 400-599), the variables it fills in a template before it is shown, and the
// definition windows a pick list's new-item command creates by name. Registered as the hooks
// "TForm_Acc_Main.ConfigPrintTable" and "TForm_Acc_Main.ConfingPrint" and as forms under the names
// "Acc_DefinePersona", "Acc_DefineValuta", ... (pRegisterVoucherForms).

#include <QVariantMap>

class ReportEngine;

namespace TForm_Acc_Main {
// Inserts or updates the company's print-registry row of each template.
void ConfigPrintTable();

// Fills the template of code before it is shown, printed or designed: the company's name and today's date
// always; then the values the printing window passes, by object name: a text for a memo, a QColor for a
// shape, and under "Fields" a map of memo to data field. A template without an object skips it. Codes 415,
// 428 and 429 also read the current row of the data module's summary vouchers or cash boxes, codes 413,
// 421, 424 and 425 the account review being printed; code 411
// takes the bank's name from "Bank", code 417 the balance level from "Level" when "Memo_Des" is empty.
void ConfingPrint(ReportEngine &report, int code, const QVariantMap &values = {});

// The names a pick list creates definition windows by, with the window class and caption of each.
struct LoadableForm
{
    const char *name;
    const char *className;
    const char *caption;
};
extern const LoadableForm LoadableForms[10];
} // namespace TForm_Acc_Main
