#include "session/Unit_Main_DefineAccessUser.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"

#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include <QMouseEvent>
#include <QStyleOptionViewItem>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QTreeWidget>

namespace {
constexpr int RecNoRole = Qt::UserRole;
// The mark a node had, so that a change of its flags is not taken for a tick.
constexpr int MarkRole = Qt::UserRole + 1;

// The rights module of the menus the main window shows, 0 for none or one without its own rights.
int fShownModule()
{
    static const std::pair<const char *, int> frames[] = {
        {"Frame_Exr_Main", 1},  {"Frame_Acc_Main", 2},   {"Frame_Fee_Main", 3},   {"Frame_Buy_Main", 4},
        {"Frame_Clr_Main", 5},  {"Frame_Sal_Main", 6},   {"Frame_Ass_Main", 7},   {"Frame_Rep_Main", 8},
        {"Frame_Fin_Main", 10}, {"Frame_Buy_Order", 11}, {"Frame_Cash_Main", 12}, {"Frame_Por_Main", 13},
        {"Frame_Bud_Main", 14}, {"Frame_Cos_Main", 15},  {"Frame_Arm_Main", 16},  {"Frame_Loan_Main", 17},
        {"Frame_Store_Main", 18}};
    const TForm_Main *shell = Form_Main();
    const TFrame_Menu *frame = shell ? shell->fShownFrame() : nullptr;
    if (!frame) return 0;
    for (const auto &[name, module] : frames)
        if (frame->objectName() == QLatin1String(name)) return module;
    return 0;
}

// A user never takes away their own rights of system settings and of this editor.
bool fKeptForOwner(int userId, int right)
{
    return userId == Session.UserCode && (right == 1 || right == 11);
}
} // namespace

TForm_Main_DefineAccessUser::TForm_Main_DefineAccessUser(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_DefineAccessUser"));
    setWindowTitle(QStringLiteral("تنظيم محدوده دسترسي کاربران"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable.clear(); // rights carry no keys of the counters

    ComboBox_System = new QComboBox(this);
    const std::pair<int, const char *> modules[] = {{1, "خزانه داري"},
                                                    {2, "حسابداري"},
                                                    {3, "حقوق ، دستمزد و تایم شیت"},
                                                    {4, "تدارکات و خرید"},
                                                    {5, "انبار و حسابداري انبار"},
                                                    {6, "فروش و حسابداری فروش"},
                                                    {7, "اموال و دارايي ثابت"},
                                                    {13, "تولید"},
                                                    {15, "بهای تمام شده"},
                                                    {18, "فروش فروشگاهی"},
                                                    {16, "تجمیع و ترکیب"},
                                                    {14, "بودجه"},
                                                    {10, "مجامع"},
                                                    {11, "سفارشات خارجی"},
                                                    {12, "مدیریت وجوه نقد"},
                                                    {17, "تسهیلات"},
                                                    {8, "انتشار اطلاعات"},
                                                    {9, "عمومی"}};
    for (const auto &[number, caption] : modules)
        ComboBox_System->addItem(QString::fromUtf8(caption), number);
    // It opens on the module whose menus the user is in, where the right sought usually lies.
    const int shownAt = ComboBox_System->findData(fShownModule());
    ComboBox_System->setCurrentIndex(std::max(shownAt, 0));
    // Its list drops below it rather than over it, where a click left in place would take the module
    // under the pointer.
    ComboBox_System->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    ComboBox_System->setMaxVisibleItems(ComboBox_System->count());
    connect(ComboBox_System, &QComboBox::activated, this, &TForm_Main_DefineAccessUser::ComboBox_SystemClick);
    // Escape in the dropped list closes the list only, never the window behind it.
    ComboBox_System->view()->installEventFilter(this);
    Label_UserID = new QLabel(this);
    Label_UserID->hide();
    MyEdit_UserName = new TMyEdit(this);
    MyEdit_UserName->setReadOnly(true);
    WWLDBTreeView1 = new QTreeWidget(this);
    WWLDBTreeView1->setHeaderHidden(true);
    WWLDBTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WWLDBTreeView1->setCursor(Qt::PointingHandCursor);
    WWLDBTreeView1->setToolTip(QStringLiteral("باز نمودن کل درخت"));
    WWLDBTreeView1->installEventFilter(this);
    WWLDBTreeView1->viewport()->installEventFilter(this);
    connect(WWLDBTreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) {
        if (!vDoubleOnTick) pToggle(node);
    });
    connect(WWLDBTreeView1, &QTreeWidget::itemChanged, this, &TForm_Main_DefineAccessUser::pMarkSubtree);

    const auto action = [this](const QString &caption, void (TForm_Main_DefineAccessUser::*execute)()) {
        auto *a = new QAction(caption, this);
        connect(a, &QAction::triggered, this, execute);
        return a;
    };
    AclSelectUser =
        action(QStringLiteral("انتخاب کاربر"), &TForm_Main_DefineAccessUser::AclSelectUserExecute);
    AclSelectAll = action(QStringLiteral("انتخاب همه"), &TForm_Main_DefineAccessUser::AclSelectAllExecute);
    AclNoSelectAll =
        action(QStringLiteral("خارج کردن از انتخاب"), &TForm_Main_DefineAccessUser::AclNoSelectAllExecute);
    AclCopy = action(QStringLiteral("کپی دسترسی های کاربر"), &TForm_Main_DefineAccessUser::AclCopyExecute);
    AclPaste =
        action(QStringLiteral("چسباندن دسترسی های کاربر"), &TForm_Main_DefineAccessUser::AclPasteExecute);
    tbFullExCol = action(QStringLiteral("باز نمودن کل درخت"), &TForm_Main_DefineAccessUser::tbFullExColClick);
    AclPaste->setEnabled(false);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclEdit, AclUndo, AclSelectAll, AclNoSelectAll, tbFullExCol, AclCopy, AclPaste, AclExit});
    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("انتخاب کاربر :"), this));
    choice->addWidget(MyEdit_UserName);
    auto *pick = new QToolBar(this);
    pick->addAction(AclSelectUser);
    choice->addWidget(pick);
    choice->addWidget(new QLabel(QStringLiteral("انتخاب سیستم : "), this));
    choice->addWidget(ComboBox_System);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(choice);
    layout->addWidget(WWLDBTreeView1);
    // Tall enough for a module's tree to be read a screenful at a time (its own hint showed seven nodes),
    // inside a 1366x768 screen.
    resize(820, 600);
    pLockTree(true);
}

