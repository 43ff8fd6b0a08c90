#include "documents/Unit_Sal_SaleDocumentStatusActions.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleGoodsRequest.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <memory>

namespace {
// The server's refusal when a document is in no status the step accepts: it ends a run over several.
const QString NotInStatus = QStringLiteral("سند بايستي در وضعيت تاييد باشد.");

// The statuses each step accepts, as the server takes them.
bool fAccepts(SaleStatusStep step, int status)
{
    switch (step) {
    case SaleStatusStep::Confirm:
        return status == 1;
    case SaleStatusStep::CancelConfirm:
        return status == 2;
    case SaleStatusStep::Void:
        return status == 1 || status == 2;
    case SaleStatusStep::Resume:
        return status == 3;
    case SaleStatusStep::Close:
        return status == 2;
    case SaleStatusStep::Reopen:
        return status == 4;
    }
    return false;
}
} // namespace

TSal_SaleDocumentStatusActions::TSal_SaleDocumentStatusActions(TForm_Sal_SaleDocuments *window)
    : QObject(window), vWindow(window)
{
    AclHConf = fAction("AclHConf", QStringLiteral("تاييد"), SaleStatusStep::Confirm, false,
                       QStringLiteral("اسناد انتخابي تاييد شدند."));
    AclHConf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    AclHReConf = fAction("AclHReConf", QStringLiteral("برگشت از تاييد"), SaleStatusStep::CancelConfirm, false,
                         QStringLiteral("سند انتخابي برگشت از تاييد شد."));
    AclHDisproof = fAction("AclHDisproof", QStringLiteral("ابطال"), SaleStatusStep::Void, false,
                           QStringLiteral("سند انتخابي ابطال شد."));
    AclHResume = fAction("AclHResume", QStringLiteral("برگشت از ابطال"), SaleStatusStep::Resume, false,
                         QStringLiteral("سند انتخابي برگشت از ابطال شد."));
    AclHTerminate = fAction("AclHTerminate", QStringLiteral("اختتام"), SaleStatusStep::Close, false,
                            QStringLiteral("سند انتخابي خاتمه يافت."));
    AclHReturn = fAction("AclHReturn", QStringLiteral("برگشت از اختتام"), SaleStatusStep::Reopen, false,
                         QStringLiteral("سند انتخابي برگشت از اختتام شد."));
    AclDConf = fAction("AclDConf", QStringLiteral("تاييد"), SaleStatusStep::Confirm, true,
                       QStringLiteral("رديف انتخابي تاييد شد."));
    AclDReConf = fAction("AclDReConf", QStringLiteral("برگشت از تاييد"), SaleStatusStep::CancelConfirm, true,
                         QStringLiteral("رديف انتخابي برگشت از تاييد شد."));
    AclDDisproof = fAction("AclDDisproof", QStringLiteral("ابطال"), SaleStatusStep::Void, true,
                           QStringLiteral("رديف انتخابي ابطال شد."));
    AclDResume = fAction("AclDResume", QStringLiteral("برگشت از ابطال"), SaleStatusStep::Resume, true,
                         QStringLiteral("رديف انتخابي برگشت از ابطال شد."));
    AclDTerminate = fAction("AclDTerminate", QStringLiteral("اختتام"), SaleStatusStep::Close, true,
                            QStringLiteral("رديف انتخابي خاتمه يافت."));
    AclDReturn = fAction("AclDReturn", QStringLiteral("برگشت از اختتام"), SaleStatusStep::Reopen, true,
                         QStringLiteral("رديف انتخابي برگشت از اختتام شد."));
    connect(&vWindow->Rows->ADO_Exportation, &DataSet::currentChanged, this, [this] { pManageState(); });
    pManageState();
}

QAction *TSal_SaleDocumentStatusActions::fAction(const char *name, const QString &text, SaleStatusStep step,
                                                 bool row, const QString &message)
{
    auto *action = new QAction(text, vWindow);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(text);
    connect(action, &QAction::triggered, this, [this, step, row, message] {
        try {
            pSetStatus(step, row, message);
        } catch (const SqlError &error) {
            QGuiApplication::restoreOverrideCursor();
            pMsgSqlError(error);
        }
    });
    return action;
}

