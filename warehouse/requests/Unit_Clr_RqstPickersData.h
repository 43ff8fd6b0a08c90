#pragma once

// The data layer of the request and purchase windows' pickers and lookups (Unit_Clr_RqstPickers): the
// active cost centres and projects by code, the pick lists' conditions and sources, the fields of an item,
// a service or a barcode's item a row takes, and the rows of a list's statement narrowed to a typed
// document number. Unit_Clr_RqstPickers.h includes it. Every read throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace RqstPickers {
struct Found
{
    int recNo = 0;
    QString name;
    QString code;
};

// An active cost centre or project of the session's company by its code; recNo 0 when none.
Found fCostCenter(const QString &code);
Found fProject(const QString &code);

// The detail accounts' pick list's condition: the active ones of the kinds (StateFormal, "2,3", bound).
QString fFormalKindsCondition();
// The units' pick list's condition: the item's main and second unit.
SqlStatement fItemUnitsCondition(int item);
// The items' pick list's condition: the active items; with a purchase contract (treaty), only its goods.
SqlStatement fItemsCondition(int treaty);
// The items' pick list's source: each item with its inventory kind's NameKind (the kind's code begins the
// item's, over kindLength characters).
QString fItemsWithKindSource(int kindLength);

// The fields of an item a row takes, as read: key, code, name, the row's unit and its name, the main and
// second unit, Each and Equal; for a barcode's item also the barcode's key and the barcode.
struct RowItem
{
    QVariant recNo, code, name, unit, unitName, mainUnit, secondUnit, each, equal;
    QVariant barcodeKey, barcode;
};
// The active item of that code; none when there is none.
std::optional<RowItem> fItemFields(const QString &code);
// The active service (the sales module's) of that code: its key, its one unit as the row's and the main
// unit, no second unit; none when there is none.
std::optional<RowItem> fServiceFields(const QString &code);
// The active item of a barcode, with the barcode's unit as the row's; none when the barcode matches nothing.
std::optional<RowItem> fBarcodeFields(const QString &barcode);

// The open rows (Clr.Fun_BaseOpenRows) of the base kind a taker may take by the date.
SqlStatement fOpenRows(int base, int taker, const QString &date);
// A list's statement narrowed to the rows of the documents numbered so (its DocumentNo).
SqlStatement fTypedNumberRows(const QString &query, const QVariantList &values, const QString &number);
// The rows of a statement, each with all its fields (names in lower case).
QList<QVariantMap> fStatementRows(const SqlStatement &statement);
} // namespace RqstPickers
