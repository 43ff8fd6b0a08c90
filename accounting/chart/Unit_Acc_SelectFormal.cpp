#include "chart/Unit_Acc_SelectFormal.h"

#include "chart/Unit_Acc_DefineFormalData.h"
#include "chart/Unit_Acc_FormalKinds.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Keyboard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr TDBGridOptions SelectListOptions{dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                                           dgTabs};

// The grid's columns, which the search boxes search in the same order.
struct Column
{
    const char *field;
    const char *title;
    int width;
};
constexpr Column Columns[4] = {{"Name", "گروه تفصیلی", 150},
                               {"CodeFormal", "کد تفصیلی", 100},
                               {"NameFormal", "نام تفصیلی", 250},
                               {"Caption", "عنوان", 120}};

// The definition forms the add button opens, by the caller's table name, with the right their save of a
// new row asks.
struct AddForm
{
    const char *table;
    const char *form;
    int right;
};
constexpr AddForm AddForms[] = {
    {"Tbl_DefineCustomer", "TForm_Sal_DefineCustomer", 3011},
    {"Tbl_Acc_DefineCostCenter", "TForm_Acc_DefineCostCenter", 421},
    {"Tbl_Acc_DefineProject", "TForm_Acc_DefineProject", 426},
    {"View_Acc_ListFormal", "TForm_Acc_DefineFormal", 416},
    {"Tbl_Acc_DefineAccountBank", "TForm_Acc_DefineAccountBank", 440},
    {"Tbl_Acc_DefineCash", "TForm_Acc_DefineCash", 327},
    {"Tbl_Acc_DefineValuta", "TForm_Acc_DefineValuta", 416},
    {"Tbl_Acc_DefinePersona", "TForm_Acc_DefinePersona", 416},
    {"Tbl_Acc_DefineCompany", "TForm_Acc_DefineCompany", 416},
};
const AddForm *fAddForm(const QString &table)
{
    for (const AddForm &add : AddForms)
        if (table == QLatin1String(add.table)) return &add;
    return nullptr;
}

// Typed text matched literally: the LIKE wildcards in it are escaped.
QString fContains(const QString &text)
{
    QString literal = fNormalizePersian(text);
    literal.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'%', QLatin1String("\\%"))
        .replace(u'_', QLatin1String("\\_"));
    return u'%' + literal + u'%';
}

const TreeSource AllFormalGroups{"Tbl_Acc_DefineGroupFormal", "RecNo", "Name", "Parent"};
} // namespace

