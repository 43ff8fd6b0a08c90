#include "Unit_Clr_TreeForm.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Clr_ListForm.h"
#include "Unit_Clr_Settings.h"
#include "Unit_Clr_TreeFormData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QTreeView>

TForm_Clr_Tree::TForm_Clr_Tree(const ClrTreeTables &tables, QWidget *parent) : TFormBase(parent), vTables(tables)
{
    setObjectName(QLatin1String(tables.objectName));
    setWindowTitle(tables.caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = tables.nodeTable;
    pSetRight(Verb::New, tables.rightNew);
    pSetRight(Verb::Edit, tables.rightEdit);
    pSetRight(Verb::Delete, tables.rightDelete);
    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView"), this);
    MyEdit_CodeParent = new TMyEdit(this);
    MyEdit_CodeParent->setReadOnly(true);
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_Code));
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setMaxLength(100);
    ADO_Members = new DataSet(this);
    ADO_Members->setSql(fClrNoMemberRows().sql);
    ADO_Members->open();
    MyDBGrid_Members =
        fListGrid(ADO_Members,
                  {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                   {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                   {QStringLiteral("NameNode"),
                    tables.routerKind == u"Group" ? QStringLiteral("نام گروه") : QStringLiteral("محل فيزيکي")}},
                  this);
    MyDBGrid_Members->SetOptions(MyDBGrid_Members->Options() | dgMultiSelect);
    StatusBar = new QLabel(this);
    MyEdit_Search = new TMyEdit(this);
    MyEdit_Search->setObjectName(QStringLiteral("MyEdit_SearchPhysical"));
    MyEdit_Search->setMaxLength(50);
    AclFind = fAddAction("AclFind", QStringLiteral("جستجو"), [this] { AclFindExecute(); });
    AclNextFind = fAddAction("AclNextFind", QStringLiteral("بعدي"), [this] { pMoveFind(1); });
    AclBackFind = fAddAction("AclBackFind", QStringLiteral("قبلي"), [this] { pMoveFind(-1); });
    connect(MyEdit_Search, &QLineEdit::returnPressed, this, [this] { AclFindExecute(); });
    AclAdd = fAddAction("AclAdd", QStringLiteral("اضافه کردن کالا"), [this] { AclAddExecute(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف کالا"), [this] { AclDelExecute(); });
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"),
        [this] {
            if (vRNObject == 0 && !fEditing()) MyDBGrid_Members->selectAll();
        },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    // The path of the current row's node under the list.
    connect(ADO_Members, &DataSet::currentChanged, StatusBar, [this] {
        StatusBar->setText(ADO_Members->isOpen() && !ADO_Members->isEmpty()
                               ? (vTables.routerKind == u"Group" ? QStringLiteral("مسیر گروهبندی:")
                                                               : QStringLiteral("مسیر: ")) +
                                     ADO_Members->asString(QStringLiteral("NameRouter"))
                               : QString());
    });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { AclPrintPreviewExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclAdd, AclDel, AclPrintPreview, AclExit});
    auto *fields = new QFormLayout;
    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_CodeParent);
    code->addWidget(MyEdit_Code);
    fields->addRow(vTables.codeCaption, code);
    fields->addRow(vTables.nameCaption, MyEdit_Name);
    auto *search = new QToolBar(this);
    search->addWidget(MyEdit_Search);
    search->addActions({AclFind, AclNextFind, AclBackFind});
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(TreeView);
    left->addWidget(search);
    auto *right = new QVBoxLayout;
    right->addWidget(MyDBGrid_Members);
    right->addWidget(StatusBar);
    auto *panes = new QHBoxLayout;
    panes->addLayout(left, 2);
    panes->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(panes);
    addEditControls({MyEdit_Code, MyEdit_Name});
    addBrowseControls({TreeView, MyDBGrid_Members, search});
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!fEditing()) AclSearchExecute();
    });
    resize(960, 600);
}

