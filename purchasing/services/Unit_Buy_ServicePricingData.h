#pragma once

// The pricing steps of service purchase documents, which the pricing window, the deduction allocation
// window and the document window call: the actual price of a row (saved, deleted), the figures worked out
// from what was typed, and the contract deductions a document withholds, spread over its rows. Every call
// is one server function on the main connection (the server takes company and user from the session, checks
// right 2106 and locks the document, then the row, and reads their states again), in the caller's
// transaction when one is open, else in its own. A refusal throws CellarDocumentRefused with the message to
// show as it stands; any other failure SqlError.

#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// What a price step leaves: the actual price row (0 none), its net amount, the row's rate and state, the
// document's state and pricer.
struct ServicePriceResult
{
    int PriceRecNo = 0;
    Money SumTot;
    Money RateActual;
    int DIndexState = 0;
    int IndexState = 0;
    int PricerID = 0;
};

// One contract deduction of a document: the deduction, its title and percentage, the amount it proposes
// and what the document withholds of it (Saved false when not chosen).
struct ServiceDeduction
{
    int AdvertRecNo = 0;
    QString DeductionsTitle;
    Money Rate;
    Money Proposed;
    Money SumDeductions;
    bool Saved = false;
};

// A row's survey price (its first estimate): date and amount; Found false when it has none.
struct ServiceSurveyPrice
{
    bool Found = false;
    QString Date;
    QVariant Tot;
};

// A row's stored actual price (its last): the price row (0 none), the invoice's number and date, the figures
// as stored in the order ratefactor, totfactor, rialdiscount, centdiscount, other, prepayment, tax, rialtax,
// toll, rialtoll, rialdiscountgeneric, and the currency line.
struct ServiceStoredPrice
{
    int RecNo = 0;
    QString FactorNo, FactorDate;
    QVariantList Figures;
    int RefValuta = 0;
    QString NameValuta;
    QVariant SumTotValuta, ValutaRate;
};

class BuyServicePricing
{
public:
    // The document's stored state (IndexState, 1-5); 0 when it is gone or the read failed.
    static int fStoredState(int recNo);
    static ServiceSurveyPrice fSurveyPrice(int drecno);
    static ServiceStoredPrice fStoredPrice(int drecno);
    // The rate the contract offers for the service (one value).
    static SqlStatement fTreatyRate(const QVariant &treaty, const QVariant &service);
    // The figures of an actual price from what was typed (keys in lower case as the price row's columns:
    // ratefactor, totfactor, rialdiscount, centdiscount, other, prepayment, tax, rialtax, toll, rialtoll,
    // rialdiscountgeneric, refvaluta, sumtotvaluta, valuta_rate), with rialcentdiscount, sumtot and total.
    static QVariantMap fFigures(int kind, const QVariantMap &typed);
    // Why the user may not edit ("ويرايش") or delete ("حذف") the row's actual price; empty when it may.
    static QString fPriceRefusal(int drecno, const QString &action);
    // Saves the row's actual price as typed (the keys of fFigures, with factorno, factordate and recno, the
    // actual price row the window loaded, 0 none); loadedState is the document state the window shows.
    static ServicePriceResult fSavePrice(int drecno, int loadedState, const QVariantMap &typed);
    // Deletes the row's actual price loadedPrice.
    static ServicePriceResult fDeletePrice(int drecno, int loadedState, int loadedPrice);

    // The deductions of the document's contract, with what it withholds; kind 1169 for a purchase invoice.
    static QList<ServiceDeduction> fDeductions(int recNo, int kind = 0);
    // Their pick list (AdvertRecNo, DeductionsTitle, Rate).
    static SqlStatement fDeductionPick(int recNo, int kind);
    // Withholds the deductions chosen (each its AdvertRecNo and SumDeductions) and spreads their total over
    // the rows; with none given spreads those the document withholds again. Returns the total.
    static Money fAllocateDeductions(int recNo, int loadedState,
                                     const std::optional<QList<ServiceDeduction>> &chosen);
    static void pRemoveDeductions(int recNo, int loadedState);
};
