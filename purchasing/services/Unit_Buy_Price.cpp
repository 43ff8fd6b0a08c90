#include "services/Unit_Buy_Price.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Buy_ReferencePrices.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_ServicePricingData.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;

TForm_Buy_Price::TForm_Buy_Price(TForm_Buy_BuyDocuments *owner)
    : TBuy_PriceWindow(owner, owner->ADO_HeadDocument, owner->Rows->ADO_Exportation, QStringLiteral("خدمات"),
                       true),
      vOwner(owner)
{
    setObjectName(QStringLiteral("Form_Buy_Price"));

    // The survey line, read only.
    GroupBox_Survey = new TBuy_SurveyPrice(this);
    Label_SurveyDate = GroupBox_Survey->Label_SurveyDate;
    Label_SurveyRate = GroupBox_Survey->Label_SurveyRate;
    Label_SurveyTot = GroupBox_Survey->Label_SurveyTot;
    // The purchase review, when a module offers it.
    AclShowBuyPerusal = fAddAction("AclShowBuyPerusal", QStringLiteral("مرور خدمات"), [this] {
        fShowFormModal(QStringLiteral("TForm_Buy_BuyPerusal"), vOwner);
    });
    AclShowBuyPerusal->setVisible(Registry::fHasForm(QStringLiteral("TForm_Buy_BuyPerusal")));
    ToolBar_Price->addAction(AclShowBuyPerusal);

    // What the service cost last time, beside the survey.
    GroupBox_ReferencePrices = new TBuy_ReferencePrices(this);
    pAddReferenceLine(GroupBox_Survey, GroupBox_ReferencePrices);

    MyEdit_RialDiscountGeneric = fNumber("MyEdit_RialDiscountGeneric");
    pAddFactorDate();
    pAddFigure("شماره فاکتور :", MyEdit_FactorNo);
    pAddFigure("نرخ فاکتور :", MyEdit_RateFactor);
    pAddFigure("مبلغ فاکتور :", MyEdit_TotFactor);
    pAddFigure("تخفيف ريال :", MyEdit_RialDiscount);
    pAddFigure("تخفيف درصد :", MyEdit_CentDiscount, MyEdit_RialCentDiscount);
    pAddFigure("ساير هزينه ها:", MyEdit_Other);
    pAddFigure("پيش پرداخت :", MyEdit_Prepayment);
    pNextFigureColumn();
    pAddFigure("بهاي تمام شده خريد :", MyEdit_SumTot);
    pAddFigure("ماليات بر ارزش افزوده :", MyEdit_Tax, MyEdit_RialTax);
    pAddFigure("عوارض بر ارزش افزوده :", MyEdit_Toll, MyEdit_RialToll);
    pAddFigure("کسورات قانونی :", MyEdit_RialDiscountGeneric);
    pAddFigure("جمع کل :", MyEdit_Total);
    pAddCurrencyLine();
    vEntries = {MyEdit_FactorDate,   MyEdit_FactorNo,     MyEdit_RateFactor, MyEdit_TotFactor,
                MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_Other,      MyEdit_Prepayment,
                MyEdit_Tax,          MyEdit_RialTax,      MyEdit_Toll,       MyEdit_RialToll,
                MyEdit_RateValuta,   MyEdit_SumTotValuta, MyEdit_ValutaRate};
    MyEdit_RialDiscountGeneric->setReadOnly(true);
    resize(1100, 600);
}

bool TForm_Buy_Price::fGroupPricing() const
{
    const int kind = vOwner->vKind;
    return kind == 1013 || kind == 1014 || kind == 1017;
}

void TForm_Buy_Price::pPrepare()
{
    const int kind = vOwner->vKind;
    vDiscount = kind == 1013 || kind == 1014 || kind == 1017 || kind == 1091 || kind == 1092;
    vCurrency = kind == 1014 || kind == 1016 || kind == 1017 || kind == 1092;
}

void TForm_Buy_Price::pReadRow()
{
    const DataSet &rows = fRows();
    Label_NameScruple->setText(rows.value(QStringLiteral("NameScruple")).toString());
    vRNObject = rows.value(QStringLiteral("RNObject")).toInt();
    vValue = Decimal::fromText(rows.value(QStringLiteral("Qty")).toString().trimmed()).value_or(Decimal());
    Label_Value->setText(vValue.toString());
}

