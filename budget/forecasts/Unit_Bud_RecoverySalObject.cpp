#include "forecasts/Unit_Bud_RecoverySalObject.h"

#include "forecasts/Unit_Bud_RecoverySalObjectData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

TForm_Bud_RecoverySalObject::TForm_Bud_RecoverySalObject(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_RecoverySalObject"));
    setWindowTitle(QStringLiteral("نحوه پرداخت اقساط"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Save, RightNewInstalments, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, RightDeleteInstalments, QStringLiteral("حذف"));
    vKeyFields = {QStringLiteral("Id")};
    Label_Alarm = new QLabel(this);
    Label_Alarm->setObjectName(QStringLiteral("Label_Alarm"));
    Label_Alarm->setWordWrap(true);
    ADO_Days = new DataSet(this);
    pBudBindInstalmentDays(*ADO_Days);
    MyDBGrid_Days = fListGrid(ADO_Days,
                              {{QStringLiteral("PersianDate"), QStringLiteral("تاریخ")},
                               {QStringLiteral("MonthNameFA"), QStringLiteral("ماه")},
                               {QStringLiteral("Day"), QStringLiteral("روز")},
                               {QStringLiteral("DayNameFA"), QStringLiteral("عنوان روز")},
                               {QStringLiteral("Value1"), QStringLiteral("مبلغ")},
                               {QStringLiteral("Value2"), QStringLiteral("مبلغ بهره")},
                               {QStringLiteral("AdvertNo"), QStringLiteral("سند بودجه")}},
                              this);
    MyDBGrid_Days->setObjectName(QStringLiteral("MyDBGrid_Days"));
    MyDBGrid_Days->Columns()[4]->SetUseSaparator(true);
    MyDBGrid_Days->Columns()[5]->SetUseSaparator(true);
    ComboBox_Step = new QComboBox(this);
    ComboBox_Step->addItem(QString());
    ComboBox_Step->addItem(QStringLiteral("روزانه"), 1);
    ComboBox_Step->addItem(QStringLiteral("ماهانه"), 30);
    ComboBox_Step->addItem(QStringLiteral("هر سه ماه"), 90);
    ComboBox_Step->addItem(QStringLiteral("هر شش ماه"), 180);
    ComboBox_FirstDue = new QComboBox(this);
    ComboBox_FirstDue->setMaxVisibleItems(20);
    MyEdit_Count = new TMyEdit(this);
    MyEdit_Count->setObjectName(QStringLiteral("MyEdit_Count"));
    MyEdit_Count->SetEditMode(edDigit);
    MyEdit_Count->setMaxLength(4);
    Label_Share = new QLabel(this);
    MyEdit_Value1 = new QLabel(this);
    MyEdit_Value1->setObjectName(QStringLiteral("Label_Remaining"));
    MyEdit_Value2 = new QLabel(this);
    MyEdit_Value2->setObjectName(QStringLiteral("Label_RemainingInterest"));
    // A resource's principal and interest are repaid to accounts of their own.
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(i == 0 ? QStringLiteral("Button_Moein1") : QStringLiteral("Button_Moein2"));
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (!fEditing()) return;
            const QList<QVariantMap> rows =
                fCosPick(this, fBudInstalmentMoeinsTable(), QStringLiteral("لیست معین ها"),
                         QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                         QStringLiteral("عنوان"));
            if (rows.size() == 1)
                pSetMoein(i + 1, rows.first().value(QStringLiteral("recno")).toInt(),
                          rows.first().value(QStringLiteral("namemoein")).toString());
        });
        (i == 0 ? Button_Moein1 : Button_Moein2) = button;
    }
    Button_Calculate = new QPushButton(QStringLiteral("محاسبه"), this);
    connect(Button_Calculate, &QPushButton::clicked, this, [this] { fCalculate(); });
    auto *calculation = new QGroupBox(this);
    auto *form = new QFormLayout(calculation);
    form->addRow(QStringLiteral("عنوان:"), new QLabel(QStringLiteral("مبلغ"), this));
    form->addRow(QStringLiteral("نحوه پرداخت:"), ComboBox_Step);
    form->addRow(QStringLiteral("سررسید اولین قسط:"), ComboBox_FirstDue);
    form->addRow(QStringLiteral("تعداد اقساط:"), MyEdit_Count);
    form->addRow(QStringLiteral("مبلغ هر قسط:"), Label_Share);
    form->addRow(QStringLiteral("معین بازپرداخت اقساط:"), Button_Moein1);
    form->addRow(QStringLiteral("معین بازپرداخت بهره:"), Button_Moein2);
    vAccountRows = form;
    form->addRow(Button_Calculate);
    auto *tools = new QToolBar(this);
    tools->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclExit});
    auto *side = new QVBoxLayout;
    side->addWidget(tools);
    side->addWidget(calculation);
    side->addStretch();
    auto *remaining = new QHBoxLayout;
    remaining->addWidget(new QLabel(QStringLiteral("مانده:"), this));
    remaining->addWidget(MyEdit_Value1, 1);
    remaining->addWidget(MyEdit_Value2, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(MyDBGrid_Days, 1);
    left->addLayout(remaining);
    auto *body = new QHBoxLayout;
    body->addLayout(side);
    body->addLayout(left, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Alarm);
    layout->addLayout(body, 1);
    AclNew->setVisible(false);
    addEditControls({calculation});
    setDataSet(ADO_Days);
    connect(ADO_Days, &DataSet::stateChanged, this, [this](DataSet::State state) {
        if (state == DataSet::State::Browse) pShowRemaining();
    });
    resize(900, 600);
}