void TForm_Clr_Tree::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(TreeView);
}

int TForm_Clr_Tree::fSelectedKey() const
{
    const QModelIndex current = TreeView->currentIndex();
    return current.isValid() ? Model->fKey(current).toInt() : 0;
}

void TForm_Clr_Tree::pManageForm(int item)
{
    vRNObject = item;
    // One item: its own rows only, one at a time.
    if (item != 0) MyDBGrid_Members->SetOptions(MyDBGrid_Members->Options() & ~dgMultiSelect);
    pOpenTree();
    const int holder = fClrTreeHolder(vTables, item);
    if (!fSelectNode(holder)) {
        TreeView->setCurrentIndex(Model->index(0, 0));
        AclSearchExecute();
    }
}

bool TForm_Clr_Tree::fSelectNode(int recNo)
{
    const QModelIndex index = Model->fIndexOfKey(recNo);
    if (!index.isValid()) return false;
    TreeView->setCurrentIndex(index);
    AclSearchExecute();
    return true;
}

void TForm_Clr_Tree::AclSearchExecute()
{
    const QModelIndex current = TreeView->currentIndex();
    vRecNo = fSelectedKey();
    const int parent = current.isValid() ? Model->fValue(current, QStringLiteral("RNChild")).toInt() : 0;
    const QString code = current.isValid() ? Model->fValue(current, vTables.codeField).toString() : QString();
    const QString parentCode = parent ? fClrTreeNodeCode(vTables, parent) : QString();
    MyEdit_CodeParent->setText(parentCode);
    MyEdit_Code->setText(code.mid(parentCode.size()));
    MyEdit_Name->setText(current.isValid() ? Model->fValue(current, vTables.nameField).toString() : QString());
    pOpenMembers();
    pLock(true);
    const bool any = current.isValid();
    AclNew->setEnabled(any);
    AclEdit->setEnabled(any && parent != 0);
    // A node may go when it is not a root and holds nothing.
    AclDelete->setEnabled(any && parent != 0 && !fHasChildren(vRecNo, false) && !fHasMembers(vRecNo, false));
    AclAdd->setEnabled(any);
    AclDel->setEnabled(!ADO_Members->isEmpty());
    AclPrintPreview->setEnabled(!ADO_Members->isEmpty());
}

void TForm_Clr_Tree::AclFindExecute()
{
    vFound.clear();
    if (fEditing()) return;
    if (const int key = vFound.fFind(*Model, MyEdit_Search->text())) fSelectNode(key);
}

void TForm_Clr_Tree::pMoveFind(int step)
{
    if (vFound.isEmpty() || fEditing()) return;
    fSelectNode(vFound.fMove(step));
}

void TForm_Clr_Tree::pOpenMembers()
{
    // The items of the node and of every node below it, by its path.
    const SqlStatement members = fClrTreeMemberRows(vTables, vRecNo, vRNObject);
    ADO_Members->setSql(members.sql, members.values);
    ADO_Members->close();
    ADO_Members->open();
    Q_EMIT ADO_Members->currentChanged(ADO_Members->recNo());
}

