#pragma once

// The invoice window's advanced search ("جستجوي پيشرفته") and export ("خروجي به"), added through its
// companion hook. The search's items are handed to the list's server function as field names and typed
// values (dbo.Fun_Buy_InvoiceSearch), never as SQL; the dialog is built once per window and keeps its
// items and values between searches. The export sends the list on the list page and the shown invoice's
// stored rows (dbo.Fun_Buy_InvoiceExportRows) on the invoice page.

#include <QString>
#include <QStringList>
#include <memory>

class DataSet;
class TForm_Buy_BuyDailyDocuments;
class TForm_Main_Filter;
class TMyDBGrid;

namespace BuyInvoiceSearch {
// The dialog of the window, its items added on the first call; the item fields in order.
TForm_Main_Filter *fFilter(TForm_Buy_BuyDailyDocuments *window);
QStringList fFields(TForm_Buy_BuyDailyDocuments *window);
// The search the dialog holds, as the list function takes it.
QString fFilterJson(TForm_Buy_BuyDailyDocuments *window);
void AclFilterExecute(TForm_Buy_BuyDailyDocuments *window);
void AclExportToExecute(TForm_Buy_BuyDailyDocuments *window);
// What the invoice page's export writes: the stored rows of the invoice shown (none when none is), the
// columns with their captions (amounts only for a user who may see prices, the row accounts the kind
// keeps per row), the title and the sheet. Throws SqlError.
struct RowsExport
{
    std::unique_ptr<DataSet> data;
    std::unique_ptr<TMyDBGrid> grid;
    QString title;
    QString sheet;
};
RowsExport fRowsExport(TForm_Buy_BuyDailyDocuments *window);
// "شماره سند : n / تـاريـخ سند : d" and the counterpart when the kind shows it.
QString fExportTitle(TForm_Buy_BuyDailyDocuments *window);
} // namespace BuyInvoiceSearch

void pRegisterBuyInvoiceSearchForms();
