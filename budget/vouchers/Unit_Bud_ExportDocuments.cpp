#include "vouchers/Unit_Bud_ExportDocuments.h"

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
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarCalendar.h"
#include "vouchers/Unit_Acc_Document.h"
#include "vouchers/Unit_Bud_Document.h"
#include "vouchers/Unit_Bud_DocumentData.h"
#include "vouchers/Unit_Bud_ExcelToTSZ.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QComboBox *fChooser(QWidget *parent, const char *name, const KeyNames &rows)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString(), 0);
    pAddBudNamed(box, rows);
    box->setEnabled(false);
    return box;
}

// The list's fields in order; the shown ones are the workbook's columns A to O.
const ChoiceField Fields[] = {
    {"Company", "شرکت", false},
    {"CodeArm", "کد شعبه", true},
    {"NameArm", "شعبه", false},
    {"DocumentNo", "شماره سند", true},
    {"DocumentDate", "تاریخ سند", true},
    {"DaysNo", "شماره روزانه", false},
    {"NameDocumentSpecies", "نوع سند", false},
    {"DocumentStateName", "وضعیت", false},
    {"Row", "ردیف", true},
    {"NameGroup", "عنوان گروه حساب", false},
    {"NameTotal", "عنوان حساب کل", false},
    {"CodeMoein", "کد معین", true},
    {"NameMoein", "عنوان معین", false},
    {"CodeFormal", "کد تفضیلی", true},
    {"StateFormal", "کد نوع تفضیلی", true},
    {"NameFormal", "عنوان تفضیلی", false},
    {"formal", "نوع تفضیلی", false},
    {"CodeCostCenter", "کد مرکز هزینه", true},
    {"NameCostCenter", "عنوان مرکز هزینه", false},
    {"CodeProject", "کد فعالیت", true},
    {"NameProject", "عنوان فعالیت", false},
    {"Debtor", "بدهکار", true},
    {"Creditor", "بستانکار", true},
    {"CodeValuta", "کد ارز", true},
    {"NameValuta", "عنوان ارز", false},
    {"VDebtor", "بدهکار ارزی", true},
    {"VCreditor", "بستانکار ارزی", true},
    {"Des", "شرح", true},
};
} // namespace

