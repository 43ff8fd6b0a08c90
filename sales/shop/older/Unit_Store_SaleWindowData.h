#pragma once

// The reads of the older shop's counter windows (TfmSalStore, the till, and TfmdefineBasket, the goods
// baskets): the user's sale types, processes and defaults, the codes typed at the counter, a sale's rows,
// header, parameter answers and receipt, the sales list and the baskets' lists. The writes are the server
// functions of Unit_Store_SaleData.h; the sale's record version is StoreSaleVersion's. A call that returns a
// statement or opens a query throws SqlError; the single values read empty (or false) when the read failed.

#include "data/Unit_Sql.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

namespace StoreSalWindowData {
// The user's sale types with their shares (RecNo, NameSalType, Per1, Per2).
SqlStatement fSaleTypes();
// True when the user has a sale type.
bool fHasSaleTypes();
struct SaleType
{
    int recNo = 0;
    QString name;
    int per1 = 0, per2 = 0;
};
std::optional<SaleType> fSaleType(int recNo);
// The user's default sale type (empty for none).
QString fDefaultSaleType();
// True when the item counts for the sale type (its shares apply).
bool fSaleTypeCovers(int saleType, int object);
// True when the sale type asks parameters; a sale's answers in order.
bool fSaleTypeHasParameters(int saleType);
struct ParameterAnswer
{
    int radif = 0;
    QString name, value, isNull;
};
QList<ParameterAnswer> fParameterAnswers(int sale);

// The user's processes of kind (1 sale, 2 return), the company's active sale centres, sale methods and
// delivery sites, as (key, name).
KeyNames fUserProcesses(int kind);
KeyNames fSaleCenters();
KeyNames fSaleMethods();
KeyNames fDeliverySites();
// The company's sale centres, as their picker lists them.
SqlStatement fSaleCenterList();
// The user's defaults (none for a user without a row).
struct UserDefaults
{
    int saleMethod = 0, deliverySite = 0;
    QString customerCode, cellarCode;
};
std::optional<UserDefaults> fUserDefaults();

// The active customers of classes 1 to 3 (RecNo, CustomerCode, CustomerName) by code; the one of a code.
SqlStatement fCustomers();
std::optional<IdName> fCustomerOfCode(const QString &code);
// The warehouse of a code among those the user may issue from.
std::optional<IdName> fCellarOfCode(const QString &code);
// The barcode of a code among those lying in the warehouse, priced for quantity today, with the columns of
// StoreSaleLookups::fBarcodesSql (RecNo, RNObject, RNScruple, CodeObject, NameObject, NameScruple, Price,
// TypePrice).
std::optional<QSqlRecord> fBarcodeOfCode(const QString &quantity, int cellar, const QString &code);
// The active service of a code.
std::optional<IdName> fServiceOfCode(const QString &code);
// The codes of a row's service, warehouse and barcode (empty when none).
QString fServiceCode(const QVariant &service);
QString fCellarCode(const QVariant &cellar);
QString fBarcode(const QVariant &barcode);

// The sale's rows with their names, units, amounts and a barcode of the item.
SqlStatement fSaleRows(int sale);
// The sale as stored: its customer's and warehouse's codes, sale type and buyer's name.
struct SaleHeader
{
    QString customerCode, cellarCode, saleType, customBy;
};
std::optional<SaleHeader> fSaleHeader(int sale);
// True when the sale has been returned.
bool fReturned(int sale);
// The sales of the states from..to between the dates, each with the version a step from the list sends.
SqlStatement fSalesList(int fromState, int toState, const QString &from, const QString &to,
                        const QString &fiscalStart);
// A receipt: the sale's rows with its header, the customer, the company and the parameter answers, only
// while the sale is paid or temporarily paid.
SqlStatement fReceipt(int sale);
// True when the company has optional discount factors; the one given to the sale (empty for none).
bool fHasOptionalDiscounts();
QString fGivenDiscount(int sale);

// The active baskets of the warehouse with their counts and sums; every basket with the version its save
// sends back; a basket's rows.
SqlStatement fActiveBaskets(int cellar);
SqlStatement fBasketsList();
SqlStatement fBasketRows(int basket);
} // namespace StoreSalWindowData
