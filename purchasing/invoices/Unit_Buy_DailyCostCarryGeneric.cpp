#include "invoices/Unit_Buy_DailyCostCarryGeneric.h"

#include "controls/MyEdit.h"
#include "costing/Unit_Clr_Price.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyCostCarryGeneric.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_SelectOrderBuy.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
void pShowSpreadMoney(TMyEdit *edit, const Money &money)
{
    if (money.isZero())
        edit->clear();
    else
        edit->setText(fFormatNumber(money));
}

TMyEdit *fSpreadAmountEdit(const char *name, QWidget *parent)
{
    TMyEdit *edit = TradeWidgets::fEdit(name, parent, edReal);
    edit->SetUseSaparator(true);
    edit->SetSaparator(u',');
    return edit;
}
} // namespace

TForm_Buy_DailyCostCarryGeneric::TForm_Buy_DailyCostCarryGeneric(TForm_Buy_BuyDailyDocuments *owner)
    : TBuy_InvoiceSpreadForm(owner, owner)
{
    pBuild();
}

TForm_Buy_DailyCostCarryGeneric::TForm_Buy_DailyCostCarryGeneric(int head, QWidget *parent)
    : TBuy_InvoiceSpreadForm(parent, nullptr)
{
    vRefRecNo = head;
    pBuild();
    setWindowTitle(QStringLiteral("هزینه سفارش"));
    RadioButton_CostCarry->hide();
    RadioButton_Discount->hide();
}