bool TForm_Clr_Tree::fHasChildren(int node, bool show) const
{
    const bool any = fClrTreeHasChildren(vTables, node);
    if (any && show) pMsgError(QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است."));
    return any;
}

bool TForm_Clr_Tree::fHasMembers(int node, bool show) const
{
    const bool any = fClrTreeHasMembers(vTables, node);
    if (any && show) pMsgError(QStringLiteral("برای شاخه انتخابی کالا معرفی شده است."));
    return any;
}

int TForm_Clr_Tree::fSegmentLength(int node, bool &free) const
{
    const QString first = fClrTreeFirstChildCode(vTables, node);
    const QString own = fClrTreeNodeCode(vTables, node);
    free = first.isEmpty();
    return free ? 2 : int(first.size() - own.size());
}

void TForm_Clr_Tree::pNewNodeColumns(int, QStringList &, QVariantList &) const {}

void TForm_Clr_Tree::pNodeColumns(QStringList &, QVariantList &) const {}

QString TForm_Clr_Tree::fProposedSegment(const QString &parentCode, int length) const
{
    const QString largest = fClrTreeLargestSegment(vTables, parentCode, length, vNew ? 0 : vRecNo);
    return QString::number(largest.toLongLong() + 1).rightJustified(length, u'0');
}

void TForm_Clr_Tree::AclNewExecute()
{
    if (vRecNo == 0 || !fMayEditTree()) return;
    if (fHasMembers(vRecNo, true)) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    bool free = false;
    const int length = fSegmentLength(vRecNo, free);
    vFreeLength = free;
    MyEdit_CodeParent->setText(fClrTreeNodeCode(vTables, vRecNo));
    MyEdit_Code->setMaxLength(free ? qMax(2, ClrSession.ClrLenObject) : length);
    MyEdit_Code->clear();
    MyEdit_Name->clear();
    fSetFocus(MyEdit_Name);
}

void TForm_Clr_Tree::AclEditExecute()
{
    if (vRecNo == 0 || !fMayEditTree() || fVerbDenied(Verb::Edit)) return;
    vNew = false;
    pLock(false);
    // Only the title changes; a node keeps its code and place.
    MyEdit_Code->setReadOnly(true);
    fSetFocus(MyEdit_Name);
}

void TForm_Clr_Tree::AclDeleteExecute()
{
    if (vRecNo == 0 || !fMayEditTree() || fVerbDenied(Verb::Delete)) return;
    if (fHasChildren(vRecNo, true) || fHasMembers(vRecNo, true)) return;
    const int parent = Model->fValue(TreeView->currentIndex(), QStringLiteral("RNChild")).toInt();
    if (!fInTransaction([this] { pClrDeleteTreeNode(vTables, vRecNo); })) return;
    pOpenTree();
    fSelectNode(parent);
    pBalloonStatus(8);
}

void TForm_Clr_Tree::AclUndoExecute()
{
    pLock(true);
    AclSearchExecute();
}

bool TForm_Clr_Tree::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام گروه"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (!vNew) return false;
    bool free = false;
    const int length = fSegmentLength(vRecNo, free);
    if (MyEdit_Code->text().isEmpty())
        MyEdit_Code->setText(fProposedSegment(MyEdit_CodeParent->text(), length));
    if (!free && MyEdit_Code->text().size() != length) {
        pMsgDigitFormat(QStringLiteral("کد گروه ") + QString::number(length));
    } else if (fClrTreeCodeHeld(vTables, MyEdit_CodeParent->text() + MyEdit_Code->text())) {
        pMsgDuplicate(QStringLiteral("کد گروه"));
    } else {
        return false;
    }
    fSetFocus(MyEdit_Code);
    return true;
}

void TForm_Clr_Tree::pSave()
{
    QStringList own;
    QVariantList ownValues;
    pNodeColumns(own, ownValues);
    if (!vNew) {
        pClrUpdateTreeNode(vTables, vRecNo, MyEdit_Name->text(), own, ownValues);
        return;
    }
    const int parent = vRecNo;
    const int key = fGeneratePK(QStringLiteral("dbo"), vTables.nodeTable);
    QStringList columns;
    QVariantList values;
    pNewNodeColumns(parent, columns, values);
    columns += own;
    values += ownValues;
    try {
        pClrInsertTreeNode(vTables, key, parent, MyEdit_CodeParent->text() + MyEdit_Code->text(),
                           MyEdit_Name->text(), columns, values);
    } catch (const SqlError &e) {
        // Another user took the proposed code meanwhile: the company's unique index refused it.
        if (!fIsUniqueViolation(e.text,
                                QString(vTables.nodeTable + QLatin1String("_Code")).toLatin1().constData()))
            throw;
        pMsgDuplicate(QStringLiteral("کد گروه"));
        fSetFocus(MyEdit_Code);
        throw ActionAborted();
    }
    vRecNo = key;
}

