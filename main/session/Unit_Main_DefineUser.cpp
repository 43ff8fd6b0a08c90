#include "session/Unit_Main_DefineUser.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_AccessDocumentAccounting.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_GroupUser.h"
#include "session/Unit_Main_LogIn.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {
DataSet &users()
{
    return DM_Main().ADO_DefineUser;
}
} // namespace

TForm_Main_DefineUser::TForm_Main_DefineUser(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_DefineUser"));
    setWindowTitle(QStringLiteral("تعريف کاربران"));
    resize(820, 600); // the tool bar and the list in full
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable.clear(); // the server keeps the user counter
    vKeyFields = {QStringLiteral("UserID")};
    vBalloonChanged = 1;
    pSetRight(Verb::New, 7);
    pSetRight(Verb::Edit, 8);
    pSetRight(Verb::Delete, 9);

    MyEdit_UserName = new TMyEdit(this);
    MyEdit_UserName->setMaxLength(30);
    MyEdit_NamePersona = new TMyEdit(this);
    MyEdit_NamePersona->setMaxLength(50);
    MyEdit_NamePersona->installEventFilter(this);
    BitBtn_SelectClass = new QPushButton(QStringLiteral("..."), this);
    BitBtn_SelectClass->setAutoDefault(false);
    connect(BitBtn_SelectClass, &QPushButton::clicked, this, &TForm_Main_DefineUser::AclSelectPersonaExecute);
    MyEdit_PassWord = new TMyEdit(this);
    MyEdit_RepeatPassWord = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_PassWord, MyEdit_RepeatPassWord}) {
        edit->setMaxLength(30);
        edit->setEchoMode(QLineEdit::Password);
        edit->SetEditMode(edSpecial);
        edit->SetEnterLanguage(TLanguage::EN);
        edit->SetExitLanguage(TLanguage::EN);
    }
    GroupBox_State = new QGroupBox(QStringLiteral("وضعيت"), this);
    RadioButton_Active = new QRadioButton(QStringLiteral("فعال"), GroupBox_State);
    RadioButton_NoActive = new QRadioButton(QStringLiteral("غير فعال"), GroupBox_State);
    RadioButton_Active->setChecked(true);
    auto *state = new QHBoxLayout(GroupBox_State);
    state->addWidget(RadioButton_Active);
    state->addWidget(RadioButton_NoActive);
    lbl_CodePersona = new QLabel(this);
    lbl_CodePersona->hide();

    AclAccessDocument = new QAction(QStringLiteral("دسترسی به معین ها"), this);
    AclGroup = new QAction(QStringLiteral("گروه کاربران"), this);
    connect(AclAccessDocument, &QAction::triggered, this, &TForm_Main_DefineUser::AclAccessDocumentExecute);
    connect(AclGroup, &QAction::triggered, this, &TForm_Main_DefineUser::AclGroupExecute);
    AclFreeLogIn = new QAction(QStringLiteral("آزاد کردن ورود"), this);
    connect(AclFreeLogIn, &QAction::triggered, this, &TForm_Main_DefineUser::AclFreeLogInExecute);
    AclOwnPersona = new QAction(QStringLiteral("تفصيلي مرتبط من"), this);
    AclOwnPersona->setObjectName(QStringLiteral("AclOwnPersona"));
    connect(AclOwnPersona, &QAction::triggered, this, &TForm_Main_DefineUser::AclOwnPersonaExecute);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclAccessDocument, AclGroup, AclFreeLogIn, AclOwnPersona, AclExit});

    // Every list of users leaves the built-in administrator out.
    DM_Main().CADO_DefineUser(QStringLiteral("FilterAdmin"));
    MyDBGrid_ListUser = fListGrid(&users(),
                                  {{QStringLiteral("UserID"), QStringLiteral("کد کاربر")},
                                   {QStringLiteral("UserName"), QStringLiteral("نام کاربر")},
                                   {QStringLiteral("NameFormal"), QStringLiteral("نام شخص")}},
                                  this);

    auto *persona = new QHBoxLayout;
    persona->addWidget(MyEdit_NamePersona);
    persona->addWidget(BitBtn_SelectClass);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام کاربر :"), MyEdit_UserName);
    fields->addRow(QStringLiteral("تفصيلي مرتبط:"), persona);
    fields->addRow(QStringLiteral("کلمه عبور :"), MyEdit_PassWord);
    fields->addRow(QStringLiteral("تکرار کلمه عبور :"), MyEdit_RepeatPassWord);
    fields->addRow(GroupBox_State);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListUser);
    (new TMyFixKeyboard(this))->UseEnter = true;

    DataSet &companies = DM_Main().ADO_DefineCompany;
    if (companies.isOpen() && companies.locate({QStringLiteral("CompanyID")}, {Session.CompanyCode}) &&
        companies.value(QStringLiteral("SecurePassword")).toInt() == 1)
        MyEdit_PassWord->setToolTip(
            QStringLiteral("طول کلمه عبور بايد بزرگتر از 8 کرکتر باشد و ازحروف کوچک و "
                           "بزرگ لاتين و اعداد و همچنين کرکترهاي خاص حتما در آن "
                           "استفاده شود. "));

    Form_Main_GroupUser = new TForm_Main_GroupUser(this);
    Form_Main_AccessDocumentAccounting = new TForm_Main_AccessDocumentAccounting(this);

    addEditControls({MyEdit_UserName, MyEdit_NamePersona, MyEdit_PassWord, MyEdit_RepeatPassWord,
                     BitBtn_SelectClass, GroupBox_State});
    addBrowseControls({MyDBGrid_ListUser});
    setDataSet(&users());
    for (QAction *action : {AclGroup, AclFreeLogIn}) {
        connect(AclEdit, &QAction::enabledChanged, action, &QAction::setEnabled);
        action->setEnabled(AclEdit->isEnabled());
    }
}

