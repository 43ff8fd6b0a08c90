#include "services/Unit_Buy_Price.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_ServicePricingData.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;

namespace {
Money fMoneyOf(const TMyEdit *edit)
{
    return Money::fromText(edit->MainValue().trimmed()).value_or(Money());
}

Money fMoneyOf(const QVariant &value)
{
    return Money::fromText(value.toString()).value_or(Money());
}

void pShowMoney(TMyEdit *edit, const Money &value)
{
    edit->setText(value.isZero() ? QString() : fFormatNumber(value));
}

void pShowMoney(TMyEdit *edit, const QVariant &value)
{
    if (value.isNull())
        edit->clear();
    else
        pShowMoney(edit, fMoneyOf(value));
}
} // namespace

TForm_Buy_Price::TForm_Buy_Price(TForm_Buy_BuyDocuments *owner) : TFormBase(owner), vOwner(owner)
{
    setObjectName(QStringLiteral("Form_Buy_Price"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("قيمت گذاري"));

    // The service panel: what is priced.
    auto *service = new QGroupBox(this);
    auto *serviceGrid = new QGridLayout(service);
    const auto shown = [this](const char *name) {
        QLabel *label = fLabel(QString(), this, name);
        label->setStyleSheet(QStringLiteral("color: blue"));
        return label;
    };
    Label_CodeObject = shown("Label_CodeObject");
    Label_NameObject = shown("Label_NameObject");
    Label_NameScruple = shown("Label_NameScruple");
    Label_Value = shown("Label_Value");
    serviceGrid->addWidget(fLabel(QStringLiteral("کــــد خدمات :"), service), 0, 0);
    serviceGrid->addWidget(Label_CodeObject, 0, 1);
    serviceGrid->addWidget(fLabel(QStringLiteral("عنوان خدمات :"), service), 0, 2);
    serviceGrid->addWidget(Label_NameObject, 0, 3);
    serviceGrid->addWidget(fLabel(QStringLiteral("واحد سنجش :"), service), 1, 0);
    serviceGrid->addWidget(Label_NameScruple, 1, 1);
    serviceGrid->addWidget(fLabel(QStringLiteral("مـــقــدار :"), service), 1, 2);
    serviceGrid->addWidget(Label_Value, 1, 3);

    // The survey line, read only.
    auto *survey = new QGroupBox(QStringLiteral("برآوردي"), this);
    auto *surveyLine = new QHBoxLayout(survey);
    Label_SurveyDate = shown("Label_SurveyDate");
    Label_SurveyRate = shown("Label_SurveyRate");
    Label_SurveyTot = shown("Label_SurveyTot");
    surveyLine->addWidget(fLabel(QStringLiteral("تاریخ :"), survey));
    surveyLine->addWidget(Label_SurveyDate, 1);
    surveyLine->addWidget(fLabel(QStringLiteral("نرخ :"), survey));
    surveyLine->addWidget(Label_SurveyRate, 1);
    surveyLine->addWidget(fLabel(QStringLiteral("مبلغ :"), survey));
    surveyLine->addWidget(Label_SurveyTot, 1);

    // The actual group: the supplier's invoice.
    auto *actual = new QGroupBox(QStringLiteral("واقعي"), this);
    auto *grid = new QGridLayout(actual);
    const auto number = [&](const char *name) {
        TMyEdit *edit = fEdit(name, actual, edReal);
        edit->SetUseSaparator(true);
        edit->SetSaparator(u',');
        return edit;
    };
    MyEdit_FactorDate = fEdit("MyEdit_FactorDate", actual, edShamsiDate);
    MyEdit_FactorNo = fEdit("MyEdit_FactorNo", actual);
    MyEdit_RateFactor = number("MyEdit_RateFactor");
    MyEdit_TotFactor = number("MyEdit_TotFactor");
    MyEdit_RialDiscount = number("MyEdit_RialDiscount");
    MyEdit_CentDiscount = number("MyEdit_CentDiscount");
    MyEdit_RialCentDiscount = number("MyEdit_RialCentDiscount");
    MyEdit_Other = number("MyEdit_Other");
    MyEdit_Prepayment = number("MyEdit_Prepayment");
    MyEdit_SumTot = number("MyEdit_SumTot");
    MyEdit_Tax = number("MyEdit_Tax");
    MyEdit_RialTax = number("MyEdit_RialTax");
    MyEdit_Toll = number("MyEdit_Toll");
    MyEdit_RialToll = number("MyEdit_RialToll");
    MyEdit_RialDiscountGeneric = number("MyEdit_RialDiscountGeneric");
    MyEdit_Total = number("MyEdit_Total");
    MyEdit_NameValuta = fEdit("MyEdit_NameValuta", actual);
    MyEdit_RateValuta = number("MyEdit_RateValuta");
    MyEdit_SumTotValuta = number("MyEdit_SumTotValuta");
    MyEdit_ValutaRate = number("MyEdit_ValutaRate");
    Button_Valuta = new QToolButton(actual);
    Button_Valuta->setObjectName(QStringLiteral("Button_Valuta"));
    Button_Valuta->setText(QStringLiteral("..."));
    connect(Button_Valuta, &QToolButton::clicked, this, [this] { pPickValuta(); });
    int row = 0;
    const auto cell = [&](const char *caption, QWidget *editor, QWidget *second = nullptr) {
        grid->addWidget(fLabel(QString::fromUtf8(caption), actual), row, 0);
        grid->addWidget(editor, row, 1);
        if (second) grid->addWidget(second, row, 2);
        ++row;
    };
    cell("تاريخ فاکتور :", MyEdit_FactorDate);
    cell("شماره فاکتور :", MyEdit_FactorNo);
    cell("نرخ فاکتور :", MyEdit_RateFactor);
    cell("مبلغ فاکتور :", MyEdit_TotFactor);
    cell("تخفيف ريال :", MyEdit_RialDiscount);
    cell("تخفيف درصد :", MyEdit_CentDiscount, MyEdit_RialCentDiscount);
    cell("ساير هزينه ها:", MyEdit_Other);
    cell("پيش پرداخت :", MyEdit_Prepayment);
    cell("بهاي تمام شده خريد :", MyEdit_SumTot);
    cell("ماليات بر ارزش افزوده :", MyEdit_Tax, MyEdit_RialTax);
    cell("عوارض بر ارزش افزوده :", MyEdit_Toll, MyEdit_RialToll);
    cell("کسورات قانونی :", MyEdit_RialDiscountGeneric);
    cell("جمع کل :", MyEdit_Total);
    // The currency line.
    auto *currency = new QHBoxLayout;
    currency->addWidget(fLabel(QStringLiteral("نوع ارز :"), actual));
    currency->addWidget(MyEdit_NameValuta, 1);
    currency->addWidget(Button_Valuta);
    currency->addWidget(fLabel(QStringLiteral("فی(تعداد)ارز:"), actual));
    currency->addWidget(MyEdit_RateValuta, 1);
    currency->addWidget(fLabel(QStringLiteral("مبلغ ارزي:"), actual));
    currency->addWidget(MyEdit_SumTotValuta, 1);
    currency->addWidget(fLabel(QStringLiteral("نرخ برابری ارزي :"), actual));
    currency->addWidget(MyEdit_ValutaRate, 1);
    grid->addLayout(currency, row, 0, 1, 3);
    vEntries = {MyEdit_FactorDate,   MyEdit_FactorNo,     MyEdit_RateFactor, MyEdit_TotFactor,
                MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_Other,      MyEdit_Prepayment,
                MyEdit_Tax,          MyEdit_RialTax,      MyEdit_Toll,       MyEdit_RialToll,
                MyEdit_RateValuta,   MyEdit_SumTotValuta, MyEdit_ValutaRate};
    for (TMyEdit *derived : {MyEdit_RialCentDiscount, MyEdit_SumTot, MyEdit_RialDiscountGeneric, MyEdit_Total,
                             MyEdit_NameValuta})
        derived->setReadOnly(true);

    // Rate, amount and currency follow each other while typed; the derived figures on leaving a field.
    connect(MyEdit_RateFactor, &QLineEdit::textEdited, this, [this] {
        MyEdit_ValutaRate->clear();
        pFromRate();
    });
    connect(MyEdit_TotFactor, &QLineEdit::textEdited, this, [this] { pFromAmount(); });
    connect(MyEdit_RateValuta, &QLineEdit::textEdited, this, [this] { pFromCurrency(); });
    connect(MyEdit_ValutaRate, &QLineEdit::textEdited, this, [this] { pFromCurrency(); });
    connect(MyEdit_SumTotValuta, &QLineEdit::editingFinished, this, [this] {
        if (!fEditing() || vValue.isZero()) return;
        MyEdit_RateValuta->setText(
            fFormatNumber((Exact(fMoneyOf(MyEdit_SumTotValuta)) / Exact(vValue)).convert(3)));
        pCalTot();
    });
    for (TMyEdit *edit :
         {MyEdit_RateFactor, MyEdit_TotFactor, MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_Other,
          MyEdit_Prepayment, MyEdit_Tax, MyEdit_RialTax, MyEdit_Toll, MyEdit_RialToll})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (fEditing()) pCalTot();
        });
    // Enter moves on as the invoice is read.
    const QList<std::pair<TMyEdit *, TMyEdit *>> jumps{{MyEdit_FactorNo, MyEdit_RateFactor},
                                                       {MyEdit_RateFactor, MyEdit_TotFactor},
                                                       {MyEdit_TotFactor, MyEdit_RialDiscount},
                                                       {MyEdit_RialDiscount, MyEdit_CentDiscount},
                                                       {MyEdit_CentDiscount, MyEdit_Other},
                                                       {MyEdit_Prepayment, MyEdit_Tax},
                                                       {MyEdit_Tax, MyEdit_Toll}};
    for (const auto &[from, to] : jumps)
        connect(from, &QLineEdit::returnPressed, to, [to = to] { to->setFocus(); });

    AclEdit->setText(QStringLiteral("ويرايش"));
    AclOk->setText(QStringLiteral("تاييد"));
    AclDelete->setText(QStringLiteral("حذف"));
    AclUndo->setText(QStringLiteral("لغو"));
    AclBackRow = fAddAction("AclBackRow", QStringLiteral("سطر قبل"), [this] { AclBackRowExecute(); });
    AclNextRow = fAddAction("AclNextRow", QStringLiteral("سطر بعد"), [this] { AclNextRowExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclDelete, AclUndo, AclBackRow, AclNextRow, AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(service);
    layout->addWidget(toolBar);
    layout->addWidget(survey);
    layout->addWidget(actual);
    resize(760, 600);
}

void TForm_Buy_Price::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    // Placed over the owner's left part, its bottom above the owner's.
    if (vOwner) {
        const QRect owner = vOwner->frameGeometry();
        move(owner.left() + 20, qMax(owner.top(), owner.bottom() - 20 - height()));
    }
    vModifyPrice = false;
    vState = vOwner->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
    const int kind = vOwner->vKind;
    vDiscount = kind == 1013 || kind == 1014 || kind == 1017 || kind == 1091 || kind == 1092;
    vCurrency = kind == 1014 || kind == 1016 || kind == 1017 || kind == 1092;
    pShowRow();
}

