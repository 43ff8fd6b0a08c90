#pragma once

// The order picker of a service purchase ("انتخاب سفارش"): the goods purchase orders a document carries the
// costs of. The orders chosen for the document the user has open are the user's rows of
// dbo.Tbl_Buy_SelectDocumentsBuy (each user reads and writes only the user's own); the document's save
// turns them into its order links. Opened for a stored document it first shows that document's stored
// orders; for a new one the orders chosen since it was started. Only confirmed orders (kind 1166) of the
// session's company are offered, each once.
//     TForm_Buy_SelectDocuments picker(owner);
//     picker.vRefRecNo = recNo;          // 0 for a document not yet saved
//     picker.vIndexDocument = kind;
//     picker.pSetReadOnly(browsing);     // a browsed document's orders are only shown
//     fShowFormModal(picker);
//     picker.fFirstChosen();

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>
#include <QVariantMap>
#include <optional>

class QToolBar;
class TMyDBGrid;

struct BuyChosenOrder
{
    int RecNo = 0;
    int DocumentNo = 0;
    QString DocumentDate;
    QString Title;
};

class TForm_Buy_SelectDocuments : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_SelectDocuments(QWidget *parent = nullptr);

    // Without its tool bar and writes (a browsed document).
    void pSetReadOnly(bool readOnly);
    // The orders chosen, in the order they were chosen.
    QList<BuyChosenOrder> fChosen() const;
    std::optional<BuyChosenOrder> fFirstChosen() const;
    // The confirmed orders chosen from the list (the list's rows by their lower-case names): added unless
    // already chosen; how many were added.
    int pAddOrders(const QList<QVariantMap> &orders);
    // The order list ("لیست هزینه ها"), several chosen.
    void pAdvertRequest();

    int vRefRecNo = 0;
    int vIndexDocument = 0;
    int vAdvertRecNo = 0;

    DataSet ADO_ExchequerPurpose;
    TMyDBGrid *MyDBGrid_ExchequerPurpose;
    QToolBar *ToolBar_Actions;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;

private:
    // The stored document's orders as the user's rows (a new document keeps the rows chosen so far).
    void AclFetchExecute() override;
    void CADO_ExchequerPurpose();
    void pManageLock();
    bool vReadOnly = false;
    bool vLoaded = false;
};
