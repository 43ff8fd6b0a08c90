#include "loanfund/Unit_Loan_Organization.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "loanfund/Unit_Loan_Import.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QToolBar>
#include <QTreeView>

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
    if (bars.size() > 1) bars.at(1)->insertAction(AclExit, AclImportFromExcel);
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
