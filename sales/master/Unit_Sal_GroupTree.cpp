#include "master/Unit_Sal_GroupTree.h"

#include "Unit_Clr_ListForm.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "master/Unit_Sal_GroupTreeData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>

TForm_Sal_GroupTree::TForm_Sal_GroupTree(const SalTreeSpec &spec, QWidget *parent)
    : TFormBase(parent), vSpec(spec)
{
    setObjectName(QLatin1String(spec.objectName));
    setWindowTitle(spec.caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeySchema = spec.detailAccount ? QStringLiteral("dbo") : QStringLiteral("Sal");
    vKeyTable = spec.detailAccount ? QStringLiteral("View_Acc_ListFormal")
                                   : QString::fromLatin1(spec.groupTable).section(u'.', 1);
    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView"), this);
    MyEdit_CodeParent = new TMyEdit(this);
    MyEdit_CodeParent->setReadOnly(true);
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setMaxLength(20);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setMaxLength(100);
    Edit_Search = new QLineEdit(this);
    Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
    ADO_Members = new DataSet(this);
    const SqlStatement none = fSalNoGroupMembers();
    ADO_Members->setSql(none.sql, none.values);
    ADO_Members->open();
    StatusBar = new QLabel(this);
    AclAdd = fAddAction("AclAdd", QStringLiteral("افزودن ") + spec.memberNoun + QStringLiteral(" به گروه"),
                        [this] { AclAddExecute(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف ") + spec.memberNoun + QStringLiteral(" از گروه"),
                        [this] { AclDelExecute(); });
    AclFind = fAddAction("AclFind", QStringLiteral("جستجو"), [this] { AclFindExecute(); });
    AclNextFind = fAddAction("AclNextFind", QStringLiteral("بعدي"), [this] { AclNextFindExecute(); });
    AclBackFind = fAddAction("AclBackFind", QStringLiteral("قبلي"), [this] { AclBackFindExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { AclPrintPreviewExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclNew->setText(QStringLiteral("ايجاد شاخه جديد"));
    AclEdit->setText(QStringLiteral("ويرايش شاخه انتخابي"));
    AclDelete->setText(QStringLiteral("حذف شاخه انتخابي"));
    TreeView->setContextMenuPolicy(Qt::ActionsContextMenu);
    TreeView->addActions({AclNew, AclEdit, AclDelete});
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!fEditing()) AclSearchExecute();
    });
    connect(Edit_Search, &QLineEdit::returnPressed, AclFind, &QAction::trigger);
    // The status bar names the path of the member row the user is on.
    connect(ADO_Members, &DataSet::currentChanged, this, [this] {
        StatusBar->setText(ADO_Members->isEmpty()
                               ? QString()
                               : vSpec.statusTitle + ADO_Members->asString(QStringLiteral("RouterName")));
    });
    resize(1100, 640);
}

void TForm_Sal_GroupTree::pBuildLayout(const QList<QPair<QString, QString>> &memberColumns)
{
    MyDBGrid_Members = fListGrid(ADO_Members, memberColumns, this);
    ToolBar_Tree = new QToolBar(this);
    ToolBar_Tree->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo});
    auto *mainBar = new QToolBar(this);
    mainBar->addActions({AclPrintPreview, AclExit});
    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_Code, 1);
    code->addWidget(MyEdit_CodeParent, 2);
    Layout_Fields = new QFormLayout;
    Layout_Fields->addRow(QStringLiteral("کد گروه :"), code);
    Layout_Fields->addRow(QStringLiteral("عنوان گروه :"), MyEdit_Name);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    search->addWidget(Edit_Search, 1);
    auto *searchBar = new QToolBar(this);
    searchBar->addActions({AclFind, AclBackFind, AclNextFind});
    search->addWidget(searchBar);
    auto *tree = new QVBoxLayout;
    tree->addLayout(Layout_Fields);
    tree->addWidget(TreeView, 1);
    tree->addLayout(search);
    auto *memberBar = new QToolBar(this);
    memberBar->addActions({AclAdd, AclDel});
    Layout_Side = new QVBoxLayout;
    Layout_Side->addWidget(memberBar);
    Layout_Side->addWidget(MyDBGrid_Members, 1);
    auto *panes = new QHBoxLayout;
    panes->addLayout(tree, 2);
    panes->addLayout(Layout_Side, 3);
    auto *bars = new QHBoxLayout;
    bars->addWidget(ToolBar_Tree);
    bars->addStretch(1);
    bars->addWidget(mainBar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bars);
    layout->addLayout(panes, 1);
    layout->addWidget(StatusBar);
    addEditControls({MyEdit_Code, MyEdit_Name});
    addBrowseControls({TreeView, MyDBGrid_Members, Edit_Search});
}

