#include "invoices/Unit_Buy_BuyDailyPrice.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "posting/Unit_Clr_Document.h"
#include "pricing/Unit_Buy_ReferencePrices.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>

namespace {
// The price row's typed columns and the edits that show them.
const QList<std::pair<const char *, TMyEdit * TForm_Buy_BuyDailyPrice::*>> &fFigureEdits()
{
    static const QList<std::pair<const char *, TMyEdit * TForm_Buy_BuyDailyPrice::*>> edits{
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
const QList<std::pair<const char *, TMyEdit * TForm_Buy_BuyDailyPrice::*>> &fShareEdits()
{
    static const QList<std::pair<const char *, TMyEdit * TForm_Buy_BuyDailyPrice::*>> edits{
        {"rialdiscountgeneric", &TForm_Buy_BuyDailyPrice::MyEdit_RialDiscountGeneric},
        {"costcarrygeneric", &TForm_Buy_BuyDailyPrice::MyEdit_CostCarryGeneric},
        {"statutorydeductions", &TForm_Buy_BuyDailyPrice::MyEdit_StatutoryDeductions}};
    return edits;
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
    // Priced now, where the company posts automatically: its voucher at once.
    fVoucherAfterPricing(recNo);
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
    : TBuy_PriceWindow(owner, owner->ADO_HeadDocument, owner->Rows->ADO_Exportation, QStringLiteral("کالا"),
                       false),
      vOwner(owner)
{
    setObjectName(QStringLiteral("Form_Buy_BuyDailyPrice"));
    MyEdit_RialDiscountGeneric = fNumber("MyEdit_RialDiscountGeneric");
    MyEdit_CostCarry = fNumber("MyEdit_CostCarry");
    MyEdit_CostCarry->setToolTip(QStringLiteral(
        "هزينه  مربوط به حمل پرداختي به شرکت باربري که خارج از فاکتور خريد کالا از فروشنده است"));
    MyEdit_CostCarryGeneric = fNumber("MyEdit_CostCarryGeneric");
    MyEdit_StatutoryDeductions = fNumber("MyEdit_StatutoryDeductions");
    MyEdit_CodeConsignor = TradeWidgets::fEdit("MyEdit_CodeConsignor", GroupBox_Actual);
    MyEdit_CodeConsignor->setReadOnly(true);
    Button_Consignor = new QToolButton(GroupBox_Actual);
    Button_Consignor->setObjectName(QStringLiteral("BitBtn_SelectFormal"));
    Button_Consignor->setText(QStringLiteral("..."));
    connect(Button_Consignor, &QToolButton::clicked, this, [this] { pPickConsignor(); });
    auto *consignor = new QWidget(GroupBox_Actual);
    auto *consignorLine = new QHBoxLayout(consignor);
    consignorLine->setContentsMargins(0, 0, 0, 0);
    consignorLine->addWidget(MyEdit_CodeConsignor, 1);
    consignorLine->addWidget(Button_Consignor);
    // The row's estimate and what its item cost before, over its price.
    GroupBox_Survey = new TBuy_SurveyPrice(this);
    GroupBox_ReferencePrices = new TBuy_ReferencePrices(this, true);
    pAddReferenceLine(GroupBox_Survey, GroupBox_ReferencePrices);
    pAddFactorDate();
    pAddFigure("شماره فاکتور :", MyEdit_FactorNo);
    pAddFigure("نرخ فاکتور :", MyEdit_RateFactor);
    pAddFigure("مبلغ فاکتور :", MyEdit_TotFactor);
    pAddFigure("تخفيف تسهيم شده:", MyEdit_RialDiscountGeneric);
    pAddFigure("تخفيف ريال :", MyEdit_RialDiscount);
    pAddFigure("تخفيف درصد :", MyEdit_CentDiscount, MyEdit_RialCentDiscount);
    pAddFigure("هزينه حمل شرکت باربري:", MyEdit_CostCarry);
    pAddFigure("هزينه حمل تسهيم شده :", MyEdit_CostCarryGeneric);
    pAddFigure("شرکت حمل کننده :", consignor);
    pNextFigureColumn();
    pAddFigure("ساير هزينه ها:", MyEdit_Other);
    pAddFigure("پيش پرداخت :", MyEdit_Prepayment);
    pAddFigure("بهاي تمام شده خريد :", MyEdit_SumTot);
    pAddFigure("ماليات بر ارزش افزوده :", MyEdit_Tax, MyEdit_RialTax);
    pAddFigure("عوارض بر ارزش افزوده :", MyEdit_Toll, MyEdit_RialToll);
    pAddFigure("کسورات قانونی :", MyEdit_StatutoryDeductions);
    pAddFigure("جمع کل :", MyEdit_Total);
    pAddCurrencyLine();
    vCurrency = true;
    vEntries = {MyEdit_FactorDate,   MyEdit_FactorNo,     MyEdit_RateFactor,   MyEdit_TotFactor,
                MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_CostCarry,    MyEdit_Other,
                MyEdit_Prepayment,   MyEdit_Tax,          MyEdit_RialTax,      MyEdit_Toll,
                MyEdit_RialToll,     MyEdit_RateValuta,   MyEdit_SumTotValuta, MyEdit_ValutaRate};
    for (TMyEdit *derived : {MyEdit_RialDiscountGeneric, MyEdit_CostCarryGeneric, MyEdit_StatutoryDeductions})
        derived->setReadOnly(true);
    pFiguresOnLeave(MyEdit_CostCarry);
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    ToolBar_Price->insertAction(AclExit, AclImportFromExcel);
    resize(1100, 560);
}

void TForm_Buy_BuyDailyPrice::pBrowsed(bool browse)
{
    AclImportFromExcel->setEnabled(browse && vRefRecNo != 0 && vLoaded.fRecNo() == 0);
    Button_Consignor->setEnabled(!browse);
}

void TForm_Buy_BuyDailyPrice::pEditBegun()
{
    // A first price is dated as the invoice and offered the rate of the invoice's purchase contract for the
    // row's goods or service.
    if (vLoaded.fRecNo() == 0) {
        if (MyEdit_FactorDate->text().remove(u'/').trimmed().isEmpty())
            MyEdit_FactorDate->setText(vOwner->MyEdit_DocumentDate->text());
        const SqlStatement rate = BuyDailyPriceData::fContractRate(vRefRecNo);
        pOfferRate(rate.sql, rate.values);
    }
    TBuy_PriceWindow::pEditBegun();
}

bool TForm_Buy_BuyDailyPrice::fMayEdit()
{
    const int base = vOwner->Rows->ADO_Exportation.value(QStringLiteral("IndexAdvert")).toInt();
    if (base != 1167 && base != 1168) return true;
    const QString question = QStringLiteral(
        "برای فراخوانی مجدد قیمت  فاکتور ها باید سند حذف و مجدد فراخوانی  شود آیا ادامه میدهید؟");
    return fMsgYesNo(question) == mrYes;
}

void TForm_Buy_BuyDailyPrice::pPickConsignor()
{
    if (!fEditing()) return;
    // Carriers are companies or persons.
    const SqlStatement carriers = BuyDailyPriceData::fConsignorPick();
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, carriers.sql, carriers.values, QStringLiteral("لیست تفضیلی ها"),
                                    {{QStringLiteral("CodeFormal"), QStringLiteral("کد")},
                                     {QStringLiteral("NameFormal"), QStringLiteral("عنوان")}},
                                    500);
    if (chosen.isEmpty()) return;
    vRNConsignor = chosen.first().value(QStringLiteral("recno")).toInt();
    MyEdit_CodeConsignor->setText(chosen.first().value(QStringLiteral("codeformal")).toString());
}

void TForm_Buy_BuyDailyPrice::pLoadPrice()
{
    pClearFigures();
    vLoaded = {};
    try {
        if (vRefRecNo != 0) vLoaded = BuyDailyPriceData::fLoad(vRefRecNo);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    vValue = vLoaded.Qty;
    Label_Value->setText(vValue.toString());
    try {
        const BuyReferencePrices::Rates rates = GroupBox_ReferencePrices->pViewValue(vRefRecNo);
        GroupBox_Survey->pShow(rates.SurveyDate, rates.SurveyTot, vValue);
    } catch (const SqlError &error) {
        GroupBox_Survey->pShow(QString(), std::nullopt, vValue);
        pMsgSqlError(error);
    }
    const QVariantMap &p = vLoaded.Price;
    MyEdit_FactorNo->setText(p.value(QStringLiteral("factorno")).toString());
    MyEdit_FactorDate->setText(p.value(QStringLiteral("factordate")).toString());
    vRNConsignor = p.value(QStringLiteral("rnconsignor")).toInt();
    const int valuta = p.value(QStringLiteral("refvaluta")).toInt();
    QString consignor, valutaName;
    if (vRNConsignor != 0 || valuta != 0) {
        try {
            const BuyDailyPriceData::Names names = BuyDailyPriceData::fNames(vRNConsignor, valuta);
            consignor = names.consignor;
            valutaName = names.valuta;
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    MyEdit_CodeConsignor->setText(consignor);
    pShowCurrency(valuta, valutaName, p.value(QStringLiteral("sumtotvaluta")),
                  p.value(QStringLiteral("valuta_rate")));
    for (const auto &[key, edit] : fFigureEdits() + fShareEdits())
        pShowMoney(this->*edit, p.value(QLatin1String(key)));
    pShowMoney(MyEdit_RialCentDiscount, p.value(QStringLiteral("rialcentdiscount")));
    pShowMoney(MyEdit_SumTot, p.value(QStringLiteral("sumtot")));
    if (!p.isEmpty()) pCalTot();
    pBrowse(true);
}

QVariantMap TForm_Buy_BuyDailyPrice::fTyped() const
{
    QVariantMap typed{
        {QStringLiteral("factorno"), MyEdit_FactorNo->text().trimmed()},
        {QStringLiteral("factordate"), MyEdit_FactorDate->text().trimmed()},
        {QStringLiteral("rnconsignor"), vRNConsignor},
        {QStringLiteral("refvaluta"), vRnValuta},
        {QStringLiteral("sumtotvaluta"), vRnValuta ? fMoneyOf(MyEdit_SumTotValuta).toString() : QString()},
        {QStringLiteral("valuta_rate"), vRnValuta ? fMoneyOf(MyEdit_ValutaRate).toString() : QString()}};
    for (const auto &[key, edit] : fFigureEdits())
        typed.insert(QLatin1String(key), fMoneyOf(this->*edit).toString());
    // The shares go for the total shown; the save keeps the spreads' own.
    for (const auto &[key, edit] : fShareEdits())
        typed.insert(QLatin1String(key), fMoneyOf(this->*edit).toString());
    return typed;
}

QVariantMap TForm_Buy_BuyDailyPrice::fFigures() const
{
    const QVariantMap f = BuyDailyPriceData::fFigures(fTyped());
    return {{QStringLiteral("rialcentdiscount"), f.value(QStringLiteral("RialCentDiscount"))},
            {QStringLiteral("rialtax"), f.value(QStringLiteral("RialTax"))},
            {QStringLiteral("rialtoll"), f.value(QStringLiteral("RialToll"))},
            {QStringLiteral("sumtot"), f.value(QStringLiteral("SumTot"))},
            {QStringLiteral("total"), f.value(QStringLiteral("SumTotal"))}};
}

void TForm_Buy_BuyDailyPrice::pStorePrice()
{
    vState = BuyDailyPriceData::fSavePrice(vRefRecNo, vState, vLoaded, fTyped()).IndexState;
}

void TForm_Buy_BuyDailyPrice::pRemovePrice()
{
    BuyDailyPriceData::fDeletePrice(vRefRecNo, vState, vLoaded);
    vState = BuyDailyPriceData::fInvoiceState(vOwner->vRecNo);
}

void TForm_Buy_BuyDailyPrice::pRefillOwner()
{
    BuyDailyDocumentsData::pFillPrices(vOwner->vRecNo);
}

void pRegisterBuyInvoicePricingForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDailyDocuments *window = fInvoiceWindowOf(arguments))
                                    pAttach(window);
                                return QVariant();
                            });
}
