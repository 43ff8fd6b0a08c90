#pragma once

// The sales definition windows of a code and two names, one laid out for each kind: delivery sites (the
// places sold goods are delivered to) and sale methods.

#include "master/Unit_Sal_MasterList.h"

struct SalCodeNamesKind
{
    SalListSpec list;
    QString nameField, nameENField; // the Persian and Latin name columns
};

SalCodeNamesKind fSalDeliverySiteKind();
SalCodeNamesKind fSalSaleMethodKind();

class TForm_Sal_CodeNames : public TForm_Sal_MasterList
{
    Q_OBJECT

public:
    TForm_Sal_CodeNames(const SalCodeNamesKind &kind, QWidget *parent = nullptr);

    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;

protected:
    bool fErrorFields() override;
};
