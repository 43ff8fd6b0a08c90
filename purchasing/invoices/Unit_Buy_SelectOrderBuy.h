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

#include "forms/FormBase.h"
#include "invoices/Unit_Buy_InvoiceAllocationData.h"

class QTableWidget;
class QToolBar;

class TForm_Buy_SelectOrderBuy : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_SelectOrderBuy(QWidget *parent = nullptr);

    void pSetReadOnly(bool readOnly);
    // The costs offered (by their kind and row) added unless chosen already; how many were added.
    int pAddCosts(const QList<std::pair<int, int>> &costs);
    // The offered costs in the pick list "لیست هزینه ها", several chosen.
    void pAdvertRequest();
    Money fTotal() const;
    Money fTotalValuta() const;

    int vRefRecNo = 0;
    int vAdvertRecNo = 0;
    QString vIndexDocument;
    int vIndexAdvert = 0;
    QList<InvoiceOrderCost> vChosen;
    QTableWidget *MyDBGrid_ExchequerPurpose;
    QToolBar *ToolBar_RNavigator;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;

private:
    void pLoad();
    void pFill();
    QList<InvoiceOrderCost> vOffered;
    bool vReadOnly = false;
    bool vLoaded = false;
};
