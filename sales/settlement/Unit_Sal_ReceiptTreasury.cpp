#include "settlement/Unit_Sal_ReceiptTreasury.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "settlement/Unit_Sal_ReceiptAndRefined.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTabWidget>

TSal_ReceiptTreasury::TSal_ReceiptTreasury(TForm_Sal_ReceiptAndRefined *window)
    : QObject(window), vWindow(window)
{
    AdvGBtn_Ok = new QAction(QStringLiteral("صدور سند خزانه داری"), window);
    AdvGBtn_Ok->setObjectName(QStringLiteral("AdvGBtn_Ok"));
    AdvGBtn_Del = new QAction(QStringLiteral("مشاهده سند خزانه داری"), window);
    AdvGBtn_Del->setObjectName(QStringLiteral("AdvGBtn_Del"));
    connect(AdvGBtn_Ok, &QAction::triggered, this, [this] { AdvGBtn_OkClick(); });
    connect(AdvGBtn_Del, &QAction::triggered, this, [this] { AdvGBtn_DelClick(); });
    const auto action = [this, window](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, window);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        return a;
    };
    AclPrinting = action("AclPrinting", QStringLiteral("چاپ"), {});
    AclPrintPreview = action("AclPrintPreview", QStringLiteral("نمايش"), QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = action("AclPrintSetup", QStringLiteral("طراحي"), {});
    AclExportTo = action("AclExportTo", QStringLiteral("خروجي به"), {});
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    connect(AclPrintPreview, &QAction::triggered, this, [this] { pPrint(2); });
    connect(AclPrintSetup, &QAction::triggered, this, [this] { pPrint(3); });
    connect(AclExportTo, &QAction::triggered, this, [this] { AclExportToExecute(); });
    for (QAction *action : fActions())
        window->addAction(action);
    window->MyDBGrid_ListHead->SetOptions(window->MyDBGrid_ListHead->Options() | dgMultiSelect);
}

QList<QAction *> TSal_ReceiptTreasury::fActions() const
{
    return {AdvGBtn_Ok, AdvGBtn_Del, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo};
}

QList<int> TSal_ReceiptTreasury::fPrinted() const
{
    QList<int> receipts = fChosen(true);
    if (receipts.size() < 2) {
        receipts.clear();
        const DataSet *heads = vWindow->ADO_HeadRecieveInfo;
        if (heads->isOpen() && !heads->isEmpty()) receipts << heads->value(QStringLiteral("RecNo")).toInt();
    }
    return receipts;
}

void TSal_ReceiptTreasury::pPrint(int mode)
{
    if (vWindow->fEditing()) return;
    const QList<int> receipts = fPrinted();
    if (receipts.isEmpty()) return;
    pReportRows(vWindow, mode, QStringLiteral("Rep_Sal_ReceiptAndRefined"),
                QStringLiteral("گزارش چاپ مرور حساب ها"), ReceiptTreasury::fPrintSql(),
                {fSqlIntArray(receipts)});
}

void TSal_ReceiptTreasury::AclExportToExecute()
{
    if (vWindow->fEditing()) return;
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pControlUsers(vWindow, TOperationType::OpExcellRepor, 0, {}, {},
                  QStringLiteral("گزارش اکسل مرور حساب ها"));
    const bool list = vWindow->PageControl->currentIndex() == 1;
    const QString caption = vWindow->windowTitle();
    auto *form = new TForm_Main_ExportTo(vWindow);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (list)
        form->AddFieldToLisBox(vWindow->ADO_HeadRecieveInfo, vWindow->MyDBGrid_ListHead,
                               QStringLiteral("لیست ") + caption, QStringLiteral("لیست ") + caption);
    else
        form->AddFieldToLisBox(vWindow->ADO_RecieveInfo, vWindow->MyDBGrid_RecieveInfo,
                               QStringLiteral("شماره : ") + vWindow->MyEdit_DocumentNo->text() +
                                   QStringLiteral(" / تاريخ : ") + vWindow->MyEdit_DocumentDate->text() +
                                   QStringLiteral(" / مشتري : ") + vWindow->MyEdit_CustomerName->text(),
                               caption);
    form->show();
}

