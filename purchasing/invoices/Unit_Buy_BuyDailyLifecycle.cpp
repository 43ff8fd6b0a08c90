#include "invoices/Unit_Buy_BuyDailyLifecycle.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyLifecycleData.h"
#include "posting/Unit_Clr_Accounting.h"
#include "posting/Unit_Clr_Document.h"
#include "posting/Unit_Clr_PostingData.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "vouchers/Unit_Acc_ShowDocument.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>

namespace {
constexpr int LifecycleIssuerSystem = 2500;

// A stored invoice shown on the invoice page while browsing; its state, else -1.
int fLifecycleState(TForm_Buy_BuyDailyDocuments *window)
{
    if (window->fEditing() || window->vTag != 1 || window->vRecNo == 0 ||
        window->ADO_HeadDocument.isEmpty() ||
        window->PageControl_Main->currentWidget() != window->TabSheet_Detail)
        return -1;
    return window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
}

// The current row's key, 0 for none or a row not stored.
int fLifecycleRow(TForm_Buy_BuyDailyDocuments *window)
{
    const DataSet &rows = window->Rows->ADO_Exportation;
    return rows.isOpen() && !rows.isEmpty() ? rows.value(QStringLiteral("DRecNo")).toInt() : 0;
}

// The server's refusal of the voucher's issue or take-back, told; true when refused.
bool fVoucherRefused(int recNo)
{
    try {
        const QString refusal = BuyInvoiceLifecycleData::fVoucherRefusal(recNo);
        if (refusal.isEmpty()) return false;
        pMsgError(refusal);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    return true;
}

void pAttachLifecycle(TForm_Buy_BuyDailyDocuments *window)
{
    QAction *cancel = fAddInvoiceAction(window, "AclCancel", QStringLiteral("برگشت از تایید"),
                                        BuyInvoiceLifecycle::AclCancelExecute);
    QAction *erase = fAddInvoiceAction(window, "AclDeleteInvoice", QStringLiteral("حذف"),
                                       BuyInvoiceLifecycle::AclDeleteExecute);
    erase->setShortcut(Qt::CTRL | Qt::Key_Delete);
    QAction *post = fAddInvoiceAction(window, "AclAccounting", QStringLiteral("صدور سند حسابداری"),
                                      BuyInvoiceLifecycle::AclAccountingExecute);
    QAction *show = fAddInvoiceAction(window, "AclShowaccounting", QStringLiteral("مشاهده سند حسابداری"),
                                      BuyInvoiceLifecycle::AclShowaccountingExecute);
    QAction *takeBack = fAddInvoiceAction(window, "AclDelAccounting", QStringLiteral("حذف سند حسابداری"),
                                          BuyInvoiceLifecycle::AclDelAccountingExecute);
    QAction *send = fAddInvoiceAction(window, "AclSendDocument", QStringLiteral("صدور اسناد انبار"),
                                      BuyInvoiceLifecycle::AclSendDocumentExecute);
    send->setVisible(Registry::fHasHook(QStringLiteral("TForm_Clr_DocumentProductAndUse.pShowForInvoice")));
    QAction *exportData = fAddInvoiceAction(window, "AclExportData", QStringLiteral("ارسال اطلاعات"),
                                            BuyInvoiceLifecycle::AclExportDataExecute);
    // Only a head office sends its invoices to its branches, and only a user with the transfer right.
    exportData->setVisible(fTransferMaster() && fHoldsRight(TransferDocumentsRight));
    if (QToolBar *bar = window->findChild<QToolBar *>())
        bar->addActions({cancel, erase, post, show, takeBack, send, exportData});
    const auto manage = [window, cancel, erase, post, show, takeBack, send, exportData] {
        const int state = fLifecycleState(window);
        const bool system =
            state >= 0 && window->ADO_HeadDocument.value(QStringLiteral("System")).toInt() != 0;
        cancel->setEnabled(state == 2 || state == 3);
        erase->setEnabled(state >= 0 && state <= 1 && !system &&
                          fGroupUserAccess(window->ADO_HeadDocument.asString(QStringLiteral("IssuantID")),
                                           QStringLiteral("Delete"), LifecycleIssuerSystem));
        post->setEnabled(state == 3 || state == 4);
        show->setEnabled(state == 4 || state == 5);
        takeBack->setEnabled(state == 4 || state == 5);
        send->setEnabled(state > 1);
        exportData->setEnabled(!window->fEditing());
    };
    QObject::connect(&window->ADO_HeadDocument, &DataSet::currentChanged, cancel, manage);
    QObject::connect(&window->Rows->ADO_Exportation, &DataSet::currentChanged, cancel, manage);
    QObject::connect(window->AclOk, &QAction::enabledChanged, cancel, manage);
    QObject::connect(window->PageControl_Main, &QTabWidget::currentChanged, cancel, manage);
    manage();
}
} // namespace

void BuyInvoiceLifecycle::AclCancelExecute(TForm_Buy_BuyDailyDocuments *window)
{
    const int state = fLifecycleState(window);
    if (state < 2) return;
    const int recNo = window->vRecNo;
    if (fAccessDenied(QStringLiteral("تایید"), BuyInvoiceLifecycleData::RightCancel, recNo)) return;
    try {
        const QString refusal = BuyDailyDocumentsData::fChangeRefusal(recNo);
        if (!refusal.isEmpty()) {
            pMsgError(refusal);
            return;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    // The later system stock counts of its warehouse go with it: named first, never deleted unasked.
    if (!fCancelCountsAgreed(recNo)) return;
    if (fMsgYesNo(QStringLiteral("آیا سند از تایید برگردد"), MsgDlgBtn::No) != mrYes) return;
    try {
        // One step on the server: every statement of the take-back or none.
        BuyInvoiceLifecycleData::fCancel(recNo, state);
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
    window->pShowAgain(recNo);
}

void BuyInvoiceLifecycle::AclDeleteExecute(TForm_Buy_BuyDailyDocuments *window)
{
    const int state = fLifecycleState(window);
    if (state < 0) return;
    const int recNo = window->vRecNo;
    if (fAccessDenied(QStringLiteral("حذف"), BuyInvoiceLifecycleData::RightDelete, recNo) ||
        fMsgDelete() != mrYes)
        return;
    try {
        const QString refusal = BuyDailyDocumentsData::fChangeRefusal(recNo);
        if (!refusal.isEmpty()) {
            pMsgError(refusal);
            return;
        }
        // The state shown: an invoice another user confirmed meanwhile is refused by the server.
        BuyInvoiceLifecycleData::pDelete(recNo, state);
    } catch (const SqlError &error) {
        pMsgError(error.text);
        window->pShowAgain(recNo);
        return;
    }
    pBalloonStatus(8);
    window->pShowAgain(recNo);
}

void BuyInvoiceLifecycle::AclAccountingExecute(TForm_Buy_BuyDailyDocuments *window)
{
    if (fLifecycleState(window) < 3) return;
    const int recNo = window->vRecNo;
    if (fVoucherRefused(recNo)) return;
    if (!fQuantitiesAgree({recNo}, window)) return;
    // The warehouse's posting run on this invoice, its date the earliest voucher date.
    TForm_Clr_Accounting posting(window);
    posting.pConfigue({recNo}, window->ADO_HeadDocument.asString(QStringLiteral("DocumentDate")));
    fShowFormModal(posting);
    if (posting.fSendDocument()) window->pShowAgain(recNo);
}

void BuyInvoiceLifecycle::AclShowaccountingExecute(TForm_Buy_BuyDailyDocuments *window)
{
    const int row = fLifecycleRow(window);
    if (fLifecycleState(window) < 4 || row == 0) return;
    int advert = 0;
    try {
        advert = BuyInvoiceLifecycleData::fRowVoucher(row);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (advert <= 0) {
        pMsgError(QStringLiteral("سند حسابداری یافت نشد"));
        return;
    }
    TForm_Acc_ShowDocument voucher(window);
    voucher.pManagerForm(advert, Session.FiscalYearStart, 1);
    fShowFormModal(voucher);
}

void BuyInvoiceLifecycle::AclDelAccountingExecute(TForm_Buy_BuyDailyDocuments *window)
{
    const int row = fLifecycleRow(window);
    if (fLifecycleState(window) < 4 || row == 0) return;
    const int recNo = window->vRecNo;
    if (fVoucherRefused(recNo)) return;
    int advert = 0;
    try {
        advert = BuyInvoiceLifecycleData::fRowVoucher(row);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (advert <= 0) return;
    // The warehouse's take-back: its right, the question, each refusal told; only code 7 is done, and its
    // transaction is committed only then.
    if (fTakeBackVouchers(
            {recNo}, {advert}, [advert](int) { return advert; }, fTakeBackPosting))
        window->pShowAgain(recNo);
}

void BuyInvoiceLifecycle::AclSendDocumentExecute(TForm_Buy_BuyDailyDocuments *window)
{
    if (fLifecycleState(window) <= 1) return;
    const DataSet &rows = window->Rows->ADO_Exportation;
    // A row without an item issues nothing.
    if (!rows.isOpen() || rows.isEmpty() || rows.value(QStringLiteral("RNObject")).toInt() == 0) return;
    Registry::fCallHook(QStringLiteral("TForm_Clr_DocumentProductAndUse.pShowForInvoice"),
                        {QVariant::fromValue<QObject *>(window), window->vRecNo});
}

void BuyInvoiceLifecycle::AclExportDataExecute(TForm_Buy_BuyDailyDocuments *window)
{
    if (window->fEditing()) return;
    const int shown = window->vTag == 1 ? window->vRecNo : 0;
    Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocumentsED.pShowForKind"),
                        {QVariant::fromValue<QObject *>(window), BuyDailyDocumentsData::Kind});
    window->pShowAgain(shown);
}

void pRegisterBuyInvoicePostingForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDailyDocuments *window = fInvoiceWindowOf(arguments))
                                    pAttachLifecycle(window);
                                return QVariant();
                            });
}
