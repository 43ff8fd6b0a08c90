#pragma once

// The declared sale price of sale rows, chosen on the server (Sal.Fun_SalePrices) for the sale window, the
// shop and the tests alike; and the one rounding to a base the pricing uses (dbo.Fun_CustomRound on the
// server).

#include "data/Unit_Sql.h"
#include "text/Money.h"

#include <QList>
#include <QString>

// One row to price. Zero stands for none (customer, group, centre, method, process, master item) and, for
// the currency, for the company's base currency; a quantity of 0 or less counts as 1.
struct SalePriceRow
{
    int KindOfService = 1; // 1 goods, 2 services
    int RNObject = 0;
    int RNScruple = 0;
    Decimal Qty;
    QString DocumentDate; // "yyyy/mm/dd"
    int RefCustomer = 0;
    int GroupCustomer = 0;
    int RefSaleCenter = 0;
    int RefSaleMethod = 0;
    int RefProcess = 0;
    int RNValuta = 0;
    int MasterRNObject = 0;
};

// The declaration row chosen for a sale row; DRecNo 0 when no declared price applies.
struct SalePrice
{
    int DRecNo = 0;
    int IndexTypePrice = 0; // 1 final: the price is fixed; 2 not final: it stays editable
    Money Rate;
    int RefGroup = 0;
    int RefCustomer = 0;
    QString StartDate;
    int DocumentNo = 0;
    int RefRecNo = 0;

    bool fFound() const { return DRecNo != 0; }
    bool fFinal() const { return IndexTypePrice == 1; }
};

// The prices of many rows in one round trip, in the order of rows. Throws SqlError when the server refuses.
QList<SalePrice> fSalePrices(const QList<SalePriceRow> &rows, const QSqlDatabase &db = fDatabaseFor({}));
SalePrice fSalePrice(const SalePriceRow &row, const QSqlDatabase &db = fDatabaseFor({}));

// The last declared general price of an item in a unit and currency (0: the base currency) on or before a
// date (strictly before with before); DRecNo 0 when none. Throws SqlError.
SalePrice fLastSalePrice(int kind, int object, int scruple, int valuta, const QString &date,
                         bool before = false, int process = 0, const QSqlDatabase &db = fDatabaseFor({}));

// Rounding modes of fCustomRound, as the bulk price change numbers them.
enum class CustomRound
{
    Nearest = 0,
    Up = 1,
    Down = 2
};

// value rounded to a multiple of base: the nearest (halves away from zero), the next up or the next down.
// A base of 0 or below leaves the value as it is. The same results as dbo.Fun_CustomRound.
Money fCustomRound(const Money &value, const Money &base, CustomRound mode);