int TForm_Main_DefineAccessUser::fUserId() const
{
    return Label_UserID->text().toInt();
}

QString TForm_Main_DefineAccessUser::fModuleCaption() const
{
    return ComboBox_System->currentText();
}

// Browse: the marks are fixed and the module can change. Edit: the marks can be flipped.
void TForm_Main_DefineAccessUser::pLockTree(bool browse)
{
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    AclSelectAll->setEnabled(!browse);
    AclNoSelectAll->setEnabled(!browse);
    AclEdit->setEnabled(browse && fUserId() > 0);
    ComboBox_System->setEnabled(browse);
    // While editing one click on a node's tick box flips it, as a tick box does, with its subtree
    // (pMarkSubtree); its parent keeps its mark.
    for (QTreeWidgetItemIterator it(WWLDBTreeView1); *it; ++it)
        (*it)->setFlags(browse ? (*it)->flags() & ~Qt::ItemIsUserCheckable
                               : (*it)->flags() | Qt::ItemIsUserCheckable);
    for (QAction *a : {AclNew, AclDelete, AclFirst, AclBack, AclNext, AclLast, AclPrinting})
        a->setEnabled(false);
}

void TForm_Main_DefineAccessUser::pChooseUser(int userId, const QString &userName)
{
    Label_UserID->setText(QString::number(userId));
    MyEdit_UserName->setText(userName);
    ComboBox_SystemClick();
}