void TSal_ReceiptTreasury::pManageState()
{
    const bool browse = !vWindow->fEditing();
    for (QAction *action : fActions())
        action->setEnabled(browse);
    // The rows are chosen for the treasury while browsing; editing works on one row.
    TMyDBGrid *rows = vWindow->MyDBGrid_RecieveInfo;
    rows->SetOptions(browse ? rows->Options() | dgMultiSelect
                            : rows->Options() & ~TDBGridOptions(dgMultiSelect));
}

QList<int> TSal_ReceiptTreasury::fChosen(bool list) const
{
    TMyDBGrid *grid = list ? vWindow->MyDBGrid_ListHead : vWindow->MyDBGrid_RecieveInfo;
    DataSet *rows = list ? vWindow->ADO_HeadRecieveInfo : vWindow->ADO_RecieveInfo;
    QList<int> keys;
    if (!rows->isOpen()) return keys;
    for (int row : grid->SelectedRows())
        if (const int key = rows->valueAt(row, QStringLiteral("RecNo")).toInt(); key > 0) keys << key;
    return keys;
}

void TSal_ReceiptTreasury::pReload()
{
    pReOpenDataSet(*vWindow->ADO_HeadRecieveInfo, QStringLiteral("RecNo"));
    vWindow->AclSearchExecute();
}

void TSal_ReceiptTreasury::AdvGBtn_OkClick()
{
    if (vWindow->fEditing() || !Session.ModuleFlags.ShowExchange) return;
    // The rights kept since the log-in are asked only when the server says the right is not held now, so
    // that one given while the program runs counts at once; the server holds the right again.
    if (fAccessDenied(QStringLiteral("صدور"), 3230, 0, true, QStringLiteral("[Sal].[Tbl_HeadRecieveInfo]"),
                      !fHoldsRightNow(3230)))
        return;
    const bool list = vWindow->PageControl->currentIndex() == 1;
    const QList<int> chosen = fChosen(list);
    if (list && chosen.size() < 2) {
        pMsgError(QStringLiteral("ردیف انتخابی باید بیشتر از یکی باشد"));
        return;
    }
    if (!list && (chosen.isEmpty() || vWindow->vRecNo <= 0)) {
        pMsgError(QStringLiteral("ردیفی انتخاب نشده"));
        return;
    }
    try {
        TransactionScope transaction;
        if (list)
            ReceiptTreasury::fExport(chosen, {});
        else
            ReceiptTreasury::fExport({vWindow->vRecNo}, chosen);
        transaction.commit();
    } catch (const SqlError &error) {
        // The server's own refusal (a right missing names it and where it is given) follows what did not
        // happen; any other failure is an SQL error.
        const QString refusal = fServerRefusalText(error);
        if (refusal.isEmpty())
            pMsgSqlError(error);
        else
            pMsgError(QStringLiteral("سند خزانه داری صادر نشد: ") + refusal);
        return;
    }
    pReload();
    pMsgInfo(QStringLiteral("اسناد خزانه داری صادر شد"));
}

void TSal_ReceiptTreasury::AdvGBtn_DelClick()
{
    if (vWindow->fEditing()) return;
    if (fAccessDenied(QStringLiteral("مشاهده"), 3230, 0, true, QStringLiteral("[Sal].[Tbl_HeadRecieveInfo]")))
        return;
    const DataSet *rows = vWindow->ADO_RecieveInfo;
    const int recNo =
        rows->isOpen() && !rows->isEmpty() ? rows->value(QStringLiteral("RefExchange")).toInt() : 0;
    const int kind = recNo > 0 ? ReceiptTreasury::fDocumentKind(recNo) : 0;
    const QList<int> handled{200, 201, 202, 207};
    if (!handled.contains(kind) ||
        !Registry::fCallHook(QStringLiteral("TForm_Exr_Main.pShowDocument"),
                             {QVariant::fromValue<QObject *>(vWindow), recNo, kind})
             .toBool()) {
        pMsgError(QStringLiteral("سند خزانه داری یافت نشد"));
        return;
    }
    // The treasury window may have changed or deleted the document.
    pReload();
}