TForm_Bud_RecoverySalObject::~TForm_Bud_RecoverySalObject()
{
    setDataSet(nullptr);
}

bool TForm_Bud_RecoverySalObject::SetupForm(int period, int recNo, int calendarDay, BudInstalmentKind kind)
{
    vPeriod = period;
    vRecNo = recNo;
    vKind = kind;
    const bool interest = kind == BudInstalmentKind::Resource;
    MyDBGrid_Days->Columns()[5]->SetVisible(interest);
    // A resource's instalments repay its principal, a use's are its instalment amounts.
    MyDBGrid_Days->Columns()[4]->Title().SetCaption(interest ? QStringLiteral("اصل اقساط")
                                                    : kind == BudInstalmentKind::Use
                                                        ? QStringLiteral("مبلغ اقساط")
                                                        : QStringLiteral("مبلغ"));
    MyEdit_Value2->setVisible(interest);
    for (QWidget *widget : {static_cast<QWidget *>(Button_Moein1), static_cast<QWidget *>(Button_Moein2)}) {
        widget->setVisible(interest);
        if (QWidget *label = vAccountRows->labelForField(widget)) label->setVisible(interest);
    }
    try {
        // A sales or purchase day is found by its day; a resource or use row is its own source.
        vDRecNo = fBudInstalmentOfDay(kind) ? fBudForecastDayRow(kind, recNo, calendarDay) : 0;
        const std::optional<BudInstalmentSource> source = fBudInstalmentSource(kind, recNo, vDRecNo);
        if (!source) {
            pMsgError(QStringLiteral("ردیف پیش بینی یافت نشد"));
            return false;
        }
        vDate = source->date;
        vTotal = source->total;
        vInterest = source->interest;
        QString title =
            (kind == BudInstalmentKind::SaleDay ? QStringLiteral("نحوه پرداخت اقساط مربوط به فروش کالای")
                                                : QStringLiteral("نحوه پرداخت اقساط مربوط به")) +
            QStringLiteral(" \"") + source->name + QStringLiteral("\"  در تاریخ: ") + vDate +
            QStringLiteral(" به مبلغ: ") + fFormatNumber(Money::fromText(vTotal).value_or(Money()));
        if (interest)
            title += QStringLiteral("  و مبلغ بهره:") +
                     fFormatNumber(Money::fromText(vInterest).value_or(Money()));
        Label_Alarm->setText(title);
        pRebuild();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pLock(true);
    return true;
}

void TForm_Bud_RecoverySalObject::pSetMoein(int which, int moein, const QString &name)
{
    (which == 1 ? vMoein1 : vMoein2) = moein;
    (which == 1 ? Button_Moein1 : Button_Moein2)->setText(name);
}

void TForm_Bud_RecoverySalObject::pRebuild()
{
    // Before the days: the save sends it back.
    vVersion = fBudInstalmentsVersion(vPeriod);
    pBudFillInstalmentDays(vKind, fBudInstalmentOfDay(vKind) ? vDRecNo : vRecNo, vPeriod, vDate);
    // The accounts the saved schedule repays to.
    const BudInstalmentAccounts accounts = fBudInstalmentAccounts();
    pSetMoein(1, accounts.moein1, accounts.name1);
    pSetMoein(2, accounts.moein2, accounts.name2);
    pReOpenDataSet(*ADO_Days, QStringLiteral("Id"));
    const QSignalBlocker blocker(ComboBox_FirstDue);
    ComboBox_FirstDue->clear();
    for (int row = 0; row < ADO_Days->recordCount(); ++row)
        ComboBox_FirstDue->addItem(ADO_Days->valueAt(row, QStringLiteral("PersianDate")).toString(),
                                   ADO_Days->valueAt(row, QStringLiteral("Id")));
    ComboBox_FirstDue->setCurrentIndex(-1);
    pShowRemaining();
}

void TForm_Bud_RecoverySalObject::pReadList()
{
    pRebuild();
}

QString TForm_Bud_RecoverySalObject::fRemaining(bool interest) const
{
    try {
        return fBudInstalmentRemaining(interest ? vInterest : vTotal, interest);
    } catch (const SqlError &error) {
        // Shown after every change of the grid: the figure is left out, the user told.
        pMsgSqlError(error);
        return QString();
    }
}

void TForm_Bud_RecoverySalObject::pShowRemaining()
{
    for (QLabel *label : {MyEdit_Value1, MyEdit_Value2}) {
        const Money left = Money::fromText(fRemaining(label == MyEdit_Value2)).value_or(Money());
        label->setText(left.isZero() ? QStringLiteral("0") : fFormatNumber(left));
        label->setStyleSheet(left.isZero()    ? QStringLiteral("color: green")
                             : left < Money() ? QStringLiteral("color: red")
                                              : QStringLiteral("color: blue"));
    }
}

void TForm_Bud_RecoverySalObject::AclEditExecute()
{
    pLock(false);
    pCosEditableColumns(MyDBGrid_Days,
                        vKind == BudInstalmentKind::Resource
                            ? QStringList{QStringLiteral("Value1"), QStringLiteral("Value2")}
                            : QStringList{QStringLiteral("Value1")},
                        true);
}

void TForm_Bud_RecoverySalObject::AclUndoExecute()
{
    try {
        pRebuild();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pCosEditableColumns(MyDBGrid_Days, {}, false);
    pLock(true);
}

bool TForm_Bud_RecoverySalObject::fCalculate()
{
    if (!fEditing()) return false;
    if (ComboBox_Step->currentIndex() < 1) {
        pMsgError(QStringLiteral("نوع پرداخت انتخاب نشده"));
        ComboBox_Step->setFocus();
        return false;
    }
    if (ComboBox_FirstDue->currentIndex() < 0) {
        pMsgError(QStringLiteral("تاریخ سررسید وارد نشده است"));
        ComboBox_FirstDue->setFocus();
        return false;
    }
    if (MyEdit_Count->MainValue().trimmed().isEmpty()) {
        pMsgError(QStringLiteral("تعداد اقساط انتخاب نشده"));
        MyEdit_Count->setFocus();
        return false;
    }
    ADO_Days->checkBrowseMode();
    const QString amount = fRemaining();
    const QString interest = vKind == BudInstalmentKind::Resource ? fRemaining(true) : QStringLiteral("0");
    if (Money::fromText(amount).value_or(Money()).isZero() &&
        Money::fromText(interest).value_or(Money()).isZero()) {
        pMsgError(QStringLiteral("مبلغی برای تقسیط وجود ندارد"));
        return false;
    }
    const BudInstalmentPlan plan{.firstDue = ComboBox_FirstDue->currentData().toInt(),
                                 .count = MyEdit_Count->MainValue().toInt(),
                                 .step = ComboBox_Step->currentData().toInt()};
    try {
        const QString share = fBudInstalmentShare(vPeriod, vDate, plan, amount);
        if (!share.isEmpty()) Label_Share->setText(fFormatNumber(Money::fromText(share).value_or(Money())));
        // The schedule's days take its amounts (a resource's interest on the same days); a booked day keeps
        // its own.
        for (const auto &[inInterest, total] : {qMakePair(false, amount), qMakePair(true, interest)}) {
            if (Money::fromText(total).value_or(Money()).isZero()) continue;
            pBudPlaceInstalments(vPeriod, vDate, plan, total, inInterest);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pReOpenDataSet(*ADO_Days, QStringLiteral("Id"));
    pShowRemaining();
    return true;
}

bool TForm_Bud_RecoverySalObject::fErrorInsert()
{
    ADO_Days->checkBrowseMode();
    if (Money::fromText(fRemaining()).value_or(Money()) < Money() ||
        (vKind == BudInstalmentKind::Resource &&
         Money::fromText(fRemaining(true)).value_or(Money()) < Money())) {
        pMsgError(QStringLiteral("مبالغ وارد شده بیش از مقدار اقساط است"));
        MyDBGrid_Days->setFocus();
        return true;
    }
    return false;
}

void TForm_Bud_RecoverySalObject::pSave()
{
    pBudSaveInstalments(vKind, vPeriod, vRecNo, vDRecNo, vMoein1, vMoein2, vVersion);
    pCosEditableColumns(MyDBGrid_Days, {}, false);
}

void TForm_Bud_RecoverySalObject::pDelete()
{
    pBudDeleteInstalments(vKind, vPeriod, vRecNo, vDRecNo, vVersion);
}