void TForm_Buy_Price::pShowRow()
{
    const DataSet &rows = vOwner->Rows->ADO_Exportation;
    Label_CodeObject->setText(rows.value(QStringLiteral("CodeObject")).toString());
    Label_NameObject->setText(rows.value(QStringLiteral("NameObject")).toString().trimmed());
    Label_NameScruple->setText(rows.value(QStringLiteral("NameScruple")).toString());
    vRNObject = rows.value(QStringLiteral("RNObject")).toInt();
    vValue = Decimal::fromText(rows.value(QStringLiteral("Qty")).toString().trimmed()).value_or(Decimal());
    Label_Value->setText(vValue.toString());
    vRefRecNo = rows.value(QStringLiteral("DRecNo")).toInt();
    pLoadPrice();
}

void TForm_Buy_Price::pLoadPrice()
{
    for (TMyEdit *edit :
         vEntries + QList<TMyEdit *>{MyEdit_RialCentDiscount, MyEdit_SumTot, MyEdit_RialDiscountGeneric,
                                     MyEdit_Total, MyEdit_NameValuta})
        edit->clear();
    for (QLabel *label : {Label_SurveyDate, Label_SurveyRate, Label_SurveyTot})
        label->clear();
    vPriceRecNo = 0;
    vRnValuta = 0;
    try {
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

void TForm_Buy_Price::pBrowse(bool browse)
{
    pLock(browse);
    const QList<TMyEdit *> discounts{MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_Prepayment, MyEdit_Tax,
                                     MyEdit_Toll};
    const QList<TMyEdit *> currency{MyEdit_RateValuta, MyEdit_SumTotValuta, MyEdit_ValutaRate};
    for (TMyEdit *edit : vEntries)
        edit->setReadOnly(browse || (!vDiscount && discounts.contains(edit)) ||
                          (!vCurrency && currency.contains(edit)));
    Button_Valuta->setEnabled(!browse && vCurrency);
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    AclEdit->setEnabled(browse && vRefRecNo != 0);
    AclDelete->setEnabled(browse && vPriceRecNo != 0);
    pRowsChanged();
}

void TForm_Buy_Price::pRowsChanged()
{
    const DataSet &rows = vOwner->Rows->ADO_Exportation;
    AclBackRow->setEnabled(!rows.isEmpty() && rows.recNo() > 1);
    AclNextRow->setEnabled(!rows.isEmpty() && rows.recNo() < rows.recordCount());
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

void TForm_Buy_Price::pCalTot()
{
    try {
        const QVariantMap f = BuyServicePricing::fFigures(vOwner->vKind, fTyped());
        pShowMoney(MyEdit_RialCentDiscount, f.value(QStringLiteral("rialcentdiscount")));
        pShowMoney(MyEdit_RialTax, f.value(QStringLiteral("rialtax")));
        pShowMoney(MyEdit_RialToll, f.value(QStringLiteral("rialtoll")));
        pShowMoney(MyEdit_SumTot, f.value(QStringLiteral("sumtot")));
        pShowMoney(MyEdit_Total, f.value(QStringLiteral("total")));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Buy_Price::pFromRate()
{
    if (!fEditing() || MyEdit_TotFactor->hasFocus()) return;
    pShowMoney(MyEdit_TotFactor, (Exact(vValue) * Exact(fMoneyOf(MyEdit_RateFactor))).convert(3));
}

void TForm_Buy_Price::pFromAmount()
{
    if (!fEditing() || vValue.isZero()) return;
    const Money rate = (Exact(fMoneyOf(MyEdit_TotFactor)) / Exact(vValue)).convert(3);
    pShowMoney(MyEdit_RateFactor, rate);
    const Money unit = fMoneyOf(MyEdit_RateValuta);
    if (!unit.isZero()) pShowMoney(MyEdit_ValutaRate, (Exact(rate) / Exact(unit)).convert(3));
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

bool TForm_Buy_Price::fErrorChange(const QString &word)
{
    try {
        const QString refusal = BuyServicePricing::fPriceRefusal(vRefRecNo, word);
        if (refusal.isEmpty()) return false;
        pMsgError(refusal);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    return true;
}

void TForm_Buy_Price::AclEditExecute()
{
    if (vRefRecNo == 0 || fErrorChange(QStringLiteral("ويرايش"))) return;
    pBrowse(false);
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

void TForm_Buy_Price::AclOkExecute()
{
    if (!fEditing()) return;
    vError = false;
    pCalTot();
    if (fMoneyOf(MyEdit_RateFactor).isZero() &&
        fMsgYesNo(QStringLiteral("مبلغ واقعی نمی باشد آیا ادامه میدهید")) != mrYes) {
        MyEdit_TotFactor->setFocus();
        vError = true;
        return;
    }
    try {
        const ServicePriceResult saved = BuyServicePricing::fSavePrice(vRefRecNo, vState, fTyped());
        vState = saved.IndexState;
        vModifyPrice = true;
        // The owner's buffer takes the row's new amount and state.
        BuyDocumentsData::pFillPrices(vOwner->vRecNo);
        pReOpenDataSet(vOwner->Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        // Refused or failed: told, nothing saved, still editing.
        pMsgError(error.text);
        vError = true;
        return;
    }
    pLoadPrice();
}

void TForm_Buy_Price::AclDeleteExecute()
{
    if (fEditing() || vPriceRecNo == 0 || fErrorChange(QStringLiteral("حذف"))) return;
    try {
        const ServicePriceResult left = BuyServicePricing::fDeletePrice(vRefRecNo, vState, vPriceRecNo);
        vState = left.IndexState;
        vModifyPrice = true;
        BuyDocumentsData::pFillPrices(vOwner->vRecNo);
        pReOpenDataSet(vOwner->Rows->ADO_Exportation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pLoadPrice();
}

void TForm_Buy_Price::AclUndoExecute()
{
    pLoadPrice();
}

void TForm_Buy_Price::pMoveRow(bool forward)
{
    const bool editing = fEditing();
    if (editing) {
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
    if (editing && BuyServicePricing::fPriceRefusal(vRefRecNo, QStringLiteral("ويرايش")).isEmpty())
        AclEditExecute();
}

void TForm_Buy_Price::AclNextRowExecute()
{
    pMoveRow(true);
}

void TForm_Buy_Price::AclBackRowExecute()
{
    pMoveRow(false);
}
