#include "reports/Unit_Clr_ReportCostcontractingMaterials.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace {
const QString Template = QStringLiteral("Rep_Clr_ReportCostcontractingMaterials");
}

TForm_Clr_ReportCostcontractingMaterials::TForm_Clr_ReportCostcontractingMaterials(QWidget *parent)
    : TFormBase(parent)
{
    ADO_Report = fReportWindow(this, QStringLiteral("Form_Clr_ReportCostcontractingMaterials"),
                               QStringLiteral("گزارش دستمزد و مواد تولیدات پیمانکار"), QStringLiteral("Seq"));
    pBrowseOnly();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    MyEdit_CodeStation = new TMyEdit(this);
    MyEdit_NameStation = new TMyEdit(this);
    MyEdit_CodeCellar = new TMyEdit(this);
    MyEdit_NameCellar = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_CodeStation, MyEdit_NameStation, MyEdit_CodeCellar, MyEdit_NameCellar})
        edit->setReadOnly(true);
    MyEdit_CodeStation->setFixedWidth(90);
    MyEdit_CodeCellar->setFixedWidth(90);

    MyDBGrid_Report = new TMyDBGrid(this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    MyDBGrid_Report->SetDataSource(ADO_Report);
    MyDBGrid_Report->SetReadOnly(true);
    MyDBGrid_Report->SetUseSort(false);
    MyDBGrid_Report->SetOptions(MyDBGrid_Report->Options() | dgMultiSelect | dgRowSelect);
    static const struct
    {
        const char *field;
        const char *caption;
        bool amount;
    } columns[] = {{"NameIndex", "نوع سند", false},       {"State", "وضعیت سند", false},
                   {"DocumentNo", "شماره سند", false},    {"DocumentDate", "تاریخ سند", false},
                   {"CodeObject", "کد کالا", false},      {"NameObject", "عنوان کالا", false},
                   {"PMethodsCode", "روش ساخت", false},   {"Value", "تعداد", false},
                   {"contracting", "هزینه دستمزد", true}, {"Tot", "هزینه مواد", true},
                   {"SumTot", "جمع هزینه ", true},        {"ReatCost", "نرخ هزینه", true}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_Report->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.amount) column->SetUseSaparator(true);
    }

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    QAction *price =
        fAddAction("AclPrice", QStringLiteral("قیمت گذاری اسناد"), [this] { AclPriceExecute(); });
    auto print = [this](int mode) {
        QVariantList values;
        const QString sql = fSql(values);
        pReportRows(this, mode, Template, windowTitle(), sql, values);
    };
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [print] { print(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] {
        pExportList(this, ADO_Report, MyDBGrid_Report, windowTitle(), windowTitle());
    });
    QAction *selectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { MyDBGrid_Report->selectAll(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({apply, price, AclPrinting, preview, design, exportTo, AclExit});

    QAction *station =
        fAddAction("AclSelectStation", QStringLiteral("..."), [this] { AclSelectStationExecute(); });
    QAction *cellar =
        fAddAction("AclSelectCellar", QStringLiteral("..."), [this] { AclSelectCellarExecute(); });
    auto pick = [this](QAction *action) {
        auto *button = new QToolButton(this);
        action->setIconText(action->text());
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return button;
    };
    GroupBox_Filter = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    auto *filter = new QHBoxLayout(GroupBox_Filter);
    filter->addLayout(Period->fLayout(GroupBox_Filter), 2);
    auto *keys = new QVBoxLayout;
    auto *stationRow = new QHBoxLayout;
    stationRow->addWidget(new QLabel(QStringLiteral("ايستگاه:"), GroupBox_Filter));
    stationRow->addWidget(MyEdit_CodeStation);
    stationRow->addWidget(pick(station));
    stationRow->addWidget(MyEdit_NameStation, 1);
    auto *cellarRow = new QHBoxLayout;
    cellarRow->addWidget(new QLabel(QStringLiteral("انبار :"), GroupBox_Filter));
    cellarRow->addWidget(MyEdit_CodeCellar);
    cellarRow->addWidget(pick(cellar));
    cellarRow->addWidget(MyEdit_NameCellar, 1);
    keys->addLayout(stationRow);
    keys->addLayout(cellarRow);
    filter->addLayout(keys, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(GroupBox_Filter);
    layout->addWidget(MyDBGrid_Report, 1);
    setDataSet(ADO_Report);
    resize(1340, 640);
}

TForm_Clr_ReportCostcontractingMaterials::~TForm_Clr_ReportCostcontractingMaterials()
{
    setDataSet(nullptr);
}

QString TForm_Clr_ReportCostcontractingMaterials::fSql(QVariantList &values) const
{
    values = {Period->fStart(), Period->fEnd(), vStation, vCellar};
    return fClrContractorCostsSql();
}

void TForm_Clr_ReportCostcontractingMaterials::AclApplicatorFilterExecute()
{
    QVariantList values;
    const QString sql = fSql(values);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fOpenReport(ADO_Report, sql, values);
    QApplication::restoreOverrideCursor();
}

bool TForm_Clr_ReportCostcontractingMaterials::AclPriceExecute()
{
    const QStringList rows = MyDBGrid_Report->fChosenValues(QStringLiteral("DRecNo"));
    if (rows.isEmpty()) return false;
    if (fMsgYesNo(QStringLiteral("قیمت تمام اسناد انتخابی که در وضعیت حسابداری  نیستند تغییر خواهد کرد آیا "
                                 "ادامه میدهید؟")) != mrYes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One statement: the server prices every chosen receipt or none.
    bool priced = true;
    try {
        pClrPriceContracting(rows);
    } catch (const SqlError &e) {
        priced = false;
        QApplication::restoreOverrideCursor();
        pMsgServerRefusal(e);
    }
    QApplication::restoreOverrideCursor();
    if (!priced) {
        pMsgInfo(QStringLiteral("اسناد قیمت گذاری نشدند"));
        return false;
    }
    pMsgInfo(QStringLiteral("اسناد قیمت گذاری شدند"));
    AclApplicatorFilterExecute();
    return true;
}

void TForm_Clr_ReportCostcontractingMaterials::AclSelectStationExecute()
{
    // No choice clears the station.
    const PickedFormal station = fPickStation(this, 4);
    pSetStation(station.recNo, station.code, station.name);
}

void TForm_Clr_ReportCostcontractingMaterials::pSetStation(int recNo, const QString &code,
                                                           const QString &name)
{
    vStation = recNo;
    MyEdit_CodeStation->setText(code);
    MyEdit_NameStation->setText(name);
}

void TForm_Clr_ReportCostcontractingMaterials::AclSelectCellarExecute()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("ليست انبارها"),
                  QStringLiteral("CodeCellar"), QStringLiteral("کد انبار"), QStringLiteral("NameCellar"),
                  QStringLiteral("عنوان انبار"), fClrPricingCellarsCondition(), false);
    // Closing without a choice keeps the warehouse.
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    pSetCellar(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
               list.ADO_MultiList->value(QStringLiteral("CodeCellar")).toString(),
               list.ADO_MultiList->value(QStringLiteral("NameCellar")).toString());
}

void TForm_Clr_ReportCostcontractingMaterials::pSetCellar(int recNo, const QString &code, const QString &name)
{
    vCellar = recNo;
    MyEdit_CodeCellar->setText(code);
    MyEdit_NameCellar->setText(name);
}
