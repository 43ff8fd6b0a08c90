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
#include "vouchers/Unit_Arm_ExportDocumentsData.h"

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

QComboBox *fKeyedCombo(QWidget *parent, const char *name, const IdNames &entries)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString(), 0);
    for (const auto &[key, title] : entries)
        box->addItem(title, key);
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
    DBLookup_Species = fKeyedCombo(this, "DBLookup_Species", fArmExportSpecies());
    CheckBox_Arm = new QCheckBox(QStringLiteral("شــعـــبــــــه:"), this);
    DBLookup_Arm = fKeyedCombo(this, "DBLookup_Arm", fArmBranches(Session.CompanyCode));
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
    const auto numbers = fArmVoucherNumbersOf(Period->fStart(), Period->fEnd());
    if (!numbers) return;
    MyEdit_StartNo->setText(numbers->first);
    MyEdit_EndNo->setText(numbers->last);
}

void TForm_Arm_ExportDocumentsToExcel::pApply()
{
    const int species = CheckBox_Species->isChecked() ? DBLookup_Species->currentData().toInt() : 0;
    const int arm = CheckBox_Arm->isChecked() ? DBLookup_Arm->currentData().toInt() : 0;
    try {
        pOpenArmExportLines(ADO_MyDocuments, {.start = Period->fStart(),
                                              .end = Period->fEnd(),
                                              .byNumber = RadioButton_Number->isChecked(),
                                              .firstNo = MyEdit_StartNo->text().toInt(),
                                              .lastNo = MyEdit_EndNo->text().toInt(),
                                              .species = species,
                                              .branch = arm});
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
    // The default columns go under the company's title, a choice of one's own under what was chosen.
    const QString title = CheckBox_Default->isChecked()
                              ? Session.CompanyTitle
                              : QStringLiteral("لیست اسناد حسابداری  ") + DBLookup_Species->currentText() +
                                    QStringLiteral(" از ") + Period->ComboBox_StartMonth->currentText() +
                                    QStringLiteral(" ماه ") + Period->ComboBox_StartFiscal->currentText() +
                                    QStringLiteral(" تا ") + Period->ComboBox_EndMonth->currentText() +
                                    QStringLiteral(" ماه ") + Period->ComboBox_EndFiscal->currentText();
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(&ADO_MyDocuments, MyDBGrid_Documents, title, QStringLiteral("لیست اسناد انتخابی"));
    fShowFormModal(form);
}
