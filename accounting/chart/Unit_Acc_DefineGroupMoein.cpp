#include "chart/Unit_Acc_DefineGroupMoein.h"

#include "chart/Unit_Acc_DefineGroupMoeinData.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QTreeView>

namespace {
const QString NodeTable = QStringLiteral("Tbl_Acc_DefineGroupMoein");
} // namespace

TForm_Acc_DefineGroupMoein::TForm_Acc_DefineGroupMoein(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineGroupMoein"));
    setWindowTitle(QStringLiteral("گروه بندي معين ها"));
    setLayoutDirection(Qt::RightToLeft);
    vBalloonNew = 0;
    vBalloonChanged = 0;
    pSetRight(Verb::New, 445);
    pSetRight(Verb::Edit, 446);
    pSetRight(Verb::Delete, 447);

    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView"), this);
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->setMaxLength(15);
    MyEdit_Code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    MyEdit_CodeParent = new TMyEdit(this);
    MyEdit_CodeParent->setObjectName(QStringLiteral("MyEdit_CodeParent"));
    MyEdit_CodeParent->setReadOnly(true);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(100);
    Edit_Search = new QLineEdit(this);
    Edit_Search->setMaxLength(50);
    AclFind = fAddAction("AclFind", QStringLiteral("جستجو"), [this] { pFind(0); });
    AclFindNext = fAddAction("AclFindNext", QStringLiteral("بعدی"), [this] { pFind(1); });
    AclFindPrior = fAddAction("AclFindPrior", QStringLiteral("قبلی"), [this] { pFind(-1); });
    AclNew->setText(QStringLiteral("ايجاد شاخه جديد"));
    AclDelete->setText(QStringLiteral("حذف شاخه انتخابي"));
    TreeView->insertActions(TreeView->actions().value(0), {AclNew, AclEdit, AclDelete});
    connect(TreeView, &QTreeView::pressed, TreeView, [this](const QModelIndex &index) {
        TreeView->setCurrentIndex(index); // a right click selects the node under the mouse too
    });

    auto *codes = new QHBoxLayout;
    codes->addWidget(MyEdit_Code);
    codes->addWidget(MyEdit_CodeParent);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد :"), codes);
    fields->addRow(QStringLiteral("عنوان گروه  :"), MyEdit_Name);
    auto *search = new QToolBar(this);
    search->addWidget(Edit_Search);
    search->addActions({AclFind, AclFindNext, AclFindPrior});
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(TreeView);
    layout->addWidget(search);
    layout->addWidget(toolBar);
    addEditControls({MyEdit_Code, MyEdit_Name});
    addBrowseControls({TreeView, search});
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!fEditing()) AclSearchExecute();
    });
    AclSearchExecute();
    resize(460, 560);
}

TForm_Acc_DefineGroupMoein::~TForm_Acc_DefineGroupMoein() = default;

void TForm_Acc_DefineGroupMoein::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    AclFormShowExecute();
}

