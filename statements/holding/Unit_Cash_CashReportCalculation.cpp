#include "holding/Unit_Cash_CashReportCalculation.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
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
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_EndDate = new TMyEdit(this);
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    for (TMyEdit *date : {MyEdit_StartDate, MyEdit_EndDate})
        date->setInputMask(QStringLiteral("9999/99/99"));
    // The fiscal year from its first month to the end of this month, or of the year when that is earlier.
    MyEdit_StartDate->setText(fMonthEdge(Session.FiscalYearStart, QStringLiteral("Start")));
    const QString today = fServerDate(10, QStringLiteral("FA"));
    const QString end =
        !Session.FiscalYearEnd.isEmpty() && today > Session.FiscalYearEnd ? Session.FiscalYearEnd : today;
    MyEdit_EndDate->setText(fMonthEdge(end, QStringLiteral("End")));
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), this);
    apply->setObjectName(QStringLiteral("Button_Apply"));
    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("       محدوده اسناد  تاريخ:"), this));
    range->addWidget(MyEdit_StartDate);
    range->addWidget(new QLabel(QStringLiteral("تا"), this));
    range->addWidget(MyEdit_EndDate);
    range->addWidget(apply);
    range->addStretch();
    auto *bar = new QToolBar(this);
    QAction *turnover = fAddAction("AclTurnover", QStringLiteral("گردش"), [this] { pTurnover(); });
    bar->addActions({turnover, AclExit});
    Grid_Result = fListGrid(&ADO_Result,
                            {{QStringLiteral("Title"), QStringLiteral("عنوان سرفصل")},
                             {QStringLiteral("ConSumption"), QStringLiteral("مبلغ")}},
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
    ADO_Result.setSql(
        QStringLiteral("SELECT RowNo, repeat('   ', Lvl - 1) || Title AS Title, ConSumption, RefData, RecNo"
                       " FROM dbo.SP_Cash_CashReportCalculation(?, ?, ?) ORDER BY RowNo"),
        {Session.CompanyCode, MyEdit_StartDate->text(), MyEdit_EndDate->text()});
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
    ADO_Circuit.setSql(QStringLiteral("SELECT * FROM dbo.SP_Cash_CashReporCircuit(?, ?, ?, ?)"),
                       {refData, start, end, Session.CompanyCode});
    ADO_Circuit.open();
    auto *bar = new QToolBar(this);
    bar->addAction(AclExit);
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
