// The counter window's list of sales: the sales of the day or of a period, paid or not, their total in the
// cash box, and a listed sale paid, returned or opened.

#include "shop/older/SalStore.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shop/factors/Unit_Store_FactorsData.h"
#include "shop/older/SalStoreFields.h"
#include "shop/older/Unit_Store_SaleWindowData.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>

using namespace SalStoreFields;

int TfmSalStore::fListedSale() const
{
    return QyAllList->isOpen() && !QyAllList->isEmpty() ? QyAllList->value(QStringLiteral("RecNo")).toInt()
                                                        : 0;
}

void TfmSalStore::pPayListed()
{
    const int sale = fListedSale();
    if (sale == 0) return;
    if (ProcessSal->currentData().toInt() == 0) {
        pMsgError(NoProcess);
        return;
    }
    try {
        const StoreSalStock stock = StoreSalData::fStockCheck(sale, Session.FiscalYearStart);
        if (!stock.covered()) {
            pMsgInfo(stock.Message);
            return;
        }
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    if (fMsgSave() != mrYes) return;
    StoreSalPost post = fHeader(StoreSalOperation::Payment);
    post.RefRecNo = sale;
    StoreSaleVersion::pHold(sale, QyAllList->value(RecordVersionColumn));
    post.RNCellar = QyAllList->value(QStringLiteral("CellarCode")).toInt();
    post.RNCustomer = QyAllList->value(QStringLiteral("CustomCode")).toInt();
    post.PaiedDate = Session.TodaySolar;
    post.PaiedTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    post.PaiedUser = Session.UserCode;
    fPost(post);
    pRefreshList();
    QyAllList->locate({QStringLiteral("RecNo")}, {sale});
}

void TfmSalStore::pReturnListed()
{
    const int sale = fListedSale();
    if (sale == 0) return;
    // Read afresh: the list may be older than another cashier's return (the server refuses that too).
    if (StoreSalWindowData::fReturned(sale)) {
        pMsgError(QStringLiteral("این فاکتور از قبل برگشت خورده است و قابل برگشت مجدد نمی باشد"));
        return;
    }
    if (ProcessReject->currentData().toInt() == 0) {
        pMsgError(QStringLiteral("فرآیند برگشت خرید مشخص نیست"));
        return;
    }
    if (fMsgSave() != mrYes) return;
    StoreSalPost post = fHeader(StoreSalOperation::Return);
    post.RefRecNo = sale;
    StoreSaleVersion::pHold(sale, QyAllList->value(RecordVersionColumn));
    post.RefProcess = ProcessReject->currentData().toInt();
    post.RNCellar = QyAllList->value(QStringLiteral("CellarCode")).toInt();
    post.RNCustomer = QyAllList->value(QStringLiteral("CustomCode")).toInt();
    post.RejectDate = Session.TodaySolar;
    post.RejectTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    post.RejectUser = Session.UserCode;
    fPost(post);
    pRefreshList();
    QyAllList->locate({QStringLiteral("RecNo")}, {sale});
}

void TfmSalStore::pOpenListed()
{
    const int sale = fListedSale();
    if (sale) pOpenSale(sale);
}

QString TfmSalStore::fListDate(bool end) const
{
    if (RadioButton_Today->isChecked()) return Session.TodaySolar;
    return (end ? MyEdit_EndDate : MyEdit_StartDate)->text();
}

void TfmSalStore::pRefreshList()
{
    const bool paid = Paied->isChecked();
    const QString from = fListDate(false);
    const QString to = fListDate(true);
    vLoading = true;
    QyAllList->close();
    // Each sale with the version a payment or a return from the list sends.
    const SqlStatement sales =
        StoreSalWindowData::fSalesList(paid ? 3 : 1, paid ? 3 : 2, from, to, Session.FiscalYearStart);
    QyAllList->setSql(sales.sql, sales.values);
    try {
        QyAllList->open();
        QyAllList->last();
        if (vRecNo) QyAllList->locate({QStringLiteral("RecNo")}, {vRecNo});
        StaticText_SumAllList->setText(
            InsertComma(StoreSalData::fBoxTotal(paid ? 3 : 1, from, to, Session.FiscalYearStart).toString()));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    vLoading = false;
    pEnableListActions();
}

void TfmSalStore::pEnableListActions()
{
    const bool paid = Paied->isChecked();
    const bool any = QyAllList->isOpen() && !QyAllList->isEmpty();
    aclReject->setEnabled(paid && vMode == 4 && any &&
                          QyAllList->value(QStringLiteral("isReject")).toInt() != 1);
    AclPaied->setEnabled(!paid && (vMode == 2 || vMode == 3) && any);
    XiButton_Complete->setEnabled(!paid);
    XiButton_Belong->setEnabled(!paid);
}
