#include "session/Unit_Main_AccessDocumentAccounting.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>

TForm_Main_AccessDocumentAccounting::TForm_Main_AccessDocumentAccounting(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_AccessDocumentAccounting"));
    setWindowTitle(QStringLiteral("دسترسی به معین ها"));
    vKeyTable.clear(); // the rows carry no keys of the counters
    setLayoutDirection(Qt::RightToLeft);

    MyDBGrid_DefineUser = fListGrid(&ADO_DefineDocumentSpecies,
                                    {{QStringLiteral("CodeMoein"), QStringLiteral("کد ")},
                                     {QStringLiteral("NameMoein"), QStringLiteral("عنوان")}},
                                    this);
    MyDBGrid_User = new TMain_CheckGrid(
        QStringLiteral("نام کاربر"),
        {QStringLiteral("عدم تفصیلی"), QStringLiteral("عدم نمایش فعالیت"), QStringLiteral("عدم نمایش مرکز")},
        this);
    MyEdit_Search = new TMyEdit(this);
    MyEdit_Search->setMaxLength(50);
    ToolButton_Filter = new QToolButton(this);
    ToolButton_Filter->setText(QStringLiteral("فيلتر"));
    ToolButton_NoFilter = new QToolButton(this);
    ToolButton_NoFilter->setText(QStringLiteral("حذف فيلتر"));
    connect(ToolButton_Filter, &QToolButton::clicked, this,
            &TForm_Main_AccessDocumentAccounting::ToolButton_FilterClick);
    connect(ToolButton_NoFilter, &QToolButton::clicked, this,
            &TForm_Main_AccessDocumentAccounting::ToolButton_NoFilterClick);
    connect(&ADO_DefineDocumentSpecies, &DataSet::currentChanged, this,
            &TForm_Main_AccessDocumentAccounting::CADO_GroupUser);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    search->addWidget(MyEdit_Search);
    search->addWidget(ToolButton_Filter);
    search->addWidget(ToolButton_NoFilter);
    auto *buttons = new QHBoxLayout;
    for (QAction *action : {AclEdit, AclOk, AclUndo, AclExit}) {
        auto *button = new QPushButton(action->text(), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *users = new QVBoxLayout;
    users->addLayout(search);
    users->addWidget(MyDBGrid_User);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_DefineUser, 1);
    body->addLayout(users, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    addBrowseControls({MyDBGrid_DefineUser});
    pBrowse();
}

bool TForm_Main_AccessDocumentAccounting::AclFormShowExecute()
{
    ADO_DefineDocumentSpecies.close();
    ADO_DefineDocumentSpecies.setSql(
        QStringLiteral("SELECT RecNo, CodeMoein, NameMoein FROM dbo.Tbl_Acc_DefineMoein "
                       "WHERE Company = ? ORDER BY CodeMoein, RecNo"),
        {Session.CompanyCode});
    try {
        ADO_DefineDocumentSpecies.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    CADO_GroupUser();
    pBrowse();
    return true;
}

// Every active user of the company, with the flags of its row for the current account.
void TForm_Main_AccessDocumentAccounting::CADO_GroupUser()
{
    MyDBGrid_User->pClear();
    if (ADO_DefineDocumentSpecies.isEmpty()) return;
    const int moein = ADO_DefineDocumentSpecies.value(QStringLiteral("RecNo")).toInt();
    try {
        vVersion = fRecordVersion(QStringLiteral("main.moeinaccess"), {QString::number(moein)});
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT DUser.UserID, DUser.UserName, COALESCE(GUser.AccessView, 0), "
                "COALESCE(GUser.ViewProject, 0), COALESCE(GUser.ViewCostCenter, 0) "
                "FROM Tbl_Main_DefineUser DUser "
                "LEFT JOIN Tbl_Main_AccessDocumentAccounting GUser ON GUser.Company = DUser.Company "
                "AND GUser.UserID = DUser.UserID AND GUser.System = ? "
                "WHERE DUser.Active = 1 AND DUser.Company = ? ORDER BY DUser.UserName"),
            {moein, Session.CompanyCode});
        while (q.next())
            MyDBGrid_User->pAddRow(
                q.value(0).toInt(), q.value(1).toString(),
                {q.value(2).toInt() == 1, q.value(3).toInt() == 1, q.value(4).toInt() == 1});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    MyDBGrid_User->pSetEditable(fEditing());
    ToolButton_FilterClick();
}

void TForm_Main_AccessDocumentAccounting::ToolButton_FilterClick()
{
    const QString text = MyEdit_Search->text();
    MyDBGrid_User->pShowInactive(true);
    for (int row = 0; row < MyDBGrid_User->fRowCount(); ++row)
        MyDBGrid_User->setRowHidden(
            row, !MyDBGrid_User->fModel()->item(row)->text().contains(text, Qt::CaseInsensitive));
}

void TForm_Main_AccessDocumentAccounting::ToolButton_NoFilterClick()
{
    MyEdit_Search->clear();
    ToolButton_FilterClick();
}

void TForm_Main_AccessDocumentAccounting::pBrowse()
{
    pLock(true);
    AclNew->setEnabled(false);
    AclDelete->setEnabled(false);
    AclEdit->setEnabled(!ADO_DefineDocumentSpecies.isEmpty());
    MyDBGrid_User->pSetEditable(false);
    MyDBGrid_User->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TForm_Main_AccessDocumentAccounting::AclEditExecute()
{
    if (ADO_DefineDocumentSpecies.isEmpty()) return;
    pLock(false);
    MyDBGrid_User->pSetEditable(true);
    MyDBGrid_User->setSelectionBehavior(QAbstractItemView::SelectItems);
}

// The flags narrow what a user may see, so they are guarded by the rights editor's right. The search
// filter only hides rows: every listed user's flags are saved.
void TForm_Main_AccessDocumentAccounting::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ذخیره"), 11)) return;
    const int moein = ADO_DefineDocumentSpecies.value(QStringLiteral("RecNo")).toInt();
    const bool saved = fInTransaction([&] {
        pExecSQL(
            QStringLiteral(
                "SELECT Main.SP_SaveAccessDocumentAccounting(?, ?, ?::int[], ?::int[], ?::int[], ?::int[], "
                "?::bigint)"),
            {Session.CompanyCode, moein, fSqlIntArray(MyDBGrid_User->fUserIds()),
             fSqlIntArray(MyDBGrid_User->fFlags(0)), fSqlIntArray(MyDBGrid_User->fFlags(1)),
             fSqlIntArray(MyDBGrid_User->fFlags(2)), vVersion});
    });
    if (!saved) return;
    MyEdit_Search->clear();
    pBrowse();
    CADO_GroupUser();
}

void TForm_Main_AccessDocumentAccounting::AclUndoExecute()
{
    pBrowse();
    CADO_GroupUser();
}

void TForm_Main_AccessDocumentAccounting::AclSearchExecute()
{
    AclUndoExecute();
}
