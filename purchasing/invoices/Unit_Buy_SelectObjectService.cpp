#include "invoices/Unit_Buy_SelectObjectService.h"
#include "invoices/Unit_Buy_SelectObjectServiceData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Keyboard.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr TDBGridOptions ListOptions{dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                                     dgTabs | dgRowSelect};

struct Column
{
    const char *field;
    const char *title;
    int width;
};
// The grid's columns, which the search boxes search in the same order. The making methods (an item's
// active product trees, one row each) show while the production module is there, unless the company
// searches without them.
constexpr Column PickerColumns[7] = {{"Name", "گروه ", 130},          {"CodeObject", "کد ", 100},
                                     {"NameObject", "نام", 230},      {"MethodsTitle", "عنوان روش ساخت", 120},
                                     {"MethodsCode", "روش ساخت", 80}, {"TechnicalSpecs", "شماره فنی", 100},
                                     {"DesObject", "ویژگی", 150}};
constexpr int MethodColumns[] = {3, 4};

bool fHiddenColumn(int column)
{
    return !fBuyPickerShowsMethods() &&
           std::find(std::begin(MethodColumns), std::end(MethodColumns), column) != std::end(MethodColumns);
}

QString fFolded(const QString &text)
{
    return fNormalizePersian(text).toLower();
}
} // namespace

TForm_Buy_SelectObjectService::TForm_Buy_SelectObjectService(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_Buy_SelectObjectService"));
    setWindowTitle(QStringLiteral("لیست کالا و خدمات"));
    setWindowFlag(Qt::Tool);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 560);

    ADO_ListFormals = new DataSet(this);
    connect(ADO_ListFormals, &DataSet::currentChanged, this, [this] { pTakeRow(); });

    auto *ok = new QAction(QStringLiteral("تایید و انتخاب"), this);
    ok->setObjectName(QStringLiteral("AclOk"));
    ok->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    connect(ok, &QAction::triggered, this, [this] { AclOkExecute(); });
    auto *close = new QAction(QStringLiteral("بستن فرم"), this);
    close->setObjectName(QStringLiteral("AclClose"));
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, [this] { AclCloseExecute(); });
    auto *filterBar = new QAction(QStringLiteral("نوار جستجو (F2)"), this);
    filterBar->setObjectName(QStringLiteral("AclChangeFilterBar"));
    filterBar->setShortcut(Qt::Key_F2);
    connect(filterBar, &QAction::triggered, this, [this] { AclChangeFilterBarExecute(); });
    addActions({ok, close, filterBar});

    Label_Caption = new QLabel(QStringLiteral("لیست کالا و خدمات"));
    Label_Caption->setAlignment(Qt::AlignCenter);
    auto *okButton = new QToolButton;
    okButton->setDefaultAction(ok);
    auto *closeButton = new QToolButton;
    closeButton->setDefaultAction(close);
    const auto navigate = [this](const QString &text, void (DataSet::*move)()) {
        auto *button = new QToolButton;
        button->setText(text);
        connect(button, &QToolButton::clicked, this, [this, move] {
            if (ADO_ListFormals->isOpen()) (ADO_ListFormals->*move)();
        });
        return button;
    };
    auto *top = new QHBoxLayout;
    top->addWidget(okButton);
    top->addWidget(closeButton);
    top->addWidget(navigate(QStringLiteral("اول"), &DataSet::first));
    top->addWidget(navigate(QStringLiteral("قبلی"), &DataSet::prior));
    top->addWidget(navigate(QStringLiteral("بعدی"), &DataSet::next));
    top->addWidget(navigate(QStringLiteral("آخر"), &DataSet::last));
    top->addWidget(Label_Caption, 1);
    CheckBox_FilterBar = new QCheckBox(QStringLiteral("نوار جستجو (F2)"));
    CheckBox_FilterBar->setObjectName(QStringLiteral("CheckBox_FilterBar"));
    CheckBox_FilterBar->setChecked(true);
    connect(CheckBox_FilterBar, &QCheckBox::clicked, this, [this] { AclFilterBarExecute(); });
    top->addWidget(CheckBox_FilterBar);

    MyDBGrid_ListFormal = new TMyDBGrid;
    MyDBGrid_ListFormal->setObjectName(QStringLiteral("MyDBGrid_ListFormal"));
    MyDBGrid_ListFormal->SetReadOnly(true);
    MyDBGrid_ListFormal->SetUseSort(true);
    MyDBGrid_ListFormal->SetOptions(ListOptions);
    // In code order, not by the group's name.
    MyDBGrid_ListFormal->SetDefaultColumn(1);
    auto *search = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        TColumn *column = MyDBGrid_ListFormal->Columns().Add();
        column->SetFieldName(QLatin1String(PickerColumns[i].field));
        column->Title().SetCaption(QString::fromUtf8(PickerColumns[i].title));
        column->SetWidth(PickerColumns[i].width);
        MyEdit_Search[i] = new TMyEdit;
        MyEdit_Search[i]->setObjectName(QStringLiteral("MyEdit_Search%1").arg(i));
        MyEdit_Search[i]->setPlaceholderText(QStringLiteral("جستجو..."));
        MyEdit_Search[i]->installEventFilter(this);
        connect(MyEdit_Search[i], &QLineEdit::textChanged, this, [this] { pSearch(); });
        search->addWidget(MyEdit_Search[i], PickerColumns[i].width);
    }
    for (int c : MethodColumns) {
        if (!fHiddenColumn(c)) continue;
        MyDBGrid_ListFormal->Columns()[c]->SetVisible(false);
        MyEdit_Search[c]->hide();
    }
    connect(MyDBGrid_ListFormal, &QAbstractItemView::doubleClicked, ok, &QAction::trigger);

    Panel_Status = new QLabel(QStringLiteral("همه ی ردیف ها"));
    Panel_Status->setStyleSheet(QStringLiteral("color: navy"));
    BitBtn_Status = new QToolButton;
    BitBtn_Status->setText(QStringLiteral("لغو فیلتر"));
    BitBtn_Status->setVisible(false);
    connect(BitBtn_Status, &QToolButton::clicked, this, [this] { pCancelFilter(); });
    auto *status = new QHBoxLayout;
    status->addWidget(Panel_Status, 1);
    status->addWidget(BitBtn_Status);

    auto *list = new QVBoxLayout;
    list->addLayout(search);
    list->addWidget(MyDBGrid_ListFormal, 1);
    list->addLayout(status);

    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView"), this);
    connect(TreeView, &QTreeView::clicked, this, [this](const QModelIndex &node) { pFilterGroup(node); });
    MyEdit_SearchPhysical = new TMyEdit;
    MyEdit_SearchPhysical->setPlaceholderText(QStringLiteral("جستجو..."));
    auto *find = new QToolButton;
    find->setText(QStringLiteral("جستجو"));
    connect(find, &QToolButton::clicked, this, [this] { pFindGroup(MyEdit_SearchPhysical->text()); });
    auto *cancel = new QToolButton;
    cancel->setText(QStringLiteral("لغو فیلتر"));
    connect(cancel, &QToolButton::clicked, this, [this] { pCancelFilter(); });
    auto *findBar = new QHBoxLayout;
    findBar->addWidget(MyEdit_SearchPhysical, 1);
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
    // The search boxes stand for the grid's own filter strip until F2 turns them over.
    MyDBGrid_ListFormal->SetShowFilterBar(false);
}

