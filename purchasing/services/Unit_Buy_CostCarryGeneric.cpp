#include "services/Unit_Buy_CostCarryGeneric.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_SelectDeductionsTreaty.h"
#include "services/Unit_Buy_ServicePricing.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Buy_CostCarryGeneric::TForm_Buy_CostCarryGeneric(TForm_Buy_BuyDocuments *owner)
    : TFormBase(owner), vOwner(owner)
{
    setObjectName(QStringLiteral("Form_Buy_CostCarryGeneric"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("کسورات"));
    MyEdit_SumCost = TradeWidgets::fEdit("MyEdit_SumCost", this, edReal);
    MyEdit_SumCost->setReadOnly(true);
    auto *ratio = new QGroupBox(QStringLiteral("نسبت"), this);
    RadioButton_Amount = new QRadioButton(QStringLiteral("به نسبت مبلغ"), ratio);
    RadioButton_Amount->setObjectName(QStringLiteral("RadioButton_Amount"));
    RadioButton_Amount->setChecked(true);
    RadioButton_Amount->setEnabled(false);
    (new QHBoxLayout(ratio))->addWidget(RadioButton_Amount);
    CheckBox_Deductions = new QCheckBox(QStringLiteral("کسورات"), this);
    CheckBox_Deductions->setObjectName(QStringLiteral("CheckBox_Deductions"));
    connect(CheckBox_Deductions, &QCheckBox::toggled, this, [this](bool on) {
        if (on) pLoadSaved();
    });
    Button_Select = new QToolButton(this);
    Button_Select->setObjectName(QStringLiteral("Button_Select"));
    Button_Select->setText(QStringLiteral("..."));
    connect(Button_Select, &QToolButton::clicked, this, [this] { AclSelectOrderBuyExecute(); });

    AclShow = fAddAction("AclShow", QStringLiteral("نمایش"), [this] { AclShowOrderBuyExecute(); });
    AclOk->setText(QStringLiteral("تسهيم هزينه"));
    AclOk->setToolTip(QStringLiteral("تاييد"));
    AclDelete->setText(QStringLiteral("حذف"));
    AclEdit->setText(QStringLiteral("ويرايش"));
    AclUndo->setText(QStringLiteral("لغو"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclShow, AclOk, AclDelete, AclEdit, AclUndo, AclExit});

    auto *total = new QHBoxLayout;
    total->addWidget(TradeWidgets::fLabel(QStringLiteral("جمع کسورات :"), this));
    total->addWidget(MyEdit_SumCost, 1);
    total->addWidget(Button_Select);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(total);
    layout->addWidget(ratio);
    layout->addWidget(CheckBox_Deductions);
    resize(480, 220);
}

void TForm_Buy_CostCarryGeneric::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vOwner) {
        const QRect owner = vOwner->frameGeometry();
        move(owner.left() + 20, owner.top() + 227);
    }
    vRefRecNo = vOwner->vRecNo;
    vState = vOwner->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
    vChosen.reset();
    MyEdit_SumCost->clear();
    RadioButton_Amount->setChecked(true);
    {
        QSignalBlocker blocked(CheckBox_Deductions);
        CheckBox_Deductions->setChecked(false);
    }
    vHasSaved = false;
    try {
        for (const ServiceDeduction &d : BuyServicePricing::fDeductions(vRefRecNo))
            vHasSaved = vHasSaved || d.Saved;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pBrowse(true);
}

