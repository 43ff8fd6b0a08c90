#include "invoices/Unit_Buy_BuyDailyPrice.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;

namespace {
Money fMoneyOf(const TMyEdit *edit)
{
    return Money::fromText(edit->MainValue().trimmed()).value_or(Money());
}

void pShowMoney(TMyEdit *edit, const QVariant &value)
{
    const Money money = Money::fromText(value.toString()).value_or(Money());
    if (value.isNull() || money.isZero())
        edit->clear();
    else
        edit->setText(fFormatNumber(money));
}

// The price row's typed columns and the edits that show them.
const QList<std::pair<const char *, TMyEdit *TForm_Buy_BuyDailyPrice::*>> &fFigureEdits()
{
    static const QList<std::pair<const char *, TMyEdit *TForm_Buy_BuyDailyPrice::*>> edits{
        {"ratefactor", &TForm_Buy_BuyDailyPrice::MyEdit_RateFactor},
        {"totfactor", &TForm_Buy_BuyDailyPrice::MyEdit_TotFactor},
        {"rialdiscount", &TForm_Buy_BuyDailyPrice::MyEdit_RialDiscount},
        {"centdiscount", &TForm_Buy_BuyDailyPrice::MyEdit_CentDiscount},
        {"costcarry", &TForm_Buy_BuyDailyPrice::MyEdit_CostCarry},
        {"other", &TForm_Buy_BuyDailyPrice::MyEdit_Other},
        {"prepayment", &TForm_Buy_BuyDailyPrice::MyEdit_Prepayment},
        {"tax", &TForm_Buy_BuyDailyPrice::MyEdit_Tax},
        {"rialtax", &TForm_Buy_BuyDailyPrice::MyEdit_RialTax},
        {"toll", &TForm_Buy_BuyDailyPrice::MyEdit_Toll},
        {"rialtoll", &TForm_Buy_BuyDailyPrice::MyEdit_RialToll}};
    return edits;
}

// The spreads' shares, shown as stored.
const QList<std::pair<const char *, TMyEdit *TForm_Buy_BuyDailyPrice::*>> &fShareEdits()
{
    static const QList<std::pair<const char *, TMyEdit *TForm_Buy_BuyDailyPrice::*>> edits{
        {"rialdiscountgeneric", &TForm_Buy_BuyDailyPrice::MyEdit_RialDiscountGeneric},
        {"costcarrygeneric", &TForm_Buy_BuyDailyPrice::MyEdit_CostCarryGeneric},
        {"statutorydeductions", &TForm_Buy_BuyDailyPrice::MyEdit_StatutoryDeductions}};
    return edits;
}

TForm_Buy_BuyDailyDocuments *fWindow(const QVariantList &arguments)
{
    return arguments.isEmpty()
               ? nullptr
               : qobject_cast<TForm_Buy_BuyDailyDocuments *>(arguments.first().value<QObject *>());
}

// A stored invoice shown on the invoice page, while browsing, at a state pricing works on.
bool fPriceable(TForm_Buy_BuyDailyDocuments *window)
{
    if (window->fEditing() || window->vTag != 1 || window->vRecNo == 0 || window->ADO_HeadDocument.isEmpty())
        return false;
    const int state = window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
    const DataSet &rows = window->Rows->ADO_Exportation;
    return state >= 2 && state <= 4 && rows.isOpen() && !rows.isEmpty() &&
           rows.value(QStringLiteral("DRecNo")).toInt() != 0;
}

void AclPriceExecute(TForm_Buy_BuyDailyDocuments *window)
{
    if (!fPriceable(window)) return;
    if (fAccessDenied(QStringLiteral("قیمت گذاری"), BuyDailyPriceData::RightPricing,
                      window->Rows->ADO_Exportation.value(QStringLiteral("DRecNo")).toInt()))
        return;
    const int recNo = window->vRecNo;
    bool modified = false;
    {
        TForm_Buy_BuyDailyPrice price(window);
        fShowFormModal(price);
        modified = price.vModifyPrice;
    }
    if (!modified) return;
    // The invoice as pricing left it.
    window->CADO_HeadDocument();
    window->vTag = window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}) ? 1 : 0;
    window->AclSearchExecute();
}

