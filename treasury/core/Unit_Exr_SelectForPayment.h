#pragma once

// The purchase purposes of a payment request line (the purchase lines it is to pay), picked into the
// user's own rows (Tbl_Exr_TempSelectForPayment) from the server's list of the purchase lines the user may
// see (Exr.Fun_PurchasePurposeSources) and stored with the request (Exr.SP_SavePurchasePurposes). The
// request window reaches them through ExrPurchasePurposes while the purchase module is there.

#include "core/Unit_Exr_PurchasePurposes.h"
#include "forms/FormBase.h"

class QGroupBox;
class QRadioButton;
class TMyDBGrid;

class TForm_Exr_SelectForPayment : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_SelectForPayment(QWidget *parent = nullptr);
    ~TForm_Exr_SelectForPayment() override;

    void pReadList() override;
    // Offers the documents with purchase lines to pay, then the chosen one's lines, and adds the chosen
    // lines; the personnel kind offers nothing.
    void AclNewExecute();
    void AclDeleteExecute();

    // Set by the caller before showing: the request line and whether its purposes may change.
    int vRefRecNo = 0;
    bool vStatusExr = false;
    // The purpose kind: "1999" purchases, "4999" personnel.
    QString vIndexDocument = QStringLiteral("1999");

    QGroupBox *RadioGroup_Kind;
    QRadioButton *RadioButton_Buy;
    QRadioButton *RadioButton_Personnel;
    TMyDBGrid *MyDBGrid_Select;
    DataSet *ADO_Select;

protected:
    void showEvent(QShowEvent *event) override;
};

// The treasury's purchase purposes over the server's functions; offered to the request window while the
// purchase module says it is there (its hook "Buy.PurchasePurposes").
ExrPurchasePurposes *fExrSelectForPayment();
