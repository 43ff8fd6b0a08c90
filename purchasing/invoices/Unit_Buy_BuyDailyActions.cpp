#include "invoices/Unit_Buy_BuyDailyActions.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyReceive.h"
#include "services/Unit_Buy_ServiceRows.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>

namespace {
// The stored invoice shown on the invoice page while browsing, else 0.
int fShownInvoice(TForm_Buy_BuyDailyDocuments *window)
{
    if (window->fEditing() || window->vTag != 1 || window->ADO_HeadDocument.isEmpty() ||
        window->PageControl_Main->currentWidget() != window->TabSheet_Detail)
        return 0;
    return window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
}

void pAttachActions(TForm_Buy_BuyDailyDocuments *window)
{
    QAction *receive = fAddInvoiceAction(window, "AclImportData", QStringLiteral("دريافت اطلاعات"),
                                         BuyInvoiceActions::AclImportDataExecute);
    // Only a branch receives its head office's invoices, and only a user with the transfer right.
    receive->setVisible(fTransferBranch() && fHoldsRight(TransferDocumentsRight));
    QAction *attach =
        fAddInvoiceAction(window, "AclAttach", QStringLiteral("ضمايم"), BuyInvoiceActions::AclAttachExecute);
    attach->setToolTip(QStringLiteral("نمايش ضمايم"));
    QAction *copy = fAddInvoiceAction(window, "AclCopy", QStringLiteral("کپی عطف سطر قبل"),
                                      BuyInvoiceActions::AclCopyExecute);
    copy->setShortcut(Qt::Key_F4);
    copy->setShortcutContext(Qt::WindowShortcut);
    QAction *post = fAddInvoiceAction(window, "Acl_PostDocument", QStringLiteral("ارسال سند"),
                                      BuyInvoiceActions::AclPostDocumentExecute);
    post->setVisible(Session.MultiServerMode);
    if (QToolBar *bar = window->findChild<QToolBar *>()) bar->addActions({attach, receive, post});
    const auto manage = [window, receive, attach, copy, post] {
        receive->setEnabled(!window->fEditing());
        attach->setEnabled(fShownInvoice(window) != 0);
        post->setEnabled(fShownInvoice(window) != 0);
        copy->setEnabled(window->fEditing());
    };
    QObject::connect(&window->ADO_HeadDocument, &DataSet::currentChanged, attach, manage);
    QObject::connect(&window->Rows->ADO_Exportation, &DataSet::currentChanged, attach, manage);
    QObject::connect(window->AclOk, &QAction::enabledChanged, attach, manage);
    QObject::connect(window->PageControl_Main, &QTabWidget::currentChanged, attach, manage);
    manage();
}
} // namespace

void BuyInvoiceActions::AclImportDataExecute(TForm_Buy_BuyDailyDocuments *window)
{
    if (window->fEditing()) return;
    const int shown = window->vTag == 1 ? window->vRecNo : 0;
    {
        TForm_Buy_BuyDailyDocumentsID form(window);
        form.pSetInfo(window->windowTitle(), BuyDailyDocumentsData::Kind);
        fShowFormModal(form);
    }
    window->pShowAgain(shown);
}

void BuyInvoiceActions::AclPostDocumentExecute(TForm_Buy_BuyDailyDocuments *window)
{
    const int recNo = fShownInvoice(window);
    if (recNo != 0 && fReleaseHeldDocument(recNo, window->vIndexEdit)) window->pShowAgain(recNo);
}

void BuyInvoiceActions::AclAttachExecute(TForm_Buy_BuyDailyDocuments *window)
{
    const int recNo = fShownInvoice(window);
    if (recNo == 0) return;
    TForm_Main_AttachFile form(window);
    form.vAccessEdit = !fAccessDenied(QString(), window->vIndexEdit);
    // The kind tells an invoice's files apart from other warehouse records' under the same key.
    form.pManagerForm(QStringLiteral("Clr"), QStringLiteral("Tbl_AttachFileDocument"),
                      QStringLiteral("RefDocument"), recNo, BuyDailyDocumentsData::Kind);
    fShowFormModal(form);
}

void BuyInvoiceActions::AclCopyExecute(TForm_Buy_BuyDailyDocuments *window)
{
    BuyServiceRowActions::pCopyAdvertAbove(window->Rows, window->fEditing(), window->fBaseKind());
}

void pRegisterBuyInvoiceActionForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDailyDocuments *window = fInvoiceWindowOf(arguments))
                                    pAttachActions(window);
                                return QVariant();
                            });
}
