#include "contracts/Unit_Sal_DefineTreaty.h"

#include "Unit_Clr_ListForm.h"
#include "Unit_Sal_PickTerms.h"
#include "contracts/Unit_Sal_DetailTreaty.h"
#include "contracts/Unit_Sal_TreatyData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <optional>

namespace {
const QString TreatyHasLines = QStringLiteral("جزئیات قرارداد وارد شده است.");

// A picker button for an action, beside its boxes.
QToolButton *fTreatyPickButton(QWidget *parent, QAction *action)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setText(QStringLiteral("..."));
    return button;
}

// One picked row of a list over the columns given, none when nothing was chosen.
std::optional<int> fTreatyPick(TForm_MultiList &list)
{
    if (list.exec() != QDialog::Accepted) return std::nullopt;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return std::nullopt;
    list.ADO_MultiList->setRecNo(chosen.first());
    return chosen.first();
}
} // namespace

TForm_Sal_DefineTreaty::TForm_Sal_DefineTreaty(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefineTreaty"));
    setWindowTitle(QStringLiteral("معرفي قرارداد"));
    setLayoutDirection(Qt::RightToLeft);
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DefineTreaty");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3170, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3171, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 3172, QStringLiteral("حذف"));

    ADO_DefineTreaty = new DataSet(this);
    const auto edit = [this](const char *name, int length, bool readOnly = false) {
        auto *box = new TMyEdit(this);
        box->setObjectName(QLatin1String(name));
        if (length > 0) box->setMaxLength(length);
        box->setReadOnly(readOnly);
        return box;
    };
    MyEdit_FormalCode = edit("MyEdit_FormalCode", 30, true);
    MyEdit_FormalName = edit("MyEdit_FormalName", 200, true);
    MyEdit_EmployeeName = edit("MyEdit_EmployeeName", 51, true);
    MyEdit_TreatyNo = edit("MyEdit_TreatyNo", 30);
    MyEdit_ProjectCode = edit("MyEdit_ProjectCode", 30);
    MyEdit_ProjectName = edit("MyEdit_ProjectName", 200, true);
    MyEdit_GroupProject = edit("MyEdit_GroupProject", 0, true);
    MyEdit_TaxNo = edit("MyEdit_TaxNo", 30);
    MyEdit_Subject = edit("MyEdit_Subject", 1000);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
    // A typed activity code names the active activity of the company with it.
    connect(MyEdit_ProjectCode, &QLineEdit::textEdited, this,
            [this](const QString &code) { fTakeProject(code); });

    AclSelectFormal = fAddAction("AclSelectFormal", QStringLiteral("طرف قرارداد"), [this] {
        if (!fEditing() || MyEdit_FormalCode->property("locked").toBool()) return;
        TForm_MultiList list(this);
        list.pPopupForm(QStringLiteral("Acc_DefinePersona"));
        const SqlStatement parties = fSalTreatyPartyTerm();
        list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست اشخاص و شرکتها"),
                      QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                      QStringLiteral("عنوان"), parties.sql, parties.values, false);
        if (!fTreatyPick(list)) return;
        const DataSet &row = *list.ADO_MultiList;
        pTakeFormal(row.value(QStringLiteral("RecNo")).toInt(),
                    row.value(QStringLiteral("StateFormal")).toInt(),
                    row.value(QStringLiteral("CodeFormal")).toString(),
                    row.value(QStringLiteral("NameFormal")).toString());
    });
    AclSelectEmployee = fAddAction("AclSelectEmployee", QStringLiteral("نماينده شرکت"), [this] {
        if (!fEditing() || vRNCompany == 0) return;
        const SqlStatement employees = fSalTreatyEmployeesTerm(vRNCompany);
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("View_Acc_DefineEmployee"),
                      QString(QStringLiteral("لیست نمایندگان شرکت ") + MyEdit_FormalName->text()), QString(),
                      QString(), QStringLiteral("FullName"), QStringLiteral("عنوان"),
                      employees.sql, employees.values, false);
        if (!fTreatyPick(list)) return;
        pTakeEmployee(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                      list.ADO_MultiList->value(QStringLiteral("FullName")).toString());
    });
    AclSelectProject = fAddAction("AclSelectProject", QStringLiteral("فعالیت"), [this] {
        if (!fEditing() || MyEdit_ProjectCode->isReadOnly()) return;
        TForm_MultiList list(this);
        list.FormInit(QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست فعالیت"),
                      QStringLiteral("CodeProject"), QStringLiteral("کد"), QStringLiteral("NameProject"),
                      QStringLiteral("عنوان"), fSalActiveTerm(), false);
        if (!fTreatyPick(list)) return;
        MyEdit_ProjectCode->setText(list.ADO_MultiList->value(QStringLiteral("CodeProject")).toString());
        fTakeProject(MyEdit_ProjectCode->text());
    });
    AclDetailTreaty =
        fAddAction("AclDetailTreaty", QStringLiteral("جزئيات قرارداد"), [this] { AclDetailTreatyExecute(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString title = QStringLiteral("لیست قرارداد ها");
        if (fEditing() || !fExcelExportAllowed(this, title)) return;
        TForm_Main_ExportTo window(this);
        window.AddFieldToLisBox(ADO_DefineTreaty, MyDBGrid_DefineTreaty, title, title);
        fShowFormModal(window);
    });
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { AclPrintExecute(1); });
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { AclPrintExecute(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintExecute(3); });

    MyDBGrid_DefineTreaty = fListGrid(ADO_DefineTreaty,
                                      {{QStringLiteral("TreatyNo"), QStringLiteral("شماره قرارداد")},
                                       {QStringLiteral("TreatyCode"), QStringLiteral("کد فعالیت")},
                                       {QStringLiteral("TreatyName"), QStringLiteral("عنوان فعالیت")},
                                       {QStringLiteral("GroupProject"), QStringLiteral("گروه پروژه")},
                                       {QStringLiteral("CodeFormal"), QStringLiteral("کد طرف قرارداد")},
                                       {QStringLiteral("NameFormal"), QStringLiteral("عنوان طرف قرارداد")},
                                       {QStringLiteral("FullName"), QStringLiteral("نماينده شرکت")},
                                       {QStringLiteral("Status"), QStringLiteral("وضعيت")},
                                       {QStringLiteral("RecoupmentNo"), QStringLiteral("شماره مفاصا")},
                                       {QStringLiteral("RecoupmentPeyman"), QStringLiteral("ردیف پیمان")},
                                       {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ قرارداد")},
                                       {QStringLiteral("StartDate"), QStringLiteral("شروع قرارداد")},
                                       {QStringLiteral("EndDate"), QStringLiteral("پایان قرارداد")},
                                       {QStringLiteral("RecoupmentDate"), QStringLiteral("تاریخ مفاصا")}},
                                      this);
    MyDBGrid_DefineTreaty->setObjectName(QStringLiteral("MyDBGrid_DefineTreaty"));

    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclDetailTreaty, AclFirst, AclBack,
                         AclNext, AclLast, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo,
                         AclExit});
    auto *formalPick = fTreatyPickButton(this, AclSelectFormal);
    auto *employeePick = fTreatyPickButton(this, AclSelectEmployee);
    auto *projectPick = fTreatyPickButton(this, AclSelectProject);
    const auto row = [this](const QList<QWidget *> &widgets, const QList<int> &stretches) {
        auto *line = new QHBoxLayout;
        for (int i = 0; i < widgets.size(); ++i)
            line->addWidget(widgets.at(i), stretches.value(i, 0));
        return line;
    };
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("طرف قرارداد :"),
                   row({MyEdit_FormalCode, MyEdit_FormalName, formalPick}, {1, 3}));
    fields->addRow(QStringLiteral("نماينده شرکت :"), row({MyEdit_EmployeeName, employeePick}, {1}));
    fields->addRow(
        QStringLiteral("شماره قرارداد :"),
        row({MyEdit_TreatyNo, new QLabel(QStringLiteral("شناسه یکتا :"), this), MyEdit_TaxNo}, {1, 0, 1}));
    fields->addRow(QStringLiteral("فعالیت:"),
                   row({MyEdit_ProjectCode, MyEdit_ProjectName, projectPick}, {1, 3}));
    fields->addRow(QStringLiteral("گروه فعالیت:"), MyEdit_GroupProject);
    fields->addRow(QStringLiteral("موضوع قرارداد"), MyEdit_Subject);
    fields->addRow(QString(), CheckBox_Active);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_DefineTreaty, 1);

    vFields.bindText(MyEdit_TreatyNo, QStringLiteral("TreatyNo"));
    vFields.bindText(MyEdit_TaxNo, QStringLiteral("TaxNo"));
    vFields.bindText(MyEdit_Subject, QStringLiteral("Subject"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("IsActive"), true);
    addEditControls({MyEdit_TreatyNo, MyEdit_TaxNo, MyEdit_ProjectCode, MyEdit_Subject, CheckBox_Active,
                     formalPick, employeePick, projectPick});
    addBrowseControls({MyDBGrid_DefineTreaty});
    setDataSet(ADO_DefineTreaty);
    resize(1100, 640);
    pReadList();
    ADO_DefineTreaty->last();
    AclSearchExecute();
}

