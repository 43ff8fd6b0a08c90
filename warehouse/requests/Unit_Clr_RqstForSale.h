#pragma once

// The goods request of a sale document, as the warehouse offers it to the sales module (ISaleGoodsRequest):
// one call of Clr.SP_SaveRqstForSale, which makes the request from the sale's goods rows under the sale
// document's lock.

#include "data/Services.h"

class RqstForSale : public ISaleGoodsRequest
{
public:
    int fRequestForSale(int saleRecNo, int number, const QString &date, int project) override;
    QString fRequestProgress(int saleRecNo) override;
};

// Registers the warehouse's one instance.
void pRegisterRqstForSale();
