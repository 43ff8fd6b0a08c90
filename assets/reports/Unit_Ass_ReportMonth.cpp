#include "reports/Unit_Ass_ReportMonth.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Pivot.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Ass_ReportsData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {
const QStringList MonthNames{QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"),
                             QStringLiteral("تیر"),     QStringLiteral("مرداد"),    QStringLiteral("شهریور"),
                             QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
                             QStringLiteral("دی"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};

// The pivot's month fields by calendar month.
const QStringList PivotMonths{
    QStringLiteral("Farvardin"), QStringLiteral("Ordibehesht"), QStringLiteral("Khordad"),
    QStringLiteral("Tir"),       QStringLiteral("Mordad"),      QStringLiteral("Shahrivar"),
    QStringLiteral("Mehr"),      QStringLiteral("Aban"),        QStringLiteral("Azar"),
    QStringLiteral("Dey"),       QStringLiteral("Bahman"),      QStringLiteral("Esfand")};

QString fMonthField(int position)
{
    return QStringLiteral("Month%1").arg(position);
}

} // namespace

QStringList TForm_Ass_ReportMonth::fFiscalMonths()
{
    const int first = Session.FiscalYearStart.mid(5, 2).toInt();
    QStringList months;
    for (int i = 0; i < 12; ++i)
        months << MonthNames.value((first - 1 + i) % 12);
    return months;
}

