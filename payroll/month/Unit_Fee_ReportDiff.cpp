#include "month/Unit_Fee_ReportDiff.h"

#include "month/Unit_Fee_ReportDiffData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_WindowAction.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolBar>
#include <QVBoxLayout>

TForm__Fee_ReportDiff::TForm__Fee_ReportDiff(int year, int month, const QString &person, int fiat,
                                             int employee, QWidget *parent)
    : QDialog(parent), m_person(person), m_fiat(fiat), m_employee(employee)
{
    setObjectName(QStringLiteral("Form__Fee_ReportDiff"));
    setWindowTitle(QStringLiteral("گزارش ریز متمم"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Fee_ReportDiff = new DataSet(this);
    try {
        pOpenSupplementDetail(*ADO_Fee_ReportDiff, year, month, person, fiat);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    MyDBGrid_Head = fListGrid(ADO_Fee_ReportDiff,
                              {{QStringLiteral("MRow"), QStringLiteral("ردیف")},
                               {QStringLiteral("FiatCode"), QStringLiteral("شماره حکم")},
                               {QStringLiteral("PName"), QStringLiteral("عنوان عامل ")},
                               {QStringLiteral("MyType"), QStringLiteral("نوع عامل")},
                               {QStringLiteral("LatinBehoof"), QStringLiteral("عنوان لاتین ")},
                               {QStringLiteral("Year"), QStringLiteral("سال")},
                               {QStringLiteral("Month"), QStringLiteral("ماه ")},
                               {QStringLiteral("OldAmount"), QStringLiteral("مقدار فیش قبلی")},
                               {QStringLiteral("SumMotammam"), QStringLiteral("جمع متمم ها")},
                               {QStringLiteral("NewAmount"), QStringLiteral("مقدار جدید فیش")},
                               {QStringLiteral("FinalAmount"), QStringLiteral("مقدار متمم حساب شده")}},
                              this);
    MyDBGrid_Head->setObjectName(QStringLiteral("MyDBGrid_Head"));
    MyDBGrid_Head->SetColumnMove(true);
    SP_DetailReport = new DataSet(this);
    MyDBGrid_Detail = fListGrid(SP_DetailReport,
                                {{QStringLiteral("ID"), QStringLiteral("کد")},
                                 {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                                 {QStringLiteral("LatinBehoof"), QStringLiteral("عنوان لاتین عامل")},
                                 {QStringLiteral("FORMUL"), QStringLiteral("فرمول")},
                                 {QStringLiteral("val"), QStringLiteral("مقدار")},
                                 {QStringLiteral("val1"), QStringLiteral("مقدار محاسبه شده")}},
                                this);
    MyDBGrid_Detail->setObjectName(QStringLiteral("MyDBGrid_Detail"));
    connect(ADO_Fee_ReportDiff, &DataSet::currentChanged, this, [this] { DS_ReportDiffDataChange(); });
    DS_ReportDiffDataChange();
    // The total left open: the supplement's net pay, its benefits' differences less its deductions'
    // (not the sum of every row, which would add days and deductions to the rials).
    QString total;
    try {
        total = fSupplementPay(year, month, person, fiat);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Label_Total = new QLabel(QLocale(QLocale::English).toString(total.toDouble(), 'f', 0), this);
    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    AclExportTo = fWindowAction(this, "AclExportTo", QStringLiteral("ارسال به اکسل"), {}, [this] {
        pExportList(this, ADO_Fee_ReportDiff, MyDBGrid_Head, windowTitle(), QStringLiteral("گزارش متمم"));
    });
    AclExit = fWindowAction(this, "AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [this] { close(); });
    auto *bar = new QToolBar(this);
    bar->addActions({AclExportTo, AclExit});
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("جمع کل عامل ها:"), this));
    foot->addWidget(Label_Total);
    foot->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(MyDBGrid_Head, 1);
    layout->addWidget(MyDBGrid_Detail, 1);
    layout->addLayout(foot);
    resize(1200, 600);
}

void TForm__Fee_ReportDiff::DS_ReportDiffDataChange()
{
    if (!ADO_Fee_ReportDiff->isOpen() || ADO_Fee_ReportDiff->isEmpty()) return;
    const QString item = ADO_Fee_ReportDiff->value(QStringLiteral("LatinBehoof")).toString();
    // A row without an item keeps the steps of the row before.
    if (item.isEmpty()) return;
    const FeeSupplementItem steps{.item = item,
                                  .person = m_person,
                                  .insurance =
                                      ADO_Fee_ReportDiff->value(QStringLiteral("CodeInsurance")).toInt(),
                                  .fiat = m_fiat,
                                  .employee = m_employee,
                                  .year = ADO_Fee_ReportDiff->value(QStringLiteral("Year")).toInt(),
                                  .month = ADO_Fee_ReportDiff->value(QStringLiteral("Month")).toInt()};
    try {
        pOpenSupplementItemSteps(*SP_DetailReport, steps);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}
