#include "loanfund/Unit_Loan_Organization.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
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
    static const OrganizationChart chart{QStringLiteral("Tbl_Loan_Organization"), true, 14030, 14031, 14032};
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
    ADO_PersonelList->setSql(
        QStringLiteral(
            "SELECT v.PersonelCode, v.PersonelName, v.ActiveTitle AS Active FROM View_Loan_Personnel v"
            " WHERE v.Company = ? AND v.Id_Organization_Post IN (SELECT o.Parent FROM"
            " Tbl_Loan_Organization o WHERE o.Company = v.Company"
            " AND strpos(o.Router, '{' || ? || '}') > 0) ORDER BY v.PersonelCode"),
        {Session.CompanyCode, fCurrentNode()});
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
    if (fEditing()) return;
    // The import's layout: the company's top node is the sheet's 0, so the rows import as they are.
    DataSet rows;
    rows.setSql(
        QStringLiteral("SELECT coalesce(Flag, 0) AS kindCode, CASE WHEN Flag = 1 THEN 'پست سازمانی'"
                       " ELSE 'واحد سازمانی' END AS kind, Parent AS Id, Name,"
                       " CASE WHEN Child = 1 THEN 0 ELSE Child END AS Id_Child"
                       " FROM Tbl_Loan_Organization WHERE Company = ? AND Parent <> 1 ORDER BY Router"),
        {Session.CompanyCode});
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