TForm_Sal_DefineTreaty::~TForm_Sal_DefineTreaty()
{
    MyDBGrid_DefineTreaty->SetDataSource(nullptr);
    setDataSet(nullptr);
}

void TForm_Sal_DefineTreaty::pReadList()
{
    // One row per contract, with the dates and clearance of its last line.
    try {
        ADO_DefineTreaty->close();
        const SqlStatement list = fSalTreatyList();
        ADO_DefineTreaty->setSql(list.sql, list.values);
        ADO_DefineTreaty->setUniqueTable(QStringLiteral("Sal.Tbl_DefineTreaty"));
        ADO_DefineTreaty->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_DefineTreaty::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    // The lines only while browsing an existing contract, for a user who holds their right.
    AclDetailTreaty->setEnabled(!ADO_DefineTreaty->isEmpty() &&
                                !fAccessDenied(QString(), 3190, 0, false, {}, true));
    for (QAction *action : {AclSelectFormal, AclSelectEmployee, AclSelectProject})
        action->setEnabled(false);
}

void TForm_Sal_DefineTreaty::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    const DataSet &row = *ADO_DefineTreaty;
    vRecNo = row.value(QStringLiteral("RecNo")).toInt();
    vRNPersona = row.value(QStringLiteral("RNPersona")).toInt();
    vRNCompany = row.value(QStringLiteral("RNCompany")).toInt();
    vRefEmployee = row.value(QStringLiteral("RefEmployee")).toInt();
    vRefProject = row.value(QStringLiteral("RefProject")).toInt();
    MyEdit_FormalCode->setText(row.value(QStringLiteral("CodeFormal")).toString());
    MyEdit_FormalName->setText(row.value(QStringLiteral("NameFormal")).toString());
    MyEdit_EmployeeName->setText(row.value(QStringLiteral("FullName")).toString());
    MyEdit_ProjectCode->setText(row.value(QStringLiteral("TreatyCode")).toString());
    MyEdit_ProjectName->setText(row.value(QStringLiteral("TreatyName")).toString());
    MyEdit_GroupProject->setText(row.value(QStringLiteral("GroupProject")).toString());
}

