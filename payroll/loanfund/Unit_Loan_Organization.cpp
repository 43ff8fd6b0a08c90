#include "loanfund/Unit_Loan_Organization.h"

#include "loanfund/Unit_Loan_OrganizationData.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "loanfund/Unit_Loan_Import.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QToolBar>
#include <QTreeView>
#include <memory>

namespace {
const OrganizationChart &fLoanChart()
{
    static const OrganizationChart chart{QStringLiteral("Tbl_Loan_Organization"), true, RightLoanChartNew,
                                         RightLoanChartEdit, RightLoanChartDelete};
    return chart;
}
} // namespace

TForm_Loan_Organization::TForm_Loan_Organization(QWidget *parent)
    : TForm_Fee_Organization(fLoanChart(), parent)
{
    setObjectName(QStringLiteral("Form_Loan_Organization"));
    setWindowTitle(QStringLiteral("چارت سازماني"));
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    // Beside the chart's other buttons, on the second bar.
    const QList<QToolBar *> bars = findChildren<QToolBar *>(Qt::FindDirectChildrenOnly);
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] { AclExportToExecute(); });
    if (bars.size() > 1) bars.at(1)->insertActions(AclExit, {AclImportFromExcel, AclExportTo});
    MyDBGrid_PersonelList->setVisible(true);
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!fEditing()) pOpenMembers();
    });
    pOpenMembers();
}

void TForm_Loan_Organization::AclSearchExecute()
{
    TForm_Fee_Organization::AclSearchExecute();
    pOpenMembers();
    AclImportFromExcel->setEnabled(true);
    AclExportTo->setEnabled(true);
}

void TForm_Loan_Organization::pOpenMembers()
{
    ADO_PersonelList->close();
    const SqlStatement members = fLoanChartMembers(fCurrentNode());
    ADO_PersonelList->setSql(members.sql, members.values);
    ADO_PersonelList->open();
}

void TForm_Loan_Organization::AclImportFromExcelExecute()
{
    if (fEditing() || fVerbDenied(Verb::New)) return;
    const QStringList guide{
        QStringLiteral("سطر ورود داده ها: 4"),
        QStringLiteral("تعداد ستون های ورودی : 4"),
        QStringLiteral("ورود ستون هایی که با رنگ قرمز مشخص شده اجباری می باشد"),
        QStringLiteral("کد نوع آیتم به صورت:واحد سازمانی=0 ؛ پست سازمانی=1 وارد شود "),
        QStringLiteral("کد آیتم ها در ستون دوم باید غیرتکراری باشند!"),
        QStringLiteral("در صورتی که آیتم مورد نظر خودش سرگروه باشد در کد آیتم سرگروه مربوطه 0 "
                       "(صفر) وارد شود")};
    const int node = fCurrentNode();
    LoanImport::fRun(this, LoanImport::Kind::Chart, guide);
    // Read again as on opening, whatever came of it.
    pReadList();
    fSelectNode(node);
    AclSearchExecute();
}

void TForm_Loan_Organization::AclExportToExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    // The import's layout: the company's top node is the sheet's 0, so the rows import as they are.
    DataSet rows;
    const SqlStatement chart = fLoanChartRows();
    rows.setSql(chart.sql, chart.values);
    rows.open();
    const QList<QPair<QString, QString>> columns{
        {QStringLiteral("kindCode"), QStringLiteral("کد نوع آیتم*")},
        {QStringLiteral("kind"), QStringLiteral("عنوان نوع آیتم")},
        {QStringLiteral("Id"), QStringLiteral("کد آیتم*")},
        {QStringLiteral("Name"), QStringLiteral("عنوان آیتم*")},
        {QStringLiteral("Id_Child"), QStringLiteral("کد آیتم سرگروه*")}};
    std::unique_ptr<TMyDBGrid> grid(fListGrid(&rows, columns, nullptr));
    ClrExcelImport::pExportGrid(this, &rows, grid.get(), QStringLiteral("لیست ") + windowTitle());
}
