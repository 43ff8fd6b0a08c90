#include "items/Unit_Fee_DefineEmployeeType.h"

#include "Unit_DM_SalaryFee.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Fee_DefineEmployeeTypeData.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

namespace {
const QString EmployeeTypeReport = QStringLiteral("Rep_Fee_DefineEmployeeType");
const QString TaxTableForm = QStringLiteral("TForm_Fee_DefineHeaderTax");
const QString CentTaxForm = QStringLiteral("TForm_Fee_CentTax");
const QString CalendarForm = QStringLiteral("TForm_Fee_WorkCalendar");

// A read-only path with its chooser beside it.
QHBoxLayout *fPathRow(QWidget *parent, TMyEdit *edit, QAction *choose)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    auto *bar = new QToolBar(parent);
    bar->addAction(choose);
    row->addWidget(bar);
    return row;
}
} // namespace

TForm_Fee_DefineEmployeeType::TForm_Fee_DefineEmployeeType(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DefineEmployeeType"));
    setWindowTitle(QStringLiteral("تعريف انواع استخدامي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Fee_DefineEmployeeType");
    vKeyFields = {QStringLiteral("EmployeeCode")};
    pSetRight(Verb::New, RightEmployeeTypeNew);
    pSetRight(Verb::Edit, RightEmployeeTypeEdit);
    pSetRight(Verb::Delete, RightEmployeeTypeDelete);

    ADO_DefineEmployeeType = &DM_SalaryFee().ADO_DefineEmployeeType;
    DM_SalaryFee().CADO_DefineEmployeeType();

    MyEdit_EmployeeName = new TMyEdit(this);
    MyEdit_EmployeeName->setObjectName(QStringLiteral("MyEdit_EmployeeName"));
    MyEdit_EmployeeName->setMaxLength(30);
    ComboBox_Employee = fCombo(this, "ComboBox_Employee",
                               {QString(), QStringLiteral("تمام وقت"), QStringLiteral("پاره وقت"),
                                QStringLiteral("ساعتي"), QStringLiteral("پيماني"), QStringLiteral("موقت")});
    ComboBox_Type =
        fCombo(this, "ComboBox_Type",
               {QString(), QStringLiteral("قراردادي"), QStringLiteral("شرکتي"), QStringLiteral("رسمي"),
                QStringLiteral("پيماني"), QStringLiteral("مامور"), QStringLiteral("کارمزدی"),
                QStringLiteral("خرید خدمات"), QStringLiteral("ساعتی"), QStringLiteral("روزمزد"),
                QStringLiteral("رسمی-آزمایشی"), QStringLiteral("رسمی فصلی"), QStringLiteral("سایر")});
    ComboBox_FiatIssueType =
        fCombo(this, "ComboBox_FiatIssueType", {QStringLiteral("دستي"), QStringLiteral("اتوماتيک")});
    RadioButton_Table = new QRadioButton(QStringLiteral("جدول مالياتي"), this);
    RadioButton_Table->setObjectName(QStringLiteral("RadioButton_Table"));
    RadioButton_Cent = new QRadioButton(QStringLiteral("درصد"), this);
    RadioButton_Cent->setObjectName(QStringLiteral("RadioButton_Cent"));
    MyEdit_PathFile = new TMyEdit(this);
    MyEdit_PathFile->setObjectName(QStringLiteral("MyEdit_PathFile"));
    MyEdit_PathFile_Group = new TMyEdit(this);
    MyEdit_PathFile_Group->setObjectName(QStringLiteral("MyEdit_PathFile_Group"));
    const auto choosePath = [this](TMyEdit *edit) {
        const QString path =
            fOpenFileDialog(this, QString(), QStringLiteral("Fast Report|*.fr3"), edit->text());
        if (!path.isEmpty()) edit->setText(path);
    };
    AclPathFile =
        fAddAction("AclPathFile", QStringLiteral("..."), [=, this] { choosePath(MyEdit_PathFile); });
    AclPathFileGroup = fAddAction("AclPathFileGroup", QStringLiteral("..."),
                                  [=, this] { choosePath(MyEdit_PathFile_Group); });
    AclTax = fAddAction("AclTax", QStringLiteral("جداول ماليات"), [this] { AclTaxExecute(); });
    AclWorkCalendar = fAddAction("AclWorkCalendar", QStringLiteral("جدول تقويم کاري"),
                                 [this] { AclWorkCalendarExecute(); });
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("نمايش"), [this] { AclPrintPreviewExecute(); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintSetupExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });

    MyDBGrid_EmployeeType = fListGrid(ADO_DefineEmployeeType,
                                      {{QStringLiteral("EmployeeCode"), QStringLiteral("کد")},
                                       {QStringLiteral("EmployeeName"), QStringLiteral("عنوان")},
                                       {QStringLiteral("Employee"), QStringLiteral("ارتباط")},
                                       {QStringLiteral("KindTax"), QStringLiteral("نوع ماليات")}},
                                      this);
    MyDBGrid_EmployeeType->setObjectName(QStringLiteral("MyDBGrid_EmployeeType"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclTax, AclWorkCalendar, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo,
                         AclExit});
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(RadioButton_Table);
    taxRow->addWidget(RadioButton_Cent);
    taxRow->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان استخدامی :"), MyEdit_EmployeeName);
    fields->addRow(QStringLiteral("نوع قرارداد :"), ComboBox_Employee);
    fields->addRow(QStringLiteral("نوع استخدام :"), ComboBox_Type);
    fields->addRow(QStringLiteral("نحوه صدور حکم :"), ComboBox_FiatIssueType);
    fields->addRow(QStringLiteral("نوع ماليات :"), taxRow);
    fields->addRow(QStringLiteral("فایل چاپ حکم :"), fPathRow(this, MyEdit_PathFile, AclPathFile));
    fields->addRow(QStringLiteral("فایل چاپ گروهی حکم :"),
                   fPathRow(this, MyEdit_PathFile_Group, AclPathFileGroup));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_EmployeeType);

    vFields.bindText(MyEdit_EmployeeName, QStringLiteral("EmployeeName"));
    vFields.bindList(ComboBox_Employee, QStringLiteral("IndexEmployee"), 0, 0);
    vFields.bindList(ComboBox_Type, QStringLiteral("TypeEmployee"), 0, 0);
    vFields.bindList(ComboBox_FiatIssueType, QStringLiteral("FiatIssueType"), 0, 1);
    vFields.bindText(MyEdit_PathFile, QStringLiteral("PathFile"));
    vFields.bindText(MyEdit_PathFile_Group, QStringLiteral("GroupFiatPath"));
    addEditControls(vFields.fControls() + QList<QWidget *>{RadioButton_Table, RadioButton_Cent});
    addBrowseControls({MyDBGrid_EmployeeType});
    setDataSet(ADO_DefineEmployeeType);
    pFollowList(this, ADO_DefineEmployeeType);
    // The template paths come from the file dialog only.
    MyEdit_PathFile->setReadOnly(true);
    MyEdit_PathFile_Group->setReadOnly(true);
    connect(AclOk, &QAction::enabledChanged, this, [this] { pLockActions(); });
    connect(AclPrinting, &QAction::enabledChanged, this, [this] { pLockActions(); });
    pLockActions();
    resize(760, 560);
}