TForm_Buy_SelectObjectService::~TForm_Buy_SelectObjectService()
{
    MyDBGrid_ListFormal->SetDataSource(nullptr);
}

void TForm_Buy_SelectObjectService::pManageForm(const QString &Caption,
                                                const SelectObjectServiceFilter &filter, bool vMultiSelect)
{
    vFilter = filter;
    Label_Caption->setText(Caption);
    MyDBGrid_ListFormal->SetOptions(ListOptions | (vMultiSelect ? dgMultiSelect : TDBGridOptions()));
}

void TForm_Buy_SelectObjectService::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (vShown) return;
    vShown = true;
    pOpen();
    MyEdit_Search[2]->setFocus();
}

bool TForm_Buy_SelectObjectService::eventFilter(QObject *watched, QEvent *event)
{
    // Down in a search box goes to the list.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down &&
        qobject_cast<TMyEdit *>(watched)) {
        MyDBGrid_ListFormal->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_Buy_SelectObjectService::pOpen()
{
    const QString kinds = fSqlIntArray(vFilter.kinds);
    try {
        MyDBGrid_ListFormal->SetDataSource(nullptr);
        ADO_ListFormals->close();
        const SqlStatement items = fBuyPickerItems(vFilter.kinds, vFilter.groupKinds, vFilter.treaty);
        ADO_ListFormals->setSql(items.sql, items.values);
        ADO_ListFormals->open();
        MyDBGrid_ListFormal->SetDataSource(ADO_ListFormals);
        pTakeRow();
        Model->pOpen(BuyPickerGroups, {kinds});
        TreeView->expandAll();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Buy_SelectObjectService::pSearch()
{
    if (!ADO_ListFormals->isOpen()) return;
    QList<std::pair<int, QString>> terms;
    for (int i = 0; i < 7; ++i)
        if (!MyEdit_Search[i]->text().isEmpty()) terms.append({i, fFolded(MyEdit_Search[i]->text())});
    Panel_Status->setText(QStringLiteral("همه ی ردیف ها"));
    BitBtn_Status->setVisible(false);
    if (terms.isEmpty()) {
        ADO_ListFormals->clearFilter();
    } else {
        QList<std::pair<int, QString>> fields;
        for (const auto &[column, text] : terms)
            fields.append({ADO_ListFormals->fieldIndex(QLatin1String(PickerColumns[column].field)), text});
        ADO_ListFormals->setFilter([fields](const QVariantList &row) {
            for (const auto &[field, text] : fields)
                if (field < 0 || !fFolded(row.value(field).toString()).contains(text)) return false;
            return true;
        });
    }
    pTakeRow();
}

void TForm_Buy_SelectObjectService::pFilterGroup(const QModelIndex &node)
{
    if (!node.isValid() || !ADO_ListFormals->isOpen()) return;
    for (TMyEdit *box : MyEdit_Search) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    // A group lists the members of its subtree (a leaf its own; a root every member of its kind); the path
    // begins with the root's kind, so goods and service groups of the same key never mix.
    const QString router = Model->fValue(node, QStringLiteral("Router")).toString();
    const int field = ADO_ListFormals->fieldIndex(QStringLiteral("Router"));
    ADO_ListFormals->setFilter(
        [router, field](const QVariantList &row) { return row.value(field).toString().startsWith(router); });
    Panel_Status->setText(Model->fValue(node, QStringLiteral("GroupName")).toString());
    Panel_Status->setToolTip(Panel_Status->text());
    BitBtn_Status->setVisible(true);
    pTakeRow();
}

void TForm_Buy_SelectObjectService::pCancelFilter()
{
    for (TMyEdit *box : MyEdit_Search) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    pSearch();
}

void TForm_Buy_SelectObjectService::AclFilterBarExecute()
{
    const bool boxes = CheckBox_FilterBar->isChecked();
    for (int i = 0; i < 7; ++i)
        MyEdit_Search[i]->setVisible(boxes && !fHiddenColumn(i));
    MyDBGrid_ListFormal->ClearFilter();
    MyDBGrid_ListFormal->SetShowFilterBar(!boxes);
    pCancelFilter();
}

void TForm_Buy_SelectObjectService::AclChangeFilterBarExecute()
{
    CheckBox_FilterBar->setChecked(!CheckBox_FilterBar->isChecked());
    AclFilterBarExecute();
}

void TForm_Buy_SelectObjectService::pFindGroup(const QString &text)
{
    if (!text.trimmed().isEmpty()) {
        const QModelIndexList found = Model->fSearch(fNormalizePersian(text));
        if (!found.isEmpty()) TreeView->setCurrentIndex(found.first());
    }
    TreeView->expandAll();
}

void TForm_Buy_SelectObjectService::pTakeRow()
{
    // An empty list keeps the choice as it was.
    if (!ADO_ListFormals->isOpen() || ADO_ListFormals->isEmpty() || ADO_ListFormals->recNo() == 0) return;
    vCodeFormal = ADO_ListFormals->asString(QStringLiteral("CodeObject"));
}

QList<QVariantMap> TForm_Buy_SelectObjectService::fChosen() const
{
    QList<QVariantMap> rows;
    if (vCodeFormal.isEmpty() || !ADO_ListFormals->isOpen() || ADO_ListFormals->isEmpty()) return rows;
    QList<int> chosen = MyDBGrid_ListFormal->SelectedRows();
    if (chosen.size() < 2) chosen = {ADO_ListFormals->recNo() - 1};
    const QStringList fields = ADO_ListFormals->fieldNames();
    for (int row : chosen) {
        if (row < 0 || row >= ADO_ListFormals->recordCount()) continue;
        QVariantMap values;
        for (const QString &field : fields)
            values.insert(field.toLower(), ADO_ListFormals->valueAt(row, field));
        rows << values;
    }
    return rows;
}

void TForm_Buy_SelectObjectService::AclOkExecute()
{
    pTakeRow();
    accept();
}

void TForm_Buy_SelectObjectService::AclCloseExecute()
{
    reject();
}

void TForm_Buy_SelectObjectService::reject()
{
    vCodeFormal.clear();
    QDialog::reject();
}
