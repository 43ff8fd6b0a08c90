#pragma once

// The data layer of the production order window: the products it offers, the bases, the list of the
// fiscal year's orders, an order with its rows, its save and delete. Each function throws SqlError with the
// server's words.
//
// An order stands on a base (dbo.Fun_Por_OrderBases: the kinds the setting of kind 4001 lists, no base
// first; a setting that lists none offers no base and the production programmes): on no base its products
// are typed, on a base they are taken from that base's rows (dbo.Fun_Por_BaseRows: the station products of
// the active processes, or the rows of a sale form kind whose item has an active tree, with what the orders
// on them have not yet requested). dbo.SP_Por_SaveRequest (rights 7264 new, 7265 edit, 7267 confirm) saves
// the order with its rows, refuses a row that names no row of its base and item, writes the base's number
// itself, keeps the base while the order has rows and refuses a confirmation dated before the request
// («تاریخ تایید نمیتواند کوچکتر از درخواست باشد.»); a row counts as confirmed from its own date. A row
// materials went out for keeps its confirmation, product and method and at least the quantity they went
// out for, and its order is not deleted (dbo.Fun_Por_MaterialsIssued); dbo.SP_Por_DeleteRequest (7266).

#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class DataSet;

// IndexAdvert of Tbl_Por_HeadRequest: an order on no base; on the production programmes (the station
// products of the active processes).
constexpr int OrderBaseNone = 1000;
constexpr int OrderBaseProcess = 4003;

// Status of Tbl_Por_DetailRequest (a head's is 2 while only some of its rows are confirmed).
enum class RequestStatus
{
    Requested = 1,
    Incomplete = 2,
    Confirmed = 3
};

// The products of the trees' roots, "code - name".
QList<PorItem> fPorItems();

// The bases an order may stand on (IndexBase, NameBase), no base first.
IdNames fPorOrderBases();
// The next number of the fiscal year (numbers that are not whole numbers aside).
QString fPorNextRequestNo();
// Whether every order number of the fiscal year is a whole number, so the list may sort them as numbers.
bool fPorRequestNumbersAreWhole();
// The fiscal year's orders (RecNo, RequestNo, RequestDate, RequestTitle, StatusName), by number.
void pOpenPorRequestList(DataSet &list, bool numeric);
// The active trees' roots with a method, for «لیست کالاها».
SqlStatement fPorActiveTreeRoots();
// The open rows of the base kind for the order (dbo.Fun_Por_BaseRows, only those with something left).
SqlStatement fPorOrderBaseRows(int base, int request);

struct PorOrderRow
{
    int key = 0;          // DRecNo, 0 for a new row
    QVariantList product; // RNObject, KindOfService
    QString name;
    int method = 0;
    QString requested, confirmed, confirmedDate;
    QVariant baseRow; // RecNoAdvert
    QVariant baseNo;  // AdvertNo, null on no base
};

struct PorOrder
{
    int recNo = 0; // 0: a new one
    QString number, date, title, description;
    int base = OrderBaseNone;
    QList<PorOrderRow> rows;
    QVariant version; // the stored order's, read before it: its save sends it back
};
std::optional<PorOrder> fPorOrder(int recNo);
// Saves the order with its rows for the session's fiscal year; its key.
int fPorSaveRequest(const PorOrder &order);
// Saves the shown header without rows (the save's rules keep a received or issued row) and deletes the order,
// which the server refuses while it has rows («ابتدا محصولهای انتخاب شده را حذف کنید»).
void pPorDeleteRequestWithRows(const PorOrder &order);