void TForm_Acc_DefineGroupMoein::AclFormShowExecute()
{
    try {
        pAccEnsureGroupMoeinRoot(vRNTotal.toInt());
        pReadTree(0);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineGroupMoein::pReadTree(int selectRecNo)
{
    Model->pOpen(AccMoeinGroupNodes, {vRNTotal.toInt()});
    TreeView->expandAll();
    if (!fSelectNode(selectRecNo) && Model->rowCount() > 0) TreeView->setCurrentIndex(Model->index(0, 0));
    AclSearchExecute();
}

bool TForm_Acc_DefineGroupMoein::fSelectNode(int recNo)
{
    const QModelIndex index = Model->fIndexOfKey(recNo);
    if (!index.isValid()) return false;
    TreeView->setCurrentIndex(index);
    return true;
}

QVariant TForm_Acc_DefineGroupMoein::fCurrent(const QString &field) const
{
    return Model->fValue(TreeView->currentIndex(), field);
}

QString TForm_Acc_DefineGroupMoein::fFullCode(const QString &codeParent, const QString &codeGroup)
{
    return codeParent.isEmpty() || codeParent == QLatin1String("0") ? codeGroup : codeParent + codeGroup;
}

void TForm_Acc_DefineGroupMoein::AclFetchExecute()
{
    vRecNo = fCurrent(QStringLiteral("RecNo")).toInt();
    vParent = fCurrent(QStringLiteral("Parent")).toInt();
    MyEdit_Code->setText(fCurrent(QStringLiteral("CodeGroup")).toString());
    MyEdit_CodeParent->setText(fCurrent(QStringLiteral("CodeParent")).toString());
    MyEdit_Name->setText(fCurrent(QStringLiteral("Name")).toString());
}

void TForm_Acc_DefineGroupMoein::AclClearExecute()
{
    vRecNo = 0;
    MyEdit_Code->clear();
    MyEdit_Name->clear();
}

// Browse mode over the tree: New needs a node to hang the new one under; Edit a node other than the root.
void TForm_Acc_DefineGroupMoein::AclSearchExecute()
{
    const bool selected = TreeView->currentIndex().isValid();
    if (selected)
        AclFetchExecute();
    else {
        AclClearExecute();
        MyEdit_CodeParent->clear();
    }
    pLock(true);
    AclNew->setEnabled(selected);
    AclEdit->setEnabled(selected && vParent != 0);
    AclDelete->setEnabled(selected);
}

bool TForm_Acc_DefineGroupMoein::fErrorDelete()
{
    const QString full = fFullCode(fCurrent(QStringLiteral("CodeParent")).toString(),
                                   fCurrent(QStringLiteral("CodeGroup")).toString());
    if (fAccGroupMoeinHasMoeins(full)) {
        pMsgError(QStringLiteral("برای این گروه معین تعریف شده است"));
        return true;
    }
    if (fAccGroupMoeinHasChildren(fCurrent(QStringLiteral("RecNo")).toInt())) {
        pMsgError(QStringLiteral("این گروه داری زیر مجموعه می باشد"));
        return true;
    }
    return false;
}

void TForm_Acc_DefineGroupMoein::AclNewExecute()
{
    if (!TreeView->currentIndex().isValid()) return;
    const QString parentCode = fFullCode(fCurrent(QStringLiteral("CodeParent")).toString(),
                                         fCurrent(QStringLiteral("CodeGroup")).toString());
    const int parent = fCurrent(QStringLiteral("RecNo")).toInt();
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    vParent = parent;
    MyEdit_CodeParent->setText(parentCode);
    fSetFocus(MyEdit_Code);
}

void TForm_Acc_DefineGroupMoein::AclEditExecute()
{
    if (!TreeView->currentIndex().isValid() || vParent == 0 || fErrorDelete() || fVerbDenied(Verb::Edit))
        return;
    vNew = false;
    vVersion = fCurrent(RecordVersionColumn);
    pLock(false);
    fSetFocus(MyEdit_Code);
}

void TForm_Acc_DefineGroupMoein::AclDeleteExecute()
{
    if (!TreeView->currentIndex().isValid() || fErrorDelete() || fVerbDenied(Verb::Delete)) return;
    if (fMsgDelete() != mrYes) return;
    const int parent = vParent;
    if (!fInTransaction([this] { pAccDeleteGroupMoein(vRecNo); })) return;
    pReadTree(parent);
}

bool TForm_Acc_DefineGroupMoein::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (MyEdit_Code->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد گروه"));
        fSetFocus(MyEdit_Code);
        return true;
    }
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان گروه"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    const int self = vNew ? 0 : vRecNo;
    if (fAccGroupMoeinNameHeld(self, vParent, MyEdit_Name->text())) {
        pMsgError(QStringLiteral("گروه ها نمی توانند هم نام باشند"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    const QString parentCode =
        MyEdit_CodeParent->text().isEmpty() ? QStringLiteral("0") : MyEdit_CodeParent->text();
    if (fAccGroupMoeinCodeHeld(self, MyEdit_Code->text(), parentCode)) {
        pMsgError(QStringLiteral("کدها تکراری اند"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    return false;
}

void TForm_Acc_DefineGroupMoein::pSave()
{
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), NodeTable);
        pAccInsertGroupMoein(vRecNo, vParent, MyEdit_Name->text(), MyEdit_Code->text(),
                             MyEdit_CodeParent->text(), vRNTotal.toInt());
    } else {
        // The group as the tree read it: the server refuses one changed since.
        pAccUpdateGroupMoein(vRecNo, MyEdit_Name->text(), MyEdit_Code->text(), MyEdit_CodeParent->text(),
                             vVersion);
    }
}

void TForm_Acc_DefineGroupMoein::pDone(Verb)
{
    pReadTree(vRecNo);
}

void TForm_Acc_DefineGroupMoein::pReadList()
{
    pReadTree(vRecNo);
}

void TForm_Acc_DefineGroupMoein::pFind(int step)
{
    if (step == 0 || vHits.isEmpty()) {
        vHits = Model->fSearch(Edit_Search->text());
        vHit = -1;
        if (step != 0 && !vHits.isEmpty()) step = 0;
    }
    if (vHits.isEmpty()) return;
    vHit = step == 0 ? 0 : int((vHit + step + vHits.size()) % vHits.size());
    TreeView->setCurrentIndex(vHits.at(vHit));
}
