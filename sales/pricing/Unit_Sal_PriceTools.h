#pragma once

// The tools of the price declaration window: the bulk price change (TForm_Sal_SetPrice), the price
// declaration report (TForm_Sal_ReportSalePrice) and the import of declaration rows from a workbook. Each
// asks one server function, which checks the right of its action for the session's own user and company:
// Sal.SP_BulkSalePrice, Sal.Fun_SalePriceReport, Sal.SP_ImportSalePriceRows.
//
// The declaration window reaches them through the registry: the windows by class name, and the import by
// the hook "TForm_Sal_SalePrice.pImportExcel" (arguments: none; result true when the user's scratch rows were
// replaced). The statements are in the twin (Unit_Sal_PriceToolsData).

#include "pricing/Unit_Sal_PriceToolsData.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QWidget;

namespace SalePriceTools {

// A picture file's name for a barcode and price: only letters, digits, "-" and "_" of the barcode stay, so
// the name stays a plain name inside the chosen folder; empty when nothing of the barcode is left.
QString fPictureFileName(const QString &barCode, const Money &rate);

// The workbook's columns in order, each under the key the import reads.
const QStringList &fImportKeys(ImportLayout layout = ImportLayout::Sale);
// The first sheet's rows from the fourth down to the first whose column B is empty (the shop's: whose
// columns A and B are both empty), each with its sheet row (Row) and the cells as text. False with the
// reason when the file cannot be read.
bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error,
                   ImportLayout layout = ImportLayout::Sale);
// The guide to the workbook's layout, line by line.
QStringList fGuideLines(ImportLayout layout = ImportLayout::Sale);
// Writes the guide to the user's temporary files folder (UTF-8 with a byte-order mark); its path, or empty
// when it cannot be written.
QString fWriteGuide(ImportLayout layout = ImportLayout::Sale);
// The declaration window's actions. The bulk change of its declaration (modal; true when prices changed: the
// window reads its rows again); the report (modal; true when the user copied, the lines in copied); the
// import below.
bool fRunBulkChange(QWidget *owner, const BulkTarget &target, const QString &valutaName);
bool fRunReport(QWidget *owner, QList<QVariantMap> &copied);
// The whole import from the declaration window: the guide on request, the workbook, the check, the question
// when some rows are refused, the import and its outcome. True when the scratch rows were replaced.
bool fRunImport(QWidget *owner, ImportLayout layout = ImportLayout::Sale);

} // namespace SalePriceTools

// The windows and the import hook, for the declaration window and the window list.
void pRegisterSalPriceToolsForms();
