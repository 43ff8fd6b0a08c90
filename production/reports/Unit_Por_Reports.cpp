#include "reports/Unit_Por_Reports.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_FiscalPeriod.h"
#include "dailyreports/Unit_Por_DailyReport.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Por_ReportsData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TForm_Por_ReportBase::TForm_Por_ReportBase(QWidget *parent, const QString &name, const QString &caption,
                                           const QList<QPair<QString, QString>> &columns)
    : QDialog(parent), vExportTitle(caption)
{
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    Period = fReportPeriod(this);
    // Totals are the sums of every row, so the rows are read whole rather than a page at a time.
    ADO_Report.setFetchMode(DataSet::FetchMode::Whole);
    MyDBGrid_Report = fListGrid(&ADO_Report, columns, this);
    Label_Totals = new QLabel(this);
    Label_Totals->setObjectName(QStringLiteral("Label_Totals"));
    auto *exportTo = new QPushButton(QStringLiteral("ارسال اطلاعات"), this);
    exportTo->setObjectName(QStringLiteral("Btn_ExportTo"));
    connect(exportTo, &QPushButton::clicked, this, [this] {
        if (ADO_Report.isOpen()) pExportList(this, &ADO_Report, MyDBGrid_Report, vExportTitle, vExportTitle);
    });
    auto *box = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->addLayout(Period->fLayout(box));
    auto *options = new QVBoxLayout;
    boxLayout->addLayout(options);
    boxLayout->addStretch();
    vOptions = options;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(MyDBGrid_Report, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label_Totals, 1);
    const QList<std::pair<QString, int>> prints{
        {QStringLiteral("چاپ"), 1}, {QStringLiteral("نمايش"), 2}, {QStringLiteral("طراحي"), 3}};
    for (const auto &[text, mode] : prints) {
        auto *print = new QPushButton(text, this);
        print->setObjectName(QStringLiteral("Btn_Print%1").arg(mode));
        connect(print, &QPushButton::clicked, this, [this, mode = mode] { pPrint(mode); });
        bottom->addWidget(print);
    }
    bottom->addWidget(exportTo);
    layout->addLayout(bottom);
    resize(1180, 640);
}

void TForm_Por_ReportBase::pPrint(int mode)
{
    if (!ADO_Report.isOpen() || (vPrintNeedsRows && ADO_Report.isEmpty())) return;
    pReportQuery(mode, vTemplate, windowTitle(), ADO_Report);
}

bool TForm_Por_ReportBase::fRun(const SqlStatement &rows, const QList<QPair<QString, QString>> &sums)
{
    Label_Totals->clear();
    if (!fOpenReport(&ADO_Report, rows.sql, rows.values)) return false;
    const QLocale locale(QLocale::English);
    QStringList parts{QStringLiteral("تعداد: %1").arg(ADO_Report.recordCount())};
    for (const auto &[field, caption] : sums) {
        double total = 0;
        for (int row = 0; row < ADO_Report.recordCount(); ++row)
            total += ADO_Report.valueAt(row, field).toDouble();
        parts << QStringLiteral("%1: %2").arg(caption, locale.toString(total, 'f', 0));
    }
    Label_Totals->setText(parts.join(QStringLiteral("    ")));
    return true;
}

namespace {
const QList<QPair<QString, QString>> StatusColumns{{QStringLiteral("ReportNo"), QStringLiteral("گزارش کار")},
                                                   {QStringLiteral("ReportDate"), QStringLiteral("تاریخ")},
                                                   {QStringLiteral("CodeActivity"), QString()},
                                                   {QStringLiteral("NameActivity"), QString()},
                                                   {QStringLiteral("PorClrDocumentNo"), QString()},
                                                   {QStringLiteral("PorNameCellar"), QString()},
                                                   {QStringLiteral("UseClrDocumentNo"), QString()},
                                                   {QStringLiteral("UseNameCellar"), QString()},
                                                   {QStringLiteral("SerClrDocumentNo"), QString()},
                                                   {QStringLiteral("SerNameCellar"), QString()}};
} // namespace

TForm_Por_ReportStatusDailyReport::TForm_Por_ReportStatusDailyReport(QWidget *parent)
    : TForm_Por_ReportBase(parent, QStringLiteral("Form_Por_ReportStatusDailyReport"),
                           QStringLiteral("گزارشات وضعیت گزارش کارها"), StatusColumns)
{
    vTemplate = QStringLiteral("Rep_Por_ReportStatusDailyReport");
    ComboBox_StatusDailyReport = new QComboBox(this);
    ComboBox_StatusDailyReport->addItems({QStringLiteral("تولید سهم شرکت"), QStringLiteral("تولید کارمزدی")});
    auto *kind = new QHBoxLayout;
    kind->addWidget(new QLabel(QStringLiteral("نوع گزارش:"), this));
    kind->addWidget(ComboBox_StatusDailyReport);
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), this);
    apply->setObjectName(QStringLiteral("BitBtn_ApplicatorFilter"));
    static_cast<QVBoxLayout *>(vOptions)->addLayout(kind);
    vOptions->addWidget(apply);
    connect(apply, &QPushButton::clicked, this, [this] { CADO_Report3(); });
    connect(ComboBox_StatusDailyReport, &QComboBox::currentIndexChanged, this, [this] { CADO_Report3(); });
    connect(MyDBGrid_Report, &QAbstractItemView::doubleClicked, this, [this] { pOpenReport(); });
}

