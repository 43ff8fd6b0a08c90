#pragma once

// Sale account groups: goods, services or fixed assets posted to the same six Moein accounts (sales,
// returns and cancellation, in rials and in currency). New, edit and delete ask rights 3124-3126 and the
// server's Sal.SP_SaveGroupAccount / Sal.SP_DeleteGroupAccount ask them again; a group with items keeps its
// code, title and kind and stays. From here the group's items (right 3127) and its accounts per sale
// method and process (right 3129) open.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TMyEdit;
class TSal_MoeinBox;

class TForm_Sal_GroupAccount : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_GroupAccount(QWidget *parent = nullptr);

    DataSet ADO_GroupAccount;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    QComboBox *ComboBox_District;
    QCheckBox *CheckBox_Active;
    TSal_MoeinBox *MoeinBox[6];
    TMyDBGrid *MyDBGrid_ListGroupAccount;
    QAction *AclSelectObject;
    QAction *AclSelectSaleMethod;
    QAction *AclSelectProcess;
    // The group shown, 0 for a new one.
    int vRecNo = 0;
    // True while a group that holds items is edited: its code, title and kind stay.
    bool vLockBox = false;

    // The district's text as the lists show it: "کالا", "خدمات", "دارایی ثابت".
    static QString fDistrictName(int district);
    void AclSelectObjectExecute();
    void AclSelectSaleMethodExecute();
    void AclSelectProcessExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    bool fInUse() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    bool fHasItems() const;
    void pLockBox();
    void pOpenAccounts(int type);
    int vSavedRecNo = 0;
};
