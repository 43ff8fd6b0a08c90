#include "chart/Unit_Acc_DefineArm.h"

#include "chart/Unit_Acc_DefineBankData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

TForm_Acc_DefineArm::TForm_Acc_DefineArm(int refBank, const QString &nameBank, QWidget *parent)
    : TFormBase(parent), vRefBank(refBank)
{
    setObjectName(QStringLiteral("Form_Acc_DefineArm"));
    setWindowTitle(QStringLiteral("معرفي شعب مربوطه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Acc_DefineArm");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 436);
    pSetRight(Verb::Edit, 437);
    pSetRight(Verb::Delete, 438);

    ADO_DefineArm = new DataSet(this);
    const SqlStatement rows = fAccBranchRows(vRefBank);
    ADO_DefineArm->setSql(rows.sql, rows.values);
    ADO_DefineArm->open();

    Label_NameBank = new QLabel(nameBank, this);
    MyEdit_CodeArm = new TMyEdit(this);
    MyEdit_CodeArm->setMaxLength(20);
    MyEdit_NameArm = new TMyEdit(this);
    MyEdit_NameArm->setMaxLength(50);
    MyEdit_NameLatinArm = new TMyEdit(this);
    MyEdit_NameLatinArm->setMaxLength(50);
    MyEdit_TelArm = new TMyEdit(this);
    MyEdit_TelArm->setMaxLength(20);
    MyEdit_AddressArm = new TMyEdit(this);
    MyEdit_AddressArm->setMaxLength(300);

    MyDBGrid_DefineArm = fListGrid(ADO_DefineArm,
                                   {{QStringLiteral("CodeArm"), QStringLiteral("کد")},
                                    {QStringLiteral("NameArm"), QStringLiteral("عنوان")},
                                    {QStringLiteral("NameLatinArm"), QStringLiteral("نام لاتين شعبه")},
                                    {QStringLiteral("TelArm"), QStringLiteral("تلفن")}},
                                   this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->addActions(fListPrintActions(
        this, [] { return fLatinTemplate(QStringLiteral("Rep_Acc_DefineArm")); }, ADO_DefineArm,
        AclPrinting));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد شعبه :"), MyEdit_CodeArm);
    fields->addRow(QStringLiteral("نام شعبه :"), MyEdit_NameArm);
    fields->addRow(QStringLiteral("نام لاتين شعبه :"), MyEdit_NameLatinArm);
    fields->addRow(QStringLiteral("تلفن :"), MyEdit_TelArm);
    auto *address = new QGroupBox(QStringLiteral(" آدرس "), this);
    (new QVBoxLayout(address))->addWidget(MyEdit_AddressArm);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_NameBank);
    layout->addLayout(fields);
    layout->addWidget(address);
    layout->addWidget(MyDBGrid_DefineArm);

    vFields.bindText(MyEdit_CodeArm, QStringLiteral("CodeArm"));
    vFields.bindText(MyEdit_NameArm, QStringLiteral("NameArm"));
    vFields.bindText(MyEdit_NameLatinArm, QStringLiteral("NameLatinArm"));
    vFields.bindText(MyEdit_TelArm, QStringLiteral("TelArm"));
    vFields.bindText(MyEdit_AddressArm, QStringLiteral("AddressArm"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_DefineArm});
    setDataSet(ADO_DefineArm);
    resize(560, 480);
}

TForm_Acc_DefineArm::~TForm_Acc_DefineArm()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineArm::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_DefineArm);
}

bool TForm_Acc_DefineArm::fHasAccounts() const
{
    return vRecNo > 0 && fAccBranchInUse(vRecNo);
}

void TForm_Acc_DefineArm::pLockUsedNames()
{
    const bool used = fHasAccounts();
    for (TMyEdit *edit : {MyEdit_CodeArm, MyEdit_NameArm})
        edit->setEnabled(!used);
}

void TForm_Acc_DefineArm::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pLockUsedNames();
}

void TForm_Acc_DefineArm::AclEditExecute()
{
    TFormBase::AclEditExecute();
    pLockUsedNames();
}

void TForm_Acc_DefineArm::AclFetchExecute()
{
    vRecNo = ADO_DefineArm->value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
}

void TForm_Acc_DefineArm::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
    pLockUsedNames();
}

bool TForm_Acc_DefineArm::fErrorInsert()
{
    const QString code = MyEdit_CodeArm->text().trimmed();
    TMyEdit *focus = MyEdit_CodeArm;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد شعبه"));
    } else if (MyEdit_NameArm->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("نام شعبه"));
        focus = MyEdit_NameArm;
    } else if (fAccBranchCodeHeld(code, vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("کد شعبه"));
    } else {
        return false;
    }
    fSetFocus(focus);
    return true;
}

bool TForm_Acc_DefineArm::fInUse()
{
    if (!fHasAccounts()) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Acc_DefineArm::pSave()
{
    const AccBranch branch{.code = MyEdit_CodeArm->text().trimmed(),
                           .name = MyEdit_NameArm->text().trimmed(),
                           .latinName = MyEdit_NameLatinArm->text().trimmed(),
                           .tel = MyEdit_TelArm->text().trimmed(),
                           .address = MyEdit_AddressArm->text().trimmed()};
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
        pAccInsertBranch(vRecNo, vRefBank, branch);
    } else {
        pAccUpdateBranch(vRecNo, branch);
    }
}

void TForm_Acc_DefineArm::pDelete()
{
    pAccDeleteBranch(vRecNo);
}

void TForm_Acc_DefineArm::pDone(Verb verb)
{
    const TOperation operation = fDoneOperation(verb);
    pControlUsers(this, operation, 1, MyEdit_CodeArm->text().trimmed(), MyEdit_NameArm->text().trimmed(),
                  QString());
}

QVariantList TForm_Acc_DefineArm::fSavedKey() const
{
    return {vRecNo};
}
