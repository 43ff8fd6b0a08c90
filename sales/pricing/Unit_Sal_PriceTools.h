#pragma once

// The tools of the price declaration window: the bulk price change (TForm_Sal_SetPrice), the price
// declaration report (TForm_Sal_ReportSalePrice) and the import of declaration rows from a workbook. Each
// asks one server function, which checks the right of its action for the session's own user and company:
// Sal.SP_BulkSalePrice, Sal.Fun_SalePriceReport, Sal.SP_ImportSalePriceRows.
//
// The declaration window reaches them through the registry: the windows by class name, and the import by
// the hook "TForm_Sal_SalePrice.pImportExcel" (arguments: none; result true when the user's scratch rows were
// replaced).

#include "text/Money.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QWidget;

namespace SalePriceTools {

// The declaration whose prices the bulk change works on: its stored rows (recNo, scratch false), or the
// session user's scratch rows of the declaration being edited (scratch true; recNo 0 for a new one) with the
// header as the window holds it.
struct BulkTarget
{
    int recNo = 0;
    bool scratch = false;
    QString startDate;
    int valuta = 0;
    int center = 0;
    int method = 0;
    int process = 0;
    bool store = false; // the scratch rows are a shop declaration's
};

enum class BulkBasis
{
    LastPrice = 1,
    CurrentPrice = 2,
    FixedPrice = 3
};

struct BulkChange
{
    bool decrease = false;
    bool percent = true;
    BulkBasis basis = BulkBasis::LastPrice;
    Money amount;
    bool round = false;
    Money roundBase;   // zero with round: a base of 1
    int roundMode = 0; // 0 nearest, 1 up, 2 down
};

// What the change does to one row: its prices before and after and the base, or why it stays.
struct BulkLine
{
    int rowKey = 0;
    int row = 0;
    int dRecNo = 0;
    QString objectCode;
    QString objectName;
    QString scrupleName;
    Money oldRate;
    Money baseRate;
    Money newRate;
    bool changed = false;
    QString reason;
};

// The statement and its values, for a list that shows the preview.
QString fBulkSql();
QVariantList fBulkValues(const BulkTarget &target, const BulkChange &change, bool apply);
// Previews (apply false) or makes the change in one transaction; throws SqlError with the server's refusal.
QList<BulkLine> fBulkChange(const BulkTarget &target, const BulkChange &change, bool apply);

// The report's lines: the last prices (breakdown 0 none, 1 sale centre, 2 method, 3 process) or the history,
// of the statuses (empty: all), filtered by the filter dialog's condition (extra, its values in
// extraValues), in the report's order. The period's dates are "yyyy/mm/dd" texts. With store the shop's
// declarations, else the sale ones.
QString fReportSql(const QString &from, const QString &to, bool last, int breakdown,
                   const QList<int> &statuses, bool pictures, const QString &extra,
                   const QVariantList &extraValues, QVariantList &values, bool store = false);

// A picture file's name for a barcode and price: only letters, digits, "-" and "_" of the barcode stay, so
// the name stays a plain name inside the chosen folder; empty when nothing of the barcode is left.
QString fPictureFileName(const QString &barCode, const Money &rate);

// The workbook a declaration's rows come from: a sale declaration's (columns A to K, with customer group,
// customer and quantity range) or a shop declaration's (columns A to I, with discount and tax percentages).
enum class ImportLayout
{
    Sale,
    Shop
};

// The workbook's columns in order, each under the key the import reads.
const QStringList &fImportKeys(ImportLayout layout = ImportLayout::Sale);
// The first sheet's rows from the fourth down to the first whose column B is empty (the shop's: whose
// columns A and B are both empty), each with its sheet row (Row) and the cells as text. False with the
// reason when the file cannot be read.
bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error,
                   ImportLayout layout = ImportLayout::Sale);
// The rows refused (Row, Reason), in sheet order; with apply the user's scratch rows become the accepted
// rows, in one transaction. Throws SqlError.
QList<QVariantMap> fImportRows(const QList<QVariantMap> &rows, bool apply,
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
// The report's copied lines as the session user's scratch rows of a new declaration, in their order, each
// with its item, unit, barcode, customer group (by key), customer, quantities, price and price type;
// temporary and new. Replaces the user's scratch rows in one transaction; throws SqlError.
void pCopyToScratch(const QList<QVariantMap> &rows);
// The whole import from the declaration window: the guide on request, the workbook, the check, the question
// when some rows are refused, the import and its outcome. True when the scratch rows were replaced.
bool fRunImport(QWidget *owner, ImportLayout layout = ImportLayout::Sale);

} // namespace SalePriceTools

// The windows and the import hook, for the declaration window and the window list.
void pRegisterSalPriceToolsForms();
