#include "invoices/Unit_Buy_SelectOrderBuy.h"

#include "data/Unit_Sql.h"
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

TForm_Buy_SelectOrderBuy::TForm_Buy_SelectOrderBuy(QWidget *parent)
    : TBuy_ChoicePicker(parent, "Form_Buy_SelectOrderBuy", QStringLiteral("انتخاب هزینه های سفارش"),
                        {QStringLiteral("شماره خرید"), QStringLiteral("تاریخ خرید"),
                         QStringLiteral("فروشنده"), QStringLiteral("عنوان خدمت"), QStringLiteral("مبلغ خرید"),
                         QStringLiteral("مبلغ ارزی")},
                        3)
{
    MyDBGrid_ExchequerPurpose->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resize(700, 360);
}

void TForm_Buy_SelectOrderBuy::showEvent(QShowEvent *event)
{
    TBuy_ChoicePicker::showEvent(event);
    if (!vLoaded) pLoad();
}

void TForm_Buy_SelectOrderBuy::pLoad()
{
    vLoaded = true;
    // What the document carries is where the choice starts.
    vChosen.clear();
    try {
        vOffered = BuyInvoiceAllocationData::fOrderCosts(vRefRecNo);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    for (const InvoiceOrderCost &c : vOffered)
        if (c.Charged) vChosen << c;
    pFill();
}

void TForm_Buy_SelectOrderBuy::pFill()
{
    MyDBGrid_ExchequerPurpose->setRowCount(int(vChosen.size()));
    for (int r = 0; r < vChosen.size(); ++r) {
        const InvoiceOrderCost &c = vChosen[r];
        const QStringList cells{c.DocumentNo,  c.DocumentDate,          c.NameFormal,
                                c.ServiceName, fFormatNumber(c.SumTot), fFormatNumber(c.SumTotValuta)};
        for (int k = 0; k < cells.size(); ++k)
            MyDBGrid_ExchequerPurpose->setItem(r, k, new QTableWidgetItem(cells[k]));
    }
    AclNew->setEnabled(!vReadOnly);
    AclDelete->setEnabled(!vReadOnly && !vChosen.isEmpty());
    AclOk->setEnabled(true);
}

int TForm_Buy_SelectOrderBuy::pAddCosts(const QList<std::pair<int, int>> &costs)
{
    if (vReadOnly) return 0;
    if (!vLoaded) pLoad();
    int added = 0;
    for (const auto &[kind, row] : costs) {
        bool again = false;
        for (const InvoiceOrderCost &c : vChosen)
            again = again || (c.AdvertIndex == kind && c.AdvertRecNo == row);
        if (again) continue;
        for (const InvoiceOrderCost &offered : vOffered)
            if (offered.AdvertIndex == kind && offered.AdvertRecNo == row) {
                vChosen << offered;
                ++added;
            }
    }
    pFill();
    return added;
}

void TForm_Buy_SelectOrderBuy::pAdvertRequest()
{
    if (vReadOnly) return;
    QStringList chosen;
    for (const InvoiceOrderCost &c : vChosen)
        chosen << QStringLiteral("%1:%2").arg(c.AdvertIndex).arg(c.AdvertRecNo);
    const SqlStatement offered = BuyInvoiceAllocationData::fOrderCostPick(vRefRecNo, chosen);
    const QList<QVariantMap> picked =
        RqstPickers::fPickQueryRows(this, offered.sql, offered.values, QStringLiteral("لیست هزینه ها"),
                                    {{QStringLiteral("DocumentNo"), QStringLiteral("شماره خرید خدمات")},
                                     {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ خرید خدمات")},
                                     {QStringLiteral("NameFormal"), QStringLiteral("تامیین کننده")},
                                     {QStringLiteral("NoDetection"), QStringLiteral("شماره پیگیری")},
                                     {QStringLiteral("ServiceName"), QStringLiteral("عنوان هزینه")},
                                     {QStringLiteral("SumTot"), QStringLiteral("مبلغ")},
                                     {QStringLiteral("SumTotValuta"), QStringLiteral("مبلغ ارزی")}},
                                    750);
    QList<std::pair<int, int>> keys;
    for (const QVariantMap &row : picked)
        keys << std::pair{row.value(QStringLiteral("advertindex")).toInt(),
                          row.value(QStringLiteral("advertrecno")).toInt()};
    pAddCosts(keys);
}

Money TForm_Buy_SelectOrderBuy::fTotal() const
{
    Money total;
    for (const InvoiceOrderCost &c : vChosen)
        total += c.SumTot;
    return total;
}

Money TForm_Buy_SelectOrderBuy::fTotalValuta() const
{
    Money total;
    for (const InvoiceOrderCost &c : vChosen)
        total += c.SumTotValuta;
    return total;
}

void TForm_Buy_SelectOrderBuy::AclOkExecute()
{
    accept();
}
