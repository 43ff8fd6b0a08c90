#include "pricing/Unit_Buy_PriceWindow.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Buy_PriceWindowData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "text/Unit_Numbers.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;

TBuy_PriceWindow::TBuy_PriceWindow(QWidget *owner, DataSet &head, DataSet &rows, const QString &thing,
                                   bool withUnit)
    : TFormBase(owner), vOwnerWidget(owner), vHead(&head), vRows(&rows)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("قيمت گذاري"));

    // What is priced.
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
    itemGrid->addWidget(fLabel(QStringLiteral("کــــد %1 :").arg(thing), item), 0, 0);
    itemGrid->addWidget(Label_CodeObject, 0, 1);
    itemGrid->addWidget(fLabel(QStringLiteral("عنوان %1 :").arg(thing), item), 0, 2);
    itemGrid->addWidget(Label_NameObject, 0, 3);
    if (withUnit) {
        Label_NameScruple = shown("Label_NameScruple");
        itemGrid->addWidget(fLabel(QStringLiteral("واحد سنجش :"), item), 1, 0);
        itemGrid->addWidget(Label_NameScruple, 1, 1);
        itemGrid->addWidget(fLabel(QStringLiteral("مـــقــدار :"), item), 1, 2);
        itemGrid->addWidget(Label_Value, 1, 3);
    } else {
        itemGrid->addWidget(fLabel(QStringLiteral("مـــقــدار :"), item), 0, 4);
        itemGrid->addWidget(Label_Value, 0, 5);
    }

    // The actual group: the supplier's invoice; the family lays out its lines.
    GroupBox_Actual = new QGroupBox(QStringLiteral("واقعي"), this);
    vActualGrid = new QGridLayout(GroupBox_Actual);
    MyEdit_FactorNo = fEdit("MyEdit_FactorNo", GroupBox_Actual);
    MyEdit_RateFactor = fNumber("MyEdit_RateFactor");
    MyEdit_TotFactor = fNumber("MyEdit_TotFactor");
    MyEdit_RialDiscount = fNumber("MyEdit_RialDiscount");
    MyEdit_CentDiscount = fNumber("MyEdit_CentDiscount");
    MyEdit_RialCentDiscount = fNumber("MyEdit_RialCentDiscount");
    MyEdit_Other = fNumber("MyEdit_Other");
    MyEdit_Prepayment = fNumber("MyEdit_Prepayment");
    MyEdit_SumTot = fNumber("MyEdit_SumTot");
    MyEdit_Tax = fNumber("MyEdit_Tax");
    MyEdit_RialTax = fNumber("MyEdit_RialTax");
    MyEdit_Toll = fNumber("MyEdit_Toll");
    MyEdit_RialToll = fNumber("MyEdit_RialToll");
    MyEdit_Total = fNumber("MyEdit_Total");
    for (TMyEdit *derived : {MyEdit_RialCentDiscount, MyEdit_SumTot, MyEdit_Total})
        derived->setReadOnly(true);

    // Rate and amount follow each other while typed; the derived figures on leaving a field.
    connect(MyEdit_RateFactor, &QLineEdit::textEdited, this, [this] { pFromRate(); });
    connect(MyEdit_TotFactor, &QLineEdit::textEdited, this, [this] { pFromAmount(); });
    for (TMyEdit *edit :
         {MyEdit_RateFactor, MyEdit_TotFactor, MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_Other,
          MyEdit_Prepayment, MyEdit_Tax, MyEdit_RialTax, MyEdit_Toll, MyEdit_RialToll})
        pFiguresOnLeave(edit);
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
    ToolBar_Price = new QToolBar(this);
    ToolBar_Price->setObjectName(QStringLiteral("ToolBar_Price"));
    ToolBar_Price->addActions({AclEdit, AclOk, AclDelete, AclUndo, AclBackRow, AclNextRow, AclExit});

    CheckBox_GroupPrice = new QCheckBox(QStringLiteral("اعمال گروهی"), this);
    CheckBox_GroupPrice->setObjectName(QStringLiteral("CheckBox_GroupPrice"));
    ToolButton_ApplyAll = fAddAction("ToolButton_ApplyAll", QStringLiteral("اعمال به همه"),
                                     [this] { ToolButton_ApplyAllClick(); });
    ToolBar_Price->addSeparator();
    ToolBar_Price->addWidget(CheckBox_GroupPrice);
    ToolBar_Price->addAction(ToolButton_ApplyAll);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckListBox->setFlow(QListView::LeftToRight);
    CheckListBox->setMaximumHeight(28);
    for (const char *caption :
         {"تاریخ فاکتور", "شماره فاکتور", "نرخ فکتور", "مالیات بر ارزش افزوده", "عوارض بر ارزش افزوده"}) {
        auto *choice = new QListWidgetItem(QString::fromUtf8(caption), CheckListBox);
        choice->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        choice->setCheckState(Qt::Unchecked);
    }
    connect(CheckBox_GroupPrice, &QCheckBox::clicked, this, [this] { CheckBox_GroupPriceClick(); });
    connect(CheckListBox, &QListWidget::itemChanged, this, &TBuy_PriceWindow::CheckListBoxClickCheck);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumHeight(8);
    ProgressBar->setValue(0);

    Layout_Price = new QVBoxLayout(this);
    Layout_Price->addWidget(item);
    // The group choices beside the actions, so the window stays as high.
    auto *actions = new QHBoxLayout;
    actions->addWidget(ToolBar_Price);
    actions->addWidget(CheckListBox, 1);
    Layout_Price->addLayout(actions);
    Layout_Price->addWidget(ProgressBar);
    Layout_Price->addWidget(GroupBox_Actual);
}

