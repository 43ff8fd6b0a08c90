#include "vouchers/Unit_Bud_ExportDocuments.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "vouchers/Unit_Acc_Document.h"
#include "vouchers/Unit_Bud_ExcelToTSZ.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
void pFill(QComboBox *box, const QString &sql, const QVariantList &values)
{
    box->addItem(QString(), 0);
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
}
} // namespace

TForm_Bud_ExportDocumentsToExcel::TForm_Bud_ExportDocumentsToExcel(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ExportDocumentsToExcel"));
    setWindowTitle(QStringLiteral("ارسال و دریافت اسناد از اکسل"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    QAction *export_ = fAddAction(
        "AclExport", QStringLiteral("ارسال به اکسل"), [this] { AclExportExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction *receive = fAddAction("AclReceive", QStringLiteral("دریافت اسناد"), [this] {
        TForm_Bud_ExcelToTSZ form(this);
        fShowFormModal(form);
        AclFilterExecute();
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({export_, receive, AclExit});

    auto *choices = new QWidget(this);
    auto *row = new QHBoxLayout(choices);
    MyEdit_StartDate = new TMyEdit(choices);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_StartDate->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate = new TMyEdit(choices);
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    MyEdit_EndDate->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_EndDate->setText(Session.FiscalYearEnd);
    DBLookup_DocumentSpecies = new QComboBox(choices);
    DBLookup_DocumentSpecies->setObjectName(QStringLiteral("DBLookup_DocumentSpecies"));
    pFill(DBLookup_DocumentSpecies,
          QStringLiteral(
              "SELECT RecNo, NameDocumentSpecies FROM Tbl_Bud_DefineDocumentSpecies WHERE Company = ? "
              "ORDER BY RecNo"),
          {Session.CompanyCode});
    DBLookup_Period = new QComboBox(choices);
    DBLookup_Period->setObjectName(QStringLiteral("DBLookup_Period"));
    pFill(DBLookup_Period,
          QStringLiteral(
              "SELECT RecNo, Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? AND FiscalYear = ? ORDER "
              "BY RecNo"),
          {Session.CompanyCode, Session.FiscalYearStart});
    DBLookup_Arm = new QComboBox(choices);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    pFill(DBLookup_Arm,
          QStringLiteral(
              "SELECT a.RecNo, a.NameArm FROM Tbl_Main_DefineArm a JOIN Tbl_Main_ArmUsers u ON u.Company "
              "= a.Company AND u.RNArm = a.RecNo AND u.UserID = ? AND u.AccessView = 1 WHERE a.Company = "
              "? ORDER BY a.RecNo"),
          {Session.UserCode, Session.CompanyCode});
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), choices);
    apply->setObjectName(QStringLiteral("Button_Apply"));
    connect(apply, &QPushButton::clicked, this, [this] { AclFilterExecute(); });
    row->addWidget(new QLabel(QStringLiteral("از تاریخ:"), choices));
    row->addWidget(MyEdit_StartDate);
    row->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), choices));
    row->addWidget(MyEdit_EndDate);
    row->addWidget(new QLabel(QStringLiteral("نوع سند :"), choices));
    row->addWidget(DBLookup_DocumentSpecies);
    row->addWidget(new QLabel(QStringLiteral("دوره بودجه :"), choices));
    row->addWidget(DBLookup_Period);
    auto *armLabel = new QLabel(QStringLiteral("شعبه :"), choices);
    row->addWidget(armLabel);
    row->addWidget(DBLookup_Arm);
    row->addWidget(apply);
    armLabel->setVisible(fActiveArm());
    DBLookup_Arm->setVisible(fActiveArm());

    MyDBGrid_List = fListGrid(&ADO_List,
                              {{QStringLiteral("CodeArm"), QStringLiteral("کد شعبه")},
                               {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                               {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
                               {QStringLiteral("Row"), QStringLiteral("ردیف")},
                               {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
                               {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضیلی")},
                               {QStringLiteral("StateFormal"), QStringLiteral("کد نوع تفضیلی")},
                               {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزینه")},
                               {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                               {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                               {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                               {QStringLiteral("CodeValuta"), QStringLiteral("کد ارز")},
                               {QStringLiteral("VDebtor"), QStringLiteral("بدهکار ارزی")},
                               {QStringLiteral("VCreditor"), QStringLiteral("بستانکار ارزی")},
                               {QStringLiteral("Des"), QStringLiteral("شرح")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(new QLabel(QStringLiteral("خروجی پیش فرض برای دریافت اسناد از اکسل مناسب است."), this));
    layout->addWidget(choices);
    layout->addWidget(MyDBGrid_List, 1);
    resize(1100, 600);
    AclFilterExecute();
}

void TForm_Bud_ExportDocumentsToExcel::AclFilterExecute()
{
    // A voucher without lines is listed once with its line's columns empty.
    ADO_List.close();
    ADO_List.setSql(
        QStringLiteral(
            "SELECT coalesce(la.CodeArm, ha.CodeArm) AS CodeArm, h.DocumentNo, h.DocumentDate, l.Row, "
            "l.CodeMoein, "
            "l.CodeFormal, l.StateFormal, l.CodeCostCenter, l.CodeProject, trim_scale(l.Debtor) AS Debtor, "
            "trim_scale(l.Creditor) AS Creditor, l.CodeValuta, trim_scale(l.VDebtor) AS VDebtor, "
            "trim_scale(l.VCreditor) AS VCreditor, l.Des FROM View_Bud_HeadDocumentAccounting h "
            "LEFT JOIN View_Bud_AllDocument l ON l.Company = h.Company AND l.RefRecNo = h.RecNo "
            "LEFT JOIN Tbl_Main_DefineArm ha ON ha.Company = h.Company AND ha.RecNo = h.RNArm "
            "LEFT JOIN Tbl_Main_DefineArm la ON la.Company = h.Company AND la.RecNo = l.DRNArm "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.DocumentDate COLLATE \"C\" >= ? AND "
            "h.DocumentDate COLLATE \"C\" <= ? "
            "AND (? = 0 OR h.CodeDocumentSpecies = ?) AND (? = 0 OR h.RNArm = ?) AND (? = 0 OR h.RNPeriod = "
            "?) "
            "ORDER BY h.DocumentDate, h.DocumentNo, l.Row"),
        {Session.CompanyCode, Session.FiscalYearStart, MyEdit_StartDate->text(), MyEdit_EndDate->text(),
         DBLookup_DocumentSpecies->currentData().toInt(), DBLookup_DocumentSpecies->currentData().toInt(),
         DBLookup_Arm->currentData().toInt(), DBLookup_Arm->currentData().toInt(),
         DBLookup_Period->currentData().toInt(), DBLookup_Period->currentData().toInt()});
    ADO_List.setFetchMode(DataSet::FetchMode::Whole);
    ADO_List.open();
}

void TForm_Bud_ExportDocumentsToExcel::AclExportExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(&ADO_List, MyDBGrid_List, QStringLiteral("اسناد بودجه"),
                          QStringLiteral("اسناد بودجه"));
    fShowFormModal(form);
}
