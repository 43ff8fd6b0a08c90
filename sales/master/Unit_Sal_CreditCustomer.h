#pragma once

// A customer's credit entries: per currency and kind (the ceiling of one invoice, or the standing ceiling of
// the customer's debt), each from its date on, with the customer's opening debt and claims. Opened from the
// customers window for one customer (pSetCustomer). Rights 3031 new, 3032 edit and 3033 delete, held on the
// server too (Sal.Tbl_CreditCustomer's table rights); the date order and the frozen opening figures are the
// server's rules as well (Sal.Trg_Sal_CreditCustomer_Rules).

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_CreditCustomer : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_CreditCustomer(QWidget *parent = nullptr);
    ~TForm_Sal_CreditCustomer() override;

    // The customer whose entries the window shows; the list opens on its current entry.
    Q_INVOKABLE void pSetCustomer(int recNo, const QString &code, const QString &name);

    DataSet *ADO_CreditCustomer;
    TMyDBGrid *MyDBGrid_CreditCustomer;
    TMyEdit *MyEdit_CustomerCode;
    QLabel *Label_CustomerName;
    TMyEdit *MyEdit_ValutaCode;
    QLabel *Label_ValutaName;
    QPushButton *Button_SelectValuta;
    QComboBox *ComboBox_Kind;
    TMyEdit *MyEdit_Date;
    TMyEdit *MyEdit_Amount;
    TMyEdit *MyEdit_Rate;
    TMyEdit *MyEdit_RialAmount;
    QGroupBox *GroupBox_Opening;
    TMyEdit *MyEdit_Debtor;
    TMyEdit *MyEdit_Creditor;
    QAction *AclSelectValuta;

    // Takes a currency as the entry's (while editing); the rate becomes 1 for the base currency.
    void pSetValuta(int recNo, const QString &code, const QString &name);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclSearchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pRateState();
    void pRialAmount();
    int vCustomer = 0;
    int vValuta = 0;
    int vSavedRecNo = 0;
    int vBaseValuta = 0;
    QString vBaseCode;
    QString vBaseName;
};

// Registers the credit window under its class name.
void pRegisterSalCreditForms();
