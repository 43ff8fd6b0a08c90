#include "reports/Unit_Clr_RequestObjectReport.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "forms/Unit_Main_ExportTo.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

namespace {
// Columns and the steps that show them: 1 goods request, 2 purchase request, 3 order, 4 warehouse document,
// 5 purchase invoice; 0 always; two steps when a remainder compares them.
struct StepColumn
{
    const char *field;
    const char *caption;
    int step;
    int other;
};
const StepColumn StepColumns[] = {{"Row", "ردیف", 0, 0},
                                  {"CodeObject", "کد کالا", 0, 0},
                                  {"NameObject", "نام کالا", 0, 0},
                                  {"Doc1_RequestType", "نوع درخواست", 1, 0},
                                  {"Doc1_DocumentNo", "شماره درخواست", 1, 0},
                                  {"Doc1_DocumentDate", "تاریخ درخواست", 1, 0},
                                  {"Doc1_ValueTotal", "مقدار", 1, 0},
                                  {"Doc1_Value", "مقدار تایید شده", 1, 0},
                                  {"Doc1_Remind1", "مانده نسبت به درخواست خرید", 1, 2},
                                  {"Doc1_Remind2", "مانده نسبت به فرم انبار", 1, 4},
                                  {"Doc2_DocumentNo", "شماره درخواست خرید", 2, 0},
                                  {"Doc2_DocumentDate", "تاریخ درخواست خرید", 2, 0},
                                  {"Doc2_Qty", "مقدار درخواست خرید", 2, 0},
                                  {"Doc2_ConfQty", "مقدار تایید شده درخواست", 2, 0},
                                  {"Doc2_Remind1", "مانده نسبت به سفارش خرید", 2, 0},
                                  {"Doc3_DocumentNo", "شماره سفارش خرید", 3, 0},
                                  {"Doc3_DocumentDate", "تاریخ سفارش خرید", 3, 0},
                                  {"Doc3_Qty", "مقدار سفارش خرید", 3, 0},
                                  {"Doc3_ConfQty", "مقدار تایید شده سفارش", 3, 0},
                                  {"Doc3_Remind1", "مانده  سفارش نسبت به فرم بعد", 3, 0},
                                  {"Doc5_DocumentNo", "شماره فاکتور", 5, 0},
                                  {"Doc5_DocumentDate", "تاریخ فاکتور", 5, 0},
                                  {"Doc5_Qty", "مقدار فاکتور", 5, 0},
                                  {"Doc5_Remind1", "مانده نسبت به رسید", 5, 0},
                                  {"Doc4_NameKind", "نوع سند انبار", 4, 0},
                                  {"Doc4_DocumentNo", "شماره سند", 4, 0},
                                  {"Doc4_DocumentDate", "تاریخ سند", 4, 0},
                                  {"Doc4_Value", "مقدار فرم انبار", 4, 0}};
} // namespace

TForm_Clr_RequestObjectReport::TForm_Clr_RequestObjectReport(QWidget *parent) : TFormBase(parent)
{
    ADO_Report = fReportWindow(this, QStringLiteral("Form_Clr_RequestObjectReport"),
                               QStringLiteral("گزارش درخواست کالا"), QStringLiteral("Row"));
    pBrowseOnly();
    MyEdit_StartDate = fPeriodEdit(this, true);
    MyEdit_EndDate = fPeriodEdit(this, false);
    auto *structure = new QGroupBox(QStringLiteral("ساختار گزارش"), this);
    auto *steps = new QHBoxLayout(structure);
    // In step order 1 to 5.
    for (const char *caption :
         {"درخواست کالا", "درخواست خرید کالا", "سفارش خرید کالا", "رسید یا حواله انبار", "فاکتور خرید"}) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), structure);
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { pColumns(); });
        CheckBox_Steps << box;
        steps->addWidget(box);
    }
    MyDBGrid_Report = new TMyDBGrid(this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    MyDBGrid_Report->SetDataSource(ADO_Report);
    MyDBGrid_Report->SetReadOnly(true);
    MyDBGrid_Report->SetShowFilterBar(true);
    for (const StepColumn &c : StepColumns) {
        TColumn *column = MyDBGrid_Report->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
    }
    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"),
        [this] {
            const SqlStatement report =
                fClrRequestObjectReport(MyEdit_StartDate->text(), MyEdit_EndDate->text());
            pReportRows(this, 2, QStringLiteral("Rep_Clr_RequestObjectReport"), windowTitle(), report.sql,
                        report.values);
        },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        pExportList(this, ADO_Report, MyDBGrid_Report, windowTitle(), windowTitle());
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({apply, preview, exportTo, AclExit});
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("از تاریخ:"), this));
    period->addWidget(MyEdit_StartDate);
    period->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), this));
    period->addWidget(MyEdit_EndDate);
    period->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(period);
    layout->addWidget(structure);
    layout->addWidget(MyDBGrid_Report, 1);
    setDataSet(ADO_Report);
    resize(1200, 620);
}

TForm_Clr_RequestObjectReport::~TForm_Clr_RequestObjectReport()
{
    setDataSet(nullptr);
}

void TForm_Clr_RequestObjectReport::pColumns()
{
    auto shown = [this](int step) { return step == 0 || CheckBox_Steps.at(step - 1)->isChecked(); };
    int i = 0;
    for (const StepColumn &c : StepColumns)
        MyDBGrid_Report->Columns().Items(i++)->SetVisible(shown(c.step) && (c.other == 0 || shown(c.other)));
}

void TForm_Clr_RequestObjectReport::AclApplicatorFilterExecute()
{
    const SqlStatement report = fClrRequestObjectReport(MyEdit_StartDate->text(), MyEdit_EndDate->text());
    fOpenReport(ADO_Report, report.sql, report.values);
    pColumns();
}