QList<QAction *> TSal_SaleDocumentStatusActions::fHeaderActions() const
{
    return {AclHConf, AclHReConf, AclHDisproof, AclHResume, AclHTerminate, AclHReturn};
}

QList<QAction *> TSal_SaleDocumentStatusActions::fRowActions() const
{
    return {AclDConf, AclDReConf, AclDDisproof, AclDResume, AclDTerminate, AclDReturn};
}

void TSal_SaleDocumentStatusActions::pManageState()
{
    const DataSet &head = vWindow->ADO_HeadDocument;
    const bool shown = !vWindow->fEditing() && vWindow->vTag == 1 && head.isOpen() && !head.isEmpty();
    const int status = shown ? head.value(QStringLiteral("IndexStatus")).toInt() : 0;
    const QList<std::pair<QAction *, SaleStatusStep>> header{
        {AclHConf, SaleStatusStep::Confirm},    {AclHReConf, SaleStatusStep::CancelConfirm},
        {AclHDisproof, SaleStatusStep::Void},   {AclHResume, SaleStatusStep::Resume},
        {AclHTerminate, SaleStatusStep::Close}, {AclHReturn, SaleStatusStep::Reopen}};
    // A temporary document offers its closing as well; the server answers that it is not confirmed.
    for (const auto &[action, step] : header)
        action->setEnabled(shown && status != 0 &&
                           (fAccepts(step, status) || (step == SaleStatusStep::Close && status == 1)));
    const DataSet &rows = vWindow->Rows->ADO_Exportation;
    const bool rowShown = shown && status != 0 && rows.isOpen() && !rows.isEmpty() &&
                          rows.value(QStringLiteral("DRecNo")).toInt() > 0;
    const int rowStatus = rowShown ? rows.value(QStringLiteral("DIndexStatus")).toInt() : 0;
    const QList<std::pair<QAction *, SaleStatusStep>> row{
        {AclDConf, SaleStatusStep::Confirm},    {AclDReConf, SaleStatusStep::CancelConfirm},
        {AclDDisproof, SaleStatusStep::Void},   {AclDResume, SaleStatusStep::Resume},
        {AclDTerminate, SaleStatusStep::Close}, {AclDReturn, SaleStatusStep::Reopen}};
    for (const auto &[action, step] : row)
        action->setEnabled(rowShown && fAccepts(step, rowStatus));
}

bool TSal_SaleDocumentStatusActions::fAllowed(SaleStatusStep step)
{
    switch (step) {
    case SaleStatusStep::Confirm:
        return !vWindow->fAccessDeniedProcess(QStringLiteral("confirm")) &&
               !fAccessDenied(QStringLiteral("تاييد اسناد"), fSaleRight(3184));
    case SaleStatusStep::CancelConfirm:
        return !vWindow->fAccessDeniedProcess(QStringLiteral("unconfirm"));
    case SaleStatusStep::Void:
        return !vWindow->fAccessDeniedProcess(QStringLiteral("edit")) &&
               !fAccessDenied(QStringLiteral("ابطال اسناد"), fSaleRight(3183));
    case SaleStatusStep::Resume:
        return !vWindow->fAccessDeniedProcess(QStringLiteral("edit")) &&
               !fAccessDenied(QStringLiteral("برگشت از ابطال اسناد"), fSaleRight(3113));
    case SaleStatusStep::Close:
        return !vWindow->fAccessDeniedProcess(QStringLiteral("edit")) &&
               !fAccessDenied(QStringLiteral("اختتام اسناد"), fSaleRight(3183));
    case SaleStatusStep::Reopen:
        return !vWindow->fAccessDeniedProcess(QStringLiteral("edit")) &&
               !fAccessDenied(QStringLiteral("برگشت از اختتام اسناد"), fSaleRight(3113));
    }
    return false;
}

