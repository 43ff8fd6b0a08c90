#pragma once

// The shareholder companies, in two modes: the main companies of the holding ("شرکتهای اصلی", every row
// saved a main company, rights 5002-5004) or all shareholder companies ("شرکتهاي سهامدار", the flag as
// ticked, rights 5050-5052, and their representatives); and the representatives of one company. A company
// that holds, has subsidiaries or whose persons represent a holding keeps its name and is not deleted; a
// person who represents a holding is neither changed nor deleted.

#include "holding/Unit_Fin_HoldingCommon.h"

class QCheckBox;
class TMyEdit;

// A shareholder company's representatives.
static constexpr int RightRepresentatives = 5015;

class TForm_Fin_ShareHolderCompanies : public TForm_Fin_Record
{
    Q_OBJECT

public:
    explicit TForm_Fin_ShareHolderCompanies(bool DefineParentCompany, QWidget *parent = nullptr);
    static void ShowForm(bool DefineParentCompany);

    bool LocalDefineParentCompany;
    TMyEdit *MyEdit_CompanyName;
    TMyEdit *MyEdit_Address;
    TMyEdit *MyEdit_PhoneNumbers;
    QCheckBox *CheckBox_isParentCompany;
    QComboBox *ComboBox_Month;
    QAction *AclPersons = nullptr;

protected:
    void pReadList() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    bool fUsed() const override;
    void pNewRow(DataSet &row) override;
};

class TForm_Fin_ShareHolderPersons : public TForm_Fin_Record
{
    Q_OBJECT

public:
    explicit TForm_Fin_ShareHolderPersons(int RefShareHolderCompany, QWidget *parent = nullptr);
    static void ShowForm(int RefShareHolderCompany);

    int LocalRefShareHolderCompany;
    TMyEdit *MyEdit_FirstName;
    TMyEdit *MyEdit_Lastname;

protected:
    void pReadList() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    bool fUsed() const override;
    void pNewRow(DataSet &row) override;
};
