#pragma once

// The data layer of a purchase contract's details (TForm_Buy_DetailTreaty): the details with their record
// versions, a detail's item rows and legal deductions, the lookups that complete a typed row, the pick lists
// and the save and delete, which the server holds for every writer (dbo.SP_Buy_SaveTreaty,
// dbo.SP_Buy_DeleteTreatyDetail: rights 3190-3193, the rows' rules, the contract's cover). Every call throws
// SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

class QJsonArray;
class QJsonObject;

// The contract's details in priority order, each with the version its save sends back (fEditVersion).
SqlStatement fBuyTreatyDetailRows(int treaty);

// An item found for a row: its key, code, name, main unit and its name, second unit (null for a service);
// empty when none.
using BuyTreatyObject = QVariantList;
// An item row of a detail as stored.
struct BuyTreatyItemRow
{
    int drecNo = 0, kind = 0;
    QVariant barCodeKey;
    QString barCode;
    BuyTreatyObject object;
    QString qty, rate;
};
QList<BuyTreatyItemRow> fBuyTreatyItemRows(int detail);
struct BuyTreatyDeductionRow
{
    int drecNo = 0;
    QString title, rate;
    QVariant moein;
    QString moeinCode, moeinName;
};
QList<BuyTreatyDeductionRow> fBuyTreatyDeductionRows(int detail);

// The goods (kind 1) or active service by its code (byCode) or title.
BuyTreatyObject fBuyTreatyFindObject(int kind, bool byCode, const QString &text);
// A barcode's key and its item in the barcode's own unit; key invalid when none.
struct BuyTreatyBarCode
{
    QVariant key;
    BuyTreatyObject object;
};
BuyTreatyBarCode fBuyTreatyBarCode(const QString &barCode);
// The active Moein of the code; key invalid when none.
KeyName fBuyTreatyMoein(const QString &code);

// The pick lists: the row kinds (Kind, ServiceName), the barcodes (BarCode, CodeObject, NameObject), the
// goods with their inventory kind or the purchasable services (CodeObject, NameObject, NameKind), the item's
// main and second unit (RecNo, NameScruple), the active Moeins (CodeMoein, NameMoein).
SqlStatement fBuyTreatyKindPick();
SqlStatement fBuyTreatyBarCodePick();
SqlStatement fBuyTreatyObjectPick(int kind);
SqlStatement fBuyTreatyUnitPick(int object);
SqlStatement fBuyTreatyMoeinPick();

// True when the contract has a detail after the one of priority.
bool fBuyTreatyHasLaterDetail(int treaty, const QVariant &priority);
// Saves a detail with its item rows and deductions, read at version; the detail's key, 0 when none came back.
int fBuySaveTreatyDetail(const QJsonObject &detail, const QJsonArray &items, const QJsonArray &deductions,
                         const QVariant &version);
void pBuyDeleteTreatyDetail(const QVariant &recNo);
