#include "documents/Unit_Sal_SaleVoucherLinks.h"

#include "accounts/Unit_Sal_PostingData.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "posting/Unit_Acc_PostingRun.h"

#include <QAction>

TSal_SaleVoucherLinks::TSal_SaleVoucherLinks(TForm_Sal_SaleDocuments *window)
    : QObject(window), vWindow(window)
{
    AclShowaccounting = new QAction(QStringLiteral("نمایش سند حسابداری"), window);
    AclShowaccounting->setObjectName(QStringLiteral("AclShowaccounting"));
    AclDelAccounting = new QAction(QStringLiteral("حذف سند حسابداری"), window);
    AclDelAccounting->setObjectName(QStringLiteral("AclDelAccounting"));
    AclSetNoTax = new QAction(QStringLiteral("فراخوانی شماره مالیاتی"), window);
    AclSetNoTax->setObjectName(QStringLiteral("AclSetNoTax"));
    window->addAction(AclSetNoTax);
    connect(AclSetNoTax, &QAction::triggered, this, [this] { AclSetNoTaxExecute(); });
    connect(AclShowaccounting, &QAction::triggered, this, [this] { AclShowaccountingExecute(); });
    connect(AclDelAccounting, &QAction::triggered, this, [this] { AclDelAccountingExecute(); });
    for (QAction *action : fActions()) {
        window->addAction(action);
        action->setVisible(false);
    }
}

QList<QAction *> TSal_SaleVoucherLinks::fActions() const
{
    return {AclShowaccounting, AclDelAccounting};
}

int TSal_SaleVoucherLinks::fAdvertNo() const
{
    const DataSet &head = vWindow->ADO_HeadDocument;
    if (!head.isOpen() || head.isEmpty() || vWindow->vRecNo == 0) return 0;
    return head.value(QStringLiteral("AdvertNo")).toInt();
}

void TSal_SaleVoucherLinks::pManageState()
{
    const bool shown =
        !vWindow->fEditing() && fAdvertNo() > 0 && vWindow->vForm.number(QStringLiteral("IndexSpecial")) != 1;
    for (QAction *action : fActions()) {
        action->setVisible(shown);
        action->setEnabled(shown);
    }
    AclSetNoTax->setEnabled(!vWindow->fEditing());
}

void TSal_SaleVoucherLinks::AclSetNoTaxExecute()
{
    if (vWindow->fEditing()) return;
    try {
        if (!SaleDocumentsData::fSetTaxNumbers(vWindow->vRefProcess, vWindow->vRefForm,
                                               Session.FiscalYearStart)) {
            pMsgNotExist(QStringLiteral("سامانه مودیان "));
            return;
        }
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pReOpenDataSet(vWindow->ADO_HeadDocument, QStringLiteral("RecNo"));
    vWindow->AclSearchExecute();
}

void TSal_SaleVoucherLinks::AclShowaccountingExecute()
{
    if (vWindow->vRecNo == 0) return;
    const int advert = fAdvertNo();
    if (advert == 0) {
        pMsgError(QStringLiteral("سند حسابداری یافت نشد"));
        return;
    }
    pShowPostedVoucher(advert, vWindow);
}

void TSal_SaleVoucherLinks::AclDelAccountingExecute()
{
    const int advert = fAdvertNo();
    if (advert == 0) return;
    if (fAccessDenied(QStringLiteral("حذف"), 3139, vWindow->vRecNo, true,
                      QStringLiteral("[Sal].[Tbl_HeadDocument]")))
        return;
    if (fMsgDelete() != mrYes) return;
    QString message;
    int code = 0;
    try {
        code = fTakeBackSalePosting(advert, &message);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (code != 7) {
        pMsgError(message.isEmpty() ? QStringLiteral(" سند حسابداری با عطف ") + QString::number(advert) +
                                          QStringLiteral("  وجود ندارد یا در دسترس کاربر نیست ")
                                    : message);
        return;
    }
    pReOpenDataSet(vWindow->ADO_HeadDocument, QStringLiteral("RecNo"));
    vWindow->AclSearchExecute();
}
