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

#include "services/Unit_Buy_ChoicePicker.h"
#include "services/Unit_Buy_ServicePricingData.h"

class TForm_Buy_SelectDeductionsTreaty : public TBuy_ChoicePicker
{
    Q_OBJECT

public:
    explicit TForm_Buy_SelectDeductionsTreaty(QWidget *parent = nullptr);

    void pSetReadOnly(bool readOnly) override;
    // The deductions chosen from the contract's (by their AdvertRecNo): added unless chosen already; how
    // many were added.
    int pAddDeductions(const QList<int> &deductions);
    // The contract's deductions in the pick list "لیست کسورات قرارداد", several chosen.
    void pAdvertRequest() override;
    // The sum of the chosen amounts.
    Money fTotal() const;

    bool vStatusExr = false;
    QList<ServiceDeduction> vChosen;

protected:
    void showEvent(QShowEvent *event) override;
    void AclOkExecute() override;
    qsizetype fChosenCount() const override { return vChosen.size(); }
    void pRemoveChosen(int row) override { vChosen.removeAt(row); }
    void pFill() override;

private:
    void pTakeAmounts();
    void pManageLock();
    QList<ServiceDeduction> vOffered;
};
