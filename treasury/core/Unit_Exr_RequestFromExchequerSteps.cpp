#include "core/Unit_Exr_RequestFromExchequerSteps.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_RequestFromExchequerData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QTabWidget>
#include <QToolBar>

namespace {
const QString ProcessUsed = QStringLiteral("از فرایند در عملیات بعدی استفاده شده");

enum UserColumn
{
    ColPriority,
    ColUserName,
    ColMaster,
    ColActive
};
} // namespace

TForm_Exr_RequestFromExchequerSteps::TForm_Exr_RequestFromExchequerSteps(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_RequestFromExchequerSteps"));
    setWindowTitle(QStringLiteral("فرایند های تایید درخواست از خزانه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    for (Verb verb : {Verb::New, Verb::Edit, Verb::Delete, Verb::Save})
        pSetRight(verb, 110);

    ADO_Head = new DataSet(this);
    const SqlStatement processes = fExrRequestProcesses();
    ADO_Head->setSql(processes.sql, processes.values);
    ADO_Users = new DataSet(this);
    ADO_Users->setUniqueTable(QStringLiteral("Tbl_Exr_RequestSeconderStepsDetail"));

    MyEdit_CreateDate = new TMyEdit(this);
    MyEdit_CreateDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setMaxLength(200);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_AmountControl = new QCheckBox(QStringLiteral("مبلغ پرداختی با مبلغ درخواست یکسان باشد"), this);

    AclNewRow = fAddAction("AclNewRow", QStringLiteral("افزودن ردیف"), [this] { pNewRow(); });
    AclDelRow = fAddAction("AclDelRow", QStringLiteral("حذف ردیف"), [this] { pDelRow(); });
    AclPriorRow = fAddAction("AclPriorRow", QStringLiteral("ردیف قبل"), [this] { ADO_Users->prior(); });
    AclNextRow = fAddAction("AclNextRow", QStringLiteral("ردیف بعدی"), [this] { ADO_Users->next(); });
    AclSelectUser = fAddAction(
        "AclSelectUser", QStringLiteral("ليست کاربران"), [this] { pPickUser(); }, Qt::Key_F7);

    MyDBGrid_Users = new TMyDBGrid(this);
    MyDBGrid_Users->setObjectName(QStringLiteral("MyDBGrid_Users"));
    MyDBGrid_Users->SetDataSource(ADO_Users);
    for (const auto &[field, title] :
         {std::pair{"PriorityNo", "اولویت"}, std::pair{"UserName", "نام کاربر"},
          std::pair{"IsMaster", "تایید کننده نهایی"}, std::pair{"IsActive", "فعال"}}) {
        TColumn *column = MyDBGrid_Users->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(title));
    }
    MyDBGrid_Users->Columns().Items(ColUserName)->SetReadOnly(true);
    MyDBGrid_Users->Columns().Items(ColUserName)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    MyDBGrid_Users->Columns().Items(ColUserName)->SetWidth(180);
    for (int flag : {ColMaster, ColActive})
        MyDBGrid_Users->Columns().Items(flag)->SetUseCheckBox(true);
    connect(MyDBGrid_Users, &TMyDBGrid::OnEditButtonClick, this, [this] { AclSelectUser->trigger(); });
    // A column left writes the row's changes at once.
    connect(MyDBGrid_Users, &TMyDBGrid::OnColExit, this, [this] {
        try {
            ADO_Users->checkBrowseMode();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    });
    connect(ADO_Users, &DataSet::currentChanged, this, [this] { pManageButtons(); });
    // Ok is on exactly while editing.
    connect(AclOk, &QAction::enabledChanged, this, [this] { pManageButtons(); });

    MyDBGrid_List = fListGrid(ADO_Head,
                              {{QStringLiteral("Id"), QStringLiteral("کد")},
                               {QStringLiteral("CreateDate"), QStringLiteral("تاریخ ایجاد")},
                               {QStringLiteral("Title"), QStringLiteral("عنوان")}},
                              this);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (!ADO_Head->isEmpty()) PageControl->setCurrentIndex(0);
    });

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("تاریخ ثبت:"), MyEdit_CreateDate);
    fields->addRow(QStringLiteral("عنوان:"), MyEdit_Title);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CheckBox_IsActive);
    boxes->addWidget(CheckBox_AmountControl);
    boxes->addStretch();
    fields->addRow(boxes);
    auto *rowsBar = new QToolBar(this);
    rowsBar->setOrientation(Qt::Vertical);
    rowsBar->addActions({AclPriorRow, AclNextRow, AclDelRow, AclNewRow});
    auto *users = new QHBoxLayout;
    users->addWidget(MyDBGrid_Users, 1);
    users->addWidget(rowsBar);
    auto *entry = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(fields);
    entryLayout->addLayout(users, 1);
    auto *list = new QWidget(this);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(MyDBGrid_List);
    PageControl = new QTabWidget(this);
    PageControl->addTab(entry, QStringLiteral("ثبت و ویرایش اطلاعات"));
    PageControl->addTab(list, QStringLiteral("لیست"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    vFields.bindText(MyEdit_CreateDate, QStringLiteral("CreateDate"));
    vFields.bindText(MyEdit_Title, QStringLiteral("Title"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"));
    vFields.bindSwitch(CheckBox_AmountControl, QStringLiteral("AmountControl"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List});
    ADO_Head->open();
    setDataSet(ADO_Head);
    resize(720, 520);
}

TForm_Exr_RequestFromExchequerSteps::~TForm_Exr_RequestFromExchequerSteps()
{
    setDataSet(nullptr);
}

void TForm_Exr_RequestFromExchequerSteps::pShowProcess(const QVariant &id)
{
    if (ADO_Head->locate({QStringLiteral("Id")}, {id})) PageControl->setCurrentIndex(0);
}

void TForm_Exr_RequestFromExchequerSteps::pReadUsers()
{
    ADO_Users->close();
    const SqlStatement users = fExrProcessUsers(vId.isEmpty() ? 0 : vId.toInt());
    ADO_Users->setSql(users.sql, users.values);
    ADO_Users->open();
    pManageButtons();
}

void TForm_Exr_RequestFromExchequerSteps::pManageButtons()
{
    const bool editing = fEditing();
    AclNewRow->setEnabled(editing && !vId.isEmpty());
    AclDelRow->setEnabled(editing && !ADO_Users->isEmpty());
    AclSelectUser->setEnabled(editing && !ADO_Users->isEmpty());
    AclPriorRow->setEnabled(!ADO_Users->isEmpty());
    AclNextRow->setEnabled(!ADO_Users->isEmpty());
    MyDBGrid_Users->SetReadOnly(!editing);
}

void TForm_Exr_RequestFromExchequerSteps::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vId = ADO_Head->asString(QStringLiteral("Id"));
    pReadUsers();
}

void TForm_Exr_RequestFromExchequerSteps::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vId.clear();
    MyEdit_CreateDate->setText(Session.TodaySolar);
    pReadUsers();
}

// The process exists from here on, with its first user row; Undo removes it again.
void TForm_Exr_RequestFromExchequerSteps::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    QVariant id;
    if (!fInTransaction([&] {
            id = fExrNewProcess(Session.TodaySolar);
        }))
        return;
    vCreated = true;
    pReadList();
    ADO_Head->locate({QStringLiteral("Id")}, {id});
    PageControl->setCurrentIndex(0);
    vNew = true;
    pLock(false);
    pNewRow();
    fSetFocus(MyEdit_Title);
}

