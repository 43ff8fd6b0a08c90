#include "reports/Unit_Clr_ReportOrder.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>

TForm_Clr_ReportOrder::TForm_Clr_ReportOrder(QWidget *parent) : TFormBase(parent)
{
    ADO_Report = fReportWindow(this, QStringLiteral("Form_Clr_ReportOrder"),
                               QStringLiteral("گزارش پيش بيني سفارش"), QStringLiteral("Seq"));
    pBrowseOnly();
    MyEdit_StartDate = fPeriodEdit(this, true);
    MyEdit_EndDate = fPeriodEdit(this, false);
    MyEdit_DiffDate = new TMyEdit(this);
    MyEdit_DiffDate->setReadOnly(true);
    MyEdit_DiffDate->setFixedWidth(60);
    MyEdit_Days = new TMyEdit(this);
    MyEdit_Days->setFixedWidth(60);
    MyEdit_Days->setText(QStringLiteral("30"));
    RadioButton_Cellar = new QRadioButton(QStringLiteral("موجودی در سطح انبار"), this);
    RadioButton_Company = new QRadioButton(QStringLiteral("موجودی در سطح شرکت"), this);
    RadioButton_Cellar->setChecked(true);
    CheckBox_Cellar = new QCheckBox(QStringLiteral(" گزارش به تفکیک انــــــبار"), this);
    CheckBox_Zero = new QCheckBox(QStringLiteral("نمايش اقلامي که نيازي به سفارش ندارند"), this);
    ListBox_Cellars = new QListWidget(this);
    ListBox_Cellars->setObjectName(QStringLiteral("ListBox_Cellars"));
    ListBox_Cellars->setMaximumHeight(110);
    ListBox_Cellars->setVisible(false);
    connect(CheckBox_Cellar, &QCheckBox::toggled, ListBox_Cellars, &QWidget::setVisible);
    // The warehouses the user may view; ticked ones limit the report.
    try {
        for (const ClrReportCellar &cellar : fClrUserCellars(QStringLiteral("ViewDocument"))) {
            auto *item =
                new QListWidgetItem(cellar.code + QStringLiteral(" - ") + cellar.name, ListBox_Cellars);
            item->setData(Qt::UserRole, cellar.recNo);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const SqlError &) {
        // No warehouse to choose from; the report still runs over those the server allows.
    }

    MyDBGrid_Perusal = new TMyDBGrid(this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    MyDBGrid_Perusal->SetDataSource(ADO_Report);
    MyDBGrid_Perusal->SetReadOnly(true);
    MyDBGrid_Perusal->SetShowFilterBar(true);
    static const struct
    {
        const char *field;
        const char *caption;
        bool number;
    } columns[] = {{"CellarCode", "کد انبار", false},
                   {"CellarName", "عنوان انبار", false},
                   {"ObjectCode", "کد کالا", false},
                   {"ObjectName", "عنوان کالا", false},
                   {"ScrupleName", "واحد سنجش", false},
                   {"TechnicalSpecs", "مشخصات فني", false},
                   {"LastRate", "آخرين نرخ خريد", true},
                   {"QtyStock", "مانده موجودي", true},
                   {"MinBacklog", "حداقل موجودي", true},
                   {"MaxBacklog", "حداکثر موجودي", true},
                   {"MaxBuyRate", "بالاترین نرخ خرید", true},
                   {"MaxBuyDate", "تاریخ بالاترین نرخ خرید", false},
                   {"MinBuyRate", "کم ترین نرخ خرید", true},
                   {"MinBuyDate", "تاریخ کمترین نرخ خرید", false},
                   {"AvgBuyRate", "میانگین نرخ خرید", true},
                   {"StartRate", "نرخ ابتدای دوره", true},
                   {"AceOrdered", "نقطه سفارش", true},
                   {"AmountOrdered", "ميزان سفارش", true},
                   {"AceNick", "نقطه بحراني", true},
                   {"QtyExport", "مقدار خروجي", true},
                   {"QtyAverage", "ميانگين خروجي روزانه", true},
                   {"QtyForecast", "پيش بيني خروجي", true},
                   {"QtyOrder", "سفارش مورد نياز", true},
                   {"LastCodeFormal", "کد آخرين فروشنده", false},
                   {"LastNameFormal", "عنوان آخرين فروشنده", false},
                   {"LatinNameObject", "شرح لاتین", false},
                   {"BarCode", "بارکد", false}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_Perusal->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.number) column->SetUseSaparator(true);
    }

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"),
        [this] {
            QVariantList values;
            const QString sql = fSql(values);
            pReportRows(this, 2, QStringLiteral("Rep_Clr_ReportOrder"), windowTitle(), sql, values);
        },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        pExportList(this, ADO_Report, MyDBGrid_Perusal, QStringLiteral("پيش بيني سفارش"),
                    QStringLiteral("پيش بيني سفارش"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({apply, preview, exportTo, AclExit});
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("تاريخ:"), this));
    period->addWidget(MyEdit_StartDate);
    period->addWidget(new QLabel(QStringLiteral("تا"), this));
    period->addWidget(MyEdit_EndDate);
    period->addWidget(new QLabel(QStringLiteral("با توجه به"), this));
    period->addWidget(MyEdit_DiffDate);
    period->addWidget(new QLabel(QStringLiteral("روز گذشته، براي سفارش"), this));
    period->addWidget(MyEdit_Days);
    period->addWidget(new QLabel(QStringLiteral("روز آينده"), this));
    period->addStretch(1);
    auto *options = new QHBoxLayout;
    options->addWidget(RadioButton_Cellar);
    options->addWidget(RadioButton_Company);
    options->addWidget(CheckBox_Cellar);
    options->addWidget(CheckBox_Zero);
    options->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(period);
    layout->addLayout(options);
    layout->addWidget(ListBox_Cellars);
    layout->addWidget(MyDBGrid_Perusal, 1);
    setDataSet(ADO_Report);
    resize(1200, 640);
}

TForm_Clr_ReportOrder::~TForm_Clr_ReportOrder()
{
    setDataSet(nullptr);
}

QString TForm_Clr_ReportOrder::fSql(QVariantList &values) const
{
    QStringList chosen;
    if (CheckBox_Cellar->isChecked())
        for (int i = 0; i < ListBox_Cellars->count(); ++i)
            if (ListBox_Cellars->item(i)->checkState() == Qt::Checked)
                chosen << ListBox_Cellars->item(i)->data(Qt::UserRole).toString();
    const int days = fDayCount(MyEdit_StartDate->text(), MyEdit_EndDate->text());
    bool ok = false;
    const int ahead = MyEdit_Days->text().trimmed().toInt(&ok);
    values = {MyEdit_StartDate->text(),
              MyEdit_EndDate->text(),
              RadioButton_Company->isChecked() ? 1 : 0,
              days,
              ok ? ahead : 0,
              CheckBox_Cellar->isChecked() ? QStringLiteral("{%1}").arg(chosen.join(u','))
                                           : QVariant(QMetaType(QMetaType::QString)),
              CheckBox_Zero->isChecked()};
    return fClrOrderForecastSql();
}

void TForm_Clr_ReportOrder::AclApplicatorFilterExecute()
{
    QVariantList values;
    const QString sql = fSql(values);
    MyEdit_DiffDate->setText(QString::number(values.at(3).toInt()));
    fOpenReport(ADO_Report, sql, values);
}