TForm_Bud_ExportDocumentsToExcel::TForm_Bud_ExportDocumentsToExcel(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ExportDocumentsToExcel"));
    setWindowTitle(QStringLiteral("ارسال و دریافت اسناد از اکسل"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    QAction *export_ = fAddAction(
        "AclExport", QStringLiteral("   ارسال اسناد    "), [this] { AclExportExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction *receive = fAddAction("AclReceive", QStringLiteral("دریافت اسناد"), [this] {
        TForm_Bud_ExcelToTSZ form(this);
        fShowFormModal(form);
        AclFilterExecute();
    });
    QAction *display =
        fAddAction("AclDisplay", QStringLiteral("تنطیمات نمایش"), [this] { AclDisplayExecute(); });
    QAction *apply =
        fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclFilterExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({export_, receive, display, AclExit});

    // Up to today (the year's end when later); the months are Gregorian for a company reporting in Latin.
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    Label_Warning = new TPeriodWarning(this, TPeriodWarning::blBlank);
    connect(Period, &TFiscalPeriod::changed, Label_Warning, &TPeriodWarning::pStart);
    for (TMyEdit *date : {Period->MyEdit_StartDate, Period->MyEdit_EndDate})
        connect(date, &QLineEdit::textEdited, Label_Warning, &TPeriodWarning::pStart);

    CheckBox_DocumentSpecies = new QCheckBox(QStringLiteral("نــــــوع سند :"), this);
    DBLookup_DocumentSpecies = fChooser(this, "DBLookup_DocumentSpecies", fBudDocumentSpecies());
    CheckBox_Arm = new QCheckBox(QStringLiteral("شــعـــبــــــه:"), this);
    DBLookup_Arm = fChooser(this, "DBLookup_Arm", fBudViewedArms());
    CheckBox_Period = new QCheckBox(QStringLiteral("دوره اســـــتاندارد:"), this);
    DBLookup_Period = fChooser(this, "DBLookup_Period", fBudStandardPeriods());
    for (auto [check, box] :
         {std::pair{CheckBox_DocumentSpecies, DBLookup_DocumentSpecies},
          std::pair{CheckBox_Arm, DBLookup_Arm}, std::pair{CheckBox_Period, DBLookup_Period}}) {
        connect(check, &QCheckBox::toggled, box, &QComboBox::setEnabled);
        connect(check, &QCheckBox::toggled, Label_Warning, &TPeriodWarning::pStart);
        connect(box, &QComboBox::activated, Label_Warning, &TPeriodWarning::pStart);
    }
    CheckBox_Arm->setVisible(fActiveArm());
    DBLookup_Arm->setVisible(fActiveArm());

    MyDBGrid_List = fChoiceGrid(Fields, &ADO_List, "MyDBGrid_List", this);
    setDataSet(&ADO_List);
    Panel_Fields = new TFieldChoice(MyDBGrid_List, this);

    auto *range = new QGroupBox(QStringLiteral("محدوده اسناد"), this);
    auto *rangeRow = new QHBoxLayout(range);
    rangeRow->addLayout(Period->fLayout(range), 1);
    auto *side = new QVBoxLayout;
    auto *applyBar = new QToolBar(range);
    applyBar->addAction(apply);
    side->addWidget(applyBar);
    side->addWidget(Label_Warning);
    rangeRow->addLayout(side);
    auto *choices = new QGroupBox(this);
    auto *grid = new QGridLayout(choices);
    int row = 0;
    for (auto [check, box] :
         {std::pair{CheckBox_DocumentSpecies, DBLookup_DocumentSpecies},
          std::pair{CheckBox_Arm, DBLookup_Arm}, std::pair{CheckBox_Period, DBLookup_Period}}) {
        grid->addWidget(check, row, 0);
        grid->addWidget(box, row++, 1);
    }
    auto *top = new QHBoxLayout;
    top->addWidget(range, 1);
    top->addWidget(choices);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_List, 1);
    body->addWidget(Panel_Fields);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    auto *hint =
        new QLabel(QStringLiteral("خروجی پیش فرض برای دریافت اسناد از اکسل مناسب است؛ ستون های خروجی در "
                                  "«تنطیمات نمایش» با برداشتن «حالت پیش فرض» انتخاب می شوند."),
                   this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(1100, 600);
    AclFilterExecute();
}

void TForm_Bud_ExportDocumentsToExcel::AclFilterExecute()
{
    Label_Warning->pStop();
    const auto chosen = [](QCheckBox *check, QComboBox *box) {
        return check->isChecked() ? box->currentData().toInt() : 0;
    };
    const int species = chosen(CheckBox_DocumentSpecies, DBLookup_DocumentSpecies);
    const int arm = chosen(CheckBox_Arm, DBLookup_Arm);
    const int period = chosen(CheckBox_Period, DBLookup_Period);
    // A voucher without lines is listed once with its line's columns empty.
    try {
        pOpenBudExportLines(ADO_List, {.start = Period->fStart(),
                                       .end = Period->fEnd(),
                                       .species = species,
                                       .arm = arm,
                                       .period = period});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Bud_ExportDocumentsToExcel::AclDisplayExecute()
{
    if (!ADO_List.isOpen() || ADO_List.isEmpty()) return;
    Panel_Fields->setVisible(true);
}

QString TForm_Bud_ExportDocumentsToExcel::fHeaderText() const
{
    if (Panel_Fields->CheckBox_Default->isChecked()) return QStringLiteral("این ردیف حذف شود!");
    return QStringLiteral("لیست اسناد بودجه ") +
           (CheckBox_DocumentSpecies->isChecked() ? DBLookup_DocumentSpecies->currentText() : QString()) +
           QStringLiteral(" از ") + Period->ComboBox_StartMonth->currentText() + QStringLiteral(" ماه ") +
           Period->ComboBox_StartFiscal->currentText() + QStringLiteral(" تا ") +
           Period->ComboBox_EndMonth->currentText() + QStringLiteral(" ماه ") +
           Period->ComboBox_EndFiscal->currentText();
}

void TForm_Bud_ExportDocumentsToExcel::AclExportExecute()
{
    if (!ADO_List.isOpen() || fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    if (!Panel_Fields->isHidden()) Panel_Fields->pConfirm();
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(&ADO_List, MyDBGrid_List, fHeaderText(), QStringLiteral("لیست اسناد انتخابی"));
    fShowFormModal(form);
}