void TForm_Clr_Tree::pDone(Verb verb)
{
    // The tree read again, on the node just saved.
    if (verb != Verb::Save) return;
    const int key = vRecNo;
    pOpenTree();
    TreeView->setCurrentIndex(Model->fIndexOfKey(key));
}

int TForm_Clr_Tree::fAddMembers(const QList<int> &items)
{
    if (vRecNo == 0 || fHasChildren(vRecNo, true)) return 0;
    QVariantList values;
    const QString condition = fMemberCondition(vRecNo, values);
    int added = 0;
    fInTransaction([&] {
        for (int item : items) {
            // Only items the node may hold, once each.
            const int key = fGeneratePK(QStringLiteral("dbo"), vTables.memberTable);
            if (fClrAddTreeMember(vTables, key, vRecNo, item, {condition, values})) ++added;
        }
    });
    AclSearchExecute();
    return added;
}

void TForm_Clr_Tree::pRemoveMembers(const QList<int> &memberRecNos)
{
    fInTransaction([&] {
        for (int recNo : memberRecNos)
            pClrRemoveTreeMember(vTables, recNo);
    });
    AclSearchExecute();
}

void TForm_Clr_Tree::pConfMemberList(TForm_MultiList &list) const
{
    QVariantList values;
    const QString condition = fMemberCondition(vRecNo, values);
    // Places show each item's kind.
    const int width = fItemPickColumns(list, vTables.routerKind != u"Group");
    list.pPopupForm(QStringLiteral("Clr_DefineObject"));
    const SqlStatement items = fClrTreeItemPickRows({condition, values});
    list.FormInit(items.sql, QStringLiteral("لیست کالاها"), QString(), items.values, true, 0, 0, false, true);
    list.ConfigForm(width);
    if (!list.ADO_MultiList->isEmpty()) return;
    // An empty list says where items are made: the company may have none, or none this node may take.
    const bool none = !fClrCompanyHasItems();
    const QString why = none ? QStringLiteral("کالایی تعریف نشده است؛") : fNoMemberReason();
    list.pSetEmptyReason(why +
                         QStringLiteral(" کالا در «انبار و حسابداري انبار» → «کالا» → «کالا» تعریف می شود."));
}

void TForm_Clr_Tree::AclAddExecute()
{
    if (vRecNo == 0 || fEditing() || !fMayChangeMembers()) return;
    if (fAccessDenied(QStringLiteral("ايجاد"), vTables.rightAdd)) return;
    if (fHasChildren(vRecNo, true)) return;
    if (vRNObject != 0) {
        fAddMembers({vRNObject});
        return;
    }
    TForm_MultiList list(this);
    pConfMemberList(list);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    QList<int> items;
    for (int row : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(row);
        items << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    }
    fAddMembers(items);
}

void TForm_Clr_Tree::AclDelExecute()
{
    if (ADO_Members->isEmpty() || fEditing() || !fMayChangeMembers()) return;
    if (fAccessDenied(QStringLiteral("حذف"), vTables.rightRemove)) return;
    // The selected rows, or the current one when at most one is selected.
    QList<int> rows;
    const QList<int> selected = MyDBGrid_Members->SelectedRows();
    if (selected.size() < 2)
        rows << ADO_Members->value(QStringLiteral("RecNo")).toInt();
    else
        for (int row : selected)
            rows << ADO_Members->valueAt(row, QStringLiteral("RecNo")).toInt();
    pRemoveMembers(rows);
}

void TForm_Clr_Tree::AclPrintPreviewExecute()
{
    if (ADO_Members->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportPreviewQuery(vTables.printTemplate, *ADO_Members);
}
