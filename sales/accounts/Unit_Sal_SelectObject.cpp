#include "accounts/Unit_Sal_SelectObject.h"

#include "accounts/Unit_Sal_GroupAccount.h"
#include "accounts/Unit_Sal_GroupAccountData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>

TForm_Sal_SelectObject::TForm_Sal_SelectObject(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SelectObject"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Edit, 3128);
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    vBalloonChanged = 1;

    MyEdit_GroupCode = new TMyEdit(this);
    MyEdit_GroupCode->setReadOnly(true);
    MyEdit_GroupName = new TMyEdit(this);
    MyEdit_GroupName->setReadOnly(true);
    AclSelectOne =
        fAddAction("AclSelectOne", QStringLiteral("افزودن انتخاب شده ها"), [this] { AclSelectOneExecute(); });
    AclSelectAll =
        fAddAction("AclSelectAll", QStringLiteral("افزودن همه"), [this] { AclSelectAllExecute(); });
    AclDeleteOne =
        fAddAction("AclDeleteOne", QStringLiteral("حذف انتخاب شده ها"), [this] { AclDeleteOneExecute(); });
    AclDeleteAll = fAddAction("AclDeleteAll", QStringLiteral("حذف همه"), [this] { AclDeleteAllExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclEdit, AclOk, AclUndo, AclSelectOne, AclSelectAll, AclDeleteOne, AclDeleteAll, AclExit});

    auto *group = new QFormLayout;
    group->addRow(QStringLiteral("کد گروه :"), MyEdit_GroupCode);
    group->addRow(QStringLiteral("عنوان گروه :"), MyEdit_GroupName);
    Label_Right = new QLabel(this);
    Label_Left = new QLabel(this);
    const QList<QPair<QString, QString>> columns{{QStringLiteral("CodeObject"), QString()},
                                                 {QStringLiteral("NameObject"), QString()},
                                                 {QStringLiteral("NameKind"), QString()}};
    MyDBGrid_Right = fListGrid(&ADO_Right, columns, this);
    MyDBGrid_Right->setObjectName(QStringLiteral("MyDBGrid_Right"));
    MyDBGrid_Left = fListGrid(&ADO_Left, columns, this);
    MyDBGrid_Left->setObjectName(QStringLiteral("MyDBGrid_Left"));
    for (TMyDBGrid *grid : {MyDBGrid_Right, MyDBGrid_Left})
        grid->SetOptions(grid->Options() | TDBGridOption::dgMultiSelect);
    auto *lists = new QHBoxLayout;
    auto *right = new QVBoxLayout;
    right->addWidget(Label_Right);
    right->addWidget(MyDBGrid_Right, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(Label_Left);
    left->addWidget(MyDBGrid_Left, 1);
    lists->addLayout(right);
    lists->addLayout(left);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(group);
    layout->addLayout(lists, 1);
    connect(AclOk, &QAction::enabledChanged, this, [this](bool editing) { pLockLists(!editing); });
    pLockLists(true);
    resize(1000, 600);
}

void TForm_Sal_SelectObject::pManagerForm(int refGroup, int district, const QString &code,
                                          const QString &name)
{
    vRefGroup = refGroup;
    vDistrict = district;
    MyEdit_GroupCode->setText(code);
    MyEdit_GroupName->setText(name);
    const QString d = TForm_Sal_GroupAccount::fDistrictName(district);
    setWindowTitle(QStringLiteral("تخصيص ") + d + QStringLiteral(" به گروه حساب"));
    for (TMyDBGrid *grid : {MyDBGrid_Right, MyDBGrid_Left}) {
        grid->Columns()[0]->Title().SetCaption(QStringLiteral("کد ") + d);
        grid->Columns()[1]->Title().SetCaption(QStringLiteral("عنوان ") + d);
        grid->Columns()[2]->Title().SetCaption(QStringLiteral("نوع ") + d);
        grid->Columns()[2]->SetVisible(district == 1);
    }
    Label_Right->setText(district == 1 ? QStringLiteral("ليست کالاها") : QStringLiteral("ليست خدمات"));
    Label_Left->setText(district == 1 ? QStringLiteral("کالاهاي انتخابي")
                                      : QStringLiteral("خدمت های انتخابي"));
    pReadSaved();
    AclSearchExecute();
}

void TForm_Sal_SelectObject::pReadSaved()
{
    vChosen.clear();
    vChosen = fSalGroupItems(vRefGroup, vDistrict, &vVersion);
}

void TForm_Sal_SelectObject::pOpenLists()
{
    const SqlStatement free = fSalFreeGroupItems(vRefGroup, vDistrict, vChosen);
    ADO_Right.close();
    ADO_Right.setSql(free.sql, free.values);
    ADO_Right.open();
    const SqlStatement chosen = fSalChosenGroupItems(vDistrict, vChosen);
    ADO_Left.close();
    ADO_Left.setSql(chosen.sql, chosen.values);
    ADO_Left.open();
}

void TForm_Sal_SelectObject::AclSearchExecute()
{
    pOpenLists();
    pLock(true);
    // The group is what is edited, whether or not it holds items yet.
    AclEdit->setEnabled(vRefGroup != 0);
}

void TForm_Sal_SelectObject::pLockLists(bool browse)
{
    for (QAction *action : {AclSelectOne, AclSelectAll, AclDeleteOne, AclDeleteAll})
        action->setEnabled(!browse);
}

void TForm_Sal_SelectObject::AclEditExecute()
{
    if (vRefGroup == 0 || fVerbDenied(Verb::Edit)) return;
    vNew = false;
    pLock(false);
}

QList<int> TForm_Sal_SelectObject::fKeys(const QStringList &values)
{
    QList<int> keys;
    for (const QString &value : values)
        keys << value.toInt();
    return keys;
}

void TForm_Sal_SelectObject::AclSelectOneExecute()
{
    if (ADO_Right.isEmpty()) return;
    vChosen << fKeys(MyDBGrid_Right->fChosenValues(QStringLiteral("RecNo")));
    pOpenLists();
}

void TForm_Sal_SelectObject::AclSelectAllExecute()
{
    for (int row = 0; row < ADO_Right.recordCount(); ++row)
        vChosen << ADO_Right.valueAt(row, QStringLiteral("RecNo")).toInt();
    pOpenLists();
}

void TForm_Sal_SelectObject::AclDeleteOneExecute()
{
    if (ADO_Left.isEmpty()) return;
    for (int key : fKeys(MyDBGrid_Left->fChosenValues(QStringLiteral("RecNo"))))
        vChosen.removeAll(key);
    pOpenLists();
    pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
}

void TForm_Sal_SelectObject::AclDeleteAllExecute()
{
    if (ADO_Left.isEmpty()) return;
    vChosen.clear();
    pOpenLists();
    pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
}

void TForm_Sal_SelectObject::pSave()
{
    // A further save goes with the version this one left.
    vVersion = fSalSaveGroupItems(vRefGroup, vDistrict, vChosen, vVersion);
}

void TForm_Sal_SelectObject::pReadList()
{
    pReadSaved();
    pOpenLists();
}

void TForm_Sal_SelectObject::AclUndoExecute()
{
    // The saved choice replaces the unsaved one.
    pReadSaved();
    TFormBase::AclUndoExecute();
    pOpenLists();
}