void TForm_Sal_GroupTree::pAddNameEN()
{
    MyEdit_NameEN = new TMyEdit(this);
    MyEdit_NameEN->setObjectName(QStringLiteral("MyEdit_NameEN"));
    MyEdit_NameEN->setMaxLength(100);
    MyEdit_NameEN->SetEnterLanguage(TLanguage::EN);
    Layout_Fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameEN);
    addEditControls({MyEdit_NameEN});
}

void TForm_Sal_GroupTree::pAddExpandCollapse()
{
    AclExpand = fAddAction(
        "AclExpand", QStringLiteral("باز کردن تمامي شاخه ها"), [this] { TreeView->expandAll(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    AclCollapse = fAddAction(
        "AclCollapse", QStringLiteral("بستن تمامي شاخه ها"), [this] { TreeView->collapseAll(); },
        QKeySequence(Qt::CTRL | Qt::Key_D));
    ToolBar_Tree->addActions({AclExpand, AclCollapse});
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    TreeView->addActions({separator, AclExpand, AclCollapse});
}

void TForm_Sal_GroupTree::pSetTreeRights(int newRight, int editRight, int deleteRight, int addRight,
                                         int removeRight)
{
    pSetRight(Verb::New, newRight, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, editRight, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, deleteRight, QStringLiteral("حذف"));
    vRightAdd = addRight;
    vRightRemove = removeRight;
}

void TForm_Sal_GroupTree::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(TreeView);
}

int TForm_Sal_GroupTree::fSelectedKey() const
{
    const QModelIndex current = TreeView->currentIndex();
    return current.isValid() ? Model->fKey(current).toInt() : 0;
}

bool TForm_Sal_GroupTree::fSelectNode(int recNo)
{
    const QModelIndex index = Model->fIndexOfKey(recNo);
    if (!index.isValid()) return false;
    TreeView->setCurrentIndex(index);
    AclSearchExecute();
    return true;
}

void TForm_Sal_GroupTree::pEnsureRoot(int tree)
{
    if (Model->fNodeCount() > 0) return;
    // The first opening makes the tree's root, for any user; a root another user made meanwhile stands.
    if (!fInTransaction([&] { pSalEnsureGroupRoot(vSpec.kind, tree); }))
        return;
    pOpenTree();
}

void TForm_Sal_GroupTree::AclSearchExecute()
{
    const QModelIndex current = TreeView->currentIndex();
    vRecNo = fSelectedKey();
    const int parent = current.isValid() ? Model->fValue(current, QStringLiteral("RNChild")).toInt() : 0;
    const QString code =
        current.isValid() ? Model->fValue(current, QStringLiteral("GroupCode")).toString() : QString();
    const QString parentCode =
        parent ? fSalGroupCode(QLatin1String(vSpec.groupTable), parent) : QString();
    MyEdit_CodeParent->setText(parentCode);
    MyEdit_Code->setText(code.mid(parentCode.size()));
    MyEdit_Name->setText(current.isValid() ? Model->fValue(current, QStringLiteral("GroupName")).toString()
                                           : QString());
    if (MyEdit_NameEN)
        MyEdit_NameEN->setText(
            current.isValid() ? Model->fValue(current, QStringLiteral("GroupNameEN")).toString() : QString());
    pOpenMembers();
    pLock(true);
    const bool any = current.isValid();
    const bool root = any && parent == 0;
    AclNew->setEnabled(any && ToolBar_Tree->isVisibleTo(this));
    AclEdit->setEnabled(any && !root && ToolBar_Tree->isVisibleTo(this));
    AclDelete->setEnabled(any && !root && ToolBar_Tree->isVisibleTo(this) && !fHasChildren(vRecNo, false) &&
                          !fHasMembers(vRecNo, false) &&
                          Model->fValue(current, QStringLiteral("CodeFormal")).toString().isEmpty());
    AclAdd->setEnabled(any);
    AclDel->setEnabled(!ADO_Members->isEmpty());
    AclPrintPreview->setEnabled(!ADO_Members->isEmpty());
}

void TForm_Sal_GroupTree::pOpenMembers()
{
    const SqlStatement members = fMembers();
    ADO_Members->setSql(members.sql, members.values);
    ADO_Members->close();
    ADO_Members->open();
    StatusBar->setText(ADO_Members->isEmpty()
                           ? QString()
                           : vSpec.statusTitle + ADO_Members->asString(QStringLiteral("RouterName")));
}

bool TForm_Sal_GroupTree::fHasChildren(int group, bool show) const
{
    const bool any = fSalGroupHasChildren(QLatin1String(vSpec.groupTable), group);
    if (any && show) pMsgError(QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است."));
    return any;
}

bool TForm_Sal_GroupTree::fHasMembers(int group, bool show) const
{
    const bool any = fSalGroupHasMembers(vSpec.memberTable, group);
    if (any && show)
        pMsgError(QStringLiteral("برای شاخه انتخابی ") + vSpec.memberNoun +
                  QStringLiteral(" معرفی شده است."));
    return any;
}

bool TForm_Sal_GroupTree::fIssued(int group, int member, bool show, bool postedOnly) const
{
    const QString message = fSalGroupIssued(vSpec.kind, group, member, postedOnly);
    if (!message.isEmpty() && show) pMsgError(message);
    return !message.isEmpty();
}

int TForm_Sal_GroupTree::fMemberOfRow() const
{
    return ADO_Members->value(vSpec.memberColumn).toInt();
}

void TForm_Sal_GroupTree::pNameENColumn(QStringList &columns, QVariantList &values) const
{
    if (!MyEdit_NameEN) return;
    columns << QStringLiteral("GroupNameEN");
    values << MyEdit_NameEN->text().trimmed();
}

void TForm_Sal_GroupTree::pNewGroupColumns(QStringList &columns, QVariantList &values) const
{
    pNameENColumn(columns, values);
}

void TForm_Sal_GroupTree::pEditColumns(QStringList &columns, QVariantList &values) const
{
    pNameENColumn(columns, values);
}

void TForm_Sal_GroupTree::AclNewExecute()
{
    if (vRecNo == 0) return;
    if (fVerbDenied(Verb::New) || fHasMembers(vRecNo, true)) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_CodeParent->setText(
        Model->fValue(TreeView->currentIndex(), QStringLiteral("GroupCode")).toString());
    MyEdit_Code->clear();
    MyEdit_Code->setReadOnly(!vCodeEditable);
    MyEdit_Name->clear();
    if (MyEdit_NameEN) MyEdit_NameEN->clear();
    fSetFocus(MyEdit_Name);
}

void TForm_Sal_GroupTree::AclEditExecute()
{
    if (vRecNo == 0 || !AclEdit->isEnabled() || fVerbDenied(Verb::Edit)) return;
    if (fIssued(vRecNo, 0, true)) return;
    vNew = false;
    pLock(false);
    MyEdit_Code->setReadOnly(!vCodeEditable);
    fSetFocus(MyEdit_Name);
}

void TForm_Sal_GroupTree::AclDeleteExecute()
{
    if (vRecNo == 0 || !AclDelete->isEnabled() || fVerbDenied(Verb::Delete)) return;
    if (fHasChildren(vRecNo, true) || fHasMembers(vRecNo, true) || fIssued(vRecNo, 0, true)) return;
    const int parent = Model->fValue(TreeView->currentIndex(), QStringLiteral("RNChild")).toInt();
    if (!fInTransaction([this] { pSalDeleteGroup(QLatin1String(vSpec.groupTable), vRecNo); }))
        return;
    pOpenTree();
    fSelectNode(parent);
    pBalloonStatus(8);
}

void TForm_Sal_GroupTree::AclUndoExecute()
{
    pLock(true);
    AclSearchExecute();
}

bool TForm_Sal_GroupTree::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    MyEdit_Code->setText(MyEdit_Code->text().trimmed());
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام گروه"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (!vNew && MyEdit_Code->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد گروه"));
        fSetFocus(MyEdit_Code);
        return true;
    }
    return false;
}

