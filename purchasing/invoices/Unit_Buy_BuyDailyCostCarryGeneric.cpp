#include "invoices/Unit_Buy_BuyDailyCostCarryGeneric.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "services/Unit_Buy_SelectDeductionsTreaty.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Buy_BuyDailyCostCarryGeneric::TForm_Buy_BuyDailyCostCarryGeneric(TForm_Buy_BuyDailyDocuments *owner)
    : TBuy_InvoiceSpreadForm(owner, owner)
{
    pBuild();
}

TForm_Buy_BuyDailyCostCarryGeneric::TForm_Buy_BuyDailyCostCarryGeneric(int head, QWidget *parent)
    : TBuy_InvoiceSpreadForm(parent, nullptr)
{
    vRefRecNo = head;
    pBuild();
}

void TForm_Buy_BuyDailyCostCarryGeneric::pBuild()
{
    setObjectName(QStringLiteral("Form_Buy_BuyDailyCostCarryGeneric"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("کسورات"));
    RadioButton_Discount = new QRadioButton(QStringLiteral("کسورات"), this);
    RadioButton_Discount->setObjectName(QStringLiteral("RadioButton_Discount"));
    RadioButton_Discount->setAutoExclusive(false);
    connect(RadioButton_Discount, &QRadioButton::toggled, this, [this](bool on) {
        if (on) pSearch();
    });
    auto *ratio = new QGroupBox(QStringLiteral("نسبت"), this);
    RadioButton_Price = new QRadioButton(QStringLiteral("به نسبت مبلغ"), ratio);
    RadioButton_Price->setObjectName(QStringLiteral("RadioButton_Price"));
    (new QHBoxLayout(ratio))->addWidget(RadioButton_Price);
    MyEdit_Tot = TradeWidgets::fEdit("MyEdit_Tot", this, edReal);
    MyEdit_TotValuta = TradeWidgets::fEdit("MyEdit_TotValuta", this, edReal);
    MyEdit_Tot->setReadOnly(true);
    MyEdit_TotValuta->setReadOnly(true);
    QToolBar *toolBar = fSpreadToolBar(QStringLiteral("انتخاب کسورات"));

    auto *totals = new QGridLayout;
    totals->addWidget(TradeWidgets::fLabel(QStringLiteral("جمع کسورات :"), this), 0, 0);
    totals->addWidget(TradeWidgets::fLabel(QStringLiteral("ریال :"), this), 0, 1);
    totals->addWidget(MyEdit_Tot, 0, 2);
    totals->addWidget(BitBtn_SelectCellar, 0, 3);
    totals->addWidget(TradeWidgets::fLabel(QStringLiteral("ارزی :"), this), 1, 1);
    totals->addWidget(MyEdit_TotValuta, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(RadioButton_Discount);
    layout->addLayout(totals);
    layout->addWidget(ratio);
    resize(480, 240);
}

void TForm_Buy_BuyDailyCostCarryGeneric::showEvent(QShowEvent *event)
{
    TBuy_InvoiceSpreadForm::showEvent(event);
    pFollowOwner();
    vChosen.reset();
    MyEdit_Tot->clear();
    MyEdit_TotValuta->clear();
    RadioButton_Price->setChecked(true);
    {
        QSignalBlocker blocked(RadioButton_Discount);
        RadioButton_Discount->setChecked(false);
    }
    vStored = false;
    pBrowse(true);
}

void TForm_Buy_BuyDailyCostCarryGeneric::pSearch()
{
    vChosen.reset();
    Money total;
    vStored = false;
    try {
        for (const ServiceDeduction &d : BuyInvoiceAllocationData::fDeductions(vRefRecNo))
            if (d.Saved) {
                total += d.SumDeductions;
                vStored = true;
            }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    MyEdit_Tot->setText(vStored && !total.isZero() ? fFormatNumber(total) : QString());
    pBrowse(true);
}

void TForm_Buy_BuyDailyCostCarryGeneric::pBrowse(bool browse)
{
    pLock(browse);
    const bool checked = RadioButton_Discount->isChecked();
    const bool empty = MyEdit_Tot->text().trimmed().isEmpty() && MyEdit_TotValuta->text().trimmed().isEmpty();
    RadioButton_Price->setEnabled(!browse);
    RadioButton_Discount->setEnabled(browse);
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    // A stored choice is taken back before another is made.
    AclEdit->setEnabled(browse && vRefRecNo != 0 && (!checked || empty));
    AclDelete->setEnabled(browse && vStored);
    AclSelectOrderBuy->setEnabled(!browse && checked && empty);
    MyEdit_Tot->setReadOnly(true);
    MyEdit_TotValuta->setReadOnly(true);
}

void TForm_Buy_BuyDailyCostCarryGeneric::AclEditExecute()
{
    if (fEditing() || vRefRecNo == 0 || fErrorPosted()) return;
    if (!RadioButton_Discount->isChecked()) RadioButton_Discount->setChecked(true);
    if (!MyEdit_Tot->text().trimmed().isEmpty() || fUnpriced()) return;
    const bool noRows =
        vOwner ? vOwner->Rows->ADO_Exportation.isEmpty() : BuyInvoiceAllocationData::fHasNoRows(vRefRecNo);
    if (noRows) {
        pMsgError(QStringLiteral("برای تمامی کالاها تخفیف وارد شده است."));
        return;
    }
    pBrowse(false);
}

QWidget *TForm_Buy_BuyDailyCostCarryGeneric::fPickerParent()
{
    return vOwner ? static_cast<QWidget *>(vOwner) : this;
}

void TForm_Buy_BuyDailyCostCarryGeneric::AclSelectOrderBuyExecute()
{
    if (!fEditing() || !MyEdit_Tot->text().trimmed().isEmpty()) return;
    TForm_Buy_SelectDeductionsTreaty picker(fPickerParent());
    picker.vRefRecNo = vRefRecNo;
    if (vOwner)
        picker.vAdvertRecNo = vOwner->Rows->ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt();
    picker.vIndexDocument = QStringLiteral("1169");
    fShowFormModal(picker);
    pTakeChoice(picker);
}

void TForm_Buy_BuyDailyCostCarryGeneric::pTakeChoice(const TForm_Buy_SelectDeductionsTreaty &picker)
{
    vChosen = picker.vChosen;
    const Money total = picker.fTotal();
    MyEdit_Tot->setText(total.isZero() ? QString() : fFormatNumber(total));
    AclSelectOrderBuy->setEnabled(fEditing() && MyEdit_Tot->text().isEmpty());
}

void TForm_Buy_BuyDailyCostCarryGeneric::AclShowOrderBuyExecute()
{
    TForm_Buy_SelectDeductionsTreaty picker(fPickerParent());
    picker.vRefRecNo = vRefRecNo;
    picker.vIndexDocument = QStringLiteral("1169");
    picker.pSetReadOnly(true);
    fShowFormModal(picker);
}

void TForm_Buy_BuyDailyCostCarryGeneric::AclOkExecute()
{
    if (!fEditing()) return;
    const Money total = fStrToMoney(MyEdit_Tot->text());
    if (total.isZero() || total.isNegative() || !vChosen || vChosen->isEmpty()) {
        pMsgEnter(QStringLiteral("مبلغ تسهیم"));
        return;
    }
    try {
        BuyInvoiceAllocationData::fAllocateDeductions(vRefRecNo, vState, *vChosen);
    } catch (const SqlError &error) {
        // Refused: told, nothing spread, still editing.
        pMsgError(error.text);
        return;
    }
    pAfterStep();
}

void TForm_Buy_BuyDailyCostCarryGeneric::AclDeleteExecute()
{
    if (fEditing() || fErrorPosted()) return;
    if (!RadioButton_Discount->isChecked()) {
        pMsgError(QStringLiteral("ابتدا نوع تسهیم را مشخص کنید"));
        return;
    }
    try {
        BuyInvoiceAllocationData::pRemoveDeductions(vRefRecNo, vState);
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pAfterStep();
}
