#include "session/Unit_Main_GroupUser.h"

#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTreeWidget>

namespace {
constexpr int SystemRole = Qt::UserRole;
const QStringList FlagCaptions{QStringLiteral("نمايش"), QStringLiteral("ويرايش"), QStringLiteral("حذف")};
} // namespace

const QList<TForm_Main_GroupUser::DocumentSystem> &TForm_Main_GroupUser::fSystems()
{
    static const QList<DocumentSystem> systems{
        {QStringLiteral("حسابداري"), QStringLiteral("صدور سند حسابداري"), 1000},
        {QStringLiteral("انبار و حسابداري انبار"), QStringLiteral("اسناد انبار"), 2500},
        {QStringLiteral("خزانه داري"), QStringLiteral("اسناد خزانه"), 500},
        {QStringLiteral("فروش"), QStringLiteral("اسناد فروش"), 2000},
        {QStringLiteral("تولید"), QStringLiteral("گزارش روزانه"), 3000}};
    return systems;
}

TForm_Main_GroupUser::TForm_Main_GroupUser(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_GroupUser"));
    setWindowTitle(QStringLiteral("گروه کاربران"));
    resize(900, 560);
    vKeyTable.clear(); // the rows carry no keys of the counters
    setLayoutDirection(Qt::RightToLeft);

    TreeView = new QTreeWidget(this);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pRightToLeft(TreeView);
    Stack_Grids = new QStackedWidget(this);
    Stack_Grids->addWidget(new QWidget(this)); // a module node shows no grid
    for (const DocumentSystem &system : fSystems()) {
        auto *module = new QTreeWidgetItem(TreeView, {system.module});
        module->setData(0, SystemRole, 0);
        auto *node = new QTreeWidgetItem(module, {system.caption});
        node->setData(0, SystemRole, system.number);
        auto *grid = new TMain_CheckGrid(QStringLiteral("نام کاربر"), FlagCaptions, this);
        connect(grid, &TMain_CheckGrid::OnChanged, this, [this] { AclOk->setEnabled(true); });
        vGrids.insert(system.number, grid);
        Stack_Grids->addWidget(grid);
    }
    TreeView->expandAll();
    // The tree is as wide as its longest caption; the grids take the rest.
    TreeView->resizeColumnToContents(0);
    TreeView->setMinimumWidth(TreeView->columnWidth(0) + 2 * TreeView->frameWidth() +
                              TreeView->verticalScrollBar()->sizeHint().width());
    connect(TreeView, &QTreeWidget::currentItemChanged, this, &TForm_Main_GroupUser::TreeViewChange);

    CheckBoxSetAllView = new QCheckBox(FlagCaptions[0], this);
    CheckBoxSetAllEdit = new QCheckBox(FlagCaptions[1], this);
    CheckBoxSetAllDelete = new QCheckBox(FlagCaptions[2], this);
    CheckBoxShowDisableUsers = new QCheckBox(QStringLiteral("نمايش کاربران غير فعال"), this);
    auto *setAll = new QGroupBox(QStringLiteral("  انتخاب همه  "), this);
    auto *setAllLayout = new QHBoxLayout(setAll);
    int flag = 0;
    for (QCheckBox *box : {CheckBoxSetAllView, CheckBoxSetAllEdit, CheckBoxSetAllDelete}) {
        setAllLayout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, flag](bool on) { pSetAllCheckBox(flag, on); });
        ++flag;
    }
    connect(CheckBoxShowDisableUsers, &QCheckBox::toggled, this, [this](bool show) {
        for (TMain_CheckGrid *grid : std::as_const(vGrids))
            grid->pShowInactive(show);
    });

    auto *buttons = new QHBoxLayout;
    for (QAction *action : {AclOk, AclUndo, AclExit}) {
        auto *button = new QPushButton(action->text(), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        button->setEnabled(action->isEnabled());
        buttons->addWidget(button);
    }
    buttons->addStretch();
    StatusBar = new QStatusBar(this);

    auto *body = new QHBoxLayout;
    body->addWidget(TreeView, 1);
    body->addWidget(Stack_Grids, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    auto *options = new QHBoxLayout;
    options->addWidget(setAll);
    options->addWidget(CheckBoxShowDisableUsers);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);
    // No edit mode of its own: the ticks can always change, OK is enabled by a change.
    pLock(true);
    AclUndo->setEnabled(true);
}

TMain_CheckGrid *TForm_Main_GroupUser::fGrid(int system) const
{
    return vGrids.value(system);
}

int TForm_Main_GroupUser::fSelectedSystem() const
{
    const QTreeWidgetItem *item = TreeView->currentItem();
    return item ? item->data(0, SystemRole).toInt() : 0;
}