void TForm_Sal_GroupTree::pSave()
{
    const QString table = QLatin1String(vSpec.groupTable);
    try {
        if (!vNew) {
            QStringList columns{QStringLiteral("GroupCode"), QStringLiteral("GroupName")};
            QVariantList values{QString(MyEdit_CodeParent->text() + MyEdit_Code->text()),
                                MyEdit_Name->text()};
            pEditColumns(columns, values);
            pSalUpdateGroup(table, vRecNo, columns, values);
            return;
        }
        const int parent = vRecNo;
        const int key = fGeneratePK(vKeySchema, vKeyTable);
        // The proposal and the insert in one transaction, under the server's lock for the parent.
        const QString code =
            MyEdit_Code->text().isEmpty()
                ? fSalNextGroupCode(vSpec.kind, parent)
                : QString(MyEdit_CodeParent->text() + MyEdit_Code->text());
        QStringList columns{QStringLiteral("RecNo"), QStringLiteral("Company"), QStringLiteral("RNChild"),
                            QStringLiteral("GroupCode"), QStringLiteral("GroupName")};
        QVariantList values{key, Session.CompanyCode, parent, code, MyEdit_Name->text()};
        pNewGroupColumns(columns, values);
        pSalInsertGroup(table, columns, values);
        vRecNo = key;
    } catch (const SqlError &e) {
        // Another user took the code meanwhile, or it was typed twice: the tree's unique index refused it.
        const QByteArray index =
            (QString::fromLatin1(vSpec.groupTable).section(u'.', 1) + QLatin1String("_Code")).toLatin1();
        if (!fIsUniqueViolation(e.text, index.constData())) throw;
        pMsgDuplicate(QStringLiteral("کد گروه"));
        fSetFocus(MyEdit_Code);
        throw ActionAborted();
    }
}