void TForm_Sal_DefineTreaty::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = vRNPersona = vRNCompany = vRefEmployee = vRefProject = 0;
    for (TMyEdit *box : {MyEdit_FormalCode, MyEdit_FormalName, MyEdit_EmployeeName, MyEdit_ProjectCode,
                         MyEdit_ProjectName, MyEdit_GroupProject})
        box->clear();
    CheckBox_Active->setChecked(true);
}

void TForm_Sal_DefineTreaty::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    pLockParties(false);
    AclSelectEmployee->setEnabled(true);
}

bool TForm_Sal_DefineTreaty::fHasLines() const
{
    return vRecNo != 0 && fSalTreatyHasLines(vRecNo);
}

void TForm_Sal_DefineTreaty::pLockParties(bool locked)
{
    for (TMyEdit *box : {MyEdit_TreatyNo, MyEdit_TaxNo, MyEdit_ProjectCode})
        box->setReadOnly(locked);
    MyEdit_FormalCode->setProperty("locked", locked);
    AclSelectFormal->setEnabled(!locked);
    AclSelectProject->setEnabled(!locked);
}

void TForm_Sal_DefineTreaty::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // A contract with lines keeps its number, identifier, activity and counterparty.
    pLockParties(fHasLines());
    AclSelectEmployee->setEnabled(true);
}

