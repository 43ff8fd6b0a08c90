#pragma once

// The treasury module's part in the print set-up and the pick lists: its print templates (codes 200 to 237
// of the module's range 200-399) and the fields it fills in a template from the open treasury window before
// the report is printed, previewed or designed. Registered as the hooks "TForm_Exr_Main.ConfigPrintTable"
// and "TForm_Exr_Main.ConfingPrint".

#include <QVariantMap>

class ReportEngine;

// A treasury window that prints: what it shows, by the names of its controls ("MyEdit_DocumentNo",
// "MyEdit_DocumentDate", "MyEdit_NameFormal", "StaticText_Cashier", "StaticText_Issuant", "MyEdit_SumRial",
// ...), its amounts by their names ("vDebrisBook", ...), the current cheque book's account under
// "ADO_DefineCheque.NameAccount", and under "Lines" its line list (maps with "Serial", "Series", "Date",
// "Rial").
class TExrPrintSource
{
public:
    virtual ~TExrPrintSource() = default;
    virtual QVariantMap fPrintValues() const = 0;
};

namespace TForm_Exr_Main {
// Inserts or updates the company's print-registry row of each template.
void ConfigPrintTable();

// Fills the template of code: the company's name and today's date always (DefaultValue), then the fields
// of the code from its open window (a TExrPrintSource found by its design name). A field the template lacks
// is skipped; a code without a window of its own, or whose window is closed, gets the common fields only.
void ConfingPrint(ReportEngine &report, int code);
} // namespace TForm_Exr_Main

void pRegisterExrMainHooks();