void TForm_Sal_GroupTree::pDone(Verb verb)
{
    if (verb != Verb::Save) return;
    const int key = vRecNo;
    pOpenTree();
    TreeView->setCurrentIndex(Model->fIndexOfKey(key));
}

int TForm_Sal_GroupTree::fAddMembers(const QList<int> &members)
{
    if (vRecNo == 0 || fHasChildren(vRecNo, true)) return 0;
    int added = 0;
    // A member the tree holds already (an item in any goods group, a customer in this group) is passed over.
    const bool done =
        fInTransaction([&] { added = fSalAddGroupMembers(vSpec.memberTable, vSpec.memberColumn, vRecNo, members); });
    AclSearchExecute();
    return done ? added : 0;
}

bool TForm_Sal_GroupTree::fRemoveMembers(const QList<int> &memberRecNos)
{
    const bool done = fInTransaction([&] { pSalRemoveGroupMembers(vSpec.memberTable, memberRecNos); });
    AclSearchExecute();
    return done;
}

void TForm_Sal_GroupTree::AclAddExecute()
{
    if (vRecNo == 0 || fEditing()) return;
    if (fAccessDenied(QStringLiteral("ايجاد"), vRightAdd)) return;
    if (fHasChildren(vRecNo, true)) return;
    if (vMember != 0) {
        fAddMembers({vMember});
        return;
    }
    const QList<int> chosen = fPickMembers();
    if (!chosen.isEmpty()) fAddMembers(chosen);
}