TForm_Ass_ReportMonth::TForm_Ass_ReportMonth(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Ass_ReportMonth"));
    setWindowTitle(QStringLiteral("گزارشات استهلاک"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *filter = new QGroupBox(QStringLiteral("       فيلتر"), this);
    auto *filterLayout = new QHBoxLayout(filter);
    const auto radios = [filter](QButtonGroup *group, const QList<std::pair<int, QString>> &items) {
        auto *box = new QVBoxLayout;
        for (const auto &[id, caption] : items) {
            auto *radio = new QRadioButton(caption, filter);
            group->addButton(radio, id);
            box->addWidget(radio);
        }
        group->buttons().first()->setChecked(true);
        return box;
    };
    RadioGroup_Filter = new QButtonGroup(this);
    filterLayout->addLayout(radios(RadioGroup_Filter, {{2, QStringLiteral("گزارش تا پايان سال مالي جاري")},
                                                       {1, QStringLiteral("گزارش بر مبناي فيلتر")},
                                                       {3, QStringLiteral("گزارش برمبناي تجديد ارزيابي")}}));
    ComboBox_StartMonth = new QComboBox(filter);
    ComboBox_EndMonth = new QComboBox(filter);
    ComboBox_StartMonth->setObjectName(QStringLiteral("ComboBox_StartMonth"));
    ComboBox_EndMonth->setObjectName(QStringLiteral("ComboBox_EndMonth"));
    const QStringList months = fFiscalMonths();
    ComboBox_StartMonth->addItems(months);
    ComboBox_EndMonth->addItems(months);
    // The month of the report's end: today, or the year's end when today is later.
    const QString end =
        Session.TodaySolar < Session.FiscalYearEnd ? Session.TodaySolar : Session.FiscalYearEnd;
    const int endPosition =
        (end.left(4).toInt() * 12 + end.mid(5, 2).toInt()) -
        (Session.FiscalYearStart.left(4).toInt() * 12 + Session.FiscalYearStart.mid(5, 2).toInt());
    ComboBox_EndMonth->setCurrentIndex(qBound(0, endPosition, 11));
    auto *monthsBox = new QHBoxLayout;
    monthsBox->addWidget(new QLabel(QStringLiteral("ماه :   از"), filter));
    monthsBox->addWidget(ComboBox_StartMonth);
    monthsBox->addWidget(new QLabel(QStringLiteral("تا"), filter));
    monthsBox->addWidget(ComboBox_EndMonth);
    filterLayout->addLayout(monthsBox);
    RadioGroup_Show = new QButtonGroup(this);
    auto *show = new QGroupBox(QStringLiteral("نمايش پلاک"), filter);
    auto *showLayout = radios(RadioGroup_Show, {{1, QStringLiteral("همه پلاک ها")},
                                                {2, QStringLiteral("محاسبه شده")},
                                                {3, QStringLiteral("محاسبه نشده")}});
    show->setLayout(showLayout);
    filterLayout->addWidget(show);
    QPushButton *apply = fNamedButton("BitBtn_Report", QStringLiteral("اعمال فيلتر"), filter);
    filterLayout->addWidget(apply);
    Label_Changed =
        new QLabel(QStringLiteral("محدوده اسناد تغيير کرده دکمه اعمال فيلتر را کليک کنيد."), filter);
    Label_Changed->setStyleSheet(QStringLiteral("color: red"));
    Label_Changed->hide();
    filterLayout->addWidget(Label_Changed);
    filterLayout->addStretch();
    layout->addWidget(filter);

    auto *bar = new QHBoxLayout;
    const auto printButton = [this, bar](const char *name, const QString &caption, int mode) {
        QPushButton *button = fNamedButton(name, caption, this);
        auto *menu = new QMenu(button);
        menu->addAction(QStringLiteral("گزارش بر اساس پلاک دارایی"), this,
                        [this, mode] { pPrint(mode, false); });
        menu->addAction(QStringLiteral("گزارش بر اساس گروه دارایی"), this,
                        [this, mode] { pPrint(mode, true); });
        button->setMenu(menu);
        bar->addWidget(button);
    };
    printButton("BitBtn_Printing", QStringLiteral("چاپ"), 0);
    printButton("BitBtn_PrintPreview", QStringLiteral("نمايش"), 1);
    printButton("BitBtn_PrintSetup", QStringLiteral("طراحي"), 2);
    QPushButton *exportTo = fNamedButton("BitBtn_ExportTo", QStringLiteral("ارسال به"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    bar->addWidget(exportTo);
    bar->addWidget(exit);
    bar->addStretch();
    layout->addLayout(bar);

    ADO_Report = new DataSet(this);
    ADO_Group = new DataSet(this);
    QList<QPair<QString, QString>> columns{
        {QStringLiteral("NameGroup"), QStringLiteral("گروه دارايي")},
        {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
        {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارايي")},
        {QStringLiteral("ModifyDes"), QStringLiteral("نوع اصلاح")},
        {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع استهلاک")},
        {QStringLiteral("PricePaper"), QStringLiteral("قيمت تمام شده")},
        {QStringLiteral("StartMonth"), QStringLiteral("ابتداي دوره")}};
    // The month columns titled by the fiscal year's months, those past a short year's end left out.
    QString running = Session.FiscalYearStart;
    for (int i = 1; i <= 12; ++i) {
        if (running.isEmpty() || running >= Session.FiscalYearEnd) break;
        columns << qMakePair(fMonthField(i), months.value(i - 1));
        running = fDateAdd(running, QStringLiteral("Month"), QStringLiteral("+"), 1);
    }
    columns << qMakePair(QStringLiteral("SumMonth"), QStringLiteral("طي دوره"))
            << qMakePair(QStringLiteral("EndMonth"), QStringLiteral("پايان دوره"))
            << qMakePair(QStringLiteral("NameValueDep"), QStringLiteral("روش محاسبه"))
            << qMakePair(QStringLiteral("Total"), QStringLiteral("قيمت تمام شده"));
    MyDBGrid_Perusal = fListGrid(ADO_Report, columns, this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    PageControl_Report = new QTabWidget(this);
    PageControl_Report->setObjectName(QStringLiteral("PageControl_Report"));
    PageControl_Report->addTab(MyDBGrid_Perusal, QStringLiteral("پلاک ها"));
    // The pivot of the same period: a row per method, group, title and plaque, the months in the year's
    // order, the period, its end and the cost.
    Model_Pivot = new PivotModel(3637, this);
    PivotLayout pivot;
    pivot.rows = {QStringLiteral("NameValueDep"), QStringLiteral("NameGroup"), QStringLiteral("NameAsset"),
                  QStringLiteral("NoPlaque")};
    const int firstMonth = Session.FiscalYearStart.mid(5, 2).toInt();
    for (int i = 0; i < 12; ++i)
        pivot.values << PivotMonths.value((firstMonth - 1 + i + 12) % 12);
    pivot.values << QStringLiteral("SumMonth") << QStringLiteral("EndMonth") << QStringLiteral("Total");
    Model_Pivot->setLayout(pivot);
    Grid_Pivot = new QTableView(this);
    Grid_Pivot->setObjectName(QStringLiteral("Grid_Pivot"));
    Grid_Pivot->setModel(Model_Pivot);
    PageControl_Report->addTab(Grid_Pivot, QStringLiteral("پیوت"));
    layout->addWidget(PageControl_Report, 1);

    const auto changed = [this] { Label_Changed->show(); };
    connect(ComboBox_StartMonth, &QComboBox::currentIndexChanged, this, changed);
    connect(ComboBox_EndMonth, &QComboBox::currentIndexChanged, this, changed);
    connect(RadioGroup_Show, &QButtonGroup::idClicked, this, changed);
    connect(RadioGroup_Filter, &QButtonGroup::idClicked, this, [this](int id) {
        ComboBox_StartMonth->setEnabled(id == 1);
        ComboBox_EndMonth->setEnabled(id == 1);
        // The revaluation basis applies at once.
        if (id == 3) AclReportExecute();
    });
    ComboBox_StartMonth->setEnabled(false);
    ComboBox_EndMonth->setEnabled(false);
    connect(apply, &QPushButton::clicked, this, [this] { AclReportExecute(); });
    connect(exportTo, &QPushButton::clicked, this, [this] { AclExportToExecute(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    AclReportExecute();
    resize(1200, 640);
}

void TForm_Ass_ReportMonth::AclReportExecute()
{
    Label_Changed->hide();
    const int filter = RadioGroup_Filter->checkedId();
    const bool revaluation = filter == 3;
    // The revaluation columns only for the revaluation basis, the start of the period never.
    TDBGridColumns &shown = MyDBGrid_Perusal->Columns();
    for (int i = 0; i < shown.Count(); ++i) {
        const QString field = shown[i]->FieldName();
        if (field == QLatin1String("ModifyDes") || field == QLatin1String("StartDate") ||
            field == QLatin1String("PricePaper"))
            shown[i]->SetVisible(revaluation);
        if (field == QLatin1String("StartMonth")) shown[i]->SetVisible(false);
    }
    vChoice = {.startMonth = ComboBox_StartMonth->currentIndex() + 1,
               .endMonth = ComboBox_EndMonth->currentIndex() + 1,
               .show = RadioGroup_Show->checkedId(),
               .filter = filter == 1 ? 1 : 2,
               .revaluation = revaluation};
    pOpenAssReportMonth(*ADO_Report, vChoice);
    setProperty("AssPrintMemos", fPrintMemos());
    const auto [start, end] = fPeriod();
    // Without a fiscal year there is no period to pivot, as there are no rows.
    if (!fValidSolarDate(start) || !fValidSolarDate(end)) {
        Model_Pivot->pClear();
        return;
    }
    try {
        Model_Pivot->pRefresh(start, end);
    } catch (const SqlError &e) {
        Model_Pivot->pClear();
        pMsgSqlError(e);
    }
}

QPair<QString, QString> TForm_Ass_ReportMonth::fPeriod() const
{
    if (RadioGroup_Filter->checkedId() != 1) return {Session.FiscalYearStart, Session.FiscalYearEnd};
    const auto month = [](int position) {
        return fDateAdd(Session.FiscalYearStart, QStringLiteral("Month"), QStringLiteral("+"), position - 1);
    };
    const QString start =
        ComboBox_StartMonth->currentIndex() == 0
            ? Session.FiscalYearStart
            : fMonthEdge(month(ComboBox_StartMonth->currentIndex() + 1), QStringLiteral("Start"));
    const QString end = fMonthEdge(month(ComboBox_EndMonth->currentIndex() + 1), QStringLiteral("End"));
    return {start, std::min(end, Session.FiscalYearEnd)};
}

QVariantMap TForm_Ass_ReportMonth::fPrintMemos() const
{
    const bool chosen = RadioGroup_Filter->checkedId() == 1;
    QVariantMap memos{{QStringLiteral("Memo_StartMonth"),
                       chosen ? ComboBox_StartMonth->currentText() : ComboBox_StartMonth->itemText(0)},
                      {QStringLiteral("Memo_EndMonth"),
                       chosen ? ComboBox_EndMonth->currentText() : ComboBox_EndMonth->itemText(11)}};
    // The month columns' titles in the fiscal year's order.
    const QStringList months = fFiscalMonths();
    for (int i = 1; i <= 12; ++i)
        memos.insert(QStringLiteral("Memo_%1").arg(i), months.value(i - 1));
    return memos;
}

void TForm_Ass_ReportMonth::pOpenGroups()
{
    pOpenAssReportMonthGroups(*ADO_Group, vChoice);
}

void TForm_Ass_ReportMonth::pPrint(int mode, bool byGroup)
{
    // The designer changes a template every user prints: it needs its own right beside the print right.
    if (mode == 2 && fAccessDenied(QStringLiteral("طراحي"), 3662)) return;
    const DataSet *rows = ADO_Report;
    if (byGroup) {
        pOpenGroups();
        rows = ADO_Group;
    }
    pPrintList(this,
               mode == 0   ? ListPrint::Print
               : mode == 1 ? ListPrint::Preview
                           : ListPrint::Design,
               byGroup ? QStringLiteral("Rep_Ass_ReportMonth_Group") : QStringLiteral("Rep_Ass_ReportMonth"),
               *rows);
}

void TForm_Ass_ReportMonth::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30) || ADO_Report->isEmpty()) return;
    TForm_Main_ExportTo window(this);
    const QString title = QStringLiteral("گزارش استهلاک ماهانه");
    ADO_Report->fetchAll();
    window.AddFieldToLisBox(ADO_Report, MyDBGrid_Perusal, title, title);
    fShowFormModal(window);
}

void pRegisterAssReportMonthForms()
{
    Registry::pRegisterFormClass<TForm_Ass_ReportMonth>("TForm_Ass_ReportMonth");
}
