#include "operations/Unit_Exr_ReportReceiptOther.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Exr_ReportReceiptOther::TForm_Exr_ReportReceiptOther(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_ReportReceiptOther"));
    setWindowTitle(QStringLiteral("گزارش سایر دریافتی ها"));
    pBrowseOnly();
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_StartDate->SetEditMode(edShamsiDate);
    MyEdit_EndDate = new TMyEdit(this);
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    MyEdit_EndDate->SetEditMode(edShamsiDate);
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    // The period runs to today, or to the fiscal year's end when today is later.
    MyEdit_EndDate->setText(Session.TodaySolar.isEmpty() || Session.TodaySolar > Session.FiscalYearEnd
                                ? Session.FiscalYearEnd
                                : Session.TodaySolar);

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

    AclApplicatorFilter =
        fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { CADO_Report(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] {
        pExportList(this, &ADO_Report, MyDBGrid_Perusal, windowTitle(), windowTitle());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclExportTo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("       محدوده اسناد"), this));
    period->addWidget(new QLabel(QStringLiteral("تاريخ:"), this));
    period->addWidget(MyEdit_StartDate);
    period->addWidget(new QLabel(QStringLiteral("تا"), this));
    period->addWidget(MyEdit_EndDate);
    auto *apply = new QToolBar(this);
    apply->addAction(AclApplicatorFilter);
    period->addWidget(apply);
    period->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(period);
    layout->addWidget(MyDBGrid_Perusal, 1);
    setDataSet(&ADO_Report);
    resize(1000, 600);
    // Opened on the session's period, when it has one.
    if (fValidSolarDate(MyEdit_StartDate->text()) && fValidSolarDate(MyEdit_EndDate->text())) CADO_Report();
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
        ADO_Report.setSql(
            QStringLiteral(
                "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, trim(concat_ws(' ', lf.CodeFormal, "
                "lf.NameFormal))"
                " AS Payer, h.TransferDate AS CommitmentDate, h.Guarantee AS Commitment, "
                "coalesce(sum(d.Rial), 0)"
                " AS Paid, h.Guarantee - coalesce(sum(d.Rial), 0) AS Remaining, CASE WHEN h.Guarantee -"
                " coalesce(sum(d.Rial), 0) <= 0 THEN 'تسویه شده' WHEN h.TransferDate < ? THEN 'سررسید گذشته'"
                " ELSE 'باز' END AS Status FROM Tbl_Exr_HeadDocument h LEFT JOIN Tbl_Exr_DetailDocument d ON"
                " d.Company = h.Company AND d.RefRecNo = h.RecNo LEFT JOIN View_Acc_ListFormal lf ON "
                "lf.Company ="
                " h.Company AND lf.RecNo = coalesce(h.RNPersona, h.RNCompany) AND lf.StateFormal = CASE WHEN"
                " h.RNPersona IS NOT NULL THEN 2 ELSE 3 END WHERE h.Company = ? AND h.IndexDocument = 250 AND"
                " coalesce(h.Guarantee, 0) > 0 AND h.DocumentDate BETWEEN ? AND ? GROUP BY h.RecNo, "
                "h.DocumentNo,"
                " h.DocumentDate, lf.CodeFormal, lf.NameFormal, h.TransferDate, h.Guarantee ORDER BY"
                " h.DocumentDate, h.DocumentNo"),
            {Session.TodaySolar, Session.CompanyCode, MyEdit_StartDate->text(), MyEdit_EndDate->text()});
        ADO_Report.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    AclSearchExecute();
}

void pRegisterReportReceiptOther()
{
    Registry::pRegisterFormClass<TForm_Exr_ReportReceiptOther>("TForm_Exr_ReportReceiptOther");
}
