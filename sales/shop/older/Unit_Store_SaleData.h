#pragma once

// The data layer of the older shop's counter sales and goods baskets, over their server functions: the one
// writer of a sale (Sal.SP_Tbl_StoreSal_List_Post) and of its parameter answers, the stock check before a
// payment, the row amounts after factors, the box total, and the baskets' writer, numbering and active mark.
// Every call is one round trip in the caller's transaction (under a savepoint when one is open); a refusal
// throws SaleDocumentRefused with the server's message, any other failure SqlError. Company and user come
// from the session on the server whatever is passed.

#include "text/Money.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// The operations of a sale's post, as the server takes them.
namespace StoreSalOperation {
inline const QString AddRow = QStringLiteral("0");
inline const QString ChangeRow = QStringLiteral("1");
inline const QString TemporaryPayment = QStringLiteral("2");
inline const QString DeleteRow = QStringLiteral("3");
inline const QString DeleteSale = QStringLiteral("4");
inline const QString Payment = QStringLiteral("5");
inline const QString Return = QStringLiteral("6");
inline const QString StoreHeader = QStringLiteral("10");
} // namespace StoreSalOperation

// One post of a sale: the arguments of the window's posting routine (those an operation does not use stay
// as they are here) and the three references of the sales list.
struct StoreSalPost
{
    int RefRecNo = 0;
    int RNCellar = 0;
    int RNObject = 0;
    int RNScruple = 0;
    QString Qty = QStringLiteral("0");
    QString Rate = QStringLiteral("0");
    int RNBarCode = 0;
    int UserId = 0;
    int RNCustomer = 0;
    QString CumtomBy;
    QString FiscalYear;
    QString MyDate;
    QString MyChang = StoreSalOperation::AddRow;
    int MyRadif = 0;
    int RNSalType = 0;
    int Per1 = 100;
    int Per2 = 0;
    int ItemKind = 0; // 0 goods, 1 service
    QString MyComment;
    QString SalTime;
    int isReject = 0;
    int RejectUser = -1;
    int PaiedUser = 0;
    QString PaiedTime;
    QString PaiedDate;
    QString RejectTime;
    QString RejectDate;
    int RefProcess = 0;
    int RefSaleCenter = 0;
    int RefSaleMethod = 0;
    int RefDeliverySite = 0;
};

struct StoreSalStock
{
    QString Number; // "-1": the stock does not cover the sale
    QString Message;
    bool covered() const { return Number != QLatin1String("-1"); }
};

namespace StoreSalData {
// A new sale's record number from the key generator, before anything is written.
int fNewRecNo();
// Posts one operation on the sale as its held version (StoreSaleVersion); the sale's number (no). A sale
// changed since is refused (fChangedElsewhere).
int fPost(const StoreSalPost &post);
// The sale's number, 0 when it has no header.
int fSaleNo(int recNo);
// The sale's state (Stat, 0 when missing or unset).
int fStatus(int recNo);
// Whether the stock covers the sale.
StoreSalStock fStockCheck(int recNo, const QString &fiscalYear);
// The rows' additions, deductions and shares after their factors, on the held version as fPost.
void pUpdateSum(int recNo);
// The parameter answers: all removed (remove), made afresh from the sale type (row 0), or one answered; on
// the held version, as fPost.
void pPostParameters(int recNo, int saleType, int row, const QString &value, bool remove = false);
// Takes the optional discount factor belong off the sale, on the held version as fPost.
void pRemoveDiscount(int recNo, int belong);
// The box total of sales in state stat dated from..to of the fiscal year, without returned sales.
Money fBoxTotal(int stat, const QString &from, const QString &to, const QString &fiscalYear);
// What of an item may still be sold from a warehouse.
QString fRemainForSale(int cellar, int object, const QString &fiscalYear);
// Posts the rows of an active basket into the sale as new goods rows of the basket's warehouse: each
// quantity times multiplier, the basket's item, unit, barcode and price, the sale type's shares for its
// items (100 and 0 for the others); header carries the sale and its header values. The sale's number;
// a basket not stored or inactive throws SaleDocumentRefused.
int fPostBasket(StoreSalPost header, int basket, const QString &multiplier);
} // namespace StoreSalData

// One post of a goods basket: the operation ("0" new row, "1" change row, "3" delete row, "4" delete the
// basket) with the row's values.
struct BasketPost
{
    int Basket = 0;
    int RNObject = 0;
    int RNScruple = 0;
    QString Qty = QStringLiteral("0");
    QString Rate = QStringLiteral("0");
    int RNBarCode = 0;
    int RNCellar = 0;
    QString Name;
    QString Operation = QStringLiteral("0");
    int Radif = 0;
};

namespace BasketData {
// The next basket number of the company (used up whether or not the basket gets a row).
int fNewBasket();
// The basket's version as stored, read before its rows.
QVariant fVersion(int basket);
// Posts one operation on the basket as read at version (null: a basket its window started and has not
// stored yet), which then holds the basket's version after it; the row's Radif (0 for a delete). A basket
// changed since is refused (fChangedElsewhere).
int fPost(const BasketPost &post, QVariant &version);
// As fPost: the basket as read at version, which then holds the version after the mark.
void pSetActive(int basket, bool active, QVariant &version);
// Whether the basket is stored.
bool fExists(int basket);
} // namespace BasketData