void TForm_Buy_DailyCostCarryGeneric::pBuild()
{
    setObjectName(QStringLiteral("Form_Buy_DailyCostCarryGeneric"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("تسهيم"));

    auto *kinds = new QGroupBox(this);
    auto *k = new QHBoxLayout(kinds);
    const auto radio = [](const QString &caption, const char *name, QWidget *parent) {
        auto *button = new QRadioButton(caption, parent);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    RadioButton_OrderBuy = radio(QStringLiteral("هزینه سفارش"), "RadioButton_OrderBuy", kinds);
    RadioButton_CostCarry = radio(QStringLiteral("هزينه حمل"), "RadioButton_CostCarry", kinds);
    RadioButton_Discount = radio(QStringLiteral("تخفيف"), "RadioButton_Discount", kinds);
    RadioButton_OrderBuy->setChecked(true);
    for (QRadioButton *b : {RadioButton_OrderBuy, RadioButton_CostCarry, RadioButton_Discount}) {
        k->addWidget(b);
        // Another kind checked: its record; while editing, still editing it, with the amount typed.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (!on) return;
            if (!fEditing()) return pSearch();
            const QString typed = MyEdit_Tot->isReadOnly() ? QString() : MyEdit_Tot->text();
            pSearch();
            if (AclEdit->isEnabled()) AclEditExecute();
            if (fEditing() && !MyEdit_Tot->isReadOnly() && !typed.trimmed().isEmpty())
                MyEdit_Tot->setText(typed);
        });
    }
    // Order costs checked again while editing them: their record again.
    connect(RadioButton_OrderBuy, &QRadioButton::clicked, this, [this] {
        if (fEditing()) pSearch();
    });

    auto *bases = new QGroupBox(QStringLiteral("انواع تسهیم"), this);
    auto *b = new QHBoxLayout(bases);
    RadioButton_Value = radio(QStringLiteral("به نسبت مقدار"), "RadioButton_Value", bases);
    RadioButton_Price = radio(QStringLiteral("به نسبت مبلغ"), "RadioButton_Price", bases);
    RadioButton_Equal = radio(QStringLiteral("به نسبت مساوي"), "RadioButton_Equal", bases);
    RadioButton_Value->setChecked(true);
    for (QRadioButton *r : {RadioButton_Value, RadioButton_Price, RadioButton_Equal})
        b->addWidget(r);

    MyEdit_Tot = fSpreadAmountEdit("MyEdit_Tot", this);
    // An amount typed while browsing a freight or discount starts its editing: kind, amount, save.
    connect(MyEdit_Tot, &QLineEdit::textEdited, this, [this] {
        if (fEditing()) return;
        const QString typed = MyEdit_Tot->text();
        AclEditExecute();
        if (fEditing())
            MyEdit_Tot->setText(typed);
        else
            pShowSpreadMoney(MyEdit_Tot, vRecord.Tot);
    });
    MyEdit_TotValuta = fSpreadAmountEdit("MyEdit_TotValuta", this);
    QToolBar *toolBar = fSpreadToolBar(QStringLiteral("انتخاب هزینه های سفارش"));

    auto *amounts = new QGridLayout;
    amounts->addWidget(TradeWidgets::fLabel(QStringLiteral("مبلغ تسهيم :"), this), 0, 0);
    amounts->addWidget(MyEdit_Tot, 0, 1);
    amounts->addWidget(BitBtn_SelectCellar, 0, 2);
    amounts->addWidget(TradeWidgets::fLabel(QStringLiteral("ارزی :"), this), 1, 0);
    amounts->addWidget(MyEdit_TotValuta, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(kinds);
    layout->addLayout(amounts);
    layout->addWidget(bases);
    resize(520, 260);
}

InvoiceSpread TForm_Buy_DailyCostCarryGeneric::fKind() const
{
    return RadioButton_CostCarry->isChecked()  ? InvoiceSpread::Freight
           : RadioButton_Discount->isChecked() ? InvoiceSpread::Discount
                                               : InvoiceSpread::OrderCosts;
}

int TForm_Buy_DailyCostCarryGeneric::fBasis() const
{
    return RadioButton_Price->isChecked() ? 2 : RadioButton_Equal->isChecked() ? 3 : 1;
}

void TForm_Buy_DailyCostCarryGeneric::showEvent(QShowEvent *event)
{
    TBuy_InvoiceSpreadForm::showEvent(event);
    pFollowOwner();
    pSearch();
}

void TForm_Buy_DailyCostCarryGeneric::pSearch()
{
    vChosen.reset();
    vRecord = {};
    try {
        vRecord = BuyInvoiceAllocationData::fRecord(vRefRecNo, fKind());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowSpreadMoney(MyEdit_Tot, vRecord.Tot);
    pShowSpreadMoney(MyEdit_TotValuta, vRecord.TotValuta);
    if (!vRecord.Stored)
        RadioButton_Value->setChecked(true);
    else if (vRecord.IndexCost >= 1 && vRecord.IndexCost <= 3)
        (vRecord.IndexCost == 2   ? RadioButton_Price
         : vRecord.IndexCost == 3 ? RadioButton_Equal
                                  : RadioButton_Value)
            ->setChecked(true);
    pBrowse(true);
}

void TForm_Buy_DailyCostCarryGeneric::pBrowse(bool browse)
{
    pLock(browse);
    const bool orders = fKind() == InvoiceSpread::OrderCosts;
    const bool empty = MyEdit_Tot->text().trimmed().isEmpty() && MyEdit_TotValuta->text().trimmed().isEmpty();
    for (QRadioButton *r : {RadioButton_Value, RadioButton_Price, RadioButton_Equal})
        r->setEnabled(!browse);
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    // A stored order-cost spread is taken back before another is chosen.
    AclEdit->setEnabled(browse && vRefRecNo != 0 && (!orders || empty));
    AclDelete->setEnabled(browse && vRecord.Stored);
    AclSelectOrderBuy->setEnabled(!browse && orders);
    // Typed into while browsing only where typing may start the editing.
    MyEdit_Tot->setReadOnly(orders || (browse && !AclEdit->isEnabled()));
    MyEdit_TotValuta->setReadOnly(true);
}

void TForm_Buy_DailyCostCarryGeneric::AclEditExecute()
{
    if (fEditing() || vRefRecNo == 0 || (!vOwner && fSpreadDenied(vDocumentKind, false)) || fErrorPosted() ||
        fUnpriced())
        return;
    pBrowse(false);
    if (fKind() != InvoiceSpread::OrderCosts) MyEdit_Tot->setFocus();
}

void TForm_Buy_DailyCostCarryGeneric::AclSelectOrderBuyExecute()
{
    if (!fEditing() || fKind() != InvoiceSpread::OrderCosts) return;
    // The server tells what the document may carry by its own kind and base.
    TForm_Buy_SelectOrderBuy picker(this);
    picker.vRefRecNo = vRefRecNo;
    fShowFormModal(picker);
    pTakeChoice(picker);
}

void TForm_Buy_DailyCostCarryGeneric::pTakeChoice(const TForm_Buy_SelectOrderBuy &picker)
{
    vChosen = picker.vChosen;
    pShowSpreadMoney(MyEdit_Tot, picker.fTotal());
    pShowSpreadMoney(MyEdit_TotValuta, picker.fTotalValuta());
}

void TForm_Buy_DailyCostCarryGeneric::AclShowOrderBuyExecute()
{
    TForm_Buy_SelectOrderBuy picker(this);
    picker.vRefRecNo = vRefRecNo;
    picker.pSetReadOnly(true);
    fShowFormModal(picker);
}

void TForm_Buy_DailyCostCarryGeneric::AclOkExecute()
{
    if (!fEditing()) return;
    const bool orders = fKind() == InvoiceSpread::OrderCosts;
    const Money total = fStrToMoney(MyEdit_Tot->text());
    if (total.isZero() || total.isNegative() || (orders && (!vChosen || vChosen->isEmpty()))) {
        pMsgEnter(QStringLiteral("مبلغ تسهیم"));
        return;
    }
    try {
        if (!vOwner)
            BuyInvoiceAllocationData::pApportionOrderCosts(vRefRecNo, fBasis(), *vChosen);
        else if (orders)
            BuyInvoiceAllocationData::pSpreadOrderCosts(vRefRecNo, vState, fBasis(), *vChosen);
        else
            BuyInvoiceAllocationData::pSpread(vRefRecNo, vState, fKind(), fBasis(), total);
    } catch (const SqlError &error) {
        // Refused: told, nothing spread, still editing.
        pMsgError(error.text);
        return;
    }
    pAfterStep();
}

void TForm_Buy_DailyCostCarryGeneric::AclDeleteExecute()
{
    if (fEditing() || !vRecord.Stored || (!vOwner && fSpreadDenied(vDocumentKind, true)) || fErrorPosted())
        return;
    try {
        if (vOwner)
            BuyInvoiceAllocationData::pTakeBack(vRefRecNo, vState, fKind());
        else
            BuyInvoiceAllocationData::pApportionOrderCosts(vRefRecNo, 0, std::nullopt);
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pAfterStep();
}

namespace {
// A stored invoice with rows shown on the invoice page while browsing: its state, else -1.
int fSpreadState(TForm_Buy_BuyDailyDocuments *window)
{
    if (window->fEditing() || window->vTag != 1 || window->vRecNo == 0 || window->ADO_HeadDocument.isEmpty())
        return -1;
    const DataSet &rows = window->Rows->ADO_Exportation;
    if (!rows.isOpen() || rows.isEmpty()) return -1;
    return window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
}

// Why an invoice at this state takes no spread, and the step that makes it take one; empty at 2 to 4.
QString fSpreadStateRefusal(int state)
{
    if (state < 2)
        return QStringLiteral("تسهیم و کسورات پس از «تایید تعدادی» فاکتور ثبت می شوند؛ ابتدا فاکتور را "
                              "«تایید تعدادی» کنید.");
    if (state > 4)
        return QStringLiteral("سند حسابداری این فاکتور صادر شده است؛ تسهیم و کسورات پس از «حذف سند حسابداری» "
                              "آن تغییر می کنند.");
    return {};
}

// Opens a spread window modally over the invoice; the invoice shown again as the window left it. An
// invoice before its count confirmation or after its voucher is told which step opens its spreads.
template <typename Form> void pOpenSpread(TForm_Buy_BuyDailyDocuments *window)
{
    const int state = fSpreadState(window);
    if (state < 0) return;
    if (const QString refusal = fSpreadStateRefusal(state); !refusal.isEmpty()) {
        pMsgError(refusal);
        return;
    }
    if (fAccessDenied(QStringLiteral("قیمت گذاری"), 2150, window->vRecNo)) return;
    const int recNo = window->vRecNo;
    bool modified = false;
    {
        Form form(window);
        fShowFormModal(form);
        modified = form.vModified;
    }
    if (!modified) return;
    window->pShowAgain(recNo);
}

void pAttachSpreads(TForm_Buy_BuyDailyDocuments *window)
{
    auto *spread = new QAction(QStringLiteral("تسهيم"), window);
    spread->setObjectName(QStringLiteral("AclCostCarry"));
    QObject::connect(spread, &QAction::triggered, window,
                     [window] { pOpenSpread<TForm_Buy_DailyCostCarryGeneric>(window); });
    auto *deductions = new QAction(QStringLiteral("کسورات قانونی"), window);
    deductions->setObjectName(QStringLiteral("AclDeductionsTreaty"));
    QObject::connect(deductions, &QAction::triggered, window,
                     [window] { pOpenSpread<TForm_Buy_BuyDailyCostCarryGeneric>(window); });
    // One bar button, «تسهیم و کسورات», whose menu holds the two.
    if (QToolBar *bar = window->findChild<QToolBar *>())
        TradeWidgets::fMenuButton(bar, QStringLiteral("تسهیم و کسورات"), {spread, deductions},
                                  "ToolButton_CostCarryGeneric");
    // Offered on every stored invoice shown: one at a state that takes none says which step opens them.
    const auto manage = [window, spread, deductions] {
        spread->setEnabled(fSpreadState(window) >= 0);
        // Deductions are the contract's: an invoice under none withholds none.
        deductions->setEnabled(fSpreadState(window) >= 0 && window->vRNTreaty != 0);
    };
    QObject::connect(&window->ADO_HeadDocument, &DataSet::currentChanged, spread, manage);
    QObject::connect(&window->Rows->ADO_Exportation, &DataSet::currentChanged, spread, manage);
    QObject::connect(window->AclOk, &QAction::enabledChanged, spread, manage);
    manage();
}

// The warehouse document window's «کسورات قانونی» over a purchase invoice (parent, RecNo, position): the
// deductions window modally there; true when it changed the invoice.
QVariant fShowDeductionsForDocument(const QVariantList &arguments)
{
    auto *parent = qobject_cast<QWidget *>(arguments.value(0).value<QObject *>());
    const int recNo = arguments.value(1).toInt();
    if (recNo == 0 || !BuyInvoiceAllocationData::fIsInvoice(recNo)) return false;
    if (fAccessDenied(QStringLiteral("قیمت گذاری"), 2150, recNo)) return false;
    TForm_Buy_BuyDailyCostCarryGeneric form(recNo, parent);
    form.move(arguments.value(2).toPoint());
    fShowFormModal(form);
    return form.vModified;
}

// The costing spread window's «هزینه سفارش»: this window over its document.
void pAttachToCosting(TForm_Clr_CostCarryGeneric *dialog)
{
    auto *orders = new QPushButton(QStringLiteral("هزینه سفارش"), dialog);
    orders->setObjectName(QStringLiteral("AclOrderBuy"));
    QObject::connect(orders, &QPushButton::clicked, dialog, [dialog] {
        TForm_Buy_DailyCostCarryGeneric form(dialog->vHead, dialog);
        form.vDocumentKind = dialog->vIndexDocument;
        fShowFormModal(form);
    });
    if (dialog->layout()) dialog->layout()->addWidget(orders);
}
} // namespace

void pRegisterBuyInvoiceAllocationForms()
{
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_CostCarryGeneric.pAttachCompanions"), [](const QVariantList &arguments) {
            auto *dialog =
                arguments.isEmpty()
                    ? nullptr
                    : qobject_cast<TForm_Clr_CostCarryGeneric *>(arguments.first().value<QObject *>());
            if (dialog) pAttachToCosting(dialog);
            return QVariant();
        });
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDailyDocuments *window = fInvoiceWindowOf(arguments))
                                    pAttachSpreads(window);
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyCostCarryGeneric.pShowForDocument"),
                            fShowDeductionsForDocument);
}