TForm_Fee_DefineEmployeeType::~TForm_Fee_DefineEmployeeType()
{
    setDataSet(nullptr);
}

void TForm_Fee_DefineEmployeeType::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_EmployeeType);
}

void TForm_Fee_DefineEmployeeType::pLockActions()
{
    const bool editing = AclOk->isEnabled();
    const bool rows = !ADO_DefineEmployeeType->isEmpty();
    AclPathFile->setEnabled(editing);
    AclPathFileGroup->setEnabled(editing);
    AclPrintPreview->setEnabled(!editing);
    AclPrintSetup->setEnabled(!editing);
    AclExportTo->setEnabled(!editing);
    // The tax and calendar windows come with their subsystems.
    AclTax->setEnabled(!editing && rows &&
                       Registry::fHasForm(RadioButton_Table->isChecked() ? TaxTableForm : CentTaxForm));
    AclWorkCalendar->setEnabled(!editing && rows && Registry::fHasForm(CalendarForm));
    MyEdit_PathFile->setReadOnly(true);
    MyEdit_PathFile_Group->setReadOnly(true);
}

void TForm_Fee_DefineEmployeeType::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pLockActions();
}

void TForm_Fee_DefineEmployeeType::AclFetchExecute()
{
    V_EmployeeCode = ADO_DefineEmployeeType->value(QStringLiteral("EmployeeCode")).toInt();
    const bool table = ADO_DefineEmployeeType->value(QStringLiteral("Tax")).toInt() == 1;
    RadioButton_Table->setChecked(table);
    RadioButton_Cent->setChecked(!table);
    TFormBase::AclFetchExecute();
}

