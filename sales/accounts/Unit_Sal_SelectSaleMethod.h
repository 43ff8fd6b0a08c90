#pragma once

// A sale account group's accounts per sale method (type 1) or per sale process (type 2), one row per method
// or process. An account is replaced by picking another (an account not picked keeps its value); delete
// clears all six accounts of a row and keeps the row. Both ask right 3130, here and in
// Sal.SP_SaveSelectSaleMethod. A return process shows only the returns accounts, a sale process only the
// sales accounts.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;
class TSal_MoeinBox;

class TForm_Sal_SelectSaleMethod : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_SelectSaleMethod(QWidget *parent = nullptr);

    // The group, the type (1 methods, 2 processes), the group's code and title; opens the list.
    void pManagerForm(int refGroup, int type, const QString &code, const QString &name);

    DataSet ADO_SelectSaleMethod;
    TMyEdit *MyEdit_GroupCode;
    TMyEdit *MyEdit_GroupName;
    TSal_MoeinBox *MoeinBox[6];
    TMyDBGrid *MyDBGrid_ListSaleMethod;
    int vRefGroup = 0;
    int vType = 1;
    // The account picked for each box while editing (0: none picked).
    int vPicked[6] = {};

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pSave() override;
    void pDelete() override;

private:
    void pShowEditors();
};
