#pragma once

// The amounts and counter accounts of an acquired asset ("اطلاعات حسابها"): price, discounts, costs, the
// cost price, accumulated depreciation (receipts from group companies), residual value and the supplier's
// invoice number; the value-added tax base and rates (purchases); the counter account's subsidiary and
// detail accounts, cost centre and activity. The amounts go to the current asset, to every asset of its
// line, or shared among them to the rial; the save (AssAccount's fAssSaveAccount) gives each asset's first
// thread its life. The same save serves the callers that drive the window without showing it.
// For an exit (3521-3524) or a price change (3543) it holds the document's counter accounts
// (pSetDocument), saved by dbo.SP_Ass_SaveDocumentAccount; a renewal price change (kinds 1 and 2) also
// its purchase and seller: a price typed here replaces the change's amount through the change's save.
// The counter account's detail levels follow its subsidiary account's kinds as a voucher line's do (the
// detail account, cost centre and activity open only when it takes them; the detail picker lists its
// kinds); the server refuses the same through dbo.SP_Ass_CheckCounterAccount (dbo.Fun_Acc_CheckVoucherLine)
// and a key of another kind. An exit's account box is "حساب هزینه" for sales and deletions, "حساب مقابل"
// otherwise; a renewal's purchase is saved under right 3624, the price changes' accounts under 3623.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TMyEdit;

class TForm_Ass_AssetAccount : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_AssetAccount(QWidget *parent = nullptr);
    ~TForm_Ass_AssetAccount() override;

    void pManagerForm(int kind);
    // The asset the window shows and saves.
    void pSetAsset(int asset);
    // The exit or price change (its header's RecNo) whose counter accounts the window shows and saves.
    void pSetDocument(int recNo);
    // Set by a save since the asset was set, for the caller to read its list again.
    bool vSaved = false;

    DataSet *ADO_Asset;
    QLineEdit *Edit_NoPlaque;
    QLineEdit *Edit_NameAsset;
    QLineEdit *Edit_Method;
    QLineEdit *Edit_Qty;
    QCheckBox *CheckBox_AssignAll;
    QCheckBox *CheckBox_Share;
    TMyEdit *MyEdit_Price;
    TMyEdit *MyEdit_RialDiscount;
    TMyEdit *MyEdit_CentDiscount;
    TMyEdit *MyEdit_RialCentDiscount;
    TMyEdit *MyEdit_PriceFix;
    TMyEdit *MyEdit_PriceOther;
    TMyEdit *MyEdit_Total;
    QLabel *Label_DepStock;
    TMyEdit *MyEdit_DepStock;
    TMyEdit *MyEdit_MaxPricePaper;
    TMyEdit *MyEdit_FactorNo;
    QLabel *Label_Seller;
    QLineEdit *Edit_NameSeller;
    QAction *AclSelectSeller;
    QGroupBox *GroupBox_View;
    QGroupBox *GroupBox_Amounts;
    QGroupBox *GroupBox_Tax;
    QCheckBox *CheckBox_IsPrice;
    QCheckBox *CheckBox_IsPriceFix;
    QCheckBox *CheckBox_IsPriceOther;
    TMyEdit *MyEdit_Tax;
    TMyEdit *MyEdit_Toll;
    TMyEdit *MyEdit_RialTax;
    TMyEdit *MyEdit_RialToll;
    QGroupBox *GroupBox_Account;
    TMyEdit *MyEdit_CodeMoein;
    QLineEdit *Edit_NameMoein;
    TMyEdit *MyEdit_CodeFormal;
    QLineEdit *Edit_NameFormal;
    TMyEdit *MyEdit_CodeCostCenter;
    QLineEdit *Edit_NameCostCenter;
    TMyEdit *MyEdit_CodeProject;
    QLineEdit *Edit_NameProject;
    QAction *AclSelectMoein;
    QAction *AclSelectFormal;
    QAction *AclSelectCostCenter;
    QAction *AclSelectProject;

    void AclEditExecute() override;
    // The values the save takes, from the fields; Scope follows the assignment box.
    QVariantMap fAccount(bool onlyAccounts) const;
    // Works out the derived amounts from the fields, as the server does.
    void pCalculate();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

private:
    QToolButton *fPicker(QAction *&action, const char *name, const std::function<void()> &run);
    void pPickFormal(const QString &title, const QString &condition, TMyEdit *code, QLineEdit *name,
                     QVariant &recNo, QVariant &kind, QVariant &group);
    void pResolveMoein();
    // Opens the detail levels that the subsidiary account takes and closes the rest.
    void pApplyMoein();

    int vIndexDocument = 3501;
    int vAsset = 0;
    int vDocument = 0;
    bool fForDocument() const { return vIndexDocument > 3520; }
    // The counter account's fields from the row read.
    void pFetchAccounts(const DataSet &r);
    void pFetchAmounts(const DataSet &r);
    // A renewal price change, whose purchase the amount box holds.
    bool fChangeAmounts() const;
    void pSaveChangeAmounts();
    QVariant vSeller, vSellerKind, vSellerGroup;
    QString vMoeinFormal;
    QVariant vMoein, vFormal, vFormalKind, vGroupFormal, vCostCenter, vGroupCostCenter, vProject,
        vGroupProject;
};