bool TSal_SaleDocumentStatusActions::fCreditPasses(int recNo)
{
    const int outcome = SaleDocumentStatus::fCreditOutcome(recNo);
    switch (outcome) {
    case 1:
    case 3:
        pMsgError(SaleDocumentStatus::fCreditText(outcome));
        return false;
    case 2:
    case 4:
        if (fMsgYesNo(SaleDocumentStatus::fCreditText(outcome), MsgDlgBtn::No) != mrYes) return false;
        SaleDocumentStatus::pAnswerCredit(recNo, outcome);
        return true;
    default:
        return true;
    }
}

void TSal_SaleDocumentStatusActions::pSetStatus(SaleStatusStep step, bool row, const QString &message)
{
    DataSet &head = vWindow->ADO_HeadDocument;
    if (vWindow->fEditing() || head.isEmpty() || vWindow->vTag != 1) return;
    if (!fAllowed(step)) return;
    // The documents: every one selected in the list (from the list page of a window that lists more than
    // one), else the one shown.
    QList<std::pair<int, int>> documents; // RecNo, the status shown
    const QModelIndexList chosen = vWindow->MyDBGrid_ListDocument->selectionModel()
                                       ? vWindow->MyDBGrid_ListDocument->selectionModel()->selectedRows()
                                       : QModelIndexList();
    if (!row && !vWindow->vOneDocument && chosen.size() > 1) {
        for (const QModelIndex &at : chosen)
            documents.append({head.valueAt(at.row(), QStringLiteral("RecNo")).toInt(),
                              head.valueAt(at.row(), QStringLiteral("IndexStatus")).toInt()});
    } else {
        documents.append(
            {head.value(QStringLiteral("RecNo")).toInt(), head.value(QStringLiteral("IndexStatus")).toInt()});
    }
    const int dRecNo = row ? vWindow->Rows->ADO_Exportation.value(QStringLiteral("DRecNo")).toInt() : 0;
    if (row && dRecNo <= 0) return;
    bool changed = false;
    for (const auto &[recNo, status] : documents) {
        if (step == SaleStatusStep::Confirm && !row && !fCreditPasses(recNo)) continue;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            SaleDocumentStatus::fSetStatus(recNo, step, dRecNo, status);
            changed = true;
            QGuiApplication::restoreOverrideCursor();
        } catch (const SaleDocumentRefused &refused) {
            QGuiApplication::restoreOverrideCursor();
            pMsgError(refused.text);
            if (refused.text == NotInStatus) break;
        } catch (const SqlError &error) {
            QGuiApplication::restoreOverrideCursor();
            pMsgError(error.text);
        }
    }
    if (!changed) return;
    pReOpenDataSet(head, QStringLiteral("RecNo"));
    vWindow->AclSearchExecute();
    if (vWindow->GoodsRequest) vWindow->GoodsRequest->pManageState();
    pMsgInfo(message);
}

void TSal_SaleDocumentStatusActions::pInstantSettlement(int recNo)
{
    const QString form = QStringLiteral("TForm_Sal_InvoiceSettlement");
    if (Registry::fHasForm(form)) {
        const std::unique_ptr<QWidget> settlement(Registry::fCreateForm(form, vWindow).form);
        if (auto *dialog = qobject_cast<QDialog *>(settlement.get())) {
            if (auto *amount = dialog->findChild<TMyEdit *>(QStringLiteral("MyEdit_NetPrice")))
                amount->setText(vWindow->MyEdit_NetPrice->text());
            QMetaObject::invokeMethod(dialog, "pManageForm", Q_ARG(int, recNo), Q_ARG(int, 1));
            fShowFormModal(*dialog);
        }
    }
    // A form without the confirmation step saved it confirmed already.
    const int status = SaleDocumentStatus::fStoredStatus(recNo);
    if (status == 1 && fAllowed(SaleStatusStep::Confirm) && fCreditPasses(recNo)) {
        try {
            SaleDocumentStatus::fSetStatus(recNo, SaleStatusStep::Confirm, 0, status);
            pReOpenDataSet(vWindow->ADO_HeadDocument, QStringLiteral("RecNo"));
            vWindow->AclSearchExecute();
            pMsgInfo(QStringLiteral("سندانتخابي تایید و تسویه شد."));
        } catch (const SaleDocumentRefused &refused) {
            pMsgError(refused.text);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    if (vWindow->GoodsRequest) vWindow->GoodsRequest->pManageState();
}
