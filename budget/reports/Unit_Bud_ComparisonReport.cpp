#include "reports/Unit_Bud_ComparisonReport.h"

#include "forecasts/Unit_Bud_ForecastData.h"
#include "reports/Unit_Bud_ComparisonReportData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
TMyEdit *fDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setInputMask(QStringLiteral("9999/99/99;_"));
    return edit;
}

const char *const AmountFields[] = {"Bud1", "Edit1", "Acc1", "Percent1", "Bud2", "Edit2", "Acc2", "Percent2"};
} // namespace

TForm_Bud_ComparisonReport::TForm_Bud_ComparisonReport(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ComparisonReport"));
    setWindowTitle(QStringLiteral("گزارش مقایسه بودجه و عملکرد"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    QAction *export_ = fAddAction(
        "AclExport", QStringLiteral("ارسال به"), [this] { AclExportExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction *remove = fAddAction("AclDeleteReport", QStringLiteral("حذف گزارش"), [this] { pDeleteReport(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclExit, export_, remove});
    // Rows of every level are printed as shown, so the template totals nothing.
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Bud_ComparisonReport"); }, &ADO_Report));

    PageControl = new QTabWidget(this);
    auto *page = new QWidget(PageControl);
    auto *ranges = new QGroupBox(QStringLiteral("محدوده اسناد"), page);
    auto *rangeGrid = new QGridLayout(ranges);
    MyEdit_StartDate = fDateEdit(ranges, "MyEdit_StartDate");
    MyEdit_EndDate = fDateEdit(ranges, "MyEdit_EndDate");
    MyEdit_StartDate1 = fDateEdit(ranges, "MyEdit_StartDate1");
    MyEdit_EndDate1 = fDateEdit(ranges, "MyEdit_EndDate1");
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate->setText(Session.FiscalYearEnd);
    rangeGrid->addWidget(new QLabel(QStringLiteral("دوره اول"), ranges), 0, 0);
    rangeGrid->addWidget(new QLabel(QStringLiteral("از تاریخ:"), ranges), 0, 1);
    rangeGrid->addWidget(MyEdit_StartDate, 0, 2);
    rangeGrid->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), ranges), 0, 3);
    rangeGrid->addWidget(MyEdit_EndDate, 0, 4);
    rangeGrid->addWidget(new QLabel(QStringLiteral("دوره دوم"), ranges), 1, 0);
    rangeGrid->addWidget(new QLabel(QStringLiteral("از تاریخ:"), ranges), 1, 1);
    rangeGrid->addWidget(MyEdit_StartDate1, 1, 2);
    rangeGrid->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), ranges), 1, 3);
    rangeGrid->addWidget(MyEdit_EndDate1, 1, 4);
    DBLookup_Arm = new QComboBox(ranges);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    DBLookup_Arm->addItem(QString(), 0);
    // Only branches the user is attached to.
    for (const auto &[arm, name] : fBudComparisonArms())
        DBLookup_Arm->addItem(name, arm);
    bool branches = false;
    try {
        branches = fBudArmBudget();
    } catch (const SqlError &e) {
        // The branch stays hidden; the report is still of all branches.
        pMsgSqlError(e);
    }
    auto *armLabel = new QLabel(QStringLiteral("شعبه :"), ranges);
    rangeGrid->addWidget(armLabel, 2, 0);
    rangeGrid->addWidget(DBLookup_Arm, 2, 1, 1, 2);
    armLabel->setVisible(branches);
    DBLookup_Arm->setVisible(branches);

    auto *levels = new QWidget(page);
    auto *levelsLayout = new QHBoxLayout(levels);
    static const char *const captions[] = {"گروه حساب", "حساب کل", "حساب معین", "فعالیت", "مرکز مسئولیت"};
    static const char *const names[] = {"CheckBox_Group", "CheckBox_Total", "CheckBox_Moein",
                                        "CheckBox_Project", "CheckBox_Cost"};
    for (int i = 0; i < 5; ++i) {
        CheckBox_Level[i] = new QCheckBox(QString::fromUtf8(captions[i]), levels);
        CheckBox_Level[i]->setObjectName(QLatin1String(names[i]));
        CheckBox_Level[i]->setChecked(i < 3);
        levelsLayout->addWidget(CheckBox_Level[i]);
    }
    MyEdit_ReportCode = new TMyEdit(levels);
    MyEdit_ReportCode->setObjectName(QStringLiteral("MyEdit_ReportCode"));
    MyEdit_ReportCode->setReadOnly(true);
    MyEdit_ReportCode->setMaximumWidth(60);
    MyEdit_ReportName = new TMyEdit(levels);
    MyEdit_ReportName->setObjectName(QStringLiteral("MyEdit_ReportName"));
    MyEdit_ReportName->setMaxLength(200);
    CheckBox_Save = new QCheckBox(QStringLiteral("ذخیره گزارش"), levels);
    CheckBox_Save->setObjectName(QStringLiteral("CheckBox_Save"));
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), levels);
    apply->setObjectName(QStringLiteral("Button_Apply"));
    connect(apply, &QPushButton::clicked, this, [this] { pSPPerusal(); });
    levelsLayout->addWidget(new QLabel(QStringLiteral("شماره گزارش"), levels));
    levelsLayout->addWidget(MyEdit_ReportCode);
    levelsLayout->addWidget(new QLabel(QStringLiteral("عنوان گزارش"), levels));
    levelsLayout->addWidget(MyEdit_ReportName, 1);
    levelsLayout->addWidget(CheckBox_Save);
    levelsLayout->addWidget(apply);

    MyDBGrid_Report = fListGrid(&ADO_Report,
                                {{QStringLiteral("RowNo"), QStringLiteral("ردیف")},
                                 {QStringLiteral("Code"), QStringLiteral("کد")},
                                 {QStringLiteral("Name"), QStringLiteral("عنوان")},
                                 {QStringLiteral("Bud1"), QStringLiteral("بودجه مصوب")},
                                 {QStringLiteral("Edit1"), QStringLiteral("اصلاحیه")},
                                 {QStringLiteral("Acc1"), QStringLiteral("عملکرد")},
                                 {QStringLiteral("Percent1"), QStringLiteral("درصد")},
                                 {QStringLiteral("Bud2"), QStringLiteral("بودجه مصوب")},
                                 {QStringLiteral("Edit2"), QStringLiteral("اصلاحیه")},
                                 {QStringLiteral("Acc2"), QStringLiteral("عملکرد")},
                                 {QStringLiteral("Percent2"), QStringLiteral("درصد")}},
                                page);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    for (int i = 0; i < MyDBGrid_Report->Columns().Count(); ++i)
        for (const char *field : AmountFields)
            if (MyDBGrid_Report->Columns()[i]->FieldName() == QLatin1String(field)) {
                MyDBGrid_Report->Columns()[i]->SetUseSaparator(true);
                MyDBGrid_Report->Columns()[i]->SetWidth(
                    QLatin1String(field).startsWith(QLatin1String("Percent")) ? 60 : 105);
            }
    // Which vouchers the figures come from: the members' vouchers transferred into this ledger count, the
    // group ledger's consolidated ones are not looked for here.
    auto *sourceNote = new QLabel(
        QStringLiteral(
            "بودجه از اسناد بودجه همین شرکت و عملکرد از اسناد دفتر حسابداری همین شرکت خوانده می شود"
            " (بجز اسناد یادداشت و اصلاحات طبقه بندی)، از جمله اسنادی که با «انتقال اسناد» از شرکتهای"
            " گروه به آن رسیده اند؛ اسناد دفتر تجمیع و ترکیب در این گزارش نیستند."),
        page);
    sourceNote->setObjectName(QStringLiteral("Label_Source"));
    sourceNote->setWordWrap(true);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(ranges);
    pageLayout->addWidget(levels);
    pageLayout->addWidget(sourceNote);
    pageLayout->addWidget(MyDBGrid_Report, 1);
    PageControl->addTab(page, QStringLiteral("مشاهده گزارش"));

    MyDBGrid_List = fListGrid(&ADO_List,
                              {{QStringLiteral("ReportCode"), QStringLiteral("شماره گزارش")},
                               {QStringLiteral("ReportName"), QStringLiteral("عنوان گزارش")},
                               {QStringLiteral("StartDate1"), QStringLiteral("از تاریخ")},
                               {QStringLiteral("EndDate1"), QStringLiteral("تا تاریخ")},
                               {QStringLiteral("StartDate2"), QStringLiteral("از تاریخ")},
                               {QStringLiteral("EndDate2"), QStringLiteral("تا تاریخ")}},
                              PageControl);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    for (int i = 0; i < MyDBGrid_List->Columns().Count(); ++i) {
        const QString field = MyDBGrid_List->Columns()[i]->FieldName();
        MyDBGrid_List->Columns()[i]->SetCaptionMerge(field.endsWith(u'1') ? QStringLiteral("دوره اول")
                                                     : field.endsWith(u'2') ? QStringLiteral("دوره دوم")
                                                                            : QStringLiteral(" "));
    }
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] { pLoadReport(); });
    PageControl->addTab(MyDBGrid_List, QStringLiteral("لیست گزارشات ذخیره شده"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    for (TMyEdit *date : {MyEdit_StartDate, MyEdit_EndDate, MyEdit_StartDate1, MyEdit_EndDate1})
        connect(date, &QLineEdit::textChanged, this, [this] { pTitles(); });
    pTitles();
    CADO_List();
    resize(1180, 640);
}

// Each range's three amount columns say which dates they cover.
void TForm_Bud_ComparisonReport::pTitles()
{
    const QString first =
        QStringLiteral("از ") + MyEdit_StartDate->text() + QStringLiteral(" تا ") + MyEdit_EndDate->text();
    const QString second =
        QStringLiteral("از ") + MyEdit_StartDate1->text() + QStringLiteral(" تا ") + MyEdit_EndDate1->text();
    for (int i = 0; i < MyDBGrid_Report->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Report->Columns()[i];
        const QString field = column->FieldName();
        if (field.endsWith(u'1'))
            column->SetCaptionMerge(first);
        else if (field.endsWith(u'2'))
            column->SetCaptionMerge(second);
        else
            column->SetCaptionMerge(QStringLiteral(" "));
    }
    MyDBGrid_Report->viewport()->update();
}

void TForm_Bud_ComparisonReport::CADO_List()
{
    pOpenBudComparisonReports(ADO_List);
}

void TForm_Bud_ComparisonReport::pRunReport(BudComparison operation)
{
    BudComparisonRequest request{.reportCode = MyEdit_ReportCode->text().toInt(),
                                 .reportName = MyEdit_ReportName->text(),
                                 .start1 = MyEdit_StartDate->text(),
                                 .end1 = MyEdit_EndDate->text(),
                                 .start2 = MyEdit_StartDate1->text(),
                                 .end2 = MyEdit_EndDate1->text(),
                                 .arm = DBLookup_Arm->currentData().toInt()};
    for (int i = 0; i < int(CheckBox_Level.size()); ++i)
        request.levels[i] = CheckBox_Level[i]->isChecked();
    pOpenBudComparison(ADO_Report, operation, request);
    if (!ADO_Report.isEmpty()) MyEdit_ReportCode->setText(ADO_Report.asString(QStringLiteral("ReportCode")));
}

bool TForm_Bud_ComparisonReport::pSPPerusal()
{
    if (MyEdit_StartDate->text() == MyEdit_StartDate1->text() &&
        MyEdit_EndDate->text() == MyEdit_EndDate1->text()) {
        pMsgError(QStringLiteral("دوره های انتخاب شده یکسان می باشند"));
        return false;
    }
    const bool save = CheckBox_Save->isChecked();
    try {
        pRunReport(save ? BudComparison::Save : BudComparison::Create);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    if (save) {
        pMsgInfo(QStringLiteral("گزارش ذخیره شد"));
        CADO_List();
    }
    return true;
}

void TForm_Bud_ComparisonReport::pLoadReport()
{
    if (ADO_List.isEmpty()) return;
    PageControl->setCurrentIndex(0);
    CheckBox_Save->setChecked(false);
    MyEdit_ReportCode->setText(ADO_List.asString(QStringLiteral("ReportCode")));
    MyEdit_ReportName->setText(ADO_List.asString(QStringLiteral("ReportName")));
    MyEdit_StartDate->setText(ADO_List.asString(QStringLiteral("StartDate1")));
    MyEdit_EndDate->setText(ADO_List.asString(QStringLiteral("EndDate1")));
    MyEdit_StartDate1->setText(ADO_List.asString(QStringLiteral("StartDate2")));
    MyEdit_EndDate1->setText(ADO_List.asString(QStringLiteral("EndDate2")));
    try {
        pRunReport(BudComparison::Load);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Bud_ComparisonReport::pDeleteReport()
{
    if (ADO_List.isEmpty() || fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes) return;
    MyEdit_ReportCode->setText(ADO_List.asString(QStringLiteral("ReportCode")));
    try {
        pRunReport(BudComparison::Delete);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    ADO_Report.close();
    CADO_List();
}

void TForm_Bud_ComparisonReport::AclExportExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(&ADO_Report, MyDBGrid_Report, windowTitle(), windowTitle());
    fShowFormModal(form);
}
