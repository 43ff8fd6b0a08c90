#pragma once

// The order-cost picker ("انتخاب هزینه های سفارش"): which costs of purchase orders (rows of service
// purchases, service rows of other purchase invoices) a document carries, chosen among those the server
// offers it (dbo.Fun_Buy_OrderCostRows: for a document taken from purchase orders the costs bought for
// them, else any not made for a sale, charged to no other document), each once. It starts from what the
// document carries and writes nothing itself: the allocation window spreads what it chose. With the tool
// bar hidden it only shows them.
//     TForm_Buy_SelectOrderBuy picker(owner);
//     picker.vRefRecNo = recNo;
//     fShowFormModal(picker);
//     picker.vChosen ...

#include "invoices/Unit_Buy_InvoiceAllocationData.h"
#include "services/Unit_Buy_ChoicePicker.h"

class TForm_Buy_SelectOrderBuy : public TBuy_ChoicePicker
{
    Q_OBJECT

public:
    explicit TForm_Buy_SelectOrderBuy(QWidget *parent = nullptr);

    // The costs offered (by their kind and row) added unless chosen already; how many were added.
    int pAddCosts(const QList<std::pair<int, int>> &costs);
    // The offered costs in the pick list "لیست هزینه ها", several chosen.
    void pAdvertRequest() override;
    Money fTotal() const;
    Money fTotalValuta() const;

    int vIndexAdvert = 0;
    QList<InvoiceOrderCost> vChosen;

protected:
    void showEvent(QShowEvent *event) override;
    void AclOkExecute() override;
    qsizetype fChosenCount() const override { return vChosen.size(); }
    void pRemoveChosen(int row) override { vChosen.removeAt(row); }
    void pFill() override;

private:
    void pLoad();
    QList<InvoiceOrderCost> vOffered;
};
