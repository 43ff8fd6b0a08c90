#include "month/Unit_Fee_ReportDiff.h"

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
                                             QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form__Fee_ReportDiff"));
    setWindowTitle(QStringLiteral("گزارش ریز متمم"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Fee_ReportDiff = new DataSet(this);
    ADO_Fee_ReportDiff->setSql(
        QStringLiteral(
            "SELECT MRow, FiatCode, PName, MyType, LatinBehoof, Year, Month, OldAmount, SumMotammam, "
            "NewAmount, FinalAmount, CodeInsurance FROM dbo.SP_Fee_CalcMotamam_Initial(?, ?, ?, ?, ?)"),
        {Session.CompanyCode, year, month, person, fiat});
    try {
        ADO_Fee_ReportDiff->open();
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
    // The total the original left empty: the supplement calculated, all items.
    double total = 0;
    for (int r = 0; r < ADO_Fee_ReportDiff->recordCount(); ++r)
        total += ADO_Fee_ReportDiff->valueAt(r, QStringLiteral("FinalAmount")).toDouble();
    Label_Total = new QLabel(QLocale(QLocale::English).toString(total, 'f', 0), this);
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
    layout->addLayout(foot);
    resize(1200, 600);
}
