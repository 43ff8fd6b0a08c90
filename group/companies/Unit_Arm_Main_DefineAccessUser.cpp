#include "companies/Unit_Arm_Main_DefineAccessUser.h"

#include "companies/Unit_Arm_CompanyData.h"
#include "companies/Unit_Arm_Main_DefineCompany.h"
#include "companies/Unit_Arm_MultiList.h"
#include "companies/Unit_Arm_UserData.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The modules offered for a company, by their switch.
const std::tuple<int, const char *, const char *> Modules[] = {
    {1, "خزانه داري", "showexchange"},
    {2, "حسابداري", "showaccounting"},
    {3, "حقوق ، دستمزد و تایم شیت", "showsalaryfee"},
    {5, "انبار و حسابداري انبار", "showcellar"},
    {6, "فروش و حسابداری فروش", "showsale"},
    {7, "اموال و دارايي ثابت", "showasset"},
    {8, "انتشار اطلاعات", "showreplication"},
    {10, "مجامع", "showfinance"},
    {12, "مدیریت وجوه نقد", "shownewfinance"},
    {13, "تولید", "showproduction"},
    {14, "بودجه", "showbudget"},
    {15, "بهای تمام شده", "showcost"},
    {16, "مدیریت شعب", "showarmmanagement"}};
// Setting users' rights; and the two rights of the general settings and of this window, which the
// administrator keeps for himself.
constexpr int RightSetRights = 11;
constexpr int RightSettings = 1;
// An item's right as the database held it when the module was loaded.
constexpr int HeldRole = Qt::UserRole + 1;
} // namespace

