#include "services/Unit_Buy_SelectDeductionsTreaty.h"

#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Buy_SelectDeductionsTreaty::TForm_Buy_SelectDeductionsTreaty(QWidget *parent)
    : TBuy_ChoicePicker(
          parent, "Form_Buy_SelectDeductionsTreaty", QStringLiteral("انتخاب کسورات"),
          {QStringLiteral("عنوان کسورات"), QStringLiteral("ضریب کسورات"), QStringLiteral("مبلغ کسورات")}, 0)
{
    connect(MyDBGrid_ExchequerPurpose, &QTableWidget::itemChanged, this, [this] { pTakeAmounts(); });
    resize(600, 350);
}

void TForm_Buy_SelectDeductionsTreaty::pSetReadOnly(bool readOnly)
{
    TBuy_ChoicePicker::pSetReadOnly(readOnly);
    pFill();
}

void TForm_Buy_SelectDeductionsTreaty::showEvent(QShowEvent *event)
{
    TBuy_ChoicePicker::showEvent(event);
    if (vLoaded) return;
    vLoaded = true;
    // What the document withholds is where the choice starts.
    vChosen.clear();
    try {
        vOffered = BuyServicePricing::fDeductions(vRefRecNo, vIndexDocument.toInt());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    for (const ServiceDeduction &d : vOffered)
        if (d.Saved) vChosen << d;
    pFill();
}

void TForm_Buy_SelectDeductionsTreaty::pFill()
{
    QSignalBlocker blocked(MyDBGrid_ExchequerPurpose);
    MyDBGrid_ExchequerPurpose->setRowCount(int(vChosen.size()));
    for (int r = 0; r < vChosen.size(); ++r) {
        const ServiceDeduction &d = vChosen[r];
        const auto item = [](const QString &text, bool editable) {
            auto *cell = new QTableWidgetItem(text);
            if (!editable) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            return cell;
        };
        MyDBGrid_ExchequerPurpose->setItem(r, 0, item(d.DeductionsTitle, false));
        MyDBGrid_ExchequerPurpose->setItem(r, 1, item(d.Rate.toString(), false));
        MyDBGrid_ExchequerPurpose->setItem(r, 2, item(fFormatNumber(d.SumDeductions), !vReadOnly));
    }
    pManageLock();
}

void TForm_Buy_SelectDeductionsTreaty::pTakeAmounts()
{
    if (vReadOnly) return;
    for (int r = 0; r < vChosen.size() && r < MyDBGrid_ExchequerPurpose->rowCount(); ++r)
        if (const QTableWidgetItem *cell = MyDBGrid_ExchequerPurpose->item(r, 2))
            vChosen[r].SumDeductions = fStrToMoney(cell->text());
}

void TForm_Buy_SelectDeductionsTreaty::pManageLock()
{
    AclNew->setEnabled(!vReadOnly && !vStatusExr);
    AclDelete->setEnabled(!vReadOnly && !vStatusExr && !vChosen.isEmpty());
    AclOk->setEnabled(true);
}

int TForm_Buy_SelectDeductionsTreaty::pAddDeductions(const QList<int> &deductions)
{
    if (vReadOnly) return 0;
    int added = 0;
    for (int deduction : deductions) {
        bool again = false;
        for (const ServiceDeduction &d : vChosen)
            again = again || d.AdvertRecNo == deduction;
        if (again) continue;
        for (const ServiceDeduction &offered : vOffered)
            if (offered.AdvertRecNo == deduction) {
                ServiceDeduction d = offered;
                d.SumDeductions = offered.Proposed;
                vChosen << d;
                ++added;
            }
    }
    pFill();
    return added;
}

void TForm_Buy_SelectDeductionsTreaty::pAdvertRequest()
{
    if (vReadOnly) return;
    const SqlStatement offered = BuyServicePricing::fDeductionPick(vRefRecNo, vIndexDocument.toInt());
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, offered.sql, offered.values, QStringLiteral("لیست کسورات قرارداد"),
                                    {{QStringLiteral("DeductionsTitle"), QStringLiteral("عنوان کسورات")},
                                     {QStringLiteral("Rate"), QStringLiteral("ضریب تاثیر")}},
                                    400);
    QList<int> keys;
    for (const QVariantMap &row : chosen)
        keys << row.value(QStringLiteral("advertrecno")).toInt();
    pAddDeductions(keys);
}

Money TForm_Buy_SelectDeductionsTreaty::fTotal() const
{
    Money total;
    for (const ServiceDeduction &d : vChosen)
        total += d.SumDeductions;
    return total;
}

void TForm_Buy_SelectDeductionsTreaty::AclOkExecute()
{
    pTakeAmounts();
    accept();
}