TMyEdit *TBuy_PriceWindow::fNumber(const char *name)
{
    TMyEdit *edit = fEdit(name, GroupBox_Actual, edReal);
    edit->SetUseSaparator(true);
    edit->SetSaparator(u',');
    return edit;
}

void TBuy_PriceWindow::pAddFigure(const char *caption, QWidget *editor, QWidget *second)
{
    vActualGrid->addWidget(fLabel(QString::fromUtf8(caption), GroupBox_Actual), vActualRow, vActualColumn);
    vActualGrid->addWidget(editor, vActualRow, vActualColumn + 1);
    if (second) vActualGrid->addWidget(second, vActualRow, vActualColumn + 2);
    ++vActualRow;
}

void TBuy_PriceWindow::pNextFigureColumn()
{
    vActualColumn += 3;
    vActualRow = 0;
}

void TBuy_PriceWindow::pFiguresOnLeave(TMyEdit *edit)
{
    connect(edit, &QLineEdit::editingFinished, this, [this] {
        if (fEditing()) pCalTot();
    });
}

void TBuy_PriceWindow::pAddFactorDate()
{
    MyEdit_FactorDate = fEdit("MyEdit_FactorDate", GroupBox_Actual, edShamsiDate);
    pAddFigure("تاريخ فاکتور :", MyEdit_FactorDate);
}

void TBuy_PriceWindow::pAddReferenceLine(QWidget *survey, QWidget *references)
{
    auto *line = new QHBoxLayout;
    line->addWidget(survey, 1);
    line->addWidget(references, 1);
    Layout_Price->insertLayout(Layout_Price->indexOf(GroupBox_Actual), line);
}

void TBuy_PriceWindow::pAddCurrencyLine()
{
    QGroupBox *actual = GroupBox_Actual;
    MyEdit_NameValuta = fEdit("MyEdit_NameValuta", actual);
    MyEdit_NameValuta->setReadOnly(true);
    MyEdit_RateValuta = fNumber("MyEdit_RateValuta");
    MyEdit_SumTotValuta = fNumber("MyEdit_SumTotValuta");
    MyEdit_ValutaRate = fNumber("MyEdit_ValutaRate");
    Button_Valuta = new QToolButton(actual);
    Button_Valuta->setObjectName(QStringLiteral("Button_Valuta"));
    Button_Valuta->setText(QStringLiteral("..."));
    connect(Button_Valuta, &QToolButton::clicked, this, [this] { pPickValuta(); });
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
    vActualGrid->addWidget(currency, vActualGrid->rowCount(), 0, 1, vActualColumn + 3);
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
}