void TForm_Main_GroupUser::pSelectSystem(int system)
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, SystemRole).toInt() == system) TreeView->setCurrentItem(*it);
}

// Every other user of the company has a row under every system: the stored ticks, or none.
bool TForm_Main_GroupUser::pShowFor(int viewerId, const QString &viewerName)
{
    vViewer = viewerId;
    vViewerName = viewerName;
    for (TMain_CheckGrid *grid : std::as_const(vGrids))
        grid->pClear();
    try {
        vVersion = fRecordVersion(QStringLiteral("main.usergroups"), {QString::number(viewerId)});
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT S.System, U.UserID, U.UserName, U.Active, COALESCE(G.AccessView, 0), "
                           "COALESCE(G.AccessEdit, 0), COALESCE(G.AccessDelete, 0) "
                           "FROM Tbl_Main_DefineUser U CROSS JOIN unnest(?::int[]) AS S(System) "
                           "LEFT JOIN Tbl_Main_GroupUser G ON G.Company = U.Company AND G.UserID = ? "
                           "AND G.UserView = U.UserID AND G.System = S.System "
                           "WHERE U.Company = ? AND U.UserID <> ? ORDER BY U.UserName, U.UserID"),
            {fSqlIntArray(vGrids.keys()), viewerId, Session.CompanyCode, viewerId});
        while (q.next())
            if (TMain_CheckGrid *grid = vGrids.value(q.value(0).toInt()))
                grid->pAddRow(q.value(1).toInt(), q.value(2).toString(),
                              {q.value(4).toInt() == 1, q.value(5).toInt() == 1, q.value(6).toInt() == 1},
                              q.value(3).toInt() == 1);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    for (TMain_CheckGrid *grid : std::as_const(vGrids))
        grid->pShowInactive(CheckBoxShowDisableUsers->isChecked());
    // The first system's grid is shown, not the empty page of its module node.
    TreeView->setCurrentItem(TreeView->topLevelItem(0)->child(0));
    StatusBar->showMessage(QStringLiteral("نام کاربر : ") + viewerName);
    AclOk->setEnabled(false);
    return true;
}

void TForm_Main_GroupUser::TreeViewChange()
{
    TMain_CheckGrid *grid = vGrids.value(fSelectedSystem());
    Stack_Grids->setCurrentIndex(grid ? Stack_Grids->indexOf(grid) : 0);
    for (QCheckBox *box :
         {CheckBoxSetAllView, CheckBoxSetAllEdit, CheckBoxSetAllDelete, CheckBoxShowDisableUsers})
        box->setEnabled(grid != nullptr);
    if (grid)
        grid->fModel()->setHeaderData(0, Qt::Horizontal,
                                      QStringLiteral("نام کاربر ( تعداد : %1 )").arg(grid->fRowCount()));
}

void TForm_Main_GroupUser::pSetAllCheckBox(int flag, bool on)
{
    if (TMain_CheckGrid *grid = vGrids.value(fSelectedSystem())) grid->pSetAll(flag, on);
}

// The groups widen what a user may reach, so they are guarded by the rights editor's right.
void TForm_Main_GroupUser::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ذخیره"), 11)) return;
    QList<int> systems, users, view, edit, remove;
    for (auto it = vGrids.cbegin(); it != vGrids.cend(); ++it) {
        const TMain_CheckGrid *grid = it.value();
        for (int row = 0; row < grid->fRowCount(); ++row)
            systems << it.key();
        users << grid->fUserIds();
        view << grid->fFlags(0);
        edit << grid->fFlags(1);
        remove << grid->fFlags(2);
    }
    const bool saved = fInTransaction([&] {
        pExecSQL(QStringLiteral("SELECT Main.SP_SaveGroupUser(?, ?, ?::int[], ?::int[], ?::int[], ?::int[], "
                                "?::int[], ?::bigint)"),
                 {Session.CompanyCode, vViewer, fSqlIntArray(systems), fSqlIntArray(users),
                  fSqlIntArray(view), fSqlIntArray(edit), fSqlIntArray(remove), vVersion});
    });
    if (!saved) return;
    AclOk->setEnabled(false);
    accept();
}

void TForm_Main_GroupUser::AclSearchExecute()
{
    if (vViewer != 0) pShowFor(vViewer, vViewerName);
}

void TForm_Main_GroupUser::AclUndoExecute()
{
    AclOk->setEnabled(false);
    QDialog::reject();
}

void TForm_Main_GroupUser::closeEvent(QCloseEvent *event)
{
    for (QCheckBox *box : {CheckBoxSetAllView, CheckBoxSetAllEdit, CheckBoxSetAllDelete})
        box->setChecked(false);
    AclOk->setEnabled(false);
    TFormBase::closeEvent(event);
}