void TForm_Sal_GroupTree::AclDelExecute()
{
    if (ADO_Members->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("حذف"), vRightRemove)) return;
    QList<int> rows;
    QList<int> selected;
    for (int row : MyDBGrid_Members->SelectedRows())
        selected << row + 1;
    if (selected.isEmpty()) selected << ADO_Members->recNo();
    for (int row : selected) {
        ADO_Members->setRecNo(row);
        if (vMember != 0 && fMemberOfRow() != vMember) continue;
        // A member on an issued invoice stays, whichever way it is removed.
        if (fIssued(ADO_Members->value(QStringLiteral("RefGroup")).toInt(), fMemberOfRow(), true)) return;
        rows << ADO_Members->value(QStringLiteral("RecNo")).toInt();
    }
    if (rows.isEmpty()) return;
    fRemoveMembers(rows);
}

void TForm_Sal_GroupTree::AclFindExecute()
{
    // The groups whose name holds the text, in the tree's order; all groups for an empty text.
    vFound = Model->fSearch(Edit_Search->text().trimmed());
    vFoundAt = vFound.isEmpty() ? -1 : 0;
    pFoundSelect();
}

void TForm_Sal_GroupTree::AclNextFindExecute()
{
    if (vFound.isEmpty()) return;
    vFoundAt = (vFoundAt + 1) % int(vFound.size());
    pFoundSelect();
}

void TForm_Sal_GroupTree::AclBackFindExecute()
{
    if (vFound.isEmpty()) return;
    vFoundAt = (vFoundAt - 1 + int(vFound.size())) % int(vFound.size());
    pFoundSelect();
}

void TForm_Sal_GroupTree::pFoundSelect()
{
    if (vFoundAt < 0 || vFoundAt >= vFound.size()) return;
    TreeView->setCurrentIndex(vFound.at(vFoundAt));
    AclSearchExecute();
}

void TForm_Sal_GroupTree::AclPrintPreviewExecute()
{
    if (ADO_Members->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportPreviewQuery(vSpec.printTemplate, *ADO_Members);
}

#include "data/Registry.h"
#include "forms/Unit_Application.h"
#include "master/Unit_Sal_DefineService.h"
#include "master/Unit_Sal_GroupCustomer.h"
#include "master/Unit_Sal_GroupObject.h"
#include "master/Unit_Sal_GroupService.h"

void pRegisterSalGroupForms()
{
    Registry::pRegisterFormClass<TForm_Sal_GroupService>("TForm_Sal_GroupService");
    // The services of the service groups, of the kind its opener sets (vKindService).
    Registry::pRegisterFormClass<TForm_Sal_DefineService>("TForm_Sal_DefineService");
    Registry::pRegisterFormClass<TForm_Sal_GroupObject>("TForm_Sal_GroupObject");
    Registry::pRegisterFormClass<TForm_Sal_GroupCustomer>("TForm_Sal_GroupCustomer");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Sal_GroupCustomer.pManagerForm"), [](const QVariantList &a) {
            if (auto *form = qobject_cast<TForm_Sal_GroupCustomer *>(a.value(0).value<QObject *>()))
                form->pManagerForm(a.value(1).toInt());
            return QVariant();
        });
    // The item window's "گروه کالا فروش": the goods groups for one item (its own right test first).
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_GroupObject.pDefineObject"), [](const QVariantList &a) {
        TForm_Sal_GroupObject form(qobject_cast<QWidget *>(a.value(1).value<QObject *>()));
        form.pManageForm(a.value(0).toInt());
        fShowFormModal(form);
        return QVariant();
    });
}
