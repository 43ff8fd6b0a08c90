#pragma once

// The contract deduction picker of a service purchase document ("انتخاب کسورات"): which legal deductions
// of the document's contract it withholds, and how much of each (proposed as the document's actual net
// amount times the deduction's percentage, in whole units; the amount may be lowered, and the server
// refuses one above the proposal). A deduction is chosen once. It starts from what the document withholds
// and writes nothing itself: the allocation window saves what it chose. With the tool bar hidden it only
// shows them.
//     TForm_Buy_SelectDeductionsTreaty picker(owner);
//     picker.vRefRecNo = recNo;
//     picker.vIndexDocument = QString::number(kind);
//     fShowFormModal(picker);
//     picker.vChosen ...

#include "forms/FormBase.h"
#include "services/Unit_Buy_ServicePricingData.h"

class QTableWidget;
class QToolBar;

class TForm_Buy_SelectDeductionsTreaty : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_SelectDeductionsTreaty(QWidget *parent = nullptr);

    // Only shows the deductions: no tool bar, nothing changed.
    void pSetReadOnly(bool readOnly);
    // The deductions chosen from the contract's (by their AdvertRecNo): added unless chosen already; how
    // many were added.
    int pAddDeductions(const QList<int> &deductions);
    // The contract's deductions in the pick list "لیست کسورات قرارداد", several chosen.
    void pAdvertRequest();
    // The sum of the chosen amounts.
    Money fTotal() const;

    int vRefRecNo = 0;
    int vAdvertRecNo = 0;
    QString vIndexDocument;
    bool vStatusExr = false;
    QList<ServiceDeduction> vChosen;
    QTableWidget *MyDBGrid_ExchequerPurpose;
    QToolBar *ToolBar_RNavigator;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;

private:
    void pFill();
    void pTakeAmounts();
    void pManageLock();
    QList<ServiceDeduction> vOffered;
    bool vReadOnly = false;
    bool vLoaded = false;
};
