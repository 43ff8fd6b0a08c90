#include "shop/Unit_Store_CashBox.h"

#include "Unit_Sal_PickTerms.h"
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
#include "shop/Unit_Store_CashBoxData.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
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
    const SqlStatement boxes = fStoreCashBoxRows();
    ADO_StoreCashBox->setSql(boxes.sql, boxes.values);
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
    const SqlStatement cashiers = fStoreCashBoxUsers(fBoxId());
    ADO_CashUsers->setSql(cashiers.sql, cashiers.values);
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
    } else if (fStoreCashBoxCodeHeld(code, vNew ? 0 : fBoxId())) {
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
    vSavedId = fStoreSaveCashBox({vNew ? 0 : fBoxId(), MyEdit_Code->text().trimmed(), MyEdit_Name->text().trimmed(),
                                  MyEdit_NameEN->text().trimmed(),
                                  date.trimmed().isEmpty() ? QString() : MyEdit_DateOpen->text().trimmed(),
                                  CheckBox_IsActive->isChecked(), fEditVersion()});
}

void TForm_Store_CashBox::pDelete()
{
    pStoreDeleteCashBox(fBoxId(), ADO_StoreCashBox->value(RecordVersionColumn));
}

QVariantList TForm_Store_CashBox::fSavedKey() const
{
    return {vSavedId};
}

void TForm_Store_CashBox::AclAddUserExecute()
{
    if (!AclAddUser->isEnabled()) return;
    pAddUser(fPickShopUser(this, fStoreNotCashiersOf(fBoxId())).first);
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
        list.FormInit(fStoreShopUsers(), QStringLiteral("ليست کاربران"), fSalActiveTerm() + leaveOut, false, 0,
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
            pStoreLinkCashBoxUser(fBoxId(), userId, true);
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
            pStoreLinkCashBoxUser(fBoxId(), userId, false);
        }))
        return;
    CADO_CashUsers();
}