void TForm_Buy_CostCarryGeneric::pLoadSaved()
{
    vChosen.reset();
    Money total;
    vHasSaved = false;
    try {
        for (const ServiceDeduction &d : BuyServicePricing::fDeductions(vRefRecNo))
            if (d.Saved) {
                total += d.SumDeductions;
                vHasSaved = true;
            }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    MyEdit_SumCost->setText(vHasSaved ? fFormatNumber(total) : QString());
    pBrowse(!fEditing());
}

void TForm_Buy_CostCarryGeneric::pBrowse(bool browse)
{
    pLock(browse);
    const bool empty = MyEdit_SumCost->text().trimmed().isEmpty();
    AclEdit->setEnabled(browse && (!CheckBox_Deductions->isChecked() || empty));
    AclDelete->setEnabled(browse && vHasSaved);
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    Button_Select->setEnabled(!browse && empty);
    MyEdit_SumCost->setReadOnly(true);
}

bool TForm_Buy_CostCarryGeneric::fErrorPosted()
{
    // Every row of the document counts, not only the current one.
    const DataSet &rows = vOwner->Rows->ADO_Exportation;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (rows.valueAt(r, QStringLiteral("DIndexStatus")).toInt() >= 4) {
            pMsgError(QStringLiteral("ردیف سند در وضعیت حسابداری است و قابل تسهیم نمی باشد"));
            return true;
        }
    return false;
}

void TForm_Buy_CostCarryGeneric::AclEditExecute()
{
    if (fEditing() || fErrorPosted()) return;
    if (!CheckBox_Deductions->isChecked())
        CheckBox_Deductions->setChecked(true);
    else
        pLoadSaved();
    const DataSet &rows = vOwner->Rows->ADO_Exportation;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (fStrToMoney(rows.valueAt(r, QStringLiteral("TotActual")).toString()).isZero()) {
            pMsgError(QStringLiteral("برای همه اقلام قیمت گذاری واقعی انجام نشده است."));
            return;
        }
    if (rows.isEmpty()) {
        pMsgError(QStringLiteral("برای تمامی کالاها تخفیف وارد شده است."));
        return;
    }
    pBrowse(false);
}

void TForm_Buy_CostCarryGeneric::AclSelectOrderBuyExecute()
{
    if (!fEditing() || !MyEdit_SumCost->text().trimmed().isEmpty()) return;
    TForm_Buy_SelectDeductionsTreaty picker(this);
    picker.vRefRecNo = vRefRecNo;
    picker.vAdvertRecNo = vOwner->Rows->ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt();
    picker.vIndexDocument = QString::number(vOwner->vKind);
    fShowFormModal(picker);
    pTakeChoice(picker);
}

void TForm_Buy_CostCarryGeneric::pTakeChoice(const TForm_Buy_SelectDeductionsTreaty &picker)
{
    vChosen = picker.vChosen;
    const Money total = picker.fTotal();
    MyEdit_SumCost->setText(total.isZero() ? QString() : fFormatNumber(total));
    Button_Select->setEnabled(MyEdit_SumCost->text().isEmpty());
}

void TForm_Buy_CostCarryGeneric::AclShowOrderBuyExecute()
{
    TForm_Buy_SelectDeductionsTreaty picker(this);
    picker.vRefRecNo = vRefRecNo;
    picker.vIndexDocument = QString::number(vOwner->vKind);
    picker.pSetReadOnly(true);
    fShowFormModal(picker);
}

void TForm_Buy_CostCarryGeneric::pReload()
{
    vOwner->pShowAgain(vRefRecNo);
    vState = vOwner->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
}

void TForm_Buy_CostCarryGeneric::AclOkExecute()
{
    if (!fEditing()) return;
    const Money total = fStrToMoney(MyEdit_SumCost->text());
    if (total.isZero() || total.isNegative()) {
        pMsgEnter(QStringLiteral("مبلغ تسهیم"));
        return;
    }
    try {
        BuyServicePricing::fAllocateDeductions(vRefRecNo, vState, vChosen);
    } catch (const SqlError &error) {
        // Refused: told, nothing spread, still editing.
        pMsgError(error.text);
        return;
    }
    pReload();
    pLoadSaved();
    pBrowse(true);
}

void TForm_Buy_CostCarryGeneric::AclDeleteExecute()
{
    if (fEditing() || fErrorPosted()) return;
    if (!CheckBox_Deductions->isChecked()) {
        pMsgError(QStringLiteral("ابتدا نوع تسهیم را مشخص کنید"));
        return;
    }
    try {
        BuyServicePricing::pRemoveDeductions(vRefRecNo, vState);
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pReload();
    pLoadSaved();
}

void TForm_Buy_CostCarryGeneric::AclUndoExecute()
{
    pLoadSaved();
    pBrowse(true);
}
