#include "vouchers/Unit_Arm_ExportDocuments.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FieldChoice.h"
#include "controls/Unit_FiscalPeriod.h"
#include "controls/Unit_PeriodWarning.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The lines of the company's vouchers; a voucher without lines still gives one row, and a chart row that
// is gone leaves its fields empty. The branch is the line's, else the voucher's.
QString fLinesSql()
{
    return QStringLiteral(
               "SELECT h.Company, a.CodeArm, a.NameArm, h.DocumentNo, h.AdvertNo, h.DaysNo, "
               "s.NameDocumentSpecies,"
               " CASE h.DocumentStateNo WHEN 1 THEN 'ياداشت' WHEN 2 THEN 'موقت' WHEN 3 THEN 'بررسي شده'"
               " WHEN 4 THEN 'دائمي' END AS DocumentStateName, d.Row, g.CodeGroup, g.NameGroup, t.CodeTotal,"
               " t.NameTotal, m.CodeMoein, m.NameMoein, f.CodeFormal, f.StateFormal, f.NameFormal,"
               " sv.TypeFormal AS formal, c.CodeCostCenter, c.NameCostCenter, p.CodeProject, p.NameProject,"
               " d.Debtor, d.Creditor, v.CodeValuta, v.NameValuta, d.CurEqualRate, d.VDebtor AS vDebtor,"
               " d.VCreditor AS vCreditor, d.Des, h.DocumentDate"
               " FROM Tbl_Acc_HeadDocumentAccounting h"
               " LEFT JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = "
               "h.RecNo ") +
           fVoucherLineJoins() +
           QStringLiteral(
               " LEFT JOIN Tbl_Acc_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = "
               "h.CodeDocumentSpecies"
               " LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = "
               "coalesce(nullif(d.DRNArm, 0),"
               " h.RNArm)"
               " LEFT JOIN Tbl_Main_StaticValue sv ON sv.Number = f.StateFormal"
               " WHERE h.Company = ? AND h.DocumentDate BETWEEN ? AND ?"
               " AND (NOT ?::boolean OR h.DocumentNo BETWEEN ? AND ?)"
               " AND (?::integer = 0 OR h.CodeDocumentSpecies = ?) AND (?::integer = 0 OR h.RNArm = ?)"
               " ORDER BY h.DocumentDate, h.DocumentNo, d.Row");
}

const ChoiceField Fields[] = {
    {"Company", "شرکت", false},
    {"CodeArm", "کد شعبه", false},
    {"NameArm", "شعبه", false},
    {"DocumentNo", "شماره سند", false},
    {"AdvertNo", "شماره عطف", false},
    {"DaysNo", "شماره روزانه", false},
    {"NameDocumentSpecies", "نوع سند", false},
    {"DocumentStateName", "وضعیت", false},
    {"Row", "ردیف", false},
    {"CodeGroup", "کد گروه حساب", false},
    {"NameGroup", "عنوان گروه حساب", false},
    {"CodeTotal", "کد حساب کل", true},
    {"NameTotal", "عنوان حساب کل", true},
    {"CodeMoein", "کد معین", true},
    {"NameMoein", "عنوان معین", true},
    {"CodeFormal", "کد تفضیلی", true},
    {"StateFormal", "کد نوع تفضیلی", false},
    {"NameFormal", "عنوان تفضیلی", true},
    {"formal", "نوع تفضیلی", false},
    {"CodeCostCenter", "کد مرکز هزینه", false},
    {"NameCostCenter", "عنوان مرکز هزینه", false},
    {"CodeProject", "کد فعالیت", false},
    {"NameProject", "عنوان فعالیت", false},
    {"Debtor", "بدهکار", true},
    {"Creditor", "بستانکار", true},
    {"CodeValuta", "کد ارز", false},
    {"NameValuta", "عنوان ارز", false},
    {"CurEqualRate", "نرخ برابری ارز", false},
    {"vDebtor", "بدهکار ارزی", false},
    {"vCreditor", "بستانکار ارزی", false},
    {"Des", "شرح", false},
    {"DocumentDate", "تاریخ سند", true},
};

QComboBox *fKeyedCombo(QWidget *parent, const char *name, const QString &sql)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString(), 0);
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode});
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
    box->setEnabled(false);
    return box;
}
} // namespace

