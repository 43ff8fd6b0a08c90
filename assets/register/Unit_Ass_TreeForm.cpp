#include "register/Unit_Ass_TreeForm.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QTreeView>

TAss_TreeForm::TAss_TreeForm(const char *objectName, const QString &caption, const TreeSource &source,
                             const QString &family, QWidget *parent)
    : TFormBase(parent)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    ADO_Tree = new DataSet(this);
    ADO_Tree->setSql(
        QStringLiteral("SELECT *, %1 FROM %2 WHERE Company = ? ORDER BY Code")
            .arg(fRecordVersionSql(family, QStringLiteral("Company"), {QStringLiteral("RecNo")}),
                 QLatin1String(source.table)),
        {Session.CompanyCode});
    Model_Tree = new TreeModel(this);
    TreeView = new QTreeView(this);
    TreeView->setModel(Model_Tree);
    TreeView->setHeaderHidden(true);
    TreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    AclExpand = fAddAction(
        "AclExpand", QStringLiteral("باز کردن تمامي شاخه ها"), [this] { TreeView->expandAll(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    AclCollapse = fAddAction(
        "AclCollapse", QStringLiteral("بستن تمامي شاخه ها"), [this] { TreeView->collapseAll(); },
        QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(TreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addActions({AclExpand, AclCollapse});
        menu.exec(TreeView->viewport()->mapToGlobal(at));
    });
    Edit_Search = new QLineEdit(this);
    AclFind = fAddAction("AclFind", QStringLiteral("جستجو"), [this] {
        vHits = Model_Tree->fSearch(Edit_Search->text().trimmed());
        vHit = -1;
        pFindStep(1);
    });
    AclNextFind = fAddAction("AclNextFind", QStringLiteral("بعدی"), [this] { pFindStep(1); });
    AclBackFind = fAddAction("AclBackFind", QStringLiteral("قبلی"), [this] { pFindStep(-1); });
    vToolBar = new QToolBar(this);
    auto *search = new QToolBar(this);
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    search->addWidget(Edit_Search);
    search->addActions({AclBackFind, AclFind, AclNextFind});
    vFieldsLayout = new QFormLayout;
    vSideLayout = new QVBoxLayout;
    vSideLayout->addLayout(vFieldsLayout);
    auto *treeSide = new QVBoxLayout;
    treeSide->addWidget(search);
    treeSide->addWidget(TreeView, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(treeSide, 2);
    body->addLayout(vSideLayout, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vToolBar);
    layout->addLayout(body, 1);
    addBrowseControls({TreeView, Edit_Search});
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid()) return;
                const QVariant key = Model_Tree->fKey(current);
                if (ADO_Tree->locate(vKeyFields, {key})) AclSearchExecute();
            });
    Model_Tree->pOpen(source, {});
    ADO_Tree->open();
    setDataSet(ADO_Tree);
    resize(980, 620);
}

TAss_TreeForm::~TAss_TreeForm()
{
    setDataSet(nullptr);
}

int TAss_TreeForm::fSelected() const
{
    return ADO_Tree->isOpen() && !ADO_Tree->isEmpty() ? ADO_Tree->value(QStringLiteral("RecNo")).toInt() : 0;
}

void TAss_TreeForm::pSelect(int recNo)
{
    const QModelIndex index = Model_Tree->fIndexOfKey(recNo);
    if (index.isValid()) {
        TreeView->setCurrentIndex(index);
        TreeView->scrollTo(index);
    }
    if (ADO_Tree->locate(vKeyFields, {recNo})) AclSearchExecute();
}

void TAss_TreeForm::pReadList()
{
    ADO_Tree->close();
    ADO_Tree->open();
    Model_Tree->pReopen();
    TreeView->expandAll();
}

QVariantList TAss_TreeForm::fSavedKey() const
{
    return {vSavedKey ? vSavedKey : fSelected()};
}

void TAss_TreeForm::AclOkExecute()
{
    vSavedKey = 0;
    TFormBase::AclOkExecute();
    if (!fEditing() && vSavedKey) pSelect(vSavedKey);
}

void TAss_TreeForm::pFindStep(int step)
{
    if (vHits.isEmpty()) return;
    vHit = (vHit + step + int(vHits.size())) % int(vHits.size());
    TreeView->setCurrentIndex(vHits.at(vHit));
    TreeView->scrollTo(vHits.at(vHit));
}