void TForm_Exr_RequestFromExchequerSteps::AclUndoExecute()
{
    ADO_Users->cancel();
    if (vCreated) {
        vCreated = false;
        if (!fInTransaction([this] { pDelete(); })) return;
        vId.clear();
    }
    pReadList();
    TFormBase::AclUndoExecute();
    pManageButtons();
}

bool TForm_Exr_RequestFromExchequerSteps::fErrorInsert()
{
    ADO_Users->checkBrowseMode();
    QString error;
    if (ADO_Users->isEmpty()) {
        error = QStringLiteral("لطفا یک یا چند کاربر تایید کننده اضافه کنید");
    } else if (!ADO_Users->locate({QStringLiteral("IsActive")}, {1})) {
        error = QStringLiteral("هیچ کابر فعالی وجود ندارد");
    } else {
        for (int row = 1; row <= ADO_Users->recordCount() && error.isEmpty(); ++row) {
            ADO_Users->setRecNo(row);
            if (ADO_Users->value(QStringLiteral("SencenderID")).isNull())
                error = QStringLiteral("نام کاربر وارد نشده");
            else if (ADO_Users->value(QStringLiteral("PriorityNo")).isNull())
                error = QStringLiteral("اولویت وارد نشده");
        }
    }
    if (error.isEmpty()) return false;
    pMsgError(error);
    return true;
}

