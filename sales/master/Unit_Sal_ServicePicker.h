#pragma once

// The company's services as the sales module offers them to lower modules (ISaleServices): the warehouse's
// specials window picks the service a special measures through it.

#include "data/Services.h"

class SaleServices : public ISaleServices
{
public:
    int fPickService(QWidget *owner) override;
    QString fServiceCaption(int recNo) override;
};

// Registers the module's one instance.
void pRegisterSalServicePicker();