void TBuy_PriceWindow::pShowCurrency(int refValuta, const QString &name, const QVariant &sumTotValuta,
                                     const QVariant &valutaRate)
{
    vRnValuta = refValuta;
    for (TMyEdit *edit : {MyEdit_NameValuta, MyEdit_RateValuta, MyEdit_SumTotValuta, MyEdit_ValutaRate})
        edit->clear();
    if (refValuta == 0) return;
    pShowMoney(MyEdit_SumTotValuta, sumTotValuta);
    pShowMoney(MyEdit_ValutaRate, valutaRate);
    MyEdit_NameValuta->setText(name);
    if (!vValue.isZero())
        MyEdit_RateValuta->setText(fFormatNumber((Exact(fMoneyOf(sumTotValuta)) / Exact(vValue)).convert(3)));
}

void TBuy_PriceWindow::pFromCurrency()
{
    if (!fEditing()) return;
    const Money unit = fMoneyOf(MyEdit_RateValuta);
    pShowMoney(MyEdit_SumTotValuta, (Exact(vValue) * Exact(unit)).convert(3));
    if (!MyEdit_ValutaRate->text().trimmed().isEmpty())
        pShowMoney(MyEdit_RateFactor, (Exact(unit) * Exact(fMoneyOf(MyEdit_ValutaRate))).convert(3));
    pFromRate();
}

void TBuy_PriceWindow::pPickValuta()
{
    if (!fEditing() || !vCurrency) return;
    const SqlStatement currencies = fBuyPriceValutaSource();
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, currencies.sql, currencies.values, QStringLiteral("لیست ارزها"),
                                    {{QStringLiteral("NameValuta"), QStringLiteral("عنوان")}}, 300);
    if (chosen.isEmpty()) return;
    vRnValuta = chosen.first().value(QStringLiteral("recno")).toInt();
    MyEdit_NameValuta->setText(chosen.first().value(QStringLiteral("namevaluta")).toString());
}

Money TBuy_PriceWindow::fMoneyOf(const TMyEdit *edit)
{
    return Money::fromText(edit->MainValue().trimmed()).value_or(Money());
}

Money TBuy_PriceWindow::fMoneyOf(const QVariant &value)
{
    return Money::fromText(value.toString()).value_or(Money());
}

void TBuy_PriceWindow::pShowMoney(TMyEdit *edit, const Money &value)
{
    edit->setText(value.isZero() ? QString() : fFormatNumber(value));
}

void TBuy_PriceWindow::pShowMoney(TMyEdit *edit, const QVariant &value)
{
    if (value.isNull())
        edit->clear();
    else
        pShowMoney(edit, fMoneyOf(value));
}

void TBuy_PriceWindow::pClearFigures()
{
    for (TMyEdit *edit : findChildren<TMyEdit *>())
        edit->clear();
}

void TBuy_PriceWindow::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    // Placed over the owner's left part, its bottom above the owner's.
    if (vOwnerWidget) {
        const QRect owner = vOwnerWidget->frameGeometry();
        move(owner.left() + 20, qMax(owner.top(), owner.bottom() - 20 - height()));
    }
    vModifyPrice = false;
    vState = vHead->value(QStringLiteral("IndexState")).toInt();
    pPrepare();
    pShowRow();
}

void TBuy_PriceWindow::pShowRow()
{
    Label_CodeObject->setText(vRows->value(QStringLiteral("CodeObject")).toString());
    Label_NameObject->setText(vRows->value(QStringLiteral("NameObject")).toString().trimmed());
    vRefRecNo = vRows->value(QStringLiteral("DRecNo")).toInt();
    pReadRow();
    pLoadPrice();
}

void TBuy_PriceWindow::pBrowse(bool browse)
{
    pLock(browse);
    for (TMyEdit *edit : vEntries)
        edit->setReadOnly(browse || !fEntryOpen(edit));
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    AclEdit->setEnabled(browse && vRefRecNo != 0);
    AclDelete->setEnabled(browse && fPriceRecNo() != 0);
    CheckBox_GroupPrice->setVisible(fGroupPricing());
    CheckBox_GroupPrice->setEnabled(!browse);
    ToolButton_ApplyAll->setVisible(fGroupPricing() && CheckBox_GroupPrice->isChecked());
    ToolButton_ApplyAll->setEnabled(!browse);
    CheckListBox->setVisible(fGroupPricing() && CheckBox_GroupPrice->isChecked());
    if (Button_Valuta) Button_Valuta->setEnabled(!browse && vCurrency);
    pBrowsed(browse);
    pRowsChanged();
}