TForm_Acc_SelectFormal::TForm_Acc_SelectFormal(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("لیست تفضیلی ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 560);

    ADO_ListFormals = new DataSet(this);
    ADO_ListFormals->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_ListFormals->setKeyFields({QStringLiteral("RecNo"), QStringLiteral("RNMembership")});
    connect(ADO_ListFormals, &DataSet::currentChanged, this, [this] { pTakeRow(); });

    auto *ok = new QAction(QStringLiteral("تایید و انتخاب"), this);
    ok->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    connect(ok, &QAction::triggered, this, [this] { AclOkExecute(); });
    auto *close = new QAction(QStringLiteral("بستن فرم"), this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, [this] { AclCloseExecute(); });
    addActions({ok, close});

    StaticText_Title = new QLabel(QStringLiteral("لیست تفضیلی ها"));
    StaticText_Title->setAlignment(Qt::AlignCenter);
    auto *okButton = new QToolButton;
    okButton->setDefaultAction(ok);
    auto *closeButton = new QToolButton;
    closeButton->setDefaultAction(close);
    ToolButton_Add = new QToolButton;
    ToolButton_Add->setText(QStringLiteral("       افزودن آیتم جدید به لیست"));
    ToolButton_Add->setVisible(false);
    connect(ToolButton_Add, &QToolButton::clicked, this, [this] { pAddExecute(); });
    auto *top = new QHBoxLayout;
    top->addWidget(okButton);
    top->addWidget(closeButton);
    top->addWidget(StaticText_Title, 1);
    top->addWidget(ToolButton_Add);

    auto *search = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        MyEdit_Search[i] = new TMyEdit;
        MyEdit_Search[i]->setPlaceholderText(QStringLiteral("جستجو..."));
        connect(MyEdit_Search[i], &QLineEdit::textChanged, this, [this] { pSearch(); });
        search->addWidget(MyEdit_Search[i], Columns[i].width);
    }

    MyDBGrid_ListFormal = new TMyDBGrid;
    MyDBGrid_ListFormal->SetReadOnly(true);
    MyDBGrid_ListFormal->SetUseSort(true);
    // Opened in code order, which each kind's code index serves page by page; the group name, the first
    // column, would sort every account of the kinds for each page.
    MyDBGrid_ListFormal->SetDefaultColumn(1);
    MyDBGrid_ListFormal->SetOptions(SelectListOptions);
    for (const Column &c : Columns) {
        TColumn *column = MyDBGrid_ListFormal->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        column->SetWidth(c.width);
    }
    connect(MyDBGrid_ListFormal, &QAbstractItemView::doubleClicked, ok, &QAction::trigger);

    Label_Status = new QLabel(QStringLiteral("همه ی ردیف ها"));
    Label_Status->setStyleSheet(QStringLiteral("color: navy"));
    ToolButton_CancelFilter = new QToolButton;
    ToolButton_CancelFilter->setText(QStringLiteral("لغو فیلتر"));
    ToolButton_CancelFilter->setVisible(false);
    connect(ToolButton_CancelFilter, &QToolButton::clicked, this, [this] { pCancelFilter(); });
    auto *status = new QHBoxLayout;
    status->addWidget(Label_Status, 1);
    status->addWidget(ToolButton_CancelFilter);

    auto *list = new QVBoxLayout;
    list->addLayout(search);
    list->addWidget(MyDBGrid_ListFormal, 1);
    list->addLayout(status);

    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView"), this);
    connect(TreeView, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { pFilterGroup(Model->fKey(index).toInt()); });
    MyEdit_FindGroup = new TMyEdit;
    MyEdit_FindGroup->setPlaceholderText(QStringLiteral("جستجو..."));
    auto *find = new QToolButton;
    find->setText(QStringLiteral("جستجو"));
    connect(find, &QToolButton::clicked, this, [this] { pFindGroup(MyEdit_FindGroup->text()); });
    auto *cancel = new QToolButton;
    cancel->setText(QStringLiteral("لغو فیلتر"));
    connect(cancel, &QToolButton::clicked, this, [this] { pCancelFilter(); });
    auto *findBar = new QHBoxLayout;
    findBar->addWidget(MyEdit_FindGroup, 1);
    findBar->addWidget(find);
    findBar->addWidget(cancel);
    auto *tree = new QVBoxLayout;
    tree->addWidget(new QLabel(QStringLiteral("فیلتر اطلاعات بر اساس گروه تفضیلی")));
    tree->addLayout(findBar);
    tree->addWidget(TreeView, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(tree, 1);
    body->addLayout(list, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
}

TForm_Acc_SelectFormal::~TForm_Acc_SelectFormal()
{
    // A definition window still open goes with the picker: its end must not reread a list half gone.
    for (QObject *child : children())
        child->disconnect(this);
    MyDBGrid_ListFormal->SetDataSource(nullptr);
}

void TForm_Acc_SelectFormal::pManageForm(const QString &TableName, const QString &Caption,
                                         const SelectFormalFilter &filter, bool vMultiSelect)
{
    vTableName = TableName;
    vFilter = filter;
    StaticText_Title->setText(Caption.isEmpty() ? QStringLiteral("لیست تفضیلی ها") : Caption);
    setWindowTitle(StaticText_Title->text());
    const AddForm *add = fAddForm(TableName);
    // A user whose save of a new row would be refused is not offered the window.
    ToolButton_Add->setVisible(!TableName.isEmpty() && (!add || !fAccessDenied(QString(), add->right)));
    ToolButton_Add->setEnabled(add && Registry::fHasForm(QLatin1String(add->form)));
    MyDBGrid_ListFormal->SetOptions(SelectListOptions | (vMultiSelect ? dgMultiSelect : TDBGridOptions()));
}

void TForm_Acc_SelectFormal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (vShown) return;
    vShown = true;
    pOpen();
    MyEdit_Search[2]->setFocus();
}

// Back from a definition form opened beside the picker: a new account shows.
bool TForm_Acc_SelectFormal::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) pReread();
    return handled;
}