void TForm_Buy_Price::pLoadPrice()
{
    pClearFigures();
    GroupBox_Survey->pShow(QString(), std::nullopt, vValue);
    vPriceRecNo = 0;
    pShowCurrency(0, {}, {}, {});
    try {
        GroupBox_ReferencePrices->pViewValue(vRefRecNo);
        const ServiceSurveyPrice survey = BuyServicePricing::fSurveyPrice(vRefRecNo);
        if (survey.Found) GroupBox_Survey->pShow(survey.Date, fMoneyOf(survey.Tot), vValue);
        // The row's actual price: the last one.
        const ServiceStoredPrice stored = BuyServicePricing::fStoredPrice(vRefRecNo);
        if (stored.RecNo != 0) {
            vPriceRecNo = stored.RecNo;
            MyEdit_FactorNo->setText(stored.FactorNo);
            MyEdit_FactorDate->setText(stored.FactorDate);
            int column = 0;
            for (TMyEdit *edit : {MyEdit_RateFactor, MyEdit_TotFactor, MyEdit_RialDiscount,
                                  MyEdit_CentDiscount, MyEdit_Other, MyEdit_Prepayment, MyEdit_Tax,
                                  MyEdit_RialTax, MyEdit_Toll, MyEdit_RialToll, MyEdit_RialDiscountGeneric})
                pShowMoney(edit, stored.Figures.value(column++));
            pShowCurrency(stored.RefValuta, stored.NameValuta, stored.SumTotValuta, stored.ValutaRate);
            pCalTot();
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pBrowse(true);
}

bool TForm_Buy_Price::fEntryOpen(TMyEdit *edit) const
{
    const QList<TMyEdit *> discounts{MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_Prepayment, MyEdit_Tax,
                                     MyEdit_Toll};
    const QList<TMyEdit *> currency{MyEdit_RateValuta, MyEdit_SumTotValuta, MyEdit_ValutaRate};
    return (vDiscount || !discounts.contains(edit)) && (vCurrency || !currency.contains(edit));
}

QVariantMap TForm_Buy_Price::fTyped() const
{
    QVariantMap typed{{QStringLiteral("recno"), vPriceRecNo},
                      {QStringLiteral("factorno"), MyEdit_FactorNo->text().trimmed()},
                      {QStringLiteral("factordate"), MyEdit_FactorDate->text().trimmed()},
                      {QStringLiteral("refvaluta"), vCurrency ? vRnValuta : 0}};
    const QList<std::pair<const char *, TMyEdit *>> figures{
        {"ratefactor", MyEdit_RateFactor},
        {"totfactor", MyEdit_TotFactor},
        {"rialdiscount", MyEdit_RialDiscount},
        {"centdiscount", MyEdit_CentDiscount},
        {"other", MyEdit_Other},
        {"prepayment", MyEdit_Prepayment},
        {"tax", MyEdit_Tax},
        {"rialtax", MyEdit_RialTax},
        {"toll", MyEdit_Toll},
        {"rialtoll", MyEdit_RialToll},
        {"rialdiscountgeneric", MyEdit_RialDiscountGeneric},
        {"sumtotvaluta", MyEdit_SumTotValuta},
        {"valuta_rate", MyEdit_ValutaRate}};
    for (const auto &[key, edit] : figures)
        typed.insert(QLatin1String(key), fMoneyOf(edit).toString());
    return typed;
}

QVariantMap TForm_Buy_Price::fFigures() const
{
    return BuyServicePricing::fFigures(vOwner->vKind, fTyped());
}

QString TForm_Buy_Price::fChangeRefusal(const QString &word)
{
    return BuyServicePricing::fPriceRefusal(vRefRecNo, word);
}

void TForm_Buy_Price::pEditBegun()
{
    if (vPriceRecNo != 0) {
        MyEdit_RateFactor->setFocus();
        return;
    }
    // A first price: the document's date, and the contract's rate for the service.
    MyEdit_FactorDate->setText(vOwner->MyEdit_DocumentDate->text());
    MyEdit_FactorDate->setFocus();
    MyEdit_RateFactor->clear();
    const DataSet &h = vOwner->ADO_HeadDocument;
    if (h.value(QStringLiteral("TypeBase")).toInt() == 1 &&
        h.value(QStringLiteral("RefDocument")).toInt() != 0) {
        const SqlStatement rate =
            BuyServicePricing::fTreatyRate(h.value(QStringLiteral("RefDocument")), vRNObject);
        pOfferRate(rate.sql, rate.values);
    }
}

bool TForm_Buy_Price::fMayStore()
{
    if (!fMoneyOf(MyEdit_RateFactor).isZero() ||
        fMsgYesNo(QStringLiteral("مبلغ واقعی نمی باشد آیا ادامه میدهید")) == mrYes)
        return true;
    MyEdit_TotFactor->setFocus();
    return false;
}

void TForm_Buy_Price::pStorePrice()
{
    vState = BuyServicePricing::fSavePrice(vRefRecNo, vState, fTyped()).IndexState;
}

void TForm_Buy_Price::pRemovePrice()
{
    vState = BuyServicePricing::fDeletePrice(vRefRecNo, vState, vPriceRecNo).IndexState;
}

void TForm_Buy_Price::pRefillOwner()
{
    BuyDocumentsData::pFillPrices(vOwner->vRecNo);
}