TForm_Arm_ExportDocumentsToExcel::TForm_Arm_ExportDocumentsToExcel(QWidget *parent)
    : TForm_Arm_VoucherRange(parent)
{
    setObjectName(QStringLiteral("Form_Arm_ExportDocumentsToExcel"));
    setWindowTitle(QStringLiteral("ارسال و دریافت اسناد از اکسل"));
    setLayoutDirection(Qt::RightToLeft);
    // A read runs as one statement: nothing to count.
    ProgressBar->hide();

    RadioButton_Date = new QRadioButton(QStringLiteral("تاريخ:"), this);
    RadioButton_Number = new QRadioButton(QStringLiteral("شماره:"), this);
    RadioButton_Date->setChecked(true);
    MyEdit_StartNo = new TMyEdit(this);
    MyEdit_EndNo = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_StartNo, MyEdit_EndNo}) {
        edit->SetEditMode(edDigit);
        edit->setEnabled(false);
        connect(edit, &QLineEdit::textEdited, Label_Warning, &TPeriodWarning::pStart);
    }
    MyEdit_StartNo->setObjectName(QStringLiteral("MyEdit_StartNo"));
    MyEdit_EndNo->setObjectName(QStringLiteral("MyEdit_EndNo"));
    connect(RadioButton_Number, &QRadioButton::toggled, this, [this](bool numbers) {
        MyEdit_StartNo->setEnabled(numbers);
        MyEdit_EndNo->setEnabled(numbers);
        Period->MyEdit_StartDate->setEnabled(!numbers);
        Period->MyEdit_EndDate->setEnabled(!numbers);
        Label_Warning->pStart();
    });
    connect(Period, &TFiscalPeriod::changed, this, &TForm_Arm_ExportDocumentsToExcel::pNumbersOfDates);

    CheckBox_Species = new QCheckBox(QStringLiteral("نــــــوع سند :"), this);
    DBLookup_Species =
        fKeyedCombo(this, "DBLookup_Species",
                    QStringLiteral("SELECT RecNo, NameDocumentSpecies FROM "
                                   "Tbl_Acc_DefineDocumentSpecies WHERE Company = ? ORDER BY RecNo"));
    CheckBox_Arm = new QCheckBox(QStringLiteral("شــعـــبــــــه:"), this);
    DBLookup_Arm = fKeyedCombo(
        this, "DBLookup_Arm",
        QStringLiteral("SELECT RecNo, NameArm FROM Tbl_Main_DefineArm WHERE Company = ? ORDER BY RecNo"));
    for (auto [check, box] :
         {std::pair{CheckBox_Species, DBLookup_Species}, std::pair{CheckBox_Arm, DBLookup_Arm}}) {
        connect(check, &QCheckBox::toggled, box, &QComboBox::setEnabled);
        connect(check, &QCheckBox::toggled, Label_Warning, &TPeriodWarning::pStart);
        connect(box, &QComboBox::currentIndexChanged, Label_Warning, &TPeriodWarning::pStart);
    }

    MyDBGrid_Documents = fChoiceGrid(Fields, &ADO_MyDocuments, "MyDBGrid_Documents", this);
    setDataSet(&ADO_MyDocuments);

    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("   ارسال اسناد    "), [this] { AclExportToExecute(); });
    AclDisplay = fAddAction("AclDisplay", QStringLiteral("تنطیمات نمایش"), [this] { AclDisplayExecute(); });
    auto *tools = new QToolBar(this);
    tools->addActions({AclFirst, AclBack, AclNext, AclLast, AclDisplay, AclExportTo, AclExit});

    Panel_Fields = new TFieldChoice(MyDBGrid_Documents, this);
    CheckBox_Default = Panel_Fields->CheckBox_Default;
    ListBox_Fields = Panel_Fields->ListBox_Fields;
    AclConfirmFields =
        fAddAction("AclConfirmFields", QStringLiteral("تـایید  "), [this] { AclConfirmFieldsExecute(); });

    auto *filter = new QGroupBox(this);
    auto *grid = new QGridLayout(filter);
    grid->addWidget(RadioButton_Date, 0, 0);
    grid->addWidget(RadioButton_Number, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("از :")), 1, 1);
    grid->addWidget(MyEdit_StartNo, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("تا :")), 1, 3);
    grid->addWidget(MyEdit_EndNo, 1, 4);
    grid->addWidget(CheckBox_Species, 2, 0);
    grid->addWidget(DBLookup_Species, 2, 1, 1, 4);
    grid->addWidget(CheckBox_Arm, 3, 0);
    grid->addWidget(DBLookup_Arm, 3, 1, 1, 4);

    auto *top = new QHBoxLayout;
    top->addWidget(fPeriodBox(), 1);
    top->addWidget(filter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(top);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_Documents, 1);
    body->addWidget(Panel_Fields);
    layout->addLayout(body, 1);
    resize(1100, 620);
}

void TForm_Arm_ExportDocumentsToExcel::pNumbersOfDates()
{
    const QString start = Period->fStart();
    const QString end = Period->fEnd();
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT min(DocumentNo), max(DocumentNo) FROM "
                                  "Tbl_Acc_HeadDocumentAccounting WHERE Company = ? AND DocumentDate "
                                  "BETWEEN ? AND ?"),
                   {Session.CompanyCode, start, end});
    if (!q.next()) return;
    MyEdit_StartNo->setText(q.value(0).toString());
    MyEdit_EndNo->setText(q.value(1).toString());
}

void TForm_Arm_ExportDocumentsToExcel::pApply()
{
    const int species = CheckBox_Species->isChecked() ? DBLookup_Species->currentData().toInt() : 0;
    const int arm = CheckBox_Arm->isChecked() ? DBLookup_Arm->currentData().toInt() : 0;
    try {
        ADO_MyDocuments.close();
        ADO_MyDocuments.setSql(fLinesSql(), {Session.CompanyCode, Period->fStart(), Period->fEnd(),
                                             RadioButton_Number->isChecked(), MyEdit_StartNo->text().toInt(),
                                             MyEdit_EndNo->text().toInt(), species, species, arm, arm});
        ADO_MyDocuments.open();
    } catch (const SqlError &e) {
        ADO_MyDocuments.close();
        pMsgSqlError(e);
    }
    AclSearchExecute();
}

void TForm_Arm_ExportDocumentsToExcel::AclDisplayExecute()
{
    if (!ADO_MyDocuments.isOpen() || ADO_MyDocuments.isEmpty()) return;
    Panel_Fields->setVisible(true);
}

void TForm_Arm_ExportDocumentsToExcel::AclConfirmFieldsExecute()
{
    Panel_Fields->pConfirm();
}

void TForm_Arm_ExportDocumentsToExcel::AclExportToExecute()
{
    if (!ADO_MyDocuments.isOpen() || fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    if (!Panel_Fields->isHidden()) AclConfirmFieldsExecute();
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(&ADO_MyDocuments, MyDBGrid_Documents, QStringLiteral("لیست اسناد انتخابی"),
                          QStringLiteral("لیست اسناد انتخابی"));
    fShowFormModal(form);
}