// The list read again, its status with it: an account made meanwhile shows and the empty list's word goes.
void TForm_Acc_SelectFormal::pReread()
{
    if (!vShown || !ADO_ListFormals->isOpen()) return;
    try {
        ADO_ListFormals->close();
        ADO_ListFormals->open();
        pTakeRow();
        pShowListStatus();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_SelectFormal::pShowListStatus()
{
    // A fresh company's empty list says where its accounts are made, as no search emptied it.
    Label_Status->setText(vGroup ? fNameRouter(vGroup)
                          : ADO_ListFormals->isEmpty()
                              ? QStringLiteral("تفصیلی ای برای انتخاب نیست؛ تفصیلی ها (اشخاص، شرکت ها و ...) "
                                               "در «سرفصل حسابها» > «تفصیلی» تعریف می شوند.")
                              : QStringLiteral("همه ی ردیف ها"));
    Label_Status->setToolTip(Label_Status->text());
}

void TForm_Acc_SelectFormal::pOpen()
{
    const SqlStatement where = fAccPickableFormalsCondition(
        vFilter.activeOnly, vFilter.kinds, vFilter.codeFrom, vFilter.codeTo, vFilter.excluded);
    try {
        MyDBGrid_ListFormal->SetDataSource(nullptr);
        ADO_ListFormals->close();
        ADO_ListFormals->setSql(fListFormalSql(where.sql), where.values);
        ADO_ListFormals->open();
        MyDBGrid_ListFormal->SetDataSource(ADO_ListFormals);
        pTakeRow();
        pShowListStatus();
        if (vFilter.kinds.isEmpty())
            Model->pOpen(AllFormalGroups);
        else
            Model->pOpen(AccFormalGroupsOfKinds, {fSqlIntArray(vFilter.kinds)});
        TreeView->expandAll();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_SelectFormal::pSearch()
{
    if (!ADO_ListFormals->isOpen()) return;
    QList<std::pair<QString, QString>> patterns;
    for (int i = 0; i < 4; ++i) {
        const QString text = MyEdit_Search[i]->text();
        if (!text.isEmpty()) patterns.append({QLatin1String(Columns[i].field), fContains(text)});
    }
    const SqlStatement search = fAccFormalSearchFilter(patterns, vGroup);
    try {
        if (search.sql.isEmpty())
            ADO_ListFormals->clearFilter();
        else
            ADO_ListFormals->setFilter({}, search.sql, search.values);
        pTakeRow();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_SelectFormal::pFilterGroup(int group)
{
    vGroup = group;
    Label_Status->setText(group ? fNameRouter(group) : QStringLiteral("همه ی ردیف ها"));
    Label_Status->setToolTip(Label_Status->text());
    ToolButton_CancelFilter->setVisible(group != 0);
    pSearch();
}

void TForm_Acc_SelectFormal::pCancelFilter()
{
    pFilterGroup(0);
}

void TForm_Acc_SelectFormal::pFindGroup(const QString &text)
{
    if (text.isEmpty()) return;
    const QModelIndexList found = Model->fSearch(fNormalizePersian(text));
    if (!found.isEmpty()) TreeView->setCurrentIndex(found.first());
    TreeView->expandAll();
}

void TForm_Acc_SelectFormal::pTakeRow()
{
    if (!ADO_ListFormals->isOpen() || ADO_ListFormals->isEmpty() || ADO_ListFormals->recNo() == 0) {
        pClearResult();
        return;
    }
    const DataSet &row = *ADO_ListFormals;
    vCodeFormal = row.asString(QStringLiteral("CodeFormal"));
    vNameFormal = row.asString(QStringLiteral("NameFormal"));
    vRNFormal = row.asString(QStringLiteral("RecNo"));
    vStateFormal = row.value(QStringLiteral("StateFormal")).toInt();
    vRNValuta = row.asString(QStringLiteral("RNValuta"));
    vRNGroupFormal = row.asString(QStringLiteral("GroupFormal"));
    vNameRouter = vRNGroupFormal.isEmpty() ? QString() : fNameRouter(vRNGroupFormal.toInt());
}

void TForm_Acc_SelectFormal::pClearResult()
{
    vCodeFormal.clear();
    vNameFormal.clear();
    vRNFormal.clear();
    vStateFormal = 0;
    vRNValuta.clear();
    vRNGroupFormal.clear();
    vNameRouter.clear();
}

// A search that leaves the list empty chooses nothing.
void TForm_Acc_SelectFormal::AclOkExecute()
{
    pTakeRow();
    accept();
}

void TForm_Acc_SelectFormal::AclCloseExecute()
{
    reject();
}

void TForm_Acc_SelectFormal::reject()
{
    pClearResult();
    QDialog::reject();
}

void TForm_Acc_SelectFormal::pAddExecute()
{
    const AddForm *add = fAddForm(vTableName);
    if (!add) return;
    const RegisteredForm made = Registry::fCreateForm(QLatin1String(add->form), this);
    if (!made.form) return;
    made.form->setAttribute(Qt::WA_DeleteOnClose);
    made.form->setWindowFlag(Qt::Window);
    // Its closing is the sure sign the user is back: the picker's window need not become active again
    // (it never does without a window manager, or when the form opened another window in turn).
    connect(made.form, &QObject::destroyed, this, &TForm_Acc_SelectFormal::pReread);
    made.form->show();
}

PickedFormal fPickStation(QWidget *owner, int kind)
{
    TForm_Acc_SelectFormal picker(owner);
    SelectFormalFilter filter;
    filter.kinds = {kind};
    picker.pManageForm(
        kind == 4 ? QStringLiteral("Tbl_Acc_DefineCostCenter") : QStringLiteral("Tbl_Acc_DefineProject"),
        kind == 4 ? QStringLiteral("لیست مراکز مسئولیت") : QStringLiteral("لیست فعالیت"), filter, false);
    if (picker.exec() != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return {};
    return {picker.vRNFormal.toInt(), picker.vCodeFormal, picker.vNameFormal, picker.vRNGroupFormal.toInt()};
}