bool TForm_Por_ReportStatusDailyReport::CADO_Report3()
{
    const bool fee = ComboBox_StatusDailyReport->currentIndex() == 1;
    const QStringList titles =
        fee ? QStringList{QStringLiteral("رسید امانی"), QStringLiteral("انبار رسید امانی"),
                          QStringLiteral("برگشت امانی"), QStringLiteral("انبار برگشت امانی")}
            : QStringList{QStringLiteral("رسید محصول"), QStringLiteral("انبار تولید"),
                          QStringLiteral("حواله مصرف"), QStringLiteral("انبارمصرف")};
    auto &columns = MyDBGrid_Report->Columns();
    columns.Items(2)->Title().SetCaption(QStringLiteral("کد مبنای تولید"));
    columns.Items(3)->Title().SetCaption(QStringLiteral("نام مبنای تولید"));
    for (int i = 0; i < 4; ++i)
        columns.Items(4 + i)->Title().SetCaption(titles.at(i));
    columns.Items(8)->Title().SetCaption(QStringLiteral("مصرف خدمات"));
    columns.Items(9)->Title().SetCaption(QStringLiteral("انبار مصرف خدمات"));
    columns.Items(8)->SetVisible(fee);
    columns.Items(9)->SetVisible(fee);
    return fRun(fPorReportStatusRows(Period->fStart(), Period->fEnd(),
                                     fee ? ReportStatusKind::ForFee : ReportStatusKind::OwnProduction),
                {});
}

void TForm_Por_ReportStatusDailyReport::pOpenReport()
{
    const int id =
        ADO_Report.isOpen() && !ADO_Report.isEmpty() ? ADO_Report.value(QStringLiteral("Recno")).toInt() : 0;
    // A project report opens in its own kind's window, which alone may change it.
    ReportKind kind = ReportKind::Daily;
    try {
        kind = fPorReportKind(id);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    TForm_Por_DailyReport form(this, int(kind));
    form.pManageForm(id);
    form.exec();
}

namespace {
const QList<QPair<QString, QString>> PersonelColumns{
    {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
    {QStringLiteral("NamePersonel"), QStringLiteral("نام پرسنل")},
    {QStringLiteral("TreatyNo"), QStringLiteral("شماره قرارداد")},
    {QStringLiteral("Subject"), QStringLiteral("موضوع قرارداد")},
    {QStringLiteral("StartDate"), QStringLiteral("تاریخ شروع")},
    {QStringLiteral("EndDate"), QStringLiteral("تاریخ پایان")},
    {QStringLiteral("Name"), QStringLiteral("گروه مرکز")},
    {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئولیت")},
    {QStringLiteral("NameCostCenter"), QStringLiteral("نام مرکز مسئولیت")},
    {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
    {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
    {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
    {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")},
    {QStringLiteral("TimeProject"), QStringLiteral("زمان فعالیت(دقیقه)")},
    {QStringLiteral("RateProject"), QStringLiteral("نرخ فعالیت")},
    {QStringLiteral("Value"), QStringLiteral("نعداد فعالیت")},
    {QStringLiteral("Amount"), QStringLiteral("مبلغ")},
    {QStringLiteral("SerialObject"), QStringLiteral("ویژگی")}};
// The costing working lines this window clears when it is shown (its own, never another window's).
constexpr int PersonelWindowTag = 7241;
} // namespace

TForm_Por_ReportFunctionCalculation::TForm_Por_ReportFunctionCalculation(QWidget *parent)
    : TForm_Por_ReportBase(parent, QStringLiteral("Form_Por_ReportFunctionCalculation"),
                           QStringLiteral("گزارش کارکرد پرسنل"), PersonelColumns)
{
    vExportTitle = QStringLiteral("لیست ") + windowTitle();
    // Its own layout: the template name the cash report of the statements prints with lays out other rows.
    vTemplate = QStringLiteral("Rep_Por_ReportFunctionCalculation");
    vPrintNeedsRows = true;
    CheckBox_Personel = new QCheckBox(QStringLiteral("گزارش به ریز پرسنل"), this);
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), this);
    apply->setObjectName(QStringLiteral("BitBtn_ApplicatorFilter"));
    vOptions->addWidget(CheckBox_Personel);
    vOptions->addWidget(apply);
    connect(apply, &QPushButton::clicked, this, [this] { fApplyFilter(); });
    try {
        fCosTempOperation(PersonelWindowTag, CosOperation::DelTemp);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

bool TForm_Por_ReportFunctionCalculation::fApplyFilter()
{
    const bool byPerson = CheckBox_Personel->isChecked();
    // By person only the code, the name and the amount stay.
    for (int i = 2; i < MyDBGrid_Report->Columns().Count(); ++i)
        MyDBGrid_Report->Columns().Items(i)->SetVisible(!byPerson || i == 16);
    return fRun(fPorPersonelWorkRows(Period->fStart(), Period->fEnd(), byPerson),
                {{QStringLiteral("TimeProject"), QStringLiteral("زمان فعالیت(دقیقه)")},
                 {QStringLiteral("Value"), QStringLiteral("نعداد فعالیت")},
                 {QStringLiteral("Amount"), QStringLiteral("مبلغ")}});
}