void pAttach(TForm_Buy_BuyDailyDocuments *window)
{
    auto *price = new QAction(QStringLiteral("قيمت گذاري"), window);
    price->setObjectName(QStringLiteral("AclPrice"));
    QObject::connect(price, &QAction::triggered, window, [window] { AclPriceExecute(window); });
    if (QToolBar *bar = window->findChild<QToolBar *>()) bar->addAction(price);
    const auto manage = [window, price] { price->setEnabled(fPriceable(window)); };
    QObject::connect(&window->ADO_HeadDocument, &DataSet::currentChanged, price, manage);
    QObject::connect(&window->Rows->ADO_Exportation, &DataSet::currentChanged, price, manage);
    QObject::connect(window->AclOk, &QAction::enabledChanged, price, manage);
    manage();
}
} // namespace

TForm_Buy_BuyDailyPrice::TForm_Buy_BuyDailyPrice(TForm_Buy_BuyDailyDocuments *owner)
    : TFormBase(owner), vOwner(owner)
{
    setObjectName(QStringLiteral("Form_Buy_BuyDailyPrice"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("قيمت گذاري"));

    auto *item = new QGroupBox(this);
    auto *itemGrid = new QGridLayout(item);
    const auto shown = [this](const char *name) {
        QLabel *label = fLabel(QString(), this, name);
        label->setStyleSheet(QStringLiteral("color: blue"));
        return label;
    };
    Label_CodeObject = shown("Label_CodeObject");
    Label_NameObject = shown("Label_NameObject");
    Label_Value = shown("Label_Value");
    itemGrid->addWidget(fLabel(QStringLiteral("کــــد کالا :"), item), 0, 0);
    itemGrid->addWidget(Label_CodeObject, 0, 1);
    itemGrid->addWidget(fLabel(QStringLiteral("عنوان کالا :"), item), 0, 2);
    itemGrid->addWidget(Label_NameObject, 0, 3);
    itemGrid->addWidget(fLabel(QStringLiteral("مـــقــدار :"), item), 0, 4);
    itemGrid->addWidget(Label_Value, 0, 5);

    auto *actual = new QGroupBox(QStringLiteral("واقعي"), this);
    auto *grid = new QGridLayout(actual);
    const auto number = [&](const char *name) {
        TMyEdit *edit = fEdit(name, actual, edReal);
        edit->SetUseSaparator(true);
        edit->SetSaparator(u',');
        return edit;
    };
    MyEdit_FactorNo = fEdit("MyEdit_FactorNo", actual);
    MyEdit_RateFactor = number("MyEdit_RateFactor");
    MyEdit_TotFactor = number("MyEdit_TotFactor");
    MyEdit_RialDiscount = number("MyEdit_RialDiscount");
    MyEdit_CentDiscount = number("MyEdit_CentDiscount");
    MyEdit_RialCentDiscount = number("MyEdit_RialCentDiscount");
    MyEdit_RialDiscountGeneric = number("MyEdit_RialDiscountGeneric");
    MyEdit_CostCarry = number("MyEdit_CostCarry");
    MyEdit_CostCarryGeneric = number("MyEdit_CostCarryGeneric");
    MyEdit_Other = number("MyEdit_Other");
    MyEdit_Prepayment = number("MyEdit_Prepayment");
    MyEdit_SumTot = number("MyEdit_SumTot");
    MyEdit_Tax = number("MyEdit_Tax");
    MyEdit_RialTax = number("MyEdit_RialTax");
    MyEdit_Toll = number("MyEdit_Toll");
    MyEdit_RialToll = number("MyEdit_RialToll");
    MyEdit_StatutoryDeductions = number("MyEdit_StatutoryDeductions");
    MyEdit_Total = number("MyEdit_Total");
    int row = 0;
    const auto cell = [&](const char *caption, QWidget *editor, QWidget *second = nullptr) {
        grid->addWidget(fLabel(QString::fromUtf8(caption), actual), row, 0);
        grid->addWidget(editor, row, 1);
        if (second) grid->addWidget(second, row, 2);
        ++row;
    };
    cell("شماره فاکتور :", MyEdit_FactorNo);
    cell("نرخ فاکتور :", MyEdit_RateFactor);
    cell("مبلغ فاکتور :", MyEdit_TotFactor);
    cell("تخفيف ريال :", MyEdit_RialDiscount, MyEdit_RialDiscountGeneric);
    cell("تخفيف درصد :", MyEdit_CentDiscount, MyEdit_RialCentDiscount);
    cell("هزينه حمل :", MyEdit_CostCarry, MyEdit_CostCarryGeneric);
    cell("ساير هزينه ها:", MyEdit_Other);
    cell("پيش پرداخت :", MyEdit_Prepayment);
    cell("بهاي تمام شده خريد :", MyEdit_SumTot);
    cell("ماليات بر ارزش افزوده :", MyEdit_Tax, MyEdit_RialTax);
    cell("عوارض بر ارزش افزوده :", MyEdit_Toll, MyEdit_RialToll);
    cell("کسورات قانونی :", MyEdit_StatutoryDeductions);
    cell("جمع کل :", MyEdit_Total);
    vEntries = {MyEdit_FactorNo, MyEdit_RateFactor, MyEdit_TotFactor, MyEdit_RialDiscount, MyEdit_CentDiscount,
                MyEdit_CostCarry, MyEdit_Other,     MyEdit_Prepayment, MyEdit_Tax,       MyEdit_RialTax,
                MyEdit_Toll,      MyEdit_RialToll};
    for (TMyEdit *derived : {MyEdit_RialCentDiscount, MyEdit_RialDiscountGeneric, MyEdit_CostCarryGeneric,
                             MyEdit_SumTot, MyEdit_StatutoryDeductions, MyEdit_Total})
        derived->setReadOnly(true);

    // Rate and amount follow each other while typed; the derived figures on leaving a field.
    connect(MyEdit_RateFactor, &QLineEdit::textEdited, this, [this] {
        if (fEditing())
            pShowMoney(MyEdit_TotFactor,
                       (Exact(vValue) * Exact(fMoneyOf(MyEdit_RateFactor))).convert(3).toString());
    });
    connect(MyEdit_TotFactor, &QLineEdit::textEdited, this, [this] {
        if (fEditing() && !vValue.isZero())
            pShowMoney(MyEdit_RateFactor,
                       (Exact(fMoneyOf(MyEdit_TotFactor)) / Exact(vValue)).convert(3).toString());
    });
    for (TMyEdit *edit : vEntries)
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (fEditing()) pCalTot();
        });

    AclEdit->setText(QStringLiteral("ويرايش"));
    AclOk->setText(QStringLiteral("تاييد"));
    AclDelete->setText(QStringLiteral("حذف"));
    AclUndo->setText(QStringLiteral("لغو"));
    AclBackRow = fAddAction("AclBackRow", QStringLiteral("سطر قبل"), [this] { AclBackRowExecute(); });
    AclNextRow = fAddAction("AclNextRow", QStringLiteral("سطر بعد"), [this] { AclNextRowExecute(); });
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclEdit, AclOk, AclDelete, AclUndo, AclBackRow, AclNextRow, AclImportFromExcel, AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(item);
    layout->addWidget(toolBar);
    layout->addWidget(actual);
    resize(720, 560);
}

