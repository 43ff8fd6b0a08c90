#include "invoices/Unit_Buy_InvoiceSpreadForm.h"

#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_InvoiceAllocationData.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

TBuy_InvoiceSpreadForm::TBuy_InvoiceSpreadForm(QWidget *parent, TForm_Buy_BuyDailyDocuments *owner)
    : TFormBase(parent), vOwner(owner)
{
}

QToolBar *TBuy_InvoiceSpreadForm::fSpreadToolBar(const QString &selectCaption)
{
    BitBtn_SelectCellar = new QToolButton(this);
    BitBtn_SelectCellar->setObjectName(QStringLiteral("BitBtn_SelectCellar"));
    AclSelectOrderBuy =
        fAddAction("AclSelectOrderBuy", selectCaption, [this] { AclSelectOrderBuyExecute(); });
    BitBtn_SelectCellar->setDefaultAction(AclSelectOrderBuy);
    BitBtn_SelectCellar->setText(QStringLiteral("..."));
    AclShowOrderBuy =
        fAddAction("AclShowOrderBuy", QStringLiteral("نمایش"), [this] { AclShowOrderBuyExecute(); });
    AclOk->setText(QStringLiteral("تسهيم هزينه"));
    AclOk->setToolTip(QStringLiteral("تاييد"));
    AclEdit->setText(QStringLiteral("ويرايش"));
    AclDelete->setText(QStringLiteral("حذف"));
    AclUndo->setText(QStringLiteral("لغو"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclShowOrderBuy, AclOk, AclEdit, AclDelete, AclUndo, AclExit});
    return toolBar;
}

void TBuy_InvoiceSpreadForm::pFollowOwner()
{
    if (!vOwner) {
        vState = fStoredState();
        return;
    }
    const QRect owner = vOwner->frameGeometry();
    move(owner.left() + 20, owner.top() + 227);
    vRefRecNo = vOwner->vRecNo;
    vState = vOwner->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
}

int TBuy_InvoiceSpreadForm::fStoredState() const
{
    if (vRefRecNo == 0) return 0;
    return BuyInvoiceAllocationData::fStoredState(vRefRecNo);
}

bool TBuy_InvoiceSpreadForm::fErrorPosted()
{
    // Another document's rows are the server's to check, every one of them.
    if (!vOwner) return false;
    const int drecno = vOwner->Rows->ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
    if (BuyInvoiceAllocationData::fRowState(drecno) == 5) {
        pMsgError(QStringLiteral("ردیف سند در وضعیت حسابداری است و قابل تسهیم نمی باشد"));
        return true;
    }
    return false;
}

bool TBuy_InvoiceSpreadForm::fUnpriced()
{
    if (BuyInvoiceAllocationData::fUnpricedRows(vRefRecNo) > 0) {
        pMsgError(QStringLiteral("برای همه اقلام قیمت گذاری واقعی انجام نشده است."));
        return true;
    }
    return false;
}

void TBuy_InvoiceSpreadForm::pAfterStep()
{
    vModified = true;
    if (vOwner) {
        // The owner's buffer takes the rows' new amounts.
        BuyDailyDocumentsData::pFillPrices(vRefRecNo);
        pReOpenDataSet(vOwner->Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
    }
    vState = fStoredState();
    pSearch();
}

void TBuy_InvoiceSpreadForm::AclUndoExecute()
{
    pSearch();
}
