#include "shop/Unit_Store_CashBox.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSqlQuery>
#include <QToolBar>

TForm_Store_CashBox::TForm_Store_CashBox(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Store_CashBox"));
    setWindowTitle(QStringLiteral("معرفی صندوق فروشگاهی"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    vBalloonNew = 1;
    vBalloonChanged = 1;

    ADO_StoreCashBox = new DataSet(this);
    // Each box with the version its save sends back (fEditVersion).
    ADO_StoreCashBox->setSql(QStringLiteral("SELECT *, ") +
                                 fRecordVersionSql(QStringLiteral("sal.shopcashbox"),
                                                   QStringLiteral("Company"), {QStringLiteral("Id")}) +
                                 QStringLiteral(" FROM Sal.Tbl_StoreCashBox WHERE Company = ? ORDER BY Code"),
                             {Session.CompanyCode});
    ADO_StoreCashBox->open();
    ADO_CashUsers = new DataSet(this);

    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    const int length = Session.AccLenKind[11];
    MyEdit_Code->setMaxLength(length > 0 ? qMin(length, 15) : 15);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_NameEN = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_Name, MyEdit_NameEN})
        edit->setMaxLength(50);
    MyEdit_DateOpen = new TMyEdit(this);
    MyEdit_DateOpen->SetEditMode(edShamsiDate);
    MyEdit_DateOpen->setMaxLength(10);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);

    MyDBGrid_CashBox = fListGrid(ADO_StoreCashBox,
                                 {{QStringLiteral("Code"), QStringLiteral("کد")},
                                  {QStringLiteral("Name"), QStringLiteral("عنوان")},
                                  {QStringLiteral("DateOpen"), QStringLiteral("تاريخ افتتاح")}},
                                 this);
    MyDBGrid_Users = fListGrid(ADO_CashUsers,
                               {{QStringLiteral("UserId"), QStringLiteral("کد کاربر")},
                                {QStringLiteral("UserName"), QStringLiteral("نام کاربر")}},
                               this);

    AclAddUser = fAddAction("AclAddUser", QStringLiteral("افزودن"), [this] { AclAddUserExecute(); });
    AclRemoveUser = fAddAction("AclRemoveUser", QStringLiteral("حذف"), [this] { AclRemoveUserExecute(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Acc_DefineCash"); }, ADO_StoreCashBox, AclPrinting));
    toolBar->addAction(AclExit);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کــــــــــــد :"), MyEdit_Code);
    fields->addRow(QStringLiteral("عـنـــــــوان :"), MyEdit_Name);
    fields->addRow(QStringLiteral("تاریخ افتتاح:"), MyEdit_DateOpen);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameEN);
    fields->addRow(QString(), CheckBox_IsActive);

    ToolBar_Users = new QToolBar(this);
    ToolBar_Users->addActions({AclAddUser, AclRemoveUser});
    auto *users = new QGroupBox(QStringLiteral("کاربران مرتبط با صندوق"), this);
    auto *usersLayout = new QVBoxLayout(users);
    usersLayout->addWidget(ToolBar_Users);
    usersLayout->addWidget(MyDBGrid_Users);

    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(users, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_CashBox, 3);
    body->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);

    vFields.bindText(MyEdit_Code, QStringLiteral("Code"));
    vFields.bindText(MyEdit_Name, QStringLiteral("Name"));
    vFields.bindText(MyEdit_NameEN, QStringLiteral("NameEN"));
    vFields.bindText(MyEdit_DateOpen, QStringLiteral("DateOpen"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_CashBox});
    setDataSet(ADO_StoreCashBox);
    connect(ADO_StoreCashBox, &DataSet::currentChanged, this, [this] { CADO_CashUsers(); });
    CADO_CashUsers();
    AclSearchExecute();
    resize(900, 520);
}

TForm_Store_CashBox::~TForm_Store_CashBox()
{
    setDataSet(nullptr);
}

void TForm_Store_CashBox::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    CheckBox_IsActive->setVisible(!fAccessDenied(QString(), 419));
    fSetFocus(MyDBGrid_CashBox);
}

int TForm_Store_CashBox::fBoxId() const
{
    return ADO_StoreCashBox->isEmpty() ? 0 : ADO_StoreCashBox->value(QStringLiteral("Id")).toInt();
}

void TForm_Store_CashBox::CADO_CashUsers()
{
    ADO_CashUsers->close();
    ADO_CashUsers->setSql(
        QStringLiteral("SELECT T1.*, T2.UserName FROM Sal.Tbl_Store_DefaultInfo T1"
                       " JOIN Tbl_Main_DefineUser T2 ON T2.Company = T1.Company AND T2.UserID = T1.UserId"
                       " WHERE T1.Company = ? AND T1.Id_StoreCash = ? AND T1.IndexTypeProccess = 7"
                       " ORDER BY T1.UserId"),
        {Session.CompanyCode, fBoxId()});
    try {
        ADO_CashUsers->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pUserActions();
}

void TForm_Store_CashBox::pUserActions()
{
    const bool browse = !fEditing();
    ToolBar_Users->setEnabled(browse && Session.CompanyIsPrimary);
    AclAddUser->setEnabled(browse && Session.CompanyIsPrimary && fBoxId() != 0);
    AclRemoveUser->setEnabled(AclAddUser->isEnabled() && ADO_CashUsers->isOpen() &&
                              !ADO_CashUsers->isEmpty());
}

void TForm_Store_CashBox::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    if (!Session.CompanyIsPrimary) {
        AclNew->setEnabled(false);
        AclDelete->setEnabled(false);
    }
    pUserActions();
}