TForm_Arm_Main_DefineAccessUser::TForm_Arm_Main_DefineAccessUser(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Arm_Main_DefineAccessUser"));
    setWindowTitle(QStringLiteral("تنظيم محدوده دسترسي کاربران"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    auto *toolBar = new QToolBar(this);
    QAction *choose = fAddAction("AclChooseUser", QStringLiteral("انتخاب کاربر"), [this] {
        if (vCompany == 0) return;
        TForm_Arm_MultiList list(this);
        list.FormInit(QStringLiteral("ليست کاربران"),
                      [this](DataSet &users) { pOpenArmCompanyUsers(users, vCompany, true); },
                      {{QStringLiteral("UserName"), QStringLiteral("نام کاربر")},
                       {QStringLiteral("NameFormal"), QStringLiteral("تفصیلی مرتبط")}});
        // At the window's left, below its company tree's top.
        list.resize(400, list.height());
        list.move(mapToGlobal(QPoint(0, 120)));
        list.exec();
        if (list.fChosen())
            pChooseUser(list.ADO_List.value(QStringLiteral("UserID")).toInt(),
                        list.ADO_List.value(QStringLiteral("UserName")).toString());
    });
    QAction *copy = fAddAction("AclCopy", QStringLiteral("کپی دسترسی کاربر"), [this] {
        ClipBoard_UserID = vUserID;
        ClipBoard_UserName = vUserName;
        AclPaste->setEnabled(ClipBoard_UserID != 0);
    });
    AclPaste = fAddAction("AclPaste", QStringLiteral("الصاق دسترسی ها"), [this] { AclPasteExecute(); });
    AclPaste->setEnabled(false);
    QAction *paste = AclPaste;
    AclEditRights = fAddAction(
        "AclEditRights", QStringLiteral("ويرايش"),
        [this] {
            if (!fAccessDenied(QStringLiteral("ويرايش"), RightSetRights)) pSetEditing(true);
        },
        QKeySequence(Qt::Key_F3));
    AclSaveRights = fAddAction(
        "AclSaveRights", QStringLiteral("ثبت"), [this] { AclSaveRightsExecute(); }, QKeySequence(Qt::Key_F2));
    AclUndoRights = fAddAction(
        "AclUndoRights", QStringLiteral("انصراف"), [this] { pLoadModule(); },
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    AclSelectAll =
        fAddAction("AclSelectAll", QStringLiteral("انتخاب همه"), [this] { pMarkAll(Qt::Checked); });
    AclClearAll =
        fAddAction("AclClearAll", QStringLiteral("خارج کردن از انتخاب"), [this] { pMarkAll(Qt::Unchecked); });
    AclExpand = fAddAction("AclExpand", QStringLiteral("باز نمودن کل درخت"),
                           [this] { pToggleWholeTree(TreeView_Access); });
    toolBar->addActions({choose, AclEditRights, AclSaveRights, AclUndoRights, AclSelectAll, AclClearAll,
                         AclExpand, copy, paste, AclExit});
    TreeView_Company = new QTreeWidget(this);
    TreeView_Company->setObjectName(QStringLiteral("TreeView_Company"));
    TreeView_Company->setHeaderLabel(QStringLiteral("لیست شرکت ها"));
    ListBox_Systems = new QListWidget(this);
    ListBox_Systems->setObjectName(QStringLiteral("ListBox_Systems"));
    TreeView_Access = new QTreeWidget(this);
    TreeView_Access->setObjectName(QStringLiteral("TreeView_Access"));
    TreeView_Access->setHeaderLabel(QStringLiteral("دسترسی ها"));
    Label_User = new QLabel(this);
    Label_User->setObjectName(QStringLiteral("Label_User"));
    auto *left = new QVBoxLayout;
    left->addWidget(TreeView_Company, 2);
    left->addWidget(ListBox_Systems, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(Label_User);
    right->addWidget(TreeView_Access, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);

    fFillCompanyTree(TreeView_Company);
    connect(TreeView_Company, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item) pChooseCompany(item->data(0, Qt::UserRole).toInt());
    });
    connect(ListBox_Systems, &QListWidget::currentRowChanged, this, [this] { pLoadModule(); });
    // Marks change only while editing, by Space or a double click; the save writes them.
    connect(TreeView_Access, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (vEditing)
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    resize(900, 600);
    pSetEditing(false);
}

void TForm_Arm_Main_DefineAccessUser::pSetEditing(bool editing)
{
    vEditing = editing;
    AclEditRights->setEnabled(!editing && vUserID != 0 && TreeView_Access->topLevelItemCount() > 0);
    for (QAction *action : {AclSaveRights, AclUndoRights, AclSelectAll, AclClearAll})
        action->setEnabled(editing);
    ListBox_Systems->setEnabled(!editing);
    TreeView_Company->setEnabled(!editing);
    for (QTreeWidgetItemIterator it(TreeView_Access); *it; ++it)
        (*it)->setFlags(editing ? (*it)->flags() | Qt::ItemIsUserCheckable
                                : (*it)->flags() & ~Qt::ItemIsUserCheckable);
}

void TForm_Arm_Main_DefineAccessUser::pMarkAll(Qt::CheckState state)
{
    if (!vEditing) return;
    for (QTreeWidgetItemIterator it(TreeView_Access); *it; ++it)
        (*it)->setCheckState(0, state);
}

void TForm_Arm_Main_DefineAccessUser::AclSaveRightsExecute()
{
    if (!vEditing) return;
    // The administrator keeps his own general settings and rights setting, whatever is marked.
    const bool self = vCompany == Session.CompanyCode && vUserID == Session.UserCode;
    QList<int> given, taken;
    for (QTreeWidgetItemIterator it(TreeView_Access); *it; ++it) {
        const int right = (*it)->data(0, Qt::UserRole).toInt();
        const bool marked = (*it)->checkState(0) == Qt::Checked;
        const bool held = (*it)->data(0, HeldRole).toBool();
        if (marked && !held) given << right;
        if (!marked && held && !(self && (right == RightSettings || right == RightSetRights))) taken << right;
    }
    try {
        pArmSetUserRights(vCompany, vUserID, given, taken);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pLoadModule();
    pBalloonStatus(1);
}

void TForm_Arm_Main_DefineAccessUser::pChooseCompany(int company)
{
    vCompany = company;
    vUserID = 0;
    vUserName.clear();
    // A remembered user is one of the company's.
    ClipBoard_UserID = 0;
    ClipBoard_UserName.clear();
    AclPaste->setEnabled(false);
    Label_User->clear();
    TreeView_Access->clear();
    ListBox_Systems->clear();
    const QJsonObject switches = fArmCompanySetting(company);
    for (const auto &[number, text, column] : Modules)
        if (switches.value(QLatin1String(column)).toInt() == 1) {
            auto *item = new QListWidgetItem(QString::fromUtf8(text), ListBox_Systems);
            item->setData(Qt::UserRole, number);
        }
    if (ListBox_Systems->count() > 0) ListBox_Systems->setCurrentRow(0);
    pSetEditing(false);
}

void TForm_Arm_Main_DefineAccessUser::AclPasteExecute()
{
    if (ClipBoard_UserID == 0) {
        pMsgError(QStringLiteral("هیچ کاربری برای کپی کردن انتخاب نشده!"));
        return;
    }
    if (vUserID == 0) return;
    if (ClipBoard_UserID == vUserID) {
        pMsgError(QStringLiteral("کاربر \" ") + vUserName + QStringLiteral(" \"  برای کپی کردن انتخاب شده!"));
        return;
    }
    if (fMsgYesNo(QStringLiteral("دسترسی های کاربر \"") + ClipBoard_UserName +
                  QStringLiteral(" \" کپی شود؟")) != mrYes)
        return;
    // Every module's rights at once, all or none.
    try {
        pArmCopyUserRights(vCompany, ClipBoard_UserID, vUserID);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pLoadModule();
}

void TForm_Arm_Main_DefineAccessUser::pChooseUser(int userId, const QString &name)
{
    vUserID = userId;
    vUserName = name;
    Label_User->setText(QStringLiteral("کاربر : ") + name);
    pLoadModule();
}

void TForm_Arm_Main_DefineAccessUser::pLoadModule()
{
    if (vUserID == 0 || !ListBox_Systems->currentItem()) return;
    TreeView_Access->clear();
    QHash<int, QTreeWidgetItem *> items;
    QList<QPair<int, int>> parents;
    // A module's rights hang under its negative number.
    for (const ArmUserRight &right :
         fArmUserRights(vCompany, vUserID, -ListBox_Systems->currentItem()->data(Qt::UserRole).toInt())) {
        auto *item = new QTreeWidgetItem({right.name});
        item->setData(0, Qt::UserRole, right.recNo);
        item->setCheckState(0, right.held ? Qt::Checked : Qt::Unchecked);
        item->setData(0, HeldRole, right.held);
        items.insert(right.recNo.toInt(), item);
        parents << qMakePair(right.recNo.toInt(), right.parent);
    }
    for (const auto &[id, parent] : parents) {
        if (items.contains(parent))
            items.value(parent)->addChild(items.value(id));
        else
            TreeView_Access->addTopLevelItem(items.value(id));
    }
    TreeView_Access->collapseAll();
    pSetEditing(false);
}