void TForm_Fee_DefineEmployeeType::AclClearExecute()
{
    V_EmployeeCode = 0;
    RadioButton_Table->setChecked(true);
    TFormBase::AclClearExecute();
}

void TForm_Fee_DefineEmployeeType::AclEditExecute()
{
    const bool used = !fErrorDelete().isEmpty();
    TFormBase::AclEditExecute();
    if (!fEditing() || !used) return;
    // A type in use keeps its title and tax method.
    MyEdit_EmployeeName->setReadOnly(true);
    RadioButton_Table->setEnabled(false);
    RadioButton_Cent->setEnabled(false);
    fSetFocus(ComboBox_Employee);
}

bool TForm_Fee_DefineEmployeeType::fErrorInsert()
{
    const QString title = MyEdit_EmployeeName->text().trimmed();
    if (title.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان استخدامی "));
        fSetFocus(MyEdit_EmployeeName);
        return true;
    }
    if (fFeeEmployeeTypeTitleTaken(title, vNew ? 0 : V_EmployeeCode)) {
        pMsgError(QStringLiteral("عنوان ") + title + QStringLiteral(" قبلاً ایجاد شده است. "));
        fSetFocus(MyEdit_EmployeeName);
        return true;
    }
    return false;
}

QString TForm_Fee_DefineEmployeeType::fErrorDelete() const
{
    if (ADO_DefineEmployeeType->isEmpty()) return {};
    return fEmployeeTypeUse(V_EmployeeCode);
}

bool TForm_Fee_DefineEmployeeType::fInUse()
{
    const QString use = fErrorDelete();
    if (use.isEmpty()) return false;
    pMsgError(use);
    return true;
}

void TForm_Fee_DefineEmployeeType::pSave()
{
    const FeeEmployeeType type{
        .code = V_EmployeeCode,
        .indexEmployee = ComboBox_Employee->currentIndex(),
        .typeEmployee = ComboBox_Type->currentIndex(),
        .name = MyEdit_EmployeeName->text().trimmed(),
        .tax = RadioButton_Table->isChecked() ? EmployeeTax::Table : EmployeeTax::Percent,
        .fiatIssue = static_cast<FiatIssueType>(ComboBox_FiatIssueType->currentIndex()),
        .pathFile = MyEdit_PathFile->text(),
        .groupFiatPath = MyEdit_PathFile_Group->text()};
    V_EmployeeCode = fFeeSaveEmployeeType(type, vNew);
}

void TForm_Fee_DefineEmployeeType::pDelete()
{
    pFeeDeleteEmployeeType(V_EmployeeCode);
}

QVariantList TForm_Fee_DefineEmployeeType::fSavedKey() const
{
    return {V_EmployeeCode};
}

void TForm_Fee_DefineEmployeeType::AclTaxExecute()
{
    const bool table = RadioButton_Table->isChecked();
    if (fAccessDenied(QStringLiteral("دسترسی"), table ? RightTaxTableWindow : RightCentTaxWindow)) return;
    fShowFormModal(table ? TaxTableForm : CentTaxForm, this);
}

void TForm_Fee_DefineEmployeeType::AclWorkCalendarExecute()
{
    if (fAccessDenied(QStringLiteral("دسترسی"), RightWorkCalendarWindow)) return;
    fShowFormModal(CalendarForm, this);
}

void TForm_Fee_DefineEmployeeType::AclPrintingExecute()
{
    pReportPrintQuery(EmployeeTypeReport, *ADO_DefineEmployeeType);
}

void TForm_Fee_DefineEmployeeType::AclPrintPreviewExecute()
{
    pReportPreviewQuery(EmployeeTypeReport, *ADO_DefineEmployeeType);
}

void TForm_Fee_DefineEmployeeType::AclPrintSetupExecute()
{
    pReportDesignQuery(EmployeeTypeReport, windowTitle(), *ADO_DefineEmployeeType);
}

void TForm_Fee_DefineEmployeeType::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    const QString title = QStringLiteral("لیست ") + windowTitle();
    pExportList(this, ADO_DefineEmployeeType, MyDBGrid_EmployeeType, title, title);
}