void TBuy_PriceWindow::pRowsChanged()
{
    AclBackRow->setEnabled(!vRows->isEmpty() && vRows->recNo() > 1);
    AclNextRow->setEnabled(!vRows->isEmpty() && vRows->recNo() < vRows->recordCount());
}

void TBuy_PriceWindow::pCalTot()
{
    try {
        const QVariantMap f = fFigures();
        pShowMoney(MyEdit_RialCentDiscount, f.value(QStringLiteral("rialcentdiscount")));
        pShowMoney(MyEdit_RialTax, f.value(QStringLiteral("rialtax")));
        pShowMoney(MyEdit_RialToll, f.value(QStringLiteral("rialtoll")));
        pShowMoney(MyEdit_SumTot, f.value(QStringLiteral("sumtot")));
        pShowMoney(MyEdit_Total, f.value(QStringLiteral("total")));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TBuy_PriceWindow::pFromRate()
{
    if (!fEditing() || MyEdit_TotFactor->hasFocus()) return;
    pShowMoney(MyEdit_TotFactor, (Exact(vValue) * Exact(fMoneyOf(MyEdit_RateFactor))).convert(3));
}

void TBuy_PriceWindow::pFromAmount()
{
    if (!fEditing() || vValue.isZero()) return;
    pShowMoney(MyEdit_RateFactor, (Exact(fMoneyOf(MyEdit_TotFactor)) / Exact(vValue)).convert(3));
    // The exchange rate that the currency's unit price gives the rial rate.
    const Money unit = MyEdit_RateValuta ? fMoneyOf(MyEdit_RateValuta) : Money();
    if (!unit.isZero())
        pShowMoney(MyEdit_ValutaRate, (Exact(fMoneyOf(MyEdit_RateFactor)) / Exact(unit)).convert(3));
}

bool TBuy_PriceWindow::fErrorChange(const QString &word)
{
    try {
        const QString refusal = fChangeRefusal(word);
        if (refusal.isEmpty()) return false;
        pMsgError(refusal);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    return true;
}

void TBuy_PriceWindow::pEditBegun()
{
    MyEdit_RateFactor->setFocus();
}

void TBuy_PriceWindow::pOfferRate(const QString &sql, const QVariantList &params)
{
    try {
        const QString rate = fSqlValue(sql, params);
        if (rate.isEmpty() || rate == QLatin1String("0")) return;
        MyEdit_RateFactor->setText(rate);
        pFromRate();
        pCalTot();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TBuy_PriceWindow::AclEditExecute()
{
    if (vRefRecNo == 0 || fErrorChange(QStringLiteral("ويرايش")) || !fMayEdit()) return;
    pBrowse(false);
    pEditBegun();
    pSearchDefaultValue();
}

TMyEdit *TBuy_PriceWindow::fGroupEdit(int item) const
{
    switch (item) {
    case 0:
        return fFactorDateEdit();
    case 1:
        return MyEdit_FactorNo;
    case 2:
        return MyEdit_RateFactor;
    case 3:
        return MyEdit_Tax;
    default:
        return MyEdit_Toll;
    }
}

QString &TBuy_PriceWindow::fRemembered(int item)
{
    QString *values[] = {&vDateFactor, &vFactorNo, &vARate, &vTax, &vToll};
    return *values[qBound(0, item, 4)];
}

void TBuy_PriceWindow::CheckBox_GroupPriceClick()
{
    const bool on = CheckBox_GroupPrice->isChecked();
    ToolButton_ApplyAll->setVisible(on);
    CheckListBox->setVisible(on);
    if (on) return;
    const QSignalBlocker block(CheckListBox);
    for (int i = 0; i < CheckListBox->count(); ++i) {
        CheckListBox->item(i)->setCheckState(Qt::Unchecked);
        fRemembered(i).clear();
    }
}

void TBuy_PriceWindow::CheckListBoxClickCheck(QListWidgetItem *item)
{
    static const char *const missing[] = {"تاریخ فاکتور وارد نشده است", "شماره فاکتور وارد نشده",
                                          "نرخ وارد نشده است", "مالیات بر ارزش افزوده وارد نشده است",
                                          "عوارش بر ارزش افزوده وارد نشده است"};
    const int index = CheckListBox->row(item);
    QString &remembered = fRemembered(index);
    if (item->checkState() != Qt::Checked) {
        remembered.clear();
        return;
    }
    TMyEdit *edit = fGroupEdit(index);
    const QString text = edit ? edit->text() : QString();
    // An empty date field reads as its mask.
    if (QString(text).remove(u'/').trimmed().isEmpty()) {
        const QSignalBlocker block(CheckListBox);
        item->setCheckState(Qt::Unchecked);
        if (edit) edit->setFocus();
        pBalloonHint(QStringLiteral("خطا"), QString::fromUtf8(missing[index]), BalloonFlags::bfError);
        return;
    }
    remembered = text;
}

void TBuy_PriceWindow::pSearchDefaultValue()
{
    if (!fGroupPricing() || !CheckBox_GroupPrice->isChecked() || !fEditing()) return;
    for (int i = 0; i < CheckListBox->count(); ++i) {
        if (CheckListBox->item(i)->checkState() != Qt::Checked) continue;
        TMyEdit *edit = fGroupEdit(i);
        if (!edit) continue;
        edit->setText(fRemembered(i));
        // The amount follows a remembered rate, in whole units, on this row's own quantity.
        if (edit == MyEdit_RateFactor)
            pShowMoney(MyEdit_TotFactor, (Exact(vValue) * Exact(fMoneyOf(MyEdit_RateFactor))).convert(0));
        if (i >= 2) pCalTot();
    }
}

void TBuy_PriceWindow::ToolButton_ApplyAllClick()
{
    if (!fEditing() || vRows->isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar->setRange(0, qMax(0, vRows->recordCount() - 1));
    pSearchDefaultValue();
    bool saved = false;
    for (;;) {
        ProgressBar->setValue(vRows->recNo() - 1);
        if (vRows->recNo() >= vRows->recordCount()) {
            AclOkExecute();
            saved = !vError && !fEditing();
            break;
        }
        // Moving on saves the row first; a refused save keeps the window on it.
        const int row = vRows->recNo();
        pMoveRow(true);
        if (vRows->recNo() == row || !fEditing()) break;
    }
    ProgressBar->setValue(0);
    QApplication::restoreOverrideCursor();
    if (!saved) return;
    pBalloonHint(QStringLiteral("توجه"), QStringLiteral("اطلاعات ذخیره شد"), BalloonFlags::bfInfo);
    const QSignalBlocker block(CheckListBox);
    for (int i = 0; i < CheckListBox->count(); ++i) {
        CheckListBox->item(i)->setCheckState(Qt::Unchecked);
        fRemembered(i).clear();
    }
}

void TBuy_PriceWindow::pAfterStep()
{
    vModifyPrice = true;
    pRefillOwner();
    pReOpenDataSet(*vRows, QStringLiteral("AutoNumber"));
    pLoadPrice();
}

void TBuy_PriceWindow::AclOkExecute()
{
    if (!fEditing()) return;
    vError = false;
    pCalTot();
    if (!fMayStore()) {
        vError = true;
        return;
    }
    try {
        pStorePrice();
    } catch (const SqlError &error) {
        // Refused or failed: told, nothing saved, still editing.
        pMsgError(error.text);
        vError = true;
        return;
    }
    pAfterStep();
}

void TBuy_PriceWindow::AclDeleteExecute()
{
    if (fEditing() || fPriceRecNo() == 0 || fErrorChange(QStringLiteral("حذف"))) return;
    try {
        pRemovePrice();
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    pAfterStep();
}

void TBuy_PriceWindow::AclUndoExecute()
{
    pLoadPrice();
}

void TBuy_PriceWindow::pMoveRow(bool forward)
{
    const bool editing = fEditing();
    if (editing) {
        AclOkExecute();
        if (fEditing()) return;
    }
    if (vRows->isEmpty() || (forward ? vRows->recNo() >= vRows->recordCount() : vRows->recNo() <= 1)) return;
    if (forward)
        vRows->next();
    else
        vRows->prior();
    pShowRow();
    // Editing goes on on the next row where its price may change.
    if (!editing) return;
    try {
        if (fChangeRefusal(QStringLiteral("ويرايش")).isEmpty()) AclEditExecute();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TBuy_PriceWindow::AclNextRowExecute()
{
    pMoveRow(true);
}

void TBuy_PriceWindow::AclBackRowExecute()
{
    pMoveRow(false);
}
