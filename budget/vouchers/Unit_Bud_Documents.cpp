#include "vouchers/Unit_Bud_Documents.h"

#include "forecasts/Unit_Bud_ForecastData.h"
#include "vouchers/Unit_Bud_DocumentsData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The columns of the row list and the kinds that show them (bit k for kind k).
struct RowColumn
{
    const char *field;
    const char *title;
    int kinds;
};
constexpr int Trade = 1 << 1 | 1 << 2;
constexpr int Funds = 1 << 5 | 1 << 6;
const RowColumn RowColumns[] = {{"AdvertNo", "عطف", 0xFF},
                                {"PersianDate", "تاریخ", 0xFF},
                                {"CodeObject", "کد کالا", Trade},
                                {"NameObject", "نام کالا", Trade},
                                {"Name", "عنوان", Funds | 1 << 7},
                                {"Qty", "مقدار", Trade},
                                {"Rate", "نرخ", Trade},
                                {"RialTax", "مالیات", Trade},
                                {"RialToll", "عوارض", Trade},
                                {"Discount", "تخفیف", 1 << 1},
                                {"Recovery", "نقد", Trade},
                                {"NORecovery", "اقساط", Trade},
                                {"Blocked", "لاوصول", 1 << 1},
                                {"Recieve", "اقساط دریافتی", 1 << 1},
                                {"Tot", "مبلغ", Funds},
                                {"ProfitPrice", "مبلغ بهره", Funds},
                                {"TotResource", "اصلا اقساط", 1 << 5},
                                {"ProfitResource", "بهره اقساط", 1 << 5},
                                {"Value", "تعداد فروش", 1 << 7},
                                {"FeeSale", "فی فروش", 1 << 7},
                                {"PriceSale", "مبلغ فروش", 1 << 7},
                                {"FeeName", "فی اسمی", 1 << 7},
                                {"PriceName", "مبلغ اسمی", 1 << 7},
                                {"NameMoein", "عامل هزینه", 1 << 3 | 1 << 4},
                                {"CostFee", "متوسط هزینه فرد", 1 << 3},
                                {"PortionValue", "مقدار محرک بها", 1 << 3},
                                {"TotalCostFee", "متوسط هزینه ایستگاه", 1 << 3},
                                {"Cost", "هزینه سربار", 1 << 4}};
} // namespace

