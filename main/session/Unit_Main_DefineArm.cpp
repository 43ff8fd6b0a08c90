#include "session/Unit_Main_DefineArm.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_ArmUsers.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QToolBar>

namespace {
const QString ArmTable = QStringLiteral("Tbl_Main_DefineArm");

DataSet &arms()
{
    return DM_Main().ADO_DefineArm;
}
} // namespace

TForm_Main_DefineArm::TForm_Main_DefineArm(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_DefineArm"));
    setWindowTitle(QStringLiteral("معرفي شعب"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = ArmTable;
    vKeyFields = {QStringLiteral("RecNo")};
    vInUseBlocksEdit = true;
    vBalloonNew = vBalloonChanged = 0;
    pSetRight(Verb::New, 499);
    pSetRight(Verb::Edit, 500);
    pSetRight(Verb::Delete, 501);

    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setMaxLength(3);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setMaxLength(50);
    CheckBox_Active = new QCheckBox(QStringLiteral("پيش فرض"), this);
    AclSelectUsers =
        fAddAction("AclSelectUsers", QStringLiteral("کاربران مجاز"), [this] { AclSelectUsersExecute(); });

    DM_Main().CADO_DefineArm(false);
    MyDBGrid_Arm = fListGrid(&arms(),
                             {{QStringLiteral("CodeArm"), QStringLiteral("کد شعبه")},
                              {QStringLiteral("NameArm"), QStringLiteral("عنوان")},
                              {QStringLiteral("SActive"), QStringLiteral("وضعيت")}},
                             this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Main_DefineArm"); }, &arms(), AclPrinting));
    auto *usersBar = new QToolBar(this);
    usersBar->setObjectName(QStringLiteral("ToolBar_Users"));
    usersBar->addAction(AclSelectUsers);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد شعبه :"), MyEdit_Code);
    fields->addRow(QStringLiteral("عنوان : "), MyEdit_Name);
    fields->addRow(QString(), CheckBox_Active);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(usersBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_Arm);
    (new TMyFixKeyboard(this))->UseEnter = true;

    Form_Main_ArmUsers = new TForm_Main_ArmUsers(this);
    vFields.bindText(MyEdit_Code, QStringLiteral("CodeArm"));
    vFields.bindText(MyEdit_Name, QStringLiteral("NameArm"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_Arm});
    setDataSet(&arms());
    connect(AclEdit, &QAction::enabledChanged, AclSelectUsers, &QAction::setEnabled);
    AclSelectUsers->setEnabled(AclEdit->isEnabled());
}

TForm_Main_DefineArm::~TForm_Main_DefineArm()
{
    setDataSet(nullptr);
}

void TForm_Main_DefineArm::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    AclSelectUsers->setVisible(!fAccessDenied(QString(), 506));
    fSetFocus(MyDBGrid_Arm);
}

void TForm_Main_DefineArm::AclFetchExecute()
{
    vRecNo = arms().value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
}

void TForm_Main_DefineArm::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
}

bool TForm_Main_DefineArm::fInUse()
{
    QSqlQuery q;
    try {
        q = fOpenQuery(
            QStringLiteral("SELECT DocumentNo, AdvertNo, DocumentDate FROM Tbl_Acc_HeadDocumentAccounting "
                           "WHERE Company = ? AND RNArm = ? ORDER BY RecNo LIMIT 1"),
            {Session.CompanyCode, vRecNo});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    if (!q.next()) return false;
    pMsgError(QStringLiteral("از شعبه انتخابی استفاده شده است.") + u'\n' + u'\n' +
              QStringLiteral("شماره سند : ") + q.value(0).toString() + u'\n' +
              QStringLiteral("شماره عطف : ") + q.value(1).toString() + u'\n' +
              QStringLiteral("تاریخ سند : ") + q.value(2).toString());
    return true;
}

bool TForm_Main_DefineArm::fErrorInsert()
{
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (MyEdit_Code->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد شعبه"));
        fSetFocus(MyEdit_Code);
        return true;
    }
    if (CheckBox_Active->isChecked() &&
        !fSqlIsEmpty(
            QStringLiteral("SELECT RecNo FROM dbo.Tbl_Main_DefineArm WHERE Company = ? AND RecNo <> ? "
                           "AND Active = 1"),
            {Session.CompanyCode, vNew ? 0 : vRecNo})) {
        pMsgError(QStringLiteral("شعبه پیش فرض مشخص شده ."));
        fSetFocus(CheckBox_Active);
        return true;
    }
    return false;
}

void TForm_Main_DefineArm::pSave()
{
    if (vNew) vRecNo = fGeneratePK(QStringLiteral("dbo"), ArmTable);
    pExecSQL(QStringLiteral("SELECT Main.SP_SaveArm(?, ?, ?, ?, ?, ?::bigint)"),
             {Session.CompanyCode, vRecNo, MyEdit_Code->text(), MyEdit_Name->text(),
              CheckBox_Active->isChecked(), fEditVersion()});
}

QVariantList TForm_Main_DefineArm::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Main_DefineArm::pReadList()
{
    DM_Main().CADO_DefineArm(false);
}

void TForm_Main_DefineArm::pDelete()
{
    pExecSQL(QStringLiteral("SELECT Main.SP_DeleteArm(?, ?)"), {Session.CompanyCode, vRecNo});
}

void TForm_Main_DefineArm::AclSelectUsersExecute()
{
    if (arms().isEmpty()) return;
    if (Form_Main_ArmUsers->pShowFor(arms().value(QStringLiteral("RecNo")).toInt(),
                                     arms().asString(QStringLiteral("NameArm"))))
        fShowFormModal(*Form_Main_ArmUsers);
}
