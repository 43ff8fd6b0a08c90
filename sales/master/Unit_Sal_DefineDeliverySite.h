#pragma once

// Delivery sites: the places sold goods are delivered to, a code of the company's length and two names.

#include "master/Unit_Sal_MasterList.h"

class TForm_Sal_DefineDeliverySite : public TForm_Sal_MasterList
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineDeliverySite(QWidget *parent = nullptr);

    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;

protected:
    bool fErrorFields() override;
};
