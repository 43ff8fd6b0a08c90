#include "operations/Unit_Exr_ReportReceiptOther.h"
#include "operations/Unit_Exr_ReportReceiptOtherData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Exr_ReportReceiptOther::TForm_Exr_ReportReceiptOther(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_ReportReceiptOther"));
    setWindowTitle(QStringLiteral("گزارش سایر دریافتی ها"));
    pBrowseOnly();
    // The fiscal year from its first day to today (its last day when today is later).
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;

    MyDBGrid_Perusal = new TMyDBGrid(this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    for (const auto &[field, title, amount] :
         {std::tuple{"DocumentNo", QStringLiteral("شماره سند"), false},
          std::tuple{"DocumentDate", QStringLiteral("تاریخ سند"), false},
          std::tuple{"Payer", QStringLiteral("پرداخت کننده"), false},
          std::tuple{"CommitmentDate", QStringLiteral("تاریخ تعهد "), false},
          std::tuple{"Commitment", QStringLiteral("مبلغ تعهد"), true},
          std::tuple{"Paid", QStringLiteral("مبلغ پرداختی از تعهد"), true},
          std::tuple{"Remaining", QStringLiteral("مانده تعهد"), true},
          std::tuple{"Status", QStringLiteral("وضعیت"), false}}) {
        TColumn *column = MyDBGrid_Perusal->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(title);
        column->SetUseSaparator(amount);
    }
    MyDBGrid_Perusal->SetOptions(MyDBGrid_Perusal->Options() | dgRowSelect | dgMultiSelect);
    MyDBGrid_Perusal->SetDataSource(&ADO_Report);
    MyDBGrid_Perusal->SetReadOnly(true);

    AclApplicatorFilter = fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CADO_Report();
        QApplication::restoreOverrideCursor();
    });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] {
        pExportList(this, &ADO_Report, MyDBGrid_Perusal, windowTitle(), windowTitle());
    });
    AclPrinting = fAddAction("AclPrinting", QStringLiteral("چاپ"), [this] { pPrint(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(QStringLiteral("Ctrl+P")));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { pSelectAllRows(MyDBGrid_Perusal, nullptr); },
        QKeySequence(QStringLiteral("Ctrl+A")));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclFirst, AclBack, AclNext,
                         AclLast, AclExit});

    // The period box folds to its title line and opens to its full height; its values stay.
    GroupBox_Period = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    GroupBox_Period->setObjectName(QStringLiteral("GroupBox_Period"));
    auto *periodBody = new QWidget(GroupBox_Period);
    auto *periodRow = new QHBoxLayout(periodBody);
    periodRow->setContentsMargins(0, 0, 0, 0);
    periodRow->addLayout(Period->fLayout(periodBody), 1);
    auto *apply = new QToolBar(periodBody);
    apply->addAction(AclApplicatorFilter);
    periodRow->addWidget(apply);
    AclPlus = fAddAction("AclPlus", QStringLiteral("+"), [periodBody] { periodBody->show(); });
    AclMinus = fAddAction("AclMinus", QStringLiteral("-"), [periodBody] { periodBody->hide(); });
    auto *fold = new QToolBar(GroupBox_Period);
    fold->addActions({AclPlus, AclMinus});
    auto *periodLayout = new QVBoxLayout(GroupBox_Period);
    periodLayout->addWidget(fold, 0, Qt::AlignLeft);
    periodLayout->addWidget(periodBody);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(GroupBox_Period);
    layout->addWidget(MyDBGrid_Perusal, 1);
    setDataSet(&ADO_Report);
    resize(1000, 600);
    // Opened on the session's period, when it has one.
    if (fValidSolarDate(MyEdit_StartDate->text()) && fValidSolarDate(MyEdit_EndDate->text())) CADO_Report();
}

QString TForm_Exr_ReportReceiptOther::fSql() const
{
    return fExrCommitmentsSql();
}

QVariantList TForm_Exr_ReportReceiptOther::fValues() const
{
    return {Session.TodaySolar,  MyEdit_StartDate->text(), MyEdit_EndDate->text(),
            Session.CompanyCode, MyEdit_StartDate->text(), MyEdit_EndDate->text()};
}

void TForm_Exr_ReportReceiptOther::CADO_Report()
{
    for (TMyEdit *date : {MyEdit_StartDate, MyEdit_EndDate})
        if (!fValidSolarDate(date->text())) {
            pMsgInvalid(QStringLiteral("تاریخ"));
            return;
        }
    try {
        ADO_Report.close();
        ADO_Report.setSql(fSql(), fValues());
        ADO_Report.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    AclSearchExecute();
}

void TForm_Exr_ReportReceiptOther::pPrint(int mode)
{
    // Design needs the print right here too.
    if (mode == 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    for (TMyEdit *date : {MyEdit_StartDate, MyEdit_EndDate})
        if (!fValidSolarDate(date->text())) {
            pMsgInvalid(QStringLiteral("تاریخ"));
            return;
        }
    pReportRows(this, mode, QStringLiteral("Rep_Exr_ReportReceiptOther"), windowTitle(), fSql(), fValues());
}

void pRegisterReportReceiptOther()
{
    Registry::pRegisterFormClass<TForm_Exr_ReportReceiptOther>("TForm_Exr_ReportReceiptOther");
}
