#pragma once

// Conversion of Moein accounts: the closing window for the whole year's balances of accounts of any group
// type, moved line by line onto one account in a voucher of species 100.

#include "vouchers/Unit_Acc_CloseAccount.h"

class TForm_Acc_ConvertMoein : public TForm_Acc_CloseAccount
{
    Q_OBJECT

public:
    explicit TForm_Acc_ConvertMoein(QWidget *parent = nullptr);
};