TForm_Main_DefineUser::~TForm_Main_DefineUser()
{
    setDataSet(nullptr);
}

void TForm_Main_DefineUser::AclFetchExecute()
{
    vUserID = users().value(QStringLiteral("UserID")).toInt();
    MyEdit_UserName->setText(users().asString(QStringLiteral("UserName")));
    pSetPersona(users().value(QStringLiteral("RNPersona")), users().asString(QStringLiteral("NameFormal")));
    MyEdit_PassWord->clear();
    MyEdit_RepeatPassWord->clear();
    (users().value(QStringLiteral("Active")).toInt() == 1 ? RadioButton_Active : RadioButton_NoActive)
        ->setChecked(true);
}

void TForm_Main_DefineUser::AclClearExecute()
{
    vUserID = 0;
    for (TMyEdit *edit : {MyEdit_UserName, MyEdit_NamePersona, MyEdit_PassWord, MyEdit_RepeatPassWord})
        edit->clear();
    lbl_CodePersona->clear();
    RadioButton_Active->setChecked(true);
}

void TForm_Main_DefineUser::pSetPersona(const QVariant &recNo, const QString &name)
{
    lbl_CodePersona->setText(recNo.isNull() ? QString() : recNo.toString());
    MyEdit_NamePersona->setText(name);
}

void TForm_Main_DefineUser::AclEditExecute()
{
    // A user who holds rights the editor lacks is above the editor.
    if (!fRightsCovered(vUserID)) {
        pMsgNoPermission(QStringLiteral("ويرايش"));
        return;
    }
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    MyEdit_PassWord->clear();
    MyEdit_RepeatPassWord->clear();
}

bool TForm_Main_DefineUser::fErrorInsert()
{
    const auto fail = [](QWidget *control) {
        fSetFocus(control);
        return true;
    };
    if (MyEdit_UserName->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("نام کاربر"));
        return fail(MyEdit_UserName);
    }
    if (MyEdit_PassWord->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کلمه عبور"));
        return fail(MyEdit_PassWord);
    }
    if (MyEdit_RepeatPassWord->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("تکرار کلمه عبور"));
        return fail(MyEdit_RepeatPassWord);
    }
    if (MyEdit_PassWord->text() != MyEdit_RepeatPassWord->text()) {
        pMsgError(QStringLiteral("کلمه عبور را چک کنيد."));
        return fail(MyEdit_RepeatPassWord);
    }
    try {
        // The log-in matches names in one folded form (any letter case), so they must differ in more.
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT UserID FROM Tbl_Main_DefineUser "
                                      "WHERE Main.Fun_FoldUserName(UserName) = Main.Fun_FoldUserName(?) "
                                      "AND Company = ?"),
                       {MyEdit_UserName->text(), Session.CompanyCode});
        if (q.next() && (vNew || q.value(0).toInt() != vUserID)) {
            pMsgDuplicate(QStringLiteral("نام کاربر"));
            return fail(MyEdit_UserName);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    if (!fPasswordPolicy(MyEdit_PassWord->text())) {
        pMsgInvalid(QStringLiteral("کلمه عبور جديد"));
        return fail(MyEdit_PassWord);
    }
    return false;
}

// The row and the role in the save's one transaction; the password reaches the server only as the role's
// SCRAM verifier and the column's Argon2id hash. A new user's id comes from the server's user counter;
// the other key counters are left alone.
void TForm_Main_DefineUser::pSave()
{
    const QString password = fLogInPassword(MyEdit_PassWord->text());
    const QString verifier = fPasswordVerifier(Connection::Main, password);
    const QString hash = fPasswordHash(password);
    if (verifier.isEmpty() || hash.isEmpty())
        throw SqlError(QStringLiteral("the password could not be prepared"));
    const QString persona = lbl_CodePersona->text();
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Main.SP_DefineUser(?, ?, ?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, vNew ? QVariant(QMetaType::fromType<int>()) : QVariant(vUserID),
                    MyEdit_UserName->text().trimmed(),
                    persona.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(persona.toInt()),
                    RadioButton_Active->isChecked(), verifier, hash});
    if (q.next()) vUserID = q.value(0).toInt();
}