void TForm_Store_CashBox::AclClearExecute()
{
    TFormBase::AclClearExecute();
    CheckBox_IsActive->setChecked(true);
}

void TForm_Store_CashBox::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclNewExecute();
    pUserActions();
    if (fEditing()) fSetFocus(MyEdit_Code);
}

void TForm_Store_CashBox::AclEditExecute()
{
    TFormBase::AclEditExecute();
    pUserActions();
}

void TForm_Store_CashBox::AclDeleteExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclDeleteExecute();
}

bool TForm_Store_CashBox::fErrorInsert()
{
    const QString code = MyEdit_Code->text().trimmed();
    TMyEdit *failed = MyEdit_Code;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد صندوق"));
    } else if (MyEdit_Name->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان صندوق"));
        failed = MyEdit_Name;
    } else if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_StoreCashBox WHERE Company = ? AND Code = ?"
                                           " AND Id <> ?"),
                            {Session.CompanyCode, code, vNew ? 0 : fBoxId()})) {
        pMsgDuplicate(QStringLiteral("کد صندوق"));
    } else {
        return false;
    }
    fSetFocus(failed);
    return true;
}

void TForm_Store_CashBox::pSave()
{
    QString date = MyEdit_DateOpen->text();
    date.remove(u'/');
    QSqlQuery saved = fOpenQuery(QStringLiteral("SELECT Sal.SP_Store_SaveCashBox(?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {Session.CompanyCode, vNew ? 0 : fBoxId(), MyEdit_Code->text().trimmed(),
                                  MyEdit_Name->text().trimmed(), MyEdit_NameEN->text().trimmed(),
                                  date.trimmed().isEmpty() ? QString() : MyEdit_DateOpen->text().trimmed(),
                                  CheckBox_IsActive->isChecked(), fEditVersion()});
    vSavedId = saved.next() ? saved.value(0).toInt() : 0;
}

void TForm_Store_CashBox::pDelete()
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_Store_DeleteCashBox(?, ?, ?::bigint)"),
             {Session.CompanyCode, fBoxId(), ADO_StoreCashBox->value(RecordVersionColumn)});
}

QVariantList TForm_Store_CashBox::fSavedKey() const
{
    return {vSavedId};
}

void TForm_Store_CashBox::AclAddUserExecute()
{
    if (!AclAddUser->isEnabled()) return;
    pAddUser(fPickShopUser(
                 this, QStringLiteral(" AND UserID NOT IN (SELECT UserId FROM Sal.Tbl_Store_DefaultInfo"
                                      " WHERE IndexTypeProccess = 7 AND Company = %1 AND Id_StoreCash = %2)")
                           .arg(Session.CompanyCode)
                           .arg(fBoxId()))
                 .first);
}

std::pair<int, QString> fPickShopUser(QWidget *owner, const QString &leaveOut)
{
    TForm_MultiList list(owner);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("UserName"), QStringLiteral("نام کاربر"), QStringLiteral("150"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("نام شخص"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    try {
        // (no position: the list places itself over its owner)
        list.FormInit(QStringLiteral("(SELECT T1.UserID, T1.Company, T1.UserName, T1.Active, T2.NameFormal"
                                     " FROM Tbl_Main_DefineUser T1 LEFT JOIN View_Acc_ListFormal T2"
                                     " ON T1.RNPersona = T2.RecNo AND T1.Company = T2.Company"
                                     " WHERE T1.Company = %1) Tbl_Test")
                          .arg(Session.CompanyCode),
                      QStringLiteral("ليست کاربران"), QStringLiteral(" AND Active = 1") + leaveOut, false, 0,
                      0, false);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return {0, QString()};
    }
    list.ConfigForm(520);
    if (fShowFormModal(list) != QDialog::Accepted) return {0, QString()};
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return {0, QString()};
    list.ADO_MultiList->setRecNo(chosen.first());
    return {list.ADO_MultiList->value(QStringLiteral("UserID")).toInt(),
            list.ADO_MultiList->asString(QStringLiteral("UserName"))};
}

void TForm_Store_CashBox::pAddUser(int userId)
{
    if (fBoxId() == 0 || userId == 0) return;
    if (!fInTransaction([&] {
            pExecSQL(QStringLiteral("SELECT Sal.SP_Store_LinkCashBoxUser(?, ?, ?, true)"),
                     {Session.CompanyCode, fBoxId(), userId});
        }))
        return;
    CADO_CashUsers();
}

void TForm_Store_CashBox::AclRemoveUserExecute()
{
    if (!AclRemoveUser->isEnabled() || ADO_CashUsers->isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    const int userId = ADO_CashUsers->value(QStringLiteral("UserId")).toInt();
    if (!fInTransaction([&] {
            pExecSQL(QStringLiteral("SELECT Sal.SP_Store_LinkCashBoxUser(?, ?, ?, false)"),
                     {Session.CompanyCode, fBoxId(), userId});
        }))
        return;
    CADO_CashUsers();
}
