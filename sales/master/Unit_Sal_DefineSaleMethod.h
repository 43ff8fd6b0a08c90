#pragma once

// Sale methods: the ways of selling a company chooses on its documents and price declarations, a code of
// the company's length and two names. A method's ledger links go with it.

#include "master/Unit_Sal_MasterList.h"

class TForm_Sal_DefineSaleMethod : public TForm_Sal_MasterList
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineSaleMethod(QWidget *parent = nullptr);

    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;

protected:
    bool fErrorFields() override;
};