void TForm_Exr_RequestFromExchequerSteps::pSave()
{
    ADO_Users->checkBrowseMode();
    pExrSaveProcessHeader(vId.toInt(), {MyEdit_CreateDate->text(), MyEdit_Title->text(),
                                        CheckBox_IsActive->isChecked(), CheckBox_AmountControl->isChecked()});
}

// A process a request uses stays; the server refuses it as well.
bool TForm_Exr_RequestFromExchequerSteps::fInUse()
{
    if (!fExrProcessUsed(vId.toInt())) return false;
    pMsgError(ProcessUsed);
    return true;
}

// Its users go with it.
void TForm_Exr_RequestFromExchequerSteps::pDelete()
{
    pExrDeleteProcess(vId.toInt());
}

void TForm_Exr_RequestFromExchequerSteps::pDone(Verb verb)
{
    if (verb == Verb::Delete) vId.clear();
    vCreated = false;
}

QVariantList TForm_Exr_RequestFromExchequerSteps::fSavedKey() const
{
    return {vId.toInt()};
}

void TForm_Exr_RequestFromExchequerSteps::pNewRow()
{
    if (vId.isEmpty()) return;
    QVariant row;
    if (!fInTransaction([&] {
            ADO_Users->checkBrowseMode();
            row = fExrNewProcessUser(vId.toInt());
        }))
        return;
    pReadUsers();
    ADO_Users->locate({QStringLiteral("Id")}, {row});
}

bool TForm_Exr_RequestFromExchequerSteps::fUserIssued() const
{
    const QVariant user = ADO_Users->value(QStringLiteral("SencenderID"));
    return !user.isNull() && fExrProcessUserIssued(vId.toInt(), user);
}

void TForm_Exr_RequestFromExchequerSteps::pDelRow()
{
    if (ADO_Users->isEmpty()) return;
    if (fUserIssued()) {
        pMsgError(ProcessUsed);
        return;
    }
    const QVariant row = ADO_Users->value(QStringLiteral("Id"));
    if (!fInTransaction([&] {
            ADO_Users->cancel();
            pExrDeleteProcessUser(row);
        }))
        return;
    pReadUsers();
}

void TForm_Exr_RequestFromExchequerSteps::pPickUser()
{
    if (!fEditing() || ADO_Users->isEmpty()) return;
    if (fUserIssued()) {
        pMsgError(QStringLiteral("از فرایند در عملیات بعدی استفاده شده قابل تغییر نیست"));
        return;
    }
    // The company's active users not yet in the process, with the person each stands for.
    TForm_MultiList list(this);
    const SqlStatement candidates = fExrProcessUserCandidates(vId.toInt());
    list.FormInit(candidates.sql, QStringLiteral("ليست کاربران"), QStringLiteral("NameFormal"),
                  QStringLiteral("تفصیلی مرتبط"), QStringLiteral("UserName"), QStringLiteral("نام کاربر"),
                  fExrActiveUsersCondition(), candidates.values, false, y() + 120, x());
    list.ConfigForm(400);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetUser(list.ADO_MultiList->value(QStringLiteral("UserID")));
}

void TForm_Exr_RequestFromExchequerSteps::pSetUser(const QVariant &userId)
{
    if (ADO_Users->isEmpty()) return;
    const QVariant row = ADO_Users->value(QStringLiteral("Id"));
    if (!fInTransaction([&] {
            ADO_Users->checkBrowseMode();
            pExrSetProcessUser(row, userId);
        }))
        return;
    pReadUsers();
    ADO_Users->locate({QStringLiteral("Id")}, {row});
}
