#include "services/Unit_Buy_Price.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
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
#include <QToolBar>
#include <QLabel>
#include <QSqlQuery>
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
    auto *survey = new QGroupBox(QStringLiteral("برآوردي"), this);
    auto *surveyLine = new QHBoxLayout(survey);
    const auto shown = [this](const char *name) {
        QLabel *label = fLabel(QString(), this, name);
        label->setStyleSheet(QStringLiteral("color: blue"));
        return label;
    };
    Label_SurveyDate = shown("Label_SurveyDate");
    Label_SurveyRate = shown("Label_SurveyRate");
    Label_SurveyTot = shown("Label_SurveyTot");
    surveyLine->addWidget(fLabel(QStringLiteral("تاریخ :"), survey));
    surveyLine->addWidget(Label_SurveyDate, 1);
    surveyLine->addWidget(fLabel(QStringLiteral("نرخ :"), survey));
    surveyLine->addWidget(Label_SurveyRate, 1);
    surveyLine->addWidget(fLabel(QStringLiteral("مبلغ :"), survey));
    surveyLine->addWidget(Label_SurveyTot, 1);
    // The purchase review, when a module offers it.
    AclShowBuyPerusal = fAddAction("AclShowBuyPerusal", QStringLiteral("مرور خدمات"), [this] {
        fShowFormModal(QStringLiteral("TForm_Buy_BuyPerusal"), vOwner);
    });
    AclShowBuyPerusal->setVisible(Registry::fHasForm(QStringLiteral("TForm_Buy_BuyPerusal")));
    ToolBar_Price->addAction(AclShowBuyPerusal);

    // What the service cost last time, beside the survey.
    GroupBox_ReferencePrices = new TBuy_ReferencePrices(this);
    auto *surveyAndLast = new QHBoxLayout;
    surveyAndLast->addWidget(survey, 1);
    surveyAndLast->addWidget(GroupBox_ReferencePrices, 1);
    Layout_Price->insertLayout(Layout_Price->indexOf(GroupBox_Actual), surveyAndLast);

    QGroupBox *actual = GroupBox_Actual;
    MyEdit_FactorDate = fEdit("MyEdit_FactorDate", actual, edShamsiDate);
    MyEdit_RialDiscountGeneric = fNumber("MyEdit_RialDiscountGeneric");
    MyEdit_NameValuta = fEdit("MyEdit_NameValuta", actual);
    MyEdit_RateValuta = fNumber("MyEdit_RateValuta");
    MyEdit_SumTotValuta = fNumber("MyEdit_SumTotValuta");
    MyEdit_ValutaRate = fNumber("MyEdit_ValutaRate");
    Button_Valuta = new QToolButton(actual);
    Button_Valuta->setObjectName(QStringLiteral("Button_Valuta"));
    Button_Valuta->setText(QStringLiteral("..."));
    connect(Button_Valuta, &QToolButton::clicked, this, [this] { pPickValuta(); });
    pAddFigure("تاريخ فاکتور :", MyEdit_FactorDate);
    pAddFigure("شماره فاکتور :", MyEdit_FactorNo);
    pAddFigure("نرخ فاکتور :", MyEdit_RateFactor);
    pAddFigure("مبلغ فاکتور :", MyEdit_TotFactor);
    pAddFigure("تخفيف ريال :", MyEdit_RialDiscount);
    pAddFigure("تخفيف درصد :", MyEdit_CentDiscount, MyEdit_RialCentDiscount);
    pAddFigure("ساير هزينه ها:", MyEdit_Other);
    pAddFigure("پيش پرداخت :", MyEdit_Prepayment);
    pAddFigure("بهاي تمام شده خريد :", MyEdit_SumTot);
    pAddFigure("ماليات بر ارزش افزوده :", MyEdit_Tax, MyEdit_RialTax);
    pAddFigure("عوارض بر ارزش افزوده :", MyEdit_Toll, MyEdit_RialToll);
    pAddFigure("کسورات قانونی :", MyEdit_RialDiscountGeneric);
    pAddFigure("جمع کل :", MyEdit_Total);
    // The currency line.
    auto *currency = new QWidget(actual);
    auto *currencyLine = new QHBoxLayout(currency);
    currencyLine->setContentsMargins(0, 0, 0, 0);
    currencyLine->addWidget(fLabel(QStringLiteral("نوع ارز :"), currency));
    currencyLine->addWidget(MyEdit_NameValuta, 1);
    currencyLine->addWidget(Button_Valuta);
    currencyLine->addWidget(fLabel(QStringLiteral("فی(تعداد)ارز:"), currency));
    currencyLine->addWidget(MyEdit_RateValuta, 1);
    currencyLine->addWidget(fLabel(QStringLiteral("مبلغ ارزي:"), currency));
    currencyLine->addWidget(MyEdit_SumTotValuta, 1);
    currencyLine->addWidget(fLabel(QStringLiteral("نرخ برابری ارزي :"), currency));
    currencyLine->addWidget(MyEdit_ValutaRate, 1);
    auto *grid = static_cast<QGridLayout *>(actual->layout());
    grid->addWidget(currency, grid->rowCount(), 0, 1, 3);
    vEntries = {MyEdit_FactorDate,   MyEdit_FactorNo,     MyEdit_RateFactor, MyEdit_TotFactor,
                MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_Other,      MyEdit_Prepayment,
                MyEdit_Tax,          MyEdit_RialTax,      MyEdit_Toll,       MyEdit_RialToll,
                MyEdit_RateValuta,   MyEdit_SumTotValuta, MyEdit_ValutaRate};
    for (TMyEdit *derived : {MyEdit_RialDiscountGeneric, MyEdit_NameValuta})
        derived->setReadOnly(true);

    // A typed rate is in rials: the currency's exchange rate no longer stands.
    connect(MyEdit_RateFactor, &QLineEdit::textEdited, this, [this] { MyEdit_ValutaRate->clear(); });
    connect(MyEdit_RateValuta, &QLineEdit::textEdited, this, [this] { pFromCurrency(); });
    connect(MyEdit_ValutaRate, &QLineEdit::textEdited, this, [this] { pFromCurrency(); });
    connect(MyEdit_SumTotValuta, &QLineEdit::editingFinished, this, [this] {
        if (!fEditing() || vValue.isZero()) return;
        MyEdit_RateValuta->setText(
            fFormatNumber((Exact(fMoneyOf(MyEdit_SumTotValuta)) / Exact(vValue)).convert(3)));
        pCalTot();
    });
    resize(760, 600);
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
    for (QLabel *label : {Label_SurveyDate, Label_SurveyRate, Label_SurveyTot})
        label->clear();
    vPriceRecNo = 0;
    vRnValuta = 0;
    try {
        GroupBox_ReferencePrices->pViewValue(vRefRecNo);
        QSqlQuery survey =
            fOpenQuery(QStringLiteral("SELECT Date, Tot FROM Tbl_Buy_DetailPrice WHERE Company = ?"
                                      " AND RefRecNo = ? AND IndexKind = 1 ORDER BY Priority, "
                                      "RecNo LIMIT 1"),
                       {Session.CompanyCode, vRefRecNo});
        if (survey.next()) {
            const Money tot = fMoneyOf(survey.value(1));
            Label_SurveyDate->setText(survey.value(0).toString());
            Label_SurveyTot->setText(fFormatNumber(tot));
            Label_SurveyRate->setText(vValue.isZero()
                                          ? QStringLiteral("0")
                                          : fFormatNumber((Exact(tot) / Exact(vValue)).convert(3)));
        }
        // The row's actual price: the last one.
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT p.RecNo, p.FactorNo, p.FactorDate, p.RateFactor, p.TotFactor, p.RialDiscount,"
                " p.CentDiscount, p.Other, p.Prepayment, p.Tax, p.RialTax, p.Toll, p.RialToll,"
                " p.RialDiscountGeneric, p.RefValuta, p.SumTotValuta, p.Valuta_Rate, v.NameValuta"
                " FROM Tbl_Buy_DetailPrice p LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p.Company"
                " AND v.RecNo = p.RefValuta WHERE p.Company = ? AND p.RefRecNo = ? AND p.IndexKind = 2"
                " ORDER BY p.Priority DESC, p.RecNo DESC LIMIT 1"),
            {Session.CompanyCode, vRefRecNo});
        if (q.next()) {
            vPriceRecNo = q.value(0).toInt();
            MyEdit_FactorNo->setText(q.value(1).toString());
            MyEdit_FactorDate->setText(q.value(2).toString());
            int column = 3;
            for (TMyEdit *edit : {MyEdit_RateFactor, MyEdit_TotFactor, MyEdit_RialDiscount,
                                  MyEdit_CentDiscount, MyEdit_Other, MyEdit_Prepayment, MyEdit_Tax,
                                  MyEdit_RialTax, MyEdit_Toll, MyEdit_RialToll, MyEdit_RialDiscountGeneric})
                pShowMoney(edit, q.value(column++));
            vRnValuta = q.value(14).toInt();
            if (vRnValuta != 0) {
                pShowMoney(MyEdit_SumTotValuta, q.value(15));
                pShowMoney(MyEdit_ValutaRate, q.value(16));
                MyEdit_NameValuta->setText(q.value(17).toString());
                if (!vValue.isZero())
                    MyEdit_RateValuta->setText(
                        fFormatNumber((Exact(fMoneyOf(q.value(15))) / Exact(vValue)).convert(3)));
            }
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

void TForm_Buy_Price::pBrowsed(bool browse)
{
    Button_Valuta->setEnabled(!browse && vCurrency);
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

void TForm_Buy_Price::pFromAmount()
{
    TBuy_PriceWindow::pFromAmount();
    if (!fEditing() || vValue.isZero()) return;
    const Money unit = fMoneyOf(MyEdit_RateValuta);
    if (!unit.isZero())
        pShowMoney(MyEdit_ValutaRate, (Exact(fMoneyOf(MyEdit_RateFactor)) / Exact(unit)).convert(3));
}

void TForm_Buy_Price::pFromCurrency()
{
    if (!fEditing()) return;
    const Money unit = fMoneyOf(MyEdit_RateValuta);
    pShowMoney(MyEdit_SumTotValuta, (Exact(vValue) * Exact(unit)).convert(3));
    if (!MyEdit_ValutaRate->text().trimmed().isEmpty())
        pShowMoney(MyEdit_RateFactor, (Exact(unit) * Exact(fMoneyOf(MyEdit_ValutaRate))).convert(3));
    pFromRate();
}

void TForm_Buy_Price::pPickValuta()
{
    if (!fEditing() || !vCurrency) return;
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this,
        QStringLiteral("SELECT RecNo, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode}, QStringLiteral("لیست ارزها"),
        {{QStringLiteral("NameValuta"), QStringLiteral("عنوان")}}, 300);
    if (chosen.isEmpty()) return;
    vRnValuta = chosen.first().value(QStringLiteral("recno")).toInt();
    MyEdit_NameValuta->setText(chosen.first().value(QStringLiteral("namevaluta")).toString());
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
        try {
            const QString rate = fSqlValue(QStringLiteral("SELECT trim_scale(dbo.Fun_Buy_TreatyRate(?, ?))"),
                                           {h.value(QStringLiteral("RefDocument")), vRNObject});
            if (!rate.isEmpty() && rate != QLatin1String("0")) {
                MyEdit_RateFactor->setText(rate);
                pFromRate();
                pCalTot();
            }
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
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