void TForm_Sal_DefineTreaty::pTakeFormal(int recNo, int kind, const QString &code, const QString &name)
{
    vRNPersona = kind == 2 ? recNo : 0;
    vRNCompany = kind == 3 ? recNo : 0;
    MyEdit_FormalCode->setText(code);
    MyEdit_FormalName->setText(name);
    if (kind == 2) pTakeEmployee(0, QString());
}

void TForm_Sal_DefineTreaty::pTakeEmployee(int recNo, const QString &name)
{
    vRefEmployee = recNo;
    MyEdit_EmployeeName->setText(name);
}

bool TForm_Sal_DefineTreaty::fTakeProject(const QString &code)
{
    const std::optional<SalTreatyProject> project = fSalTreatyProject(code);
    vRefProject = project ? project->recNo : 0;
    MyEdit_ProjectName->setText(project ? project->name : QString());
    MyEdit_GroupProject->setText(project ? project->group : QString());
    return project.has_value();
}

bool TForm_Sal_DefineTreaty::fErrorInsert()
{
    MyEdit_TreatyNo->setText(MyEdit_TreatyNo->text().trimmed());
    if (MyEdit_TreatyNo->text().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره قرارداد"));
        fSetFocus(MyEdit_TreatyNo);
        return true;
    }
    if (fSalTreatyNumberHeld(MyEdit_TreatyNo->text(), vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("شماره قرارداد"));
        fSetFocus(MyEdit_TreatyNo);
        return true;
    }
    if (MyEdit_ProjectName->text().isEmpty() || vRefProject == 0) {
        pMsgEnter(QStringLiteral("عنوان فعالیت"));
        fSetFocus(MyEdit_ProjectCode);
        return true;
    }
    if (MyEdit_FormalName->text().isEmpty() || (vRNPersona == 0 && vRNCompany == 0)) {
        pMsgEnter(QStringLiteral("طرف قرارداد"));
        return true;
    }
    return false;
}

bool TForm_Sal_DefineTreaty::fInUse()
{
    if (fHasLines()) {
        pMsgError(TreatyHasLines);
        return true;
    }
    // A contract a sale document names stays, whatever became of its lines.
    if (fSalTreatyInDocuments(vRecNo)) {
        pMsgError(QStringLiteral("از قرارداد انتخابی در اسناد فروش استفاده شده است."));
        return true;
    }
    return false;
}

void TForm_Sal_DefineTreaty::pSave()
{
    const auto key = [](int value) { return value == 0 ? QVariant() : QVariant(value); };
    const SalTreaty treaty{MyEdit_TreatyNo->text(),
                           MyEdit_TaxNo->text().trimmed(),
                           vRefProject,
                           key(vRNPersona),
                           key(vRNCompany),
                           key(vRefEmployee),
                           MyEdit_Subject->text(),
                           CheckBox_Active->isChecked() ? 1 : 0};
    try {
        vSavedRecNo = fSalSaveTreaty(vNew ? 0 : vRecNo, treaty);
    } catch (const SqlError &e) {
        if (fIsUniqueViolation(e.text, "tbl_definetreaty_no")) {
            pMsgDuplicate(QStringLiteral("شماره قرارداد"));
            fSetFocus(MyEdit_TreatyNo);
            throw ActionAborted();
        }
        throw;
    }
}

void TForm_Sal_DefineTreaty::pDelete()
{
    pSalDeleteTreaty(vRecNo);
}

void TForm_Sal_DefineTreaty::AclDetailTreatyExecute()
{
    if (fEditing() || ADO_DefineTreaty->isEmpty() || fAccessDenied(QStringLiteral("جزئيات قرارداد"), 3190))
        return;
    const int recNo = vRecNo;
    {
        TForm_Sal_DetailTreaty lines(this);
        lines.pManagerForm(recNo);
        fShowFormModal(lines);
    }
    pReadList();
    ADO_DefineTreaty->locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
}

void TForm_Sal_DefineTreaty::AclPrintExecute(int mode)
{
    if (fEditing() || (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print))) return;
    pReportQuery(mode, QStringLiteral("Rep_Sal_DefineTreaty"), windowTitle(), *ADO_DefineTreaty);
}

void pRegisterSalContractForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DefineTreaty>("TForm_Sal_DefineTreaty");
}