void TForm_Main_DefineAccessUser::AclSelectUserExecute()
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("تفصیلی مرتبط"), QStringLiteral("150"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("UserName"), QStringLiteral("نام کاربر"), QStringLiteral("150"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.FormInit(
        QStringLiteral(
            "(SELECT T1.UserID, T1.Company, T1.UserName, T1.Active, "
            "T2.NamePersona || ' ' || T2.FamilyPersona AS NameFormal "
            "FROM Tbl_Main_DefineUser T1 LEFT JOIN Tbl_Acc_DefinePersona T2 "
            "ON T1.RNPersona = T2.RecNo AND T1.Company = T2.Company WHERE T1.Company = %1) Tbl_Test")
            .arg(Session.CompanyCode),
        QStringLiteral("ليست کاربران"),
        QStringLiteral(" AND Active = 1 AND NOT Main.Fun_IsBuiltInAdministrator(UserName)"), {}, false, 120,
        0, false);
    list.ConfigForm(400);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pChooseUser(list.ADO_MultiList->value(QStringLiteral("UserID")).toInt(),
                list.ADO_MultiList->asString(QStringLiteral("UserName")));
}

// The chosen module's subtree, each node ticked when the user holds its right.
void TForm_Main_DefineAccessUser::ComboBox_SystemClick()
{
    if (fUserId() <= 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pLockTree(true);
    WWLDBTreeView1->clear();
    vHeld.clear();
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT T.RecNo, T.ParentID, T.Name, A.StateIndex IS NOT NULL "
                           "FROM Main.Fun_FindChilds(?, 0) T LEFT JOIN Tbl_Main_DefineAccessUser A "
                           "ON A.Company = ? AND A.UserID = ? AND A.StateIndex = T.RecNo ORDER BY T.RecNo"),
            {-ComboBox_System->currentData().toInt(), Session.CompanyCode, fUserId()});
        QHash<int, QTreeWidgetItem *> nodes;
        QList<QPair<QTreeWidgetItem *, int>> parents;
        while (q.next()) {
            auto *node = new QTreeWidgetItem({q.value(2).toString()});
            const int recNo = q.value(0).toInt();
            node->setData(0, RecNoRole, recNo);
            node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable); // tickable only while editing
            node->setCheckState(0, q.value(3).toBool() ? Qt::Checked : Qt::Unchecked);
            node->setData(0, MarkRole, node->checkState(0));
            if (q.value(3).toBool()) vHeld.insert(recNo);
            nodes.insert(recNo, node);
            parents << qMakePair(node, q.value(1).toInt());
        }
        for (const auto &[node, parent] : std::as_const(parents))
            if (QTreeWidgetItem *up = nodes.value(parent))
                up->addChild(node);
            else
                WWLDBTreeView1->addTopLevelItem(node);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return;
    }
    WWLDBTreeView1->collapseAll();
    QApplication::restoreOverrideCursor();
}

QTreeWidgetItem *TForm_Main_DefineAccessUser::fNode(int recNo) const
{
    for (QTreeWidgetItemIterator it(WWLDBTreeView1); *it; ++it)
        if ((*it)->data(0, RecNoRole).toInt() == recNo) return *it;
    return nullptr;
}

bool TForm_Main_DefineAccessUser::fGranted(int recNo) const
{
    const QTreeWidgetItem *node = fNode(recNo);
    return node && node->checkState(0) == Qt::Checked;
}

