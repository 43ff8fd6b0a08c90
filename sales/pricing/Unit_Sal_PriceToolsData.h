#pragma once

// The statements of the price declaration window's tools (Unit_Sal_PriceTools): the bulk price change
// (Sal.SP_BulkSalePrice), the price declaration report (Sal.Fun_SalePriceReport), the import of declaration
// rows (Sal.SP_ImportSalePriceRows) and the report's rows copied into the user's scratch rows. Each server
// function checks the right of its action for the session's own user and company. Every call throws
// SqlError.

#include "text/Money.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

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

// The workbook a declaration's rows come from: a sale declaration's (columns A to K, with customer group,
// customer and quantity range) or a shop declaration's (columns A to I, with discount and tax percentages).
enum class ImportLayout
{
    Sale,
    Shop
};

// The rows refused (Row, Reason), in sheet order; with apply the user's scratch rows become the accepted
// rows, in one transaction. Throws SqlError.
QList<QVariantMap> fImportRows(const QList<QVariantMap> &rows, bool apply,
                               ImportLayout layout = ImportLayout::Sale);
// The report's copied lines as the session user's scratch rows of a new declaration, in their order, each
// with its item, unit, barcode, customer group (by key), customer, quantities, price and price type;
// temporary and new. Replaces the user's scratch rows in one transaction; throws SqlError.
void pCopyToScratch(const QList<QVariantMap> &rows);
} // namespace SalePriceTools