// A user who still holds rights in the company is kept; the server refuses it as well.
bool TForm_Main_DefineUser::fInUse()
{
    if (fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Main_DefineAccessUser WHERE Company = ? AND UserID = ?"),
            {Session.CompanyCode, vUserID}))
        return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Main_DefineUser::pDelete()
{
    pExecSQL(QStringLiteral("SELECT Main.SP_DropUser(?, ?)"), {Session.CompanyCode, vUserID});
}

void TForm_Main_DefineUser::pDone(Verb verb)
{
    const TOperation operation = fDoneOperation(verb);
    const QString name = MyEdit_UserName->text().trimmed();
    pControlUsers(this, operation, vUserID, {}, name, QStringLiteral(" نام کاربر :") + name);
}

QVariantList TForm_Main_DefineUser::fSavedKey() const
{
    return {vUserID};
}

void TForm_Main_DefineUser::pReadList()
{
    DM_Main().CADO_DefineUser(QStringLiteral("FilterAdmin"));
}

std::optional<std::pair<QVariant, QString>> TForm_Main_DefineUser::fChoosePersona()
{
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefinePersona"));
    // The detail accounts of every kind in one list; the persons are kind 2.
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست اشخاص"),
                  QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), QStringLiteral(" And StateFormal = 2"), false);
    if (fShowFormModal(list) != QDialog::Accepted) return std::nullopt;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return std::nullopt;
    list.ADO_MultiList->setRecNo(chosen.first());
    return std::pair{list.ADO_MultiList->value(QStringLiteral("RecNo")),
                     list.ADO_MultiList->asString(QStringLiteral("NameFormal"))};
}

void TForm_Main_DefineUser::AclSelectPersonaExecute()
{
    if (const auto persona = fChoosePersona()) pSetPersona(persona->first, persona->second);
}

// The logged-in user's own person. The built-in administrator, whom the list leaves out and the save does
// not change, is given its person only so; the server asks the right to change users.
void TForm_Main_DefineUser::AclOwnPersonaExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("ويرايش"), 8)) return;
    const auto persona = fChoosePersona();
    if (!persona) return;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Main.SP_SetOwnPersona(?)"), {persona->first});
        pSessionPersona(q.next() ? q.value(0).toString() : QString(), persona->second);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReadList();
    pBalloonStatus(1);
}

// The person box takes no typing: Backspace empties it, any other key opens the picker.
bool TForm_Main_DefineUser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyEdit_NamePersona && event->type() == QEvent::KeyPress &&
        !MyEdit_NamePersona->isReadOnly()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            return TFormBase::eventFilter(watched, event);
        if (key->key() == Qt::Key_Backspace)
            pSetPersona({}, {});
        else
            AclSelectPersonaExecute();
        return true;
    }
    return TFormBase::eventFilter(watched, event);
}

// The groups and the subsidiary-account access set what users may reach: the rights editor's right.
void TForm_Main_DefineUser::AclGroupExecute()
{
    if (users().isEmpty() || fAccessDenied(QStringLiteral("ذخیره"), 11)) return;
    if (!fRightsCovered(users().value(QStringLiteral("UserID")).toInt())) {
        pMsgNoPermission(QStringLiteral("ذخیره"));
        return;
    }
    if (Form_Main_GroupUser->pShowFor(users().value(QStringLiteral("UserID")).toInt(),
                                      users().asString(QStringLiteral("UserName"))))
        fShowFormModal(*Form_Main_GroupUser);
}

// A user locked out after failed log-ins may log in again at once: the user editor's right, over a user who
// holds no right the editor lacks. The server checks both again and refuses a user's own lock.
void TForm_Main_DefineUser::AclFreeLogInExecute()
{
    if (users().isEmpty() || fAccessDenied(QStringLiteral("ذخیره"), 8)) return;
    const int userId = users().value(QStringLiteral("UserID")).toInt();
    if (!fRightsCovered(userId)) {
        pMsgNoPermission(QStringLiteral("ذخیره"));
        return;
    }
    if (fExecSQL(QStringLiteral("SELECT Main.SP_FreeLogIn(?, ?)"), {Session.CompanyCode, userId}))
        pBalloonStatus(2);
}

void TForm_Main_DefineUser::AclAccessDocumentExecute()
{
    if (fAccessDenied(QStringLiteral("ذخیره"), 11)) return;
    if (Form_Main_AccessDocumentAccounting->AclFormShowExecute())
        fShowFormModal(*Form_Main_AccessDocumentAccounting);
}
