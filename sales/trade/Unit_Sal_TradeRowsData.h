#pragma once

// The data layer of the trade documents' rows (TSal_TradeRows): the rows query and the goods list's source,
// what completes a row from what was typed (a
// barcode, a goods item or service by code or name, a warehouse, a unit by name, a project, a detail account,
// a sale centre), the barcode of a row's unit, a scan's quantity step, the items kept one unit a row, and the
// sources of the rows' fixed pick lists. A term is the documents' own restriction of a lookup (the window's
// hooks): it appends its values and returns its condition (" AND (...)", or empty). Each call that returns a
// row or a set throws SqlError; a single value reads empty when the read failed.

#include "data/Unit_Sql.h"

#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace TradeRowsData {
using Term = std::function<QString(QVariantList &values)>;

// The fields of a row, with their types as the rows query gives them.
QStringList fRowFields();
// The rows query over the window's source of saved rows (for example the document's detail rows joined with
// their codes and names, "?" values as the window binds them): every field of a row, null where the source
// has no column of its name (names compare in lower case), in Row order. A document may keep fields of its
// own on the rows ("Name type" each, a type of the server): they come from the source as the rest and
// travel with the row untouched (copied with it, sent to the save).
QString fRowsSql(const QString &source, const QStringList &extraFields = {});
// The goods list's source: the items, with their kept stock on hand as the user reads it (column Stock, in
// one warehouse when cellar is not 0) when stock is asked, and with a price column (an expression over the
// goods row o, with its values); the values appended.
QString fGoodsListSource(bool stock, int cellar, QVariantList &values);
QString fGoodsListSource(bool stock, int cellar, const QString &price, const QVariantList &priceValues,
                         QVariantList &values);

// The active goods item of a barcode: barcode RecNo, item RecNo, CodeObject, NameObject, the barcode's
// quantity (0 for none), the barcode's unit and its name, the main unit and its name, the second unit (0 for
// none), Each, Equal, CodeSpecialObject.
std::optional<QSqlRecord> fBarcodeItem(const QString &code, const Term &term);
// The active goods item of the code, or of the name (byName; the exact match first): RecNo, CodeObject,
// NameObject, main unit and its name, second unit (0 for none) and its name, Each, Equal, CodeSpecialObject.
std::optional<QSqlRecord> fGoodsItem(bool byName, const QString &code, const QString &name, const Term &term);
// The active service of the code or the name: RecNo, ServiceCode, ServiceName, unit and its name.
std::optional<QSqlRecord> fServiceItem(bool byName, const QString &code, const QString &name, const Term &term);
// The active warehouse of the code or the name that is not a consignment one: RecNo, CodeCellar, NameCellar.
std::optional<QSqlRecord> fCellar(bool byName, const QString &typed, const Term &term);
// The item's first barcode in the unit: RecNo, BarCode.
std::optional<QSqlRecord> fUnitBarcode(int item, int unit);
// The largest quantity the barcode carries ("0" for none).
QString fBarcodeStep(const QString &barcode);
// Those of the items whose group keeps an attribute that is the item's barcode.
QSet<int> fBarcodedItems(const QVariantList &items);
// The unit of the name among the item's two units (null for none).
QVariant fItemUnitOfName(const QString &name, int mainUnit, int secondUnit);
// The active project of a code: RecNo, CodeFormal.
std::optional<QSqlRecord> fProjectOfCode(const QString &code);
// The active detail account of a code among the kinds: RecNo, CodeFormal, NameFormal, RNGroupFormal.
std::optional<QSqlRecord> fFormalOfCode(const QList<int> &kinds, const QString &code);
// The active sale centre of a code: RecNo, SaleCenterCode.
std::optional<QSqlRecord> fSaleCenterOfCode(const QString &code);

// The rows' kinds (1 goods, 2 services, 3 fixed assets) and receipt methods, as their pick lists read them.
SqlStatement fKindsList();
SqlStatement fReceiptMethodsList();
// True when the company shows its items' attributes; the item's attribute values as a description's source.
bool fItemAttributesShown();
SqlStatement fItemAttributeDescriptions(int item);

// The pick lists' conditions. A document's own narrowing of a list (its hooks' term), bracketed after AND;
// none when empty.
QString fNarrowingTerm(const QString &term);
// The kinds without fixed assets; the active cellars not held in trust.
QString fKindsWithoutAssetsTerm();
QString fOwnCellarsTerm();
// Over View_Acc_ListFormal: the active projects, cost centres, and detail accounts of the kinds.
QString fActiveProjectsTerm();
QString fActiveCostCentresTerm();
QString fActiveFormalsTerm(const QList<int> &kinds);
// Over Tbl_Main_StandardDes: the standard descriptions of the system bound after it.
QString fStandardDescriptionsTerm();
} // namespace TradeRowsData