TForm_Bud_Documents::TForm_Bud_Documents(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_Documents"));
    setWindowTitle(QStringLiteral("صدور سند پیش بینی بودجه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    vArmBudget = fBudArmBudget();
    AclSend = fAddAction("AclSend", QStringLiteral("ارسال اطلاعات"), [this] { AclSendExecute(); });
    AclSend->setToolTip(QStringLiteral("صدور سند"));
    AclTakeBack = fAddAction("AclTakeBack", QStringLiteral("حذف"), [this] { AclTakeBackExecute(); });
    AclTakeBack->setEnabled(false);
    QAction *period = fAddAction("AclSelectPeriod", QStringLiteral("دوره استاندارد:"), [this] {
        CosPeriod chosen;
        if (fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    QAction *centre = fAddAction("AclSelectCostCenter", QStringLiteral("مرکز مسئوليت :"), [this] {
        const QList<QVariantMap> rows =
            fCosPick(this, fBudCentresTable(), QStringLiteral("لیست مراکز"), QStringLiteral("NameCostCenter"),
                     QStringLiteral("عنوان"), QStringLiteral("CodeCostCenter"), QStringLiteral("کد"));
        if (!rows.isEmpty())
            pSetCentre(rows.first().value(QStringLiteral("recno")).toInt(),
                       rows.first().value(QStringLiteral("codecostcenter")).toString(),
                       rows.first().value(QStringLiteral("namecostcenter")).toString());
        else
            pRefresh();
    });
    QAction *arm = fAddAction("AclSelectArm", QStringLiteral("شعبه :"), [this] {
        const QList<QVariantMap> rows = fCosPick(
            this, fBudUserArmsTable(), QStringLiteral("لیست شعب"), QStringLiteral("CodeArm"),
            QStringLiteral("کد"), QStringLiteral("NameArm"), QStringLiteral("عنوان"), {}, {Session.UserCode});
        if (rows.isEmpty()) return;
        vChoice.Arm = rows.first().value(QStringLiteral("recno")).toInt();
        Label_Arm->setText(rows.first().value(QStringLiteral("namearm")).toString());
        pRefresh();
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclSend, AclTakeBack, AclExit});

    auto *header = new QToolBar(this);
    Label_Period = new QLabel(this);
    Label_Period->setObjectName(QStringLiteral("MyEdit_CostPeriod"));
    Label_Centre = new QLabel(this);
    Label_Centre->setObjectName(QStringLiteral("MyEdit_CodeCostCenter"));
    Label_Arm = new QLabel(this);
    for (QLabel *label : {Label_Period, Label_Centre, Label_Arm})
        label->setMinimumWidth(130);
    header->addAction(period);
    header->addWidget(Label_Period);
    header->addSeparator();
    header->addAction(centre);
    header->addWidget(Label_Centre);
    if (vArmBudget) {
        header->addSeparator();
        header->addAction(arm);
        header->addWidget(Label_Arm);
    }

    auto *choices = new QWidget(this);
    auto *row = new QHBoxLayout(choices);
    Combo_Kind = new QComboBox(choices);
    Combo_Kind->setObjectName(QStringLiteral("Combo_Kind"));
    Combo_Kind->addItems({QStringLiteral("اسناد پیش بینی فروش"), QStringLiteral("اسناد پیش بینی خرید"),
                          QStringLiteral("اسناد پیش بینی هزینه های حقوق و دستمزد"),
                          QStringLiteral("اسناد پیش بینی هزینه های سربار"),
                          QStringLiteral("اسناد پیش بینی منابع"), QStringLiteral("اسناد پیش بینی مصارف"),
                          QStringLiteral("اسناد پیش بینی فروش سهام")});
    Combo_BudgetKind = new QComboBox(choices);
    Combo_BudgetKind->setObjectName(QStringLiteral("Combo_BudgetKind"));
    Combo_BudgetKind->addItems({QStringLiteral("مصوب"), QStringLiteral("اصلاحی")});
    auto *state = new QGroupBox(choices);
    auto *stateRow = new QHBoxLayout(state);
    Radio_NotIssued = new QRadioButton(QStringLiteral("صادر نشده"), state);
    Radio_NotIssued->setObjectName(QStringLiteral("Radio_NotIssued"));
    Radio_NotIssued->setChecked(true);
    Radio_Issued = new QRadioButton(QStringLiteral("صادر شده"), state);
    Radio_Issued->setObjectName(QStringLiteral("Radio_Issued"));
    stateRow->addWidget(Radio_NotIssued);
    stateRow->addWidget(Radio_Issued);
    row->addWidget(new QLabel(QStringLiteral("فرم بودجه:"), choices));
    row->addWidget(Combo_Kind);
    row->addWidget(new QLabel(QStringLiteral("نوع اطلاعات:"), choices));
    row->addWidget(Combo_BudgetKind);
    row->addWidget(state);
    row->addStretch();
    connect(Combo_Kind, &QComboBox::currentIndexChanged, this, [this] { pRefresh(); });
    connect(Combo_BudgetKind, &QComboBox::currentIndexChanged, this, [this] { pRefresh(); });
    connect(Radio_NotIssued, &QRadioButton::clicked, this, [this] { pRefresh(); });
    connect(Radio_Issued, &QRadioButton::clicked, this, [this] { pRefresh(); });

    MyDBGrid_Days = fListGrid(&ADO_Days,
                              {{QStringLiteral("PersianDate"), QStringLiteral("تاریخ")},
                               {QStringLiteral("MonthNameFA"), QStringLiteral("ماه")},
                               {QStringLiteral("DayNameFA"), QStringLiteral("روز")}},
                              this);
    MyDBGrid_Days->setObjectName(QStringLiteral("MyDBGrid_Days"));
    MyDBGrid_Days->SetOptions(MyDBGrid_Days->Options() | dgMultiSelect);
    QList<QPair<QString, QString>> columns;
    for (const RowColumn &column : RowColumns)
        columns.append({QLatin1String(column.field), QString::fromUtf8(column.title)});
    MyDBGrid_Rows = fListGrid(&ADO_Rows, columns, this);
    MyDBGrid_Rows->setObjectName(QStringLiteral("MyDBGrid_Rows"));
    connect(&ADO_Days, &DataSet::currentChanged, this, [this] { pShowRows(); });
    connect(&ADO_Rows, &DataSet::currentChanged, this,
            [this] { AclTakeBack->setEnabled(Radio_Issued->isChecked() && !ADO_Rows.isEmpty()); });
    auto *days = new QGroupBox(QStringLiteral("تقویم دوره"), this);
    (new QVBoxLayout(days))->addWidget(MyDBGrid_Days);
    auto *split = new QSplitter(this);
    split->addWidget(days);
    split->addWidget(MyDBGrid_Rows);
    split->setStretchFactor(1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(header);
    layout->addWidget(choices);
    layout->addWidget(split, 1);
    pShowColumns();
    resize(1100, 620);
}

void TForm_Bud_Documents::pSetPeriod(int period, const QString &name)
{
    vChoice.Period = period;
    Label_Period->setText(name);
    pRefresh();
}

void TForm_Bud_Documents::pSetCentre(int centre, const QString &code, const QString &name)
{
    vChoice.Centre = centre;
    Label_Centre->setText(centre ? code + QStringLiteral("  ") + name : QString());
    pRefresh();
}

void TForm_Bud_Documents::pShowColumns()
{
    const int kind = Combo_Kind->currentIndex() + 1;
    // Bit k of a column's kinds is ForecastKind k.
    for (int i = 0; i < MyDBGrid_Rows->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Rows->Columns()[i];
        column->SetVisible((RowColumns[i].kinds >> kind & 1) != 0);
    }
    MyDBGrid_Rows->Columns()[15]->Title().SetCaption(ForecastKind(kind) == ForecastKind::Uses
                                                         ? QStringLiteral("مبلغ اقساط")
                                                         : QStringLiteral("مبلغ بهره"));
}

void TForm_Bud_Documents::pRefresh()
{
    ADO_Rows.close();
    ADO_Days.close();
    AclTakeBack->setEnabled(false);
    vChoice.Kind = ForecastKind(Combo_Kind->currentIndex() + 1);
    vChoice.Budget = BudgetKind(Combo_BudgetKind->currentIndex());
    pShowColumns();
    if (vChoice.Period == 0 || vChoice.Centre == 0) return;
    try {
        pOpenBudForecastDays(ADO_Days, vChoice, fRows());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pShowRows();
}

ForecastRows TForm_Bud_Documents::fRows() const
{
    return Radio_Issued->isChecked() ? ForecastRows::Issued : ForecastRows::NotIssued;
}

void TForm_Bud_Documents::pShowRows()
{
    ADO_Rows.close();
    AclTakeBack->setEnabled(false);
    if (!ADO_Days.isOpen() || ADO_Days.isEmpty()) return;
    try {
        pOpenBudForecastRows(ADO_Rows, vChoice, fRows(), ADO_Days.value(QStringLiteral("RecNo")));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    AclTakeBack->setEnabled(Radio_Issued->isChecked() && !ADO_Rows.isEmpty());
}

BudForecastChoice TForm_Bud_Documents::fChoice() const
{
    BudForecastChoice choice = vChoice;
    choice.Days.clear();
    choice.LastDate.clear();
    if (!ADO_Days.isOpen() || ADO_Days.isEmpty()) return choice;
    QList<int> rows = MyDBGrid_Days->SelectedRows();
    if (rows.size() < 2) rows = {ADO_Days.recNo() - 1};
    std::sort(rows.begin(), rows.end(), [this](int a, int b) {
        return ADO_Days.valueAt(a, QStringLiteral("PersianDate")).toString() <
               ADO_Days.valueAt(b, QStringLiteral("PersianDate")).toString();
    });
    for (int row : rows) {
        choice.Days << ADO_Days.valueAt(row, QStringLiteral("RecNo")).toInt();
        choice.LastDate = ADO_Days.valueAt(row, QStringLiteral("PersianDate")).toString();
    }
    return choice;
}

void TForm_Bud_Documents::AclSendExecute()
{
    if (Radio_Issued->isChecked()) return;
    const BudForecastChoice choice = fChoice();
    if (choice.Days.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد."));
        return;
    }
    TForm_Bud_SendToBudget form(choice, this);
    fShowFormModal(form);
    if (form.fSendDocument()) pRefresh();
}

bool TForm_Bud_Documents::AclTakeBackExecute()
{
    if (!Radio_Issued->isChecked() || ADO_Rows.isEmpty()) return false;
    const QVariant voucher = ADO_Rows.value(QStringLiteral("DocRecNo"));
    if (ADO_Rows.value(QStringLiteral("AdvertNo")).isNull()) return false;
    if (voucher.isNull()) {
        pMsgError(QStringLiteral("سند مورد نظر یافت نشد"));
        return false;
    }
    if (fMsgDelete() != mrYes) return false;
    try {
        pBudTakeBackForecastDocument(voucher);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pRefresh();
    return true;
}

TForm_Bud_SendToBudget::TForm_Bud_SendToBudget(const BudForecastChoice &choice, QWidget *parent)
    : TFormBase(parent), vChoice(choice)
{
    setObjectName(QStringLiteral("Form_Bud_SendToBudget"));
    setWindowTitle(QStringLiteral("صدور سند پیش بینی بودجه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    AclIssue = fAddAction("AclIssue", QStringLiteral("صدور سند"), [this] { pIssue(); });
    AclRefresh = fAddAction("AclRefresh", QStringLiteral("به روز رساني"), [this] { pBuild(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclIssue, AclRefresh, AclExit});

    auto *options = new QWidget(this);
    auto *row = new QHBoxLayout(options);
    auto *items = new QGroupBox(QStringLiteral("تنظيمات کالا"), options);
    auto *itemsRow = new QHBoxLayout(items);
    Radio_AllItems = new QRadioButton(QStringLiteral("تجمع همه کالاها"), items);
    Radio_AllItems->setObjectName(QStringLiteral("Radio_AllItems"));
    Radio_AllItems->setChecked(true);
    Radio_PerItem = new QRadioButton(QStringLiteral("به تفکيک کالا"), items);
    Radio_PerItem->setObjectName(QStringLiteral("Radio_PerItem"));
    itemsRow->addWidget(Radio_AllItems);
    itemsRow->addWidget(Radio_PerItem);
    auto *factors = new QGroupBox(QStringLiteral("تنظيمات عوامل"), options);
    auto *factorsRow = new QHBoxLayout(factors);
    Check_Increasing = new QCheckBox(QStringLiteral("تجميع عوامل افزاينده"), factors);
    Check_Increasing->setObjectName(QStringLiteral("Check_Increasing"));
    Check_Increasing->setChecked(true);
    Check_Decreasing = new QCheckBox(QStringLiteral("تجميع عوامل کاهنده"), factors);
    Check_Decreasing->setObjectName(QStringLiteral("Check_Decreasing"));
    Check_Decreasing->setChecked(true);
    factorsRow->addWidget(Check_Increasing);
    factorsRow->addWidget(Check_Decreasing);
    row->addWidget(items);
    row->addWidget(factors);
    row->addStretch();

    auto *voucher = new QWidget(this);
    auto *voucherRow = new QHBoxLayout(voucher);
    MyEdit_Date = new TMyEdit(voucher);
    MyEdit_Date->setObjectName(QStringLiteral("MyEdit_Date"));
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99;_"));
    Edit_Des = new QLineEdit(voucher);
    Edit_Des->setObjectName(QStringLiteral("Edit_Des"));
    Edit_Des->setMaxLength(500);
    voucherRow->addWidget(new QLabel(QStringLiteral("تـاريخ سنـد:"), voucher));
    voucherRow->addWidget(MyEdit_Date);
    voucherRow->addWidget(new QLabel(QStringLiteral("شرح سند :"), voucher));
    voucherRow->addWidget(Edit_Des, 1);

    Label_Error = new QLabel(this);
    Label_Error->setObjectName(QStringLiteral("Label_Error"));
    Label_Error->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    MyDBGrid_Lines = fListGrid(&ADO_Lines,
                               {{QStringLiteral("Error"), QStringLiteral("خطا")},
                                {QStringLiteral("CodeMoein"), QStringLiteral("معین")},
                                {QStringLiteral("CodeFormal"), QStringLiteral("تفضیلی")},
                                {QStringLiteral("CodeCostCenter"), QStringLiteral("مرکز مسئولیت")},
                                {QStringLiteral("Des"), QStringLiteral("شرح")},
                                {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                                {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                                {QStringLiteral("NameMoein"), QStringLiteral("معين :")},
                                {QStringLiteral("NameFormal"), QStringLiteral("تفضيلي :")}},
                               this);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_Lines"));
    connect(&ADO_Lines, &DataSet::currentChanged, this, [this] {
        Label_Error->setText(ADO_Lines.isEmpty() ? QString()
                                                 : ADO_Lines.value(QStringLiteral("DesError")).toString());
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(options);
    layout->addWidget(voucher);
    layout->addWidget(Label_Error);
    layout->addWidget(MyDBGrid_Lines, 1);
    resize(1000, 560);
    pBuild();
    MyEdit_Date->setText(vChoice.LastDate);
}

BudForecastGrouping TForm_Bud_SendToBudget::fGrouping() const
{
    return {.perItem = Radio_PerItem->isChecked(),
            .sumIncreasing = Check_Increasing->isChecked(),
            .sumDecreasing = Check_Decreasing->isChecked()};
}

void TForm_Bud_SendToBudget::pBuild()
{
    vIssued = false;
    ADO_Lines.close();
    try {
        pOpenBudForecastLines(ADO_Lines, vChoice, fGrouping());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    // The first line in fault is the one shown.
    for (int i = 0; i < ADO_Lines.recordCount(); ++i)
        if (ADO_Lines.valueAt(i, QStringLiteral("Error")).toString() == QLatin1String("*")) {
            ADO_Lines.setRecNo(i + 1);
            break;
        }
    Label_Error->setText(ADO_Lines.isEmpty() ? QString()
                                             : ADO_Lines.value(QStringLiteral("DesError")).toString());
}

bool TForm_Bud_SendToBudget::pIssue()
{
    if (vIssued) return false;
    const QString date = MyEdit_Date->text();
    if (!fValidSolarDate(date)) {
        MyEdit_Date->setFocus();
        pMsgError(QStringLiteral("تاریخ سند نامعتبر می باشد."));
        return false;
    }
    if (date < Session.FiscalYearStart ||
        (!Session.FiscalYearEnd.isEmpty() && date > Session.FiscalYearEnd)) {
        MyEdit_Date->setFocus();
        pMsgError(QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
        return false;
    }
    if (date < vChoice.LastDate) {
        MyEdit_Date->setFocus();
        pMsgError(QStringLiteral("تاریخ سند نمی تواند کوچکتر از ") + vChoice.LastDate +
                  QStringLiteral(" باشد."));
        return false;
    }
    if (ADO_Lines.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد."));
        return false;
    }
    for (int i = 0; i < ADO_Lines.recordCount(); ++i)
        if (ADO_Lines.valueAt(i, QStringLiteral("Error")).toString() == QLatin1String("*")) {
            pMsgError(QStringLiteral("امکان صدور سند به دلیل خطا وجود ندارد."));
            return false;
        }
    QString advert;
    try {
        advert = fBudIssueForecastDocument(vChoice, fGrouping(), date, Edit_Des->text());
    } catch (const SqlError &e) {
        pMsgError(QStringLiteral("سند بودجه صادر نشد!!  ") + fServerRefusalText(e));
        return false;
    }
    vIssued = true;
    AclIssue->setEnabled(false);
    AclRefresh->setEnabled(false);
    pMsgInfo(QStringLiteral("سند بودجه با شماره عطف  ") + advert + QStringLiteral(" صادر شد."));
    return true;
}
