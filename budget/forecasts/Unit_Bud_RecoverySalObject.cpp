#include "forecasts/Unit_Bud_RecoverySalObject.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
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
#include <QSqlQuery>
#include <QToolBar>

namespace {
const QString Scratch = QStringLiteral("TempRecoveryInstallMents");
} // namespace

TForm_Bud_RecoverySalObject::TForm_Bud_RecoverySalObject(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_RecoverySalObject"));
    setWindowTitle(QStringLiteral("نحوه پرداخت اقساط"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Save, 402, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, 404, QStringLiteral("حذف"));
    vKeyFields = {QStringLiteral("Id")};
    Label_Alarm = new QLabel(this);
    Label_Alarm->setObjectName(QStringLiteral("Label_Alarm"));
    Label_Alarm->setWordWrap(true);
    ADO_Days = new DataSet(this);
    ADO_Days->setSql(QStringLiteral("SELECT * FROM %1 ORDER BY PersianDate, Id").arg(Scratch));
    ADO_Days->setUniqueTable(Scratch);
    ADO_Days->setKeyFields({QStringLiteral("Id")});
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
            const QList<QVariantMap> rows = fCosPick(
                this,
                QStringLiteral(
                    "(SELECT T1.RecNo, T1.Company, T1.CodeMoein, T1.NameMoein FROM Tbl_Bud_DefineMoein "
                    "T1) AS TEST"),
                QStringLiteral("لیست معین ها"), QStringLiteral("CodeMoein"), QStringLiteral("کد"),
                QStringLiteral("NameMoein"), QStringLiteral("عنوان"));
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

bool TForm_Bud_RecoverySalObject::SetupForm(int period, int recNo, int calendarDay, int kind)
{
    vPeriod = period;
    vRecNo = recNo;
    vKind = kind;
    const bool interest = kind == 2;
    MyDBGrid_Days->Columns()[5]->SetVisible(interest);
    MyEdit_Value2->setVisible(interest);
    for (QWidget *widget : {static_cast<QWidget *>(Button_Moein1), static_cast<QWidget *>(Button_Moein2)}) {
        widget->setVisible(interest);
        if (QWidget *label = vAccountRows->labelForField(widget)) label->setVisible(interest);
    }
    try {
        // A sales or purchase day is found by its day; a resource or use row is its own source.
        vDRecNo = 0;
        if (kind == 1 || kind == 4) {
            const QString table = kind == 1 ? QStringLiteral("Tbl_Bud_SalObjectDetail")
                                            : QStringLiteral("Tbl_Bud_BuyObjectDetail");
            const QString key = kind == 1 ? QStringLiteral("RNSalObject") : QStringLiteral("RNBuyObject");
            vDRecNo = fSqlValue(QStringLiteral(
                                    "SELECT DRecNo FROM %1 WHERE Company = ? AND %2 = ? AND RNCalendar = ?")
                                    .arg(table, key),
                                {Session.CompanyCode, recNo, calendarDay})
                          .toInt();
        }
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT PersianDate, NameObject, trim_scale(Total)::text, "
                                                "trim_scale(Interest)::text FROM "
                                                "dbo.Fun_Bud_InstalmentSource(?, ?, ?, ?)"),
                                 {Session.CompanyCode, recNo, vDRecNo, kind});
        if (!q.next()) {
            pMsgError(QStringLiteral("ردیف پیش بینی یافت نشد"));
            return false;
        }
        vDate = q.value(0).toString();
        vTotal = q.value(2).toString();
        vInterest = q.value(3).toString();
        QString title = (kind == 1 ? QStringLiteral("نحوه پرداخت اقساط مربوط به فروش کالای")
                                   : QStringLiteral("نحوه پرداخت اقساط مربوط به")) +
                        QStringLiteral(" \"") + q.value(1).toString() + QStringLiteral("\"  در تاریخ: ") +
                        vDate + QStringLiteral(" به مبلغ: ") +
                        fFormatNumber(Money::fromText(vTotal).value_or(Money()));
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
    pExecSQL(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Id integer PRIMARY KEY, PersianDate varchar(10), "
                       "MonthNameFA varchar(20), DayNameFA varchar(20), Day integer, Month integer, Value1 "
                       "numeric, AdvertNo integer, Value2 numeric, RNMoein1 integer, RNMoein2 integer)")
            .arg(Scratch));
    pExecSQL(QStringLiteral("DELETE FROM %1").arg(Scratch));
    pExecSQL(
        QStringLiteral(
            "INSERT INTO %1 (Id, PersianDate, MonthNameFA, DayNameFA, Day, Month, Value1, AdvertNo, "
            "Value2, RNMoein1, RNMoein2) SELECT c.Id, c.PersianDate, c.MonthNameFA, c.DayNameFA, c.Day, "
            "c.Month, i.Value1, i.AdvertNo, i.Value2, i.RNMoein1, i.RNMoein2 FROM Tbl_Cos_Calendar c LEFT "
            "JOIN Tbl_Bud_RecoveryInstallMents i ON i.Company = c.Company AND i.RNCalendar = c.Id AND "
            "i.Kind = ? AND CASE i.Kind WHEN 1 THEN i.DRecNoSale WHEN 4 THEN i.DRecNoBuy WHEN 2 THEN "
            "i.RecNoResource ELSE i.RecNoCosts END = ? WHERE c.Company = ? AND c.RNPeriod = ? AND "
            "c.PersianDate > ?")
            .arg(Scratch),
        {vKind, vKind == 1 || vKind == 4 ? vDRecNo : vRecNo, Session.CompanyCode, vPeriod, vDate});
    // The accounts the saved schedule repays to.
    QSqlQuery accounts = fOpenQuery(
        QStringLiteral(
            "SELECT t.RNMoein1, m1.NameMoein, t.RNMoein2, m2.NameMoein FROM %1 t LEFT JOIN "
            "Tbl_Bud_DefineMoein m1 ON m1.Company = ? AND m1.RecNo = t.RNMoein1 LEFT JOIN "
            "Tbl_Bud_DefineMoein m2 ON m2.Company = ? AND m2.RecNo = t.RNMoein2 WHERE t.Value1 IS NOT "
            "NULL OR t.Value2 IS NOT NULL ORDER BY t.PersianDate LIMIT 1")
            .arg(Scratch),
        {Session.CompanyCode, Session.CompanyCode});
    const bool found = accounts.next();
    pSetMoein(1, found ? accounts.value(0).toInt() : 0, found ? accounts.value(1).toString() : QString());
    pSetMoein(2, found ? accounts.value(2).toInt() : 0, found ? accounts.value(3).toString() : QString());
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
    const QString total = interest ? vInterest : vTotal;
    return fSqlValue(QStringLiteral("SELECT trim_scale(?::numeric - coalesce(sum(%2), 0))::text FROM %1")
                         .arg(Scratch, interest ? QStringLiteral("Value2") : QStringLiteral("Value1")),
                     {total.isEmpty() ? QStringLiteral("0") : total});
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
                        vKind == 2 ? QStringList{QStringLiteral("Value1"), QStringLiteral("Value2")}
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
    const QString interest = vKind == 2 ? fRemaining(true) : QStringLiteral("0");
    if (Money::fromText(amount).value_or(Money()).isZero() &&
        Money::fromText(interest).value_or(Money()).isZero()) {
        pMsgError(QStringLiteral("مبلغی برای تقسیط وجود ندارد"));
        return false;
    }
    const int count = MyEdit_Count->MainValue().toInt();
    const int step = ComboBox_Step->currentData().toInt();
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT trim_scale(min(Amount))::text, count(*) FROM "
                           "dbo.Fun_Bud_InstalmentPlan(?, ?, ?, ?, ?, ?, ?::numeric)"),
            {Session.CompanyCode, vPeriod, vDate, ComboBox_FirstDue->currentData(), count, step, amount});
        if (q.next() && q.value(1).toInt() > 0)
            Label_Share->setText(fFormatNumber(Money::fromText(q.value(0).toString()).value_or(Money())));
        // The schedule's days take its amounts (a resource's interest on the same days); a booked day keeps
        // its own.
        for (const auto &[column, total] :
             {qMakePair(QStringLiteral("Value1"), amount), qMakePair(QStringLiteral("Value2"), interest)}) {
            if (Money::fromText(total).value_or(Money()).isZero()) continue;
            pExecSQL(
                QStringLiteral("UPDATE %1 t SET %2 = coalesce(t.%2, 0) + p.Amount FROM "
                               "dbo.Fun_Bud_InstalmentPlan(?, ?, ?, ?, ?, ?, ?::numeric) p WHERE t.Id = "
                               "p.RNCalendar")
                    .arg(Scratch, column),
                {Session.CompanyCode, vPeriod, vDate, ComboBox_FirstDue->currentData(), count, step, total});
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
        (vKind == 2 && Money::fromText(fRemaining(true)).value_or(Money()) < Money())) {
        pMsgError(QStringLiteral("مبالغ وارد شده بیش از مقدار اقساط است"));
        MyDBGrid_Days->setFocus();
        return true;
    }
    return false;
}

void TForm_Bud_RecoverySalObject::pSave()
{
    pExecSQL(
        QStringLiteral(
            "SELECT dbo.SP_Bud_SaveRecoveryInstallMents(?, ?, ?, ?, ?, coalesce(array_agg(Id ORDER BY "
            "PersianDate), '{}'), coalesce(array_agg(Value1 ORDER BY PersianDate), '{}'), "
            "coalesce(array_agg(Value2 ORDER BY PersianDate), '{}'), ?, ?) FROM %1 WHERE AdvertNo IS NULL "
            "AND (coalesce(Value1, 0) <> 0 OR coalesce(Value2, 0) <> 0)")
            .arg(Scratch),
        {Session.CompanyCode, vPeriod, vRecNo, vDRecNo, vKind, vMoein1, vMoein2});
    pCosEditableColumns(MyDBGrid_Days, {}, false);
}

void TForm_Bud_RecoverySalObject::pDelete()
{
    pExecSQL(QStringLiteral(
                 "SELECT dbo.SP_Bud_SaveRecoveryInstallMents(?, ?, ?, ?, ?, '{}', '{}', NULL, NULL, NULL)"),
             {Session.CompanyCode, vPeriod, vRecNo, vDRecNo, vKind});
}
