#pragma once

// The data layer of the trade documents' rows (TSal_TradeRows): what completes a row from what was typed (a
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
#include <QVariant>

#include <functional>
#include <optional>

namespace TradeRowsData {
using Term = std::function<QString(QVariantList &values)>;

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
} // namespace TradeRowsData
