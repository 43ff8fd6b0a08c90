#pragma once

// The purchase purposes of a payment request line (the purchase lines it is to pay): offered while the
// purchase module is there (an implementation registered with Registry::pRegisterService, else the
// treasury's own once the purchase module registers its hook); the request window shows them only then.

#include "text/Money.h"

#include <QVariant>

class QWidget;

class ExrPurchasePurposes
{
public:
    virtual ~ExrPurchasePurposes() = default;

    // The user's picks of a line grouped by supplier and currency: the number of groups, and the one
    // group's supplier (its detail kind and record), currency (null: rials) and totals.
    struct Totals
    {
        int groups = 0;
        int stateFormal = 0;
        QVariant refFormal;
        QVariant valuta;
        Money sumTot;
        Money sumTotValuta;
    };

    // The user's picks made again the stored purposes of the request's lines.
    virtual void pRead(int request) = 0;
    // Shows the purposes of a line modally, editable or not; then the totals of the user's picks of it.
    virtual Totals fShow(QWidget *owner, int line, bool editable) = 0;
    // The user's picks of a line dropped.
    virtual void pDrop(int line) = 0;
    // The stored purposes of the request's lines made the user's picks, inside the request's save.
    virtual void pSave(int request) = 0;
};

// The registered implementation, else the treasury's own (Unit_Exr_SelectForPayment) while the purchase
// module says it is there (its hook "Buy.PurchasePurposes"); null while it is absent.
ExrPurchasePurposes *fExrPurchasePurposes();
