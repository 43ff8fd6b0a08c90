#include "holding/Unit_Cash_CashReportCalculation.h"
#include "holding/Unit_Cash_CashReportCalculationData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace {
QString fSumOf(const DataSet &rows, const QString &field)
{
    Money sum;
    for (int row = 0; row < rows.recordCount(); ++row)
        sum += Money::fromText(rows.valueAt(row, field).toString()).value_or(Money());
    return fFormatNumber(sum);
}
} // namespace

TForm_Cash_CashReportCalculation::TForm_Cash_CashReportCalculation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Cash_CashReportCalculation"));
    setWindowTitle(QStringLiteral("گزارش مدیریت وجوه نقد"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    // The fiscal year from its first month to the end of this month, or of the year when that is earlier.
    const QString today = fServerDate(10, QStringLiteral("FA"));
    const QString end =
        !Session.FiscalYearEnd.isEmpty() && today > Session.FiscalYearEnd ? Session.FiscalYearEnd : today;
    Period = new TFiscalPeriod(this, fMonthEdge(Session.FiscalYearStart, QStringLiteral("Start")),
                               fMonthEdge(end, QStringLiteral("End")));
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), this);
    apply->setObjectName(QStringLiteral("Button_Apply"));
    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("       محدوده اسناد"), this));
    range->addLayout(Period->fLayout(this));
    range->addWidget(apply);
    range->addStretch();
    auto *bar = new QToolBar(this);
    QAction *turnover = fAddAction("AclTurnover", QStringLiteral("گردش"), [this] { pTurnover(); });
    QAction *print = fAddAction("AclPrinting", QStringLiteral("چاپ"), [this] { pPrintResult(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrintResult(2); }, Qt::CTRL | Qt::Key_P);
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrintResult(3); });
    QAction *excel = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        if (!ADO_Result.isOpen()) return;
        pExportList(this, &ADO_Result, Grid_Result, QStringLiteral("لیست ") + windowTitle(),
                    QStringLiteral("لیست ") + windowTitle());
    });
    bar->addActions({turnover, print, preview, design, excel, AclExit});
    Grid_Result = fListGrid(&ADO_Result,
                            {{QStringLiteral("Title"), QStringLiteral("عنوان سرفصل")},
                             {QStringLiteral("ConSumption"), QStringLiteral("مبلغ")},
                             {QStringLiteral("Note"), QStringLiteral("توضیح")}},
                            this);
    Grid_Result->setObjectName(QStringLiteral("Grid_Result"));
    // The lines keep the tree's order.
    Grid_Result->SetUseSort(false);
    Label_Footer = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(range);
    layout->addWidget(Grid_Result, 1);
    layout->addWidget(Label_Footer);
    connect(apply, &QPushButton::clicked, this, [this] { pApplyFilter(); });
    // This window's working lines of the costing manager are cleared when it opens.
    try {
        fCosTempOperation(0, CosOperation::DelTemp);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    resize(900, 600);
}

void TForm_Cash_CashReportCalculation::pApplyFilter()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ADO_Result.close();
    const SqlStatement report =
        fCashReportLines(Session.CompanyCode, MyEdit_StartDate->text(), MyEdit_EndDate->text());
    ADO_Result.setSql(report.sql, report.values);
    try {
        ADO_Result.open();
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    Label_Footer->setText(QStringLiteral("تعداد سطر: %1").arg(ADO_Result.recordCount()));
}

void TForm_Cash_CashReportCalculation::pPrintResult(int mode)
{
    if (!ADO_Result.isOpen() || ADO_Result.isEmpty()) return;
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportQuery(mode, QStringLiteral("Rep_Cos_ReportCalculationFee"), windowTitle(), ADO_Result);
}

void TForm_Cash_CashReportCalculation::pTurnover()
{
    if (!ADO_Result.isOpen() || ADO_Result.isEmpty()) return;
    TForm_Cash_CashReportCircuit circuit(ADO_Result.value(QStringLiteral("RefData")).toInt(),
                                         MyEdit_StartDate->text(), MyEdit_EndDate->text(), this);
    fShowFormModal(circuit);
}

TForm_Cash_CashReportCircuit::TForm_Cash_CashReportCircuit(int refData, const QString &start,
                                                           const QString &end, QWidget *parent)
    : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Cash_CashReportCircuit"));
    setWindowTitle(QStringLiteral("گردش وصول تصویه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    const SqlStatement circuit = fCashCategoryTurnover(refData, start, end);
    ADO_Circuit.setSql(circuit.sql, circuit.values);
    ADO_Circuit.open();
    auto *bar = new QToolBar(this);
    QAction *print = fAddAction("AclPrinting", QStringLiteral("چاپ"), [this] { pPrintCircuit(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrintCircuit(2); }, Qt::CTRL | Qt::Key_P);
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrintCircuit(3); });
    QAction *excel = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] { pExportCircuit(); });
    bar->addActions({print, preview, design, excel, AclExit});
    Grid_Circuit = fListGrid(&ADO_Circuit,
                             {{QStringLiteral("FormName"), QStringLiteral("نام فرم")},
                              {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                              {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
                              {QStringLiteral("Des"), QStringLiteral("شرح سند")},
                              {QStringLiteral("Creditor"), QStringLiteral("مبلغ")}},
                             this);
    Label_Footer =
        new QLabel(QStringLiteral("جمع مبلغ: ") + fSumOf(ADO_Circuit, QStringLiteral("Creditor")), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(Grid_Circuit, 1);
    layout->addWidget(Label_Footer);
    resize(860, 520);
}

void TForm_Cash_CashReportCircuit::pPrintCircuit(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pControlUsers(this, TOperationType::OpPrintReport, 0, QString(), QString(),
                  QStringLiteral("گزارش چاپ گردش حساب مشتری"));
    if (ADO_Circuit.isEmpty()) {
        pMsgError(QStringLiteral("!!داده ای برای گزارش نیست"));
        return;
    }
    pReportQuery(mode, QStringLiteral("Rep_Sal_RecieveAndRefindCircuit"), windowTitle(), ADO_Circuit);
}

void TForm_Cash_CashReportCircuit::pExportCircuit()
{
    // The export check logs the operation under the window's own description.
    if (!fExcelExportAllowed(this, QStringLiteral("گزارش اکسل گردش حساب مشتری"))) return;
    TForm_Main_ExportTo window(this);
    window.AddFieldToLisBox(&ADO_Circuit, Grid_Circuit, windowTitle(), windowTitle());
    window.exec();
}
