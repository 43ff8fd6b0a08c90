#include "chart/Unit_Acc_AccessAccountBank.h"

#include "chart/Unit_Acc_DefineAccountBankData.h"
#include "chart/Unit_Acc_DefineCash.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>

TForm_Acc_AccessAccountBank::TForm_Acc_AccessAccountBank(int refAccount, const QString &heading,
                                                         QWidget *parent)
    : TFormBase(parent), vRefAccount(refAccount)
{
    setObjectName(QStringLiteral("Form_Acc_AccessAccountBank"));
    setWindowTitle(QStringLiteral(" دسترسي حساب هاي بانکي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Acc_AccessAccountBank");
    vKeyFields = {QStringLiteral("RecNo")};
    vBalloonNew = vBalloonChanged = 0;

    ADO_AccessAccountBank = new DataSet(this);
    const SqlStatement rows = fAccBankAccessRows(vRefAccount);
    ADO_AccessAccountBank->setSql(rows.sql, rows.values);
    ADO_AccessAccountBank->open();

    Label_Heading = new QLabel(heading, this);
    MyEdit_NameUser = new TMyEdit(this);
    MyEdit_NameUser->setReadOnly(true);
    AclSelectUser =
        fAddAction("AclSelectUser", QStringLiteral("لیست کاربران"), [this] { AclSelectUserExecute(); });
    MyDBGrid_ListUser =
        fListGrid(ADO_AccessAccountBank, {{QStringLiteral("UserName"), QStringLiteral("نام کاربر")}}, this);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    QHBoxLayout *userRow = fPickerRow(this, MyEdit_NameUser, AclSelectUser);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کاربر :"), userRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Heading);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListUser);

    addBrowseControls({MyDBGrid_ListUser});
    connect(AclOk, &QAction::enabledChanged, AclSelectUser, &QAction::setEnabled);
    AclSelectUser->setEnabled(false);
    setDataSet(ADO_AccessAccountBank);
    resize(460, 420);
}

TForm_Acc_AccessAccountBank::~TForm_Acc_AccessAccountBank()
{
    setDataSet(nullptr);
}

void TForm_Acc_AccessAccountBank::pChooseUser(int userId, const QString &name)
{
    vUserID = userId;
    MyEdit_NameUser->setText(name);
}

void TForm_Acc_AccessAccountBank::AclSelectUserExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    const SqlStatement notReaders = fAccBankUsersNotReaders(vRefAccount);
    list.FormInit(fAccBankUsersSource(), QStringLiteral("لیست کاربران"), QStringLiteral("UserName"),
                  QStringLiteral("نام کاربر"), QString(), QString(), notReaders.sql, notReaders.values,
                  false);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pChooseUser(list.ADO_MultiList->value(QStringLiteral("UserID")).toInt(),
                list.ADO_MultiList->asString(QStringLiteral("UserName")));
}

void TForm_Acc_AccessAccountBank::AclFetchExecute()
{
    vRecNo = ADO_AccessAccountBank->value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
    pChooseUser(ADO_AccessAccountBank->value(QStringLiteral("UserID")).toInt(),
                ADO_AccessAccountBank->asString(QStringLiteral("UserName")));
}

void TForm_Acc_AccessAccountBank::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
    pChooseUser(0, QString());
}

bool TForm_Acc_AccessAccountBank::fErrorInsert()
{
    if (!fAccUserExists(vUserID)) {
        pMsgInvalid(QStringLiteral("نام کاربر"));
    } else if (fAccBankReaderHeld(vRefAccount, vUserID, vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("نام کاربر"));
    } else {
        return false;
    }
    fSetFocus(MyEdit_NameUser);
    return true;
}

void TForm_Acc_AccessAccountBank::pSave()
{
    if (vNew) {
        vRecNo = fGeneratePK(vKeySchema, vKeyTable);
        pAccInsertBankReader(vRecNo, vRefAccount, vUserID);
    } else {
        pAccUpdateBankReader(vRecNo, vUserID);
    }
}

void TForm_Acc_AccessAccountBank::pDelete()
{
    pAccDeleteBankReader(vRecNo);
}

QVariantList TForm_Acc_AccessAccountBank::fSavedKey() const
{
    return {vRecNo};
}