// Only while editing; the node's subtree follows it (pMarkSubtree), its parent does not.
void TForm_Main_DefineAccessUser::pToggle(QTreeWidgetItem *node)
{
    if (!node || !fEditing()) return;
    node->setCheckState(0, node->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// A branch ticked grants the rights under it, unticked takes them away: a branch's right alone opens
// nothing. The marks as read (a branch held without its children) stay until the branch is flipped.
void TForm_Main_DefineAccessUser::pMarkSubtree(QTreeWidgetItem *node)
{
    const Qt::CheckState mark = node->checkState(0);
    if (node->data(0, MarkRole).toInt() == mark) return; // its flags changed, not its mark
    node->setData(0, MarkRole, mark);
    if (!fEditing()) return;
    // each child's change comes back here for its own children: the walk is as deep as the tree
    for (int i = 0; i < node->childCount(); ++i)
        node->child(i)->setCheckState(0, mark);
}

QRect TForm_Main_DefineAccessUser::fTickRect(QTreeWidgetItem *node) const
{
    QStyleOptionViewItem option;
    option.initFrom(WWLDBTreeView1);
    option.rect = WWLDBTreeView1->visualItemRect(node);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = node->text(0);
    return WWLDBTreeView1->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option,
                                                   WWLDBTreeView1);
}

bool TForm_Main_DefineAccessUser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && WWLDBTreeView1 &&
        watched == WWLDBTreeView1->viewport()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        QTreeWidgetItem *node = WWLDBTreeView1->itemAt(at);
        vDoubleOnTick = node && fTickRect(node).contains(at);
    }
    // (the event's kind first: the list's own events come on while the window is taken down)
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && watched == ComboBox_System->view()) {
        event->accept(); // the list takes its Escape as a key, and closes
        return false;
    }
    if (watched == WWLDBTreeView1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            pToggle(WWLDBTreeView1->currentItem());
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Main_DefineAccessUser::pSetAll(bool granted)
{
    for (QTreeWidgetItemIterator it(WWLDBTreeView1); *it; ++it)
        (*it)->setCheckState(0, granted ? Qt::Checked : Qt::Unchecked);
}

void TForm_Main_DefineAccessUser::AclSelectAllExecute()
{
    pSetAll(true);
}

void TForm_Main_DefineAccessUser::AclNoSelectAllExecute()
{
    pSetAll(false);
}

void TForm_Main_DefineAccessUser::tbFullExColClick()
{
    pToggleWholeTree(WWLDBTreeView1);
}

void TForm_Main_DefineAccessUser::AclEditExecute()
{
    if (fUserId() <= 0 || fAccessDenied(QStringLiteral("ويرايش"), 11)) return;
    pLockTree(false);
}

void TForm_Main_DefineAccessUser::AclUndoExecute()
{
    pLockTree(true);
    ComboBox_SystemClick();
}

// Only the rights whose mark differs from what the user holds are written.
void TForm_Main_DefineAccessUser::AclOkExecute()
{
    const int userId = fUserId();
    QList<int> grant, revoke;
    for (QTreeWidgetItemIterator it(WWLDBTreeView1); *it; ++it) {
        const int right = (*it)->data(0, RecNoRole).toInt();
        const bool granted = (*it)->checkState(0) == Qt::Checked;
        if (granted && !vHeld.contains(right)) grant << right;
        if (!granted && vHeld.contains(right) && !fKeptForOwner(userId, right)) revoke << right;
    }
    const bool saved = fInTransaction([&] {
        pExecSQL(QStringLiteral("SELECT Main.SP_ChangeRights(?, ?, ?::int[], ?::int[])"),
                 {Session.CompanyCode, userId, fSqlIntArray(grant), fSqlIntArray(revoke)});
    });
    if (!saved) return;
    pControlUsers(this, TOperationType::OpEdit, userId, {}, fModuleCaption(),
                  QStringLiteral(" دسترسی کاربر ") + MyEdit_UserName->text() + QStringLiteral(" درسیستم ") +
                      fModuleCaption() + QStringLiteral(" ویرایش شد"));
    DM_Main().CADO_DefineAccessUser();
    // One's own rights changed show in one's own menus at once.
    if (userId == Session.UserCode) Registry::fCallHook(QStringLiteral("TForm_Main.pRightsTakenUp"));
    ComboBox_SystemClick();
    pBalloonStatus(1);
}

void TForm_Main_DefineAccessUser::AclCopyExecute()
{
    ClipBoard_UserID = fUserId();
    ClipBoard_UserName = MyEdit_UserName->text();
    AclPaste->setEnabled(ClipBoard_UserID > 0);
}

// The target gets exactly the copied user's rights, in all modules, as one transaction.
void TForm_Main_DefineAccessUser::AclPasteExecute()
{
    const int target = fUserId();
    if (ClipBoard_UserID <= 0) {
        pMsgError(QStringLiteral("هیچ کاربری برای کپی کردن انتخاب نشده!"));
        return;
    }
    if (ClipBoard_UserID == target) {
        pMsgError(QStringLiteral("کاربر") + QStringLiteral(" \" ") + ClipBoard_UserName +
                  QStringLiteral(" \"  ") + QStringLiteral("برای کپی کردن انتخاب شده!"));
        return;
    }
    if (target <= 0) return;
    if (fMsgYesNo(QStringLiteral("دسترسی های کاربر") + QStringLiteral(" \"") + ClipBoard_UserName +
                  QStringLiteral(" \"") + QStringLiteral(" کپی شود؟")) != mrYes)
        return;
    const bool copied = fInTransaction([&] {
        pExecSQL(QStringLiteral("SELECT Main.SP_CopyRights(?, ?, ?)"),
                 {Session.CompanyCode, target, ClipBoard_UserID});
    });
    if (!copied) return;
    pControlUsers(this, TOperationType::OpEdit, target, {}, MyEdit_UserName->text(),
                  QStringLiteral(" دسترسی های کاربر ") + ClipBoard_UserName + QStringLiteral(" به کاربر ") +
                      MyEdit_UserName->text() + QStringLiteral(" کپی شد"));
    DM_Main().CADO_DefineAccessUser();
    ComboBox_SystemClick();
}