void TForm_Buy_BuyDailyPrice::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    const QRect owner = vOwner->frameGeometry();
    move(owner.left() + 20, qMax(owner.top(), owner.bottom() - 20 - height()));
    vModifyPrice = false;
    vState = vOwner->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
    pShowRow();
}

void TForm_Buy_BuyDailyPrice::pShowRow()
{
    const DataSet &rows = vOwner->Rows->ADO_Exportation;
    Label_CodeObject->setText(rows.value(QStringLiteral("CodeObject")).toString());
    Label_NameObject->setText(rows.value(QStringLiteral("NameObject")).toString().trimmed());
    vRefRecNo = rows.value(QStringLiteral("DRecNo")).toInt();
    pLoadPrice();
}

void TForm_Buy_BuyDailyPrice::pLoadPrice()
{
    for (TMyEdit *edit : findChildren<TMyEdit *>())
        edit->clear();
    vLoaded = {};
    try {
        if (vRefRecNo != 0) vLoaded = BuyDailyPriceData::fLoad(vRefRecNo);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    vValue = vLoaded.Qty;
    Label_Value->setText(vValue.toString());
    const QVariantMap &p = vLoaded.Price;
    MyEdit_FactorNo->setText(p.value(QStringLiteral("factorno")).toString());
    for (const auto &[key, edit] : fFigureEdits() + fShareEdits())
        pShowMoney(this->*edit, p.value(QLatin1String(key)));
    pShowMoney(MyEdit_RialCentDiscount, p.value(QStringLiteral("rialcentdiscount")));
    pShowMoney(MyEdit_SumTot, p.value(QStringLiteral("sumtot")));
    if (!p.isEmpty()) pCalTot();
    pBrowse(true);
}

void TForm_Buy_BuyDailyPrice::pBrowse(bool browse)
{
    pLock(browse);
    for (TMyEdit *edit : vEntries)
        edit->setReadOnly(browse);
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    AclEdit->setEnabled(browse && vRefRecNo != 0);
    AclDelete->setEnabled(browse && vLoaded.fRecNo() != 0);
    AclImportFromExcel->setEnabled(browse && vRefRecNo != 0 && vLoaded.fRecNo() == 0);
    const DataSet &rows = vOwner->Rows->ADO_Exportation;
    AclBackRow->setEnabled(!rows.isEmpty() && rows.recNo() > 1);
    AclNextRow->setEnabled(!rows.isEmpty() && rows.recNo() < rows.recordCount());
}

QVariantMap TForm_Buy_BuyDailyPrice::fTyped() const
{
    QVariantMap typed{{QStringLiteral("factorno"), MyEdit_FactorNo->text().trimmed()}};
    for (const auto &[key, edit] : fFigureEdits())
        typed.insert(QLatin1String(key), fMoneyOf(this->*edit).toString());
    // The shares go for the total shown; the save keeps the spreads' own.
    for (const auto &[key, edit] : fShareEdits())
        typed.insert(QLatin1String(key), fMoneyOf(this->*edit).toString());
    return typed;
}

void TForm_Buy_BuyDailyPrice::pCalTot()
{
    try {
        const QVariantMap f = BuyDailyPriceData::fFigures(fTyped());
        pShowMoney(MyEdit_RialCentDiscount, f.value(QStringLiteral("RialCentDiscount")));
        pShowMoney(MyEdit_RialTax, f.value(QStringLiteral("RialTax")));
        pShowMoney(MyEdit_RialToll, f.value(QStringLiteral("RialToll")));
        pShowMoney(MyEdit_SumTot, f.value(QStringLiteral("SumTot")));
        pShowMoney(MyEdit_Total, f.value(QStringLiteral("SumTotal")));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_BuyDailyPrice::AclEditExecute()
{
    if (vRefRecNo == 0) return;
    if (!vLoaded.Refusal.isEmpty()) {
        pMsgError(vLoaded.Refusal);
        return;
    }
    pBrowse(false);
    MyEdit_RateFactor->setFocus();
}

void TForm_Buy_BuyDailyPrice::pAfterStep()
{
    vModifyPrice = true;
    // The owner's buffer takes the row's new amounts and state.
    BuyDailyDocumentsData::pFillPrices(vOwner->vRecNo);
    pReOpenDataSet(vOwner->Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
    pLoadPrice();
}

void TForm_Buy_BuyDailyPrice::AclOkExecute()
{
    if (!fEditing()) return;
    pCalTot();
    try {
        const InvoicePriceResult saved = BuyDailyPriceData::fSavePrice(vRefRecNo, vState, vLoaded, fTyped());
        vState = saved.IndexState;
    } catch (const SqlError &error) {
        // Refused or failed: told, nothing saved, still editing.
        pMsgError(error.text);
        return;
    }
    pAfterStep();
}

void TForm_Buy_BuyDailyPrice::AclDeleteExecute()
{
    if (fEditing() || vLoaded.fRecNo() == 0) return;
    if (!vLoaded.Refusal.isEmpty()) {
        pMsgError(vLoaded.Refusal);
        return;
    }
    try {
        BuyDailyPriceData::fDeletePrice(vRefRecNo, vState, vLoaded);
        vState = fSqlValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                           {vOwner->vRecNo})
                     .toInt();
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pAfterStep();
}

void TForm_Buy_BuyDailyPrice::AclUndoExecute()
{
    pLoadPrice();
}

void TForm_Buy_BuyDailyPrice::pMoveRow(bool forward)
{
    if (fEditing()) {
        AclOkExecute();
        if (fEditing()) return;
    }
    DataSet &rows = vOwner->Rows->ADO_Exportation;
    if (rows.isEmpty() || (forward ? rows.recNo() >= rows.recordCount() : rows.recNo() <= 1)) return;
    if (forward)
        rows.next();
    else
        rows.prior();
    pShowRow();
}

void TForm_Buy_BuyDailyPrice::AclNextRowExecute()
{
    pMoveRow(true);
}

void TForm_Buy_BuyDailyPrice::AclBackRowExecute()
{
    pMoveRow(false);
}

void pRegisterBuyInvoicePricingForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDailyDocuments *window = fWindow(arguments)) pAttach(window);
                                return QVariant();
                            });
}
