#include "forms/Unit_Main_Filter.h"

#include "controls/MyDBGrid.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

struct TForm_Main_Filter::TFilterItem
{
    int index = 0;
    TItemKind kind = ikInt;
    QString expression;
    QString keyField;
    QString caption;
    QTreeWidgetItem *node = nullptr;
    QWidget *page = nullptr;
    // Kinds 1, 2, 4, 5; kind 3 uses des only.
    TMyEdit *equal = nullptr;
    TMyEdit *low = nullptr;
    TMyEdit *high = nullptr;
    TMyEdit *des = nullptr;
    // Kind 6: the boxes and the values they stand for.
    std::vector<std::pair<QCheckBox *, int>> checks;
    // Kind 8: the list's table, condition and columns; candidates above, chosen rows below.
    QString table;
    QString term;
    QVariantList termValues;
    QStringList fields;
    DataSet *top = nullptr;
    DataSet *bottom = nullptr;
    TMyDBGrid *gridTop = nullptr;
    TMyDBGrid *gridBottom = nullptr;
};

namespace {
enum NodeRole
{
    IndexRole = Qt::UserRole,
    ImageRole
};

const QColor HeadingGreen(0, 128, 0);

// A plain or qualified column name, quoted; anything else is an expression of the owner's program text.
QString fFieldSql(const QString &field)
{
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*(\.[A-Za-z_]\w*)*$)"));
    const QString trimmed = field.trimmed();
    return name.match(trimmed).hasMatch() ? fQuotedIdent(trimmed) : trimmed;
}

// The name a data set gives the column of a (possibly qualified) field.
QString fDataSetField(const QString &field)
{
    return field.section(u'.', -1).trimmed();
}

bool isNumberMode(const TMyEdit *edit)
{
    return edit->EditMode() == edDigit || edit->EditMode() == edReal;
}

// The trimmed value, numbers without their separators; a date edit holding only its mask is empty.
QString fEditText(const TMyEdit *edit)
{
    QString text = (isNumberMode(edit) ? edit->MainValue() : edit->text()).trimmed();
    if (!edit->inputMask().isEmpty() && QString(text).remove(u'/').trimmed().isEmpty()) return {};
    return text;
}

// The value an edit of the kind contributes; invalid when it takes no part in the condition. Numbers that
// do not read as numbers are left out, as incomplete dates are.
QVariant fEditValue(TForm_Main_Filter::TItemKind kind, const TMyEdit *edit)
{
    const QString text = fEditText(edit);
    if (text.isEmpty()) return {};
    switch (kind) {
    case TForm_Main_Filter::ikInt: {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case TForm_Main_Filter::ikReal: {
        // Kept as text so that the server reads the number exactly.
        static const QRegularExpression real(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
        return real.match(text).hasMatch() ? QVariant(text) : QVariant();
    }
    case TForm_Main_Filter::ikDate:
        return fValidSolarDate(text) ? QVariant(text) : QVariant();
    default:
        return text;
    }
}

QLabel *fLabel(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel *fHeading(const QString &text, QWidget *parent)
{
    QLabel *heading = fLabel(text, HeadingGreen, parent);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    return heading;
}
} // namespace

TForm_Main_Filter::TForm_Main_Filter(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("فيلتر جامع اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(QFont(QStringLiteral("Tahoma")));
    resize(594, 364);
    new TMyFixKeyboard(this);

    const auto action = [this](const QString &name, const QString &text, const QKeySequence &key,
                               void (TForm_Main_Filter::*execute)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, execute);
        addAction(a);
        return a;
    };
    AclOk = action(QStringLiteral("AclOk"), QStringLiteral("اعمال فيلتر"), Qt::Key_F2,
                   &TForm_Main_Filter::AclOkExecute);
    AclDelete = action(QStringLiteral("AclDelete"), QStringLiteral("لغو فيلتر"), {},
                       &TForm_Main_Filter::AclDeleteExecute);
    AclExit = action(QStringLiteral("AclExit"), QString(), Qt::Key_Escape, &TForm_Main_Filter::reject);
    AclExit->setToolTip(QStringLiteral("خروج"));
    AclExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    AclSelect = action(QStringLiteral("AclSelect"), QString(), {}, &TForm_Main_Filter::AclSelectExecute);
    AclSelect->setToolTip(QStringLiteral("انتخاب"));
    AclSelect->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    AclNoSelect =
        action(QStringLiteral("AclNoSelect"), QString(), {}, &TForm_Main_Filter::AclNoSelectExecute);
    AclNoSelect->setToolTip(QStringLiteral("حذف"));
    AclNoSelect->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    AllSelect = action(QStringLiteral("AllSelect"), QString(), QKeySequence(Qt::CTRL | Qt::Key_A),
                       &TForm_Main_Filter::AllSelectExecute);

    auto *titleBar = new QWidget(this);
    titleBar->setFixedHeight(40);
    auto *titleLayout = new QHBoxLayout(titleBar);
    for (QAction *a : {AclOk, AclDelete}) {
        auto *button = new QToolButton(titleBar);
        button->setDefaultAction(a);
        titleLayout->addWidget(button);
    }
    titleLayout->addStretch();
    auto *exitButton = new QToolButton(titleBar);
    exitButton->setDefaultAction(AclExit);
    titleLayout->addWidget(exitButton);

    auto *itemsPanel = new QWidget(this);
    itemsPanel->setFixedWidth(265);
    auto *itemsLayout = new QVBoxLayout(itemsPanel);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *itemsHeading = fLabel(QStringLiteral("آيتمهاي قابل جستجو"), Qt::blue, itemsPanel);
    itemsHeading->setAutoFillBackground(true);
    itemsHeading->setStyleSheet(QStringLiteral("background: silver"));
    itemsLayout->addWidget(itemsHeading);
    TreeView_Items = new QTreeWidget(itemsPanel);
    TreeView_Items->setObjectName(QStringLiteral("TreeView_Items"));
    TreeView_Items->setHeaderHidden(true);
    TreeView_Items->setRootIsDecorated(false);
    TreeView_Items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pRightToLeft(TreeView_Items);
    QPalette treePalette = TreeView_Items->palette();
    treePalette.setColor(QPalette::Base, QColor(242, 244, 223));
    TreeView_Items->setPalette(treePalette);
    itemsLayout->addWidget(TreeView_Items);
    connect(TreeView_Items, &QTreeWidget::currentItemChanged, this, &TForm_Main_Filter::TreeView_ItemsChange);

    Panel_Left = new QWidget(this);
    Panel_Left->setObjectName(QStringLiteral("Panel_Left"));
    auto *leftLayout = new QVBoxLayout(Panel_Left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    Panel_Caption = fLabel(QString(), Qt::red, Panel_Left);
    Panel_Caption->setObjectName(QStringLiteral("Panel_Caption"));
    Panel_Caption->setStyleSheet(QStringLiteral("background: silver; font-weight: bold"));
    Panel_Caption->setAlignment(Qt::AlignCenter);
    leftLayout->addWidget(Panel_Caption);
    Stack_Pages = new QStackedWidget(Panel_Left);
    leftLayout->addWidget(Stack_Pages, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(itemsPanel);
    body->addWidget(Panel_Left, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar);
}

TForm_Main_Filter::~TForm_Main_Filter() = default;

void TForm_Main_Filter::pClearItems()
{
    vItemCount = -1;
}

TForm_Main_Filter::TFilterItem &TForm_Main_Filter::pAddItems(const QString &vFieldName, const QString &vName,
                                                             TItemKind vKind)
{
    auto item = std::make_unique<TFilterItem>();
    item->index = ++vItemCount;
    item->kind = vKind;
    item->expression = vFieldName.section(u';', 0, 0);
    item->keyField = vFieldName.section(u';', 1);
    item->caption = vName;

    item->node = new QTreeWidgetItem(TreeView_Items, {vName});
    item->node->setData(0, IndexRole, item->index);

    item->page = new QWidget(Stack_Pages);
    item->page->setObjectName(QStringLiteral("Panel_%1").arg(item->index));
    item->page->setEnabled(false);
    Stack_Pages->addWidget(item->page);

    vListItem.push_back(std::move(item));
    TFilterItem &added = *vListItem.back();
    pSetImage(added, ImageNoCondition);
    return added;
}

TMyEdit *TForm_Main_Filter::fAddEdit(TFilterItem &vItem, const QString &vName, TEditMode vMode, int vLen)
{
    auto *edit = new TMyEdit(vItem.page);
    edit->setObjectName(vName + QString::number(vItem.index));
    edit->SetEditMode(vMode);
    edit->setMaxLength(vLen);
    switch (vMode) {
    case edDigit:
    case edReal:
        edit->setFixedWidth(100);
        break;
    case edShamsiDate:
        edit->setFixedWidth(80);
        edit->SetDateMode(dmYear4Digit);
        edit->setInputMask(QStringLiteral("9999/99/99; "));
        break;
    default:
        edit->setFixedWidth(220);
    }
    connect(edit, &QLineEdit::textChanged, this, [this, &vItem] { pSetColorItem(vItem); });
    return edit;
}

void TForm_Main_Filter::pAddRangeEdits(TFilterItem &vItem, TEditMode vMode, int vLen)
{
    auto *layout = new QVBoxLayout(vItem.page);
    layout->addStretch();
    layout->addWidget(fHeading(QStringLiteral("نمایش آیتمهایی که ") + vItem.caption +
                                   QStringLiteral(" آن مطابق شرایط زیر باشد."),
                               vItem.page));
    auto *edits = new QGridLayout;
    int row = 0;
    const auto addRow = [&](const QString &name, const QString &caption) {
        TMyEdit *edit = fAddEdit(vItem, name, vMode, vLen);
        edits->addWidget(new QLabel(caption, vItem.page), row, 0);
        edits->addWidget(edit, row++, 1);
        return edit;
    };
    vItem.equal = addRow(QStringLiteral("MyEdit_Equal"), QStringLiteral("برابر :"));
    vItem.low = addRow(QStringLiteral("MyEdit_Low"), QStringLiteral("از :"));
    vItem.high = addRow(QStringLiteral("MyEdit_High"), QStringLiteral("تا :"));
    if (vItem.kind == ikInt || vItem.kind == ikReal)
        for (TMyEdit *edit : {vItem.equal, vItem.low, vItem.high}) {
            edit->SetSaparator(u',');
            edit->SetUseSaparator(true);
        }
    auto *centred = new QHBoxLayout;
    centred->addStretch();
    centred->addLayout(edits);
    centred->addStretch();
    layout->addLayout(centred);
    QLabel *hint = fLabel(QStringLiteral("در صورت خالی بودن یکی از محدوده ها ، ") + u'\n' +
                              QStringLiteral(" سیستم آن را محدوده باز در نظر می گیرد."),
                          Qt::red, vItem.page);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    layout->addStretch();
}

void TForm_Main_Filter::pAddItemInt(const QString &vFieldName, const QString &vName)
{
    pAddRangeEdits(pAddItems(vFieldName, vName, ikInt), edDigit, 12);
}

void TForm_Main_Filter::pAddItemReal(const QString &vFieldName, const QString &vName)
{
    pAddRangeEdits(pAddItems(vFieldName, vName, ikReal), edReal, 20);
}

void TForm_Main_Filter::pAddItemFixStr(const QString &vFieldName, const QString &vName, TEditMode vMode,
                                       int vLen)
{
    pAddRangeEdits(pAddItems(vFieldName, vName, ikFixStr), vMode, vLen);
}

void TForm_Main_Filter::pAddItemDate(const QString &vFieldName, const QString &vName)
{
    pAddRangeEdits(pAddItems(vFieldName, vName, ikDate), edShamsiDate, 10);
}

void TForm_Main_Filter::pAddItemStr(const QString &vFieldName, const QString &vName)
{
    TFilterItem &item = pAddItems(vFieldName, vName, ikStr);
    auto *layout = new QVBoxLayout(item.page);
    layout->addStretch();
    layout->addWidget(fHeading(QStringLiteral("نمایش آیتمهایی که در ") + vName +
                                   QStringLiteral(" آن عبارت زیر وجود داشته باشد."),
                               item.page));
    item.des = fAddEdit(item, QStringLiteral("MyEdit_Des"), edNone, 50);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("شامل عبارت : "), item.page));
    row->addWidget(item.des);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
}

void TForm_Main_Filter::pAddItemCheck(const QString &vFieldName, const QString &vName, const QString &vStr,
                                      const QString &vValue)
{
    TFilterItem &item = pAddItems(vFieldName, vName, ikCheck);
    auto *layout = new QVBoxLayout(item.page);
    layout->addWidget(
        fHeading(QStringLiteral("نمایش آیتمهایی که ") + vName + QStringLiteral(" آن مطابق شرایط زیر باشد."),
                 item.page));
    auto *scroll = new QScrollArea(item.page);
    scroll->setObjectName(QStringLiteral("Scroll_%1").arg(item.index));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *boxes = new QWidget(scroll);
    auto *boxesLayout = new QVBoxLayout(boxes);
    const QStringList captions = vStr.split(u',');
    const QStringList values = vValue.split(u',');
    for (int n = 0; n < captions.size(); ++n) {
        auto *box = new QCheckBox(captions[n], boxes);
        box->setObjectName(QStringLiteral("CheckBox_%1%2").arg(item.index).arg(n + 1));
        boxesLayout->addWidget(box, 0, Qt::AlignLeading);
        // A value that is not an integer counts as 0.
        item.checks.emplace_back(box, values.value(n).trimmed().toInt());
        connect(box, &QCheckBox::toggled, this, [this, &item] { pSetColorItem(item); });
    }
    boxesLayout->addStretch();
    scroll->setWidget(boxes);
    layout->addWidget(scroll, 1);
    layout->setContentsMargins(80, 10, 80, 10);
}

void TForm_Main_Filter::pAddItemDBGrid(const QString &vFieldName, const QString &vName,
                                       const QString &vTableName, const QString &vTerm, const QString &vField,
                                       const QString &vTitle, const QString &vWidth,
                                       const QVariantList &vTermValues)
{
    TFilterItem &item = pAddItems(vFieldName, vName, ikDBGrid);
    item.table = vTableName;
    item.term = vTerm;
    item.termValues = vTermValues;
    for (const QString &field : vField.split(u','))
        item.fields << field.trimmed();
    if (item.keyField.trimmed().isEmpty()) item.keyField = item.fields.value(0);
    const QStringList titles = vTitle.split(u',');
    const QStringList widths = vWidth.split(u',');

    item.top = new DataSet(this);
    item.bottom = new DataSet(this);
    const auto grid = [&](const QString &name, DataSet *dataSet, const QString &fieldPrefix) {
        auto *g = new TMyDBGrid(item.page);
        g->setObjectName(name + QString::number(item.index));
        g->SetOptions((g->Options() & ~dgEditing) | dgMultiSelect);
        g->SetReadOnly(true);
        g->SetUseSort(true);
        g->SetShowFilterBar(true);
        g->SetTitleHeight(1);
        for (int k = 0; k < item.fields.size(); ++k) {
            TColumn *column = g->Columns().Add();
            column->SetFieldName(fieldPrefix.isEmpty() ? item.fields[k]
                                                       : fieldPrefix + QString::number(k + 1));
            column->Title().SetCaption(titles.value(k).trimmed());
            column->Title().SetAlignment(Qt::AlignCenter);
            const int width = widths.value(k).trimmed().toInt();
            column->SetWidth(width);
            column->SetVisible(width > 0);
        }
        g->SetDataSource(dataSet);
        return g;
    };
    item.gridTop = grid(QStringLiteral("MyDBGridTop"), item.top, {});
    item.gridBottom = grid(QStringLiteral("MyDBGridBottom"), item.bottom, QStringLiteral("Field"));
    connect(item.gridTop, &QAbstractItemView::doubleClicked, this, &TForm_Main_Filter::AclSelectExecute);
    connect(item.gridBottom, &QAbstractItemView::doubleClicked, this, &TForm_Main_Filter::AclNoSelectExecute);

    auto *toolBar = new QToolBar(item.page);
    toolBar->addSeparator();
    toolBar->addAction(AclNoSelect);
    toolBar->addAction(AclSelect);
    toolBar->addSeparator();

    auto *layout = new QVBoxLayout(item.page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(item.gridTop, 3);
    layout->addWidget(toolBar);
    layout->addWidget(item.gridBottom, 2);

    pOpenCandidates(item);
    pOpenChosen(item);
}

void TForm_Main_Filter::pSetProcedure(std::function<void()> vProParam)
{
    vSendProcedure = std::move(vProParam);
}

void TForm_Main_Filter::pOpenCandidates(TFilterItem &vItem)
{
    // The chosen rows are matched by their key, kept as text.
    vItem.top->close();
    vItem.top->setSql(fReadUncommitted() + QStringLiteral(" Select * From ") + fFieldSql(vItem.table) +
                          QStringLiteral(" Where Company = ? ") + vItem.term + QStringLiteral(" And CAST(") +
                          fFieldSql(vItem.keyField) + QStringLiteral(" AS text) Not In ") +
                          vFilter.fChosen(vItem.index),
                      QVariantList{Session.CompanyCode} + vItem.termValues);
    vItem.top->open();
}

void TForm_Main_Filter::pOpenChosen(TFilterItem &vItem)
{
    vItem.bottom->setSql(fReadUncommitted() + QStringLiteral(" Select * From Tbl_Main_TempFilter "
                                                             "Where FilterID = ? And ItemIndex = ?"),
                         {vFilter.id(), vItem.index});
    vItem.bottom->open();
}

void TForm_Main_Filter::pRefreshADO(int vItem, const QString &vTableName, const QString &vTerm,
                                    const QVariantList &vTermValues)
{
    TFilterItem *item = fItem(vItem);
    if (!item || item->kind != ikDBGrid) return;
    item->table = vTableName;
    item->term = vTerm;
    item->termValues = vTermValues;
    pOpenCandidates(*item);
}

FilterClause TForm_Main_Filter::fSQLTerm() const
{
    return {u' ' + vSQLTerm.sql + u' ', vSQLTerm.values};
}

FilterClause TForm_Main_Filter::fSQLTable() const
{
    return {u' ' + vSQLTable.sql + u' ', vSQLTable.values};
}

TForm_Main_Filter::TFilterItem *TForm_Main_Filter::fItem(int vIndex) const
{
    for (const auto &item : vListItem)
        if (item->index == vIndex) return item.get();
    return nullptr;
}

TForm_Main_Filter::TFilterItem *TForm_Main_Filter::fCurrentItem() const
{
    const QTreeWidgetItem *node = TreeView_Items->currentItem();
    return node ? fItem(node->data(0, IndexRole).toInt()) : nullptr;
}

TForm_Main_Filter::TFilterItem *TForm_Main_Filter::fCurrentListItem() const
{
    TFilterItem *item = fCurrentItem();
    return item && item->kind == ikDBGrid ? item : nullptr;
}

TForm_Main_Filter::FilterChoice TForm_Main_Filter::fItemChoice(int vItem) const
{
    FilterChoice choice;
    const TFilterItem *item = fItem(vItem);
    if (!item) return choice;
    switch (item->kind) {
    case ikStr:
        choice.text = fEditText(item->des);
        break;
    case ikCheck:
        for (const auto &[box, value] : item->checks)
            if (box->isChecked()) choice.checked << value;
        break;
    case ikDBGrid: {
        QSqlQuery rows = fOpenQuery(QStringLiteral("Select RecNo From Tbl_Main_TempFilter "
                                                   "Where FilterID = ? And ItemIndex = ? Order By RecNo"),
                                    {vFilter.id(), item->index});
        while (rows.next())
            choice.chosen << rows.value(0).toString();
        break;
    }
    default: {
        const QVariant equal = fEditValue(item->kind, item->equal);
        choice.low = equal.isValid() ? equal : fEditValue(item->kind, item->low);
        choice.high = equal.isValid() ? equal : fEditValue(item->kind, item->high);
    }
    }
    return choice;
}

int TForm_Main_Filter::fItemImage(int vItem) const
{
    const TFilterItem *item = fItem(vItem);
    return item ? item->node->data(0, ImageRole).toInt() : ImageNoCondition;
}

void TForm_Main_Filter::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) AclFormShowExecute();
}

void TForm_Main_Filter::AclFormShowExecute()
{
    vSQLTerm = {};
    vSQLTable = {};
    if (vShow) return;
    vBeforeItem = 0;
    if (TreeView_Items->topLevelItemCount() > 0) {
        TreeView_Items->setCurrentItem(TreeView_Items->topLevelItem(0));
        TreeView_ItemsChange();
    }
    vShow = true;
}

void TForm_Main_Filter::TreeView_ItemsChange()
{
    TFilterItem *item = fCurrentItem();
    if (!item) return;
    if (TFilterItem *before = fItem(vBeforeItem)) before->page->setEnabled(false);
    Stack_Pages->setCurrentWidget(item->page);
    item->page->setEnabled(true);
    Panel_Caption->setText(item->caption);
    vBeforeItem = item->index;
}

bool TForm_Main_Filter::fHoldsCondition(const TFilterItem &vItem) const
{
    const auto anyEdit = [&vItem](const auto &test) {
        for (const TMyEdit *edit : {vItem.equal, vItem.low, vItem.high})
            if (test(edit)) return true;
        return false;
    };
    switch (vItem.kind) {
    case ikStr:
        return !fEditText(vItem.des).isEmpty();
    case ikDate:
        return anyEdit([](const TMyEdit *edit) { return fValidSolarDate(edit->text()); });
    case ikCheck:
        return std::any_of(vItem.checks.begin(), vItem.checks.end(),
                           [](const auto &check) { return check.first->isChecked(); });
    case ikDBGrid:
        return !fSqlIsEmpty(
            QStringLiteral("Select 1 From Tbl_Main_TempFilter Where FilterID = ? And ItemIndex = ?"),
            {vFilter.id(), vItem.index});
    default:
        return anyEdit([](const TMyEdit *edit) { return !fEditText(edit).isEmpty(); });
    }
}

void TForm_Main_Filter::pSetImage(TFilterItem &vItem, int vImage)
{
    vItem.node->setData(0, ImageRole, vImage);
    vItem.node->setIcon(0, style()->standardIcon(vImage == ImageCondition ? QStyle::SP_DialogApplyButton
                                                                          : QStyle::SP_FileIcon));
}

void TForm_Main_Filter::pSetColorItem(TFilterItem &vItem)
{
    pSetImage(vItem, fHoldsCondition(vItem) ? ImageCondition : ImageNoCondition);
}

void TForm_Main_Filter::pAddSQLTerm(const QString &vSql, const QVariantList &vValues)
{
    if (!vSQLTerm.sql.isEmpty()) vSQLTerm.sql += QLatin1String(" And ");
    vSQLTerm.sql += vSql;
    vSQLTerm.values += vValues;
}

void TForm_Main_Filter::pAddSQLTable(const QString &vSql, const QVariantList &vValues)
{
    if (!vSQLTable.sql.isEmpty()) vSQLTable.sql += QLatin1String(" And ");
    vSQLTable.sql += vSql;
    vSQLTable.values += vValues;
}

void TForm_Main_Filter::pRangeTerms(const TFilterItem &vItem)
{
    const QString field = fFieldSql(vItem.expression);
    const QVariant equal = fEditValue(vItem.kind, vItem.equal);
    if (equal.isValid()) {
        pAddSQLTerm(field + QLatin1String(" = ?"), {equal});
        return;
    }
    const QVariant low = fEditValue(vItem.kind, vItem.low);
    if (low.isValid()) pAddSQLTerm(field + QLatin1String(" >= ?"), {low});
    const QVariant high = fEditValue(vItem.kind, vItem.high);
    if (high.isValid()) pAddSQLTerm(field + QLatin1String(" <= ?"), {high});
}

void TForm_Main_Filter::pCheckTerms(const TFilterItem &vItem)
{
    QStringList terms;
    QVariantList values;
    for (const auto &[box, value] : vItem.checks) {
        if (!box->isChecked()) continue;
        terms << fFieldSql(vItem.expression) + QLatin1String(" = ?");
        values << value;
    }
    if (!terms.isEmpty()) pAddSQLTerm(u'(' + terms.join(QLatin1String(" OR ")) + u')', values);
}

void TForm_Main_Filter::pListTerms(const TFilterItem &vItem)
{
    // Commas of a SubString call belong to the call.
    const QString expression = vItem.expression;
    const QStringList parts = expression.contains(QLatin1String("SubString"), Qt::CaseInsensitive)
                                  ? QStringList{expression}
                                  : expression.split(u',');
    QSqlQuery rows =
        fOpenQuery(QStringLiteral("Select Field1, Field2, Field3, Field4 From Tbl_Main_TempFilter "
                                  "Where FilterID = ? And ItemIndex = ? Order By RecNo"),
                   {vFilter.id(), vItem.index});
    QStringList groups;
    QVariantList values;
    while (rows.next()) {
        if (parts.size() > vItem.fields.size())
            throw SqlError(
                QStringLiteral("Field %1 has more parts than its list has columns").arg(expression));
        QStringList terms;
        for (int k = 0; k < parts.size(); ++k) {
            terms << fFieldSql(parts[k]) + QLatin1String(" = ?");
            values << rows.value(k).toString();
        }
        groups << u'(' + terms.join(QLatin1String(" And ")) + u')';
    }

    // The temporary table lives on the main connection, where the owner runs its query. Its RecNo takes the
    // type of the list's column that the last part is compared with, so the owner's "in" compares like
    // with like, numbers and codes alike; it holds that column's chosen values, each once.
    const QString name = QStringLiteral("TempTable_%1_%2").arg(vItem.index).arg(vFilter.id());
    const QString table = QLatin1String("pg_temp.") + name;
    const int last = int(std::min(parts.size(), vItem.fields.size()));
    const bool filled =
        (!fTempTableExists(name) || fExecSQL(QLatin1String("DROP TABLE ") + table)) &&
        fExecSQL(
            QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 AS RecNo, 0 AS Company FROM %3 WITH NO DATA; "
                           "ALTER TABLE %4 ADD PRIMARY KEY (RecNo, Company)")
                .arg(name, fFieldSql(vItem.fields.value(last - 1)), fFieldSql(vItem.table), table)) &&
        fExecSQL(QStringLiteral(
                     "INSERT INTO %1 SELECT DISTINCT r.RecNo, CAST(? AS integer) FROM Tbl_Main_TempFilter f, "
                     "json_populate_record(NULL::%1, json_build_object('recno', f.Field%2)) r "
                     "WHERE f.FilterID = ? AND f.ItemIndex = ? AND f.Field%2 IS NOT NULL")
                     .arg(table)
                     .arg(last),
                 {Session.CompanyCode, vFilter.id(), vItem.index});
    // Reported once; the condition is still built from the chosen rows.
    if (!filled) pMsgSqlError(fLastSqlError());

    if (groups.isEmpty()) return;
    pAddSQLTerm(u'(' + groups.join(QLatin1String(" OR ")) + u')', values);
    pAddSQLTable(QLatin1String("( ") + fFieldSql(parts.last()) + QLatin1String(" in (Select RecNo From ") +
                     table + QLatin1String(" Where Company = ?))"),
                 {Session.CompanyCode});
}

bool TForm_Main_Filter::fErrorValue()
{
    // Every OK builds anew: a second OK (with a registered procedure) or one after a failure must not
    // repeat or keep terms.
    vSQLTerm = {};
    vSQLTable = {};
    try {
        for (const auto &item : vListItem) {
            switch (item->kind) {
            case ikStr: {
                const QString text = fEditText(item->des);
                // Every typed character stands for itself: %, _ and the backslash too.
                if (!text.isEmpty())
                    pAddSQLTerm(fFieldSql(item->expression) + QLatin1String(" ILIKE ? ESCAPE '!'"),
                                {fContainsPattern(text)});
                break;
            }
            case ikCheck:
                pCheckTerms(*item);
                break;
            case ikDBGrid:
                pListTerms(*item);
                break;
            default:
                pRangeTerms(*item);
            }
        }
    } catch (const SqlError &error) {
        vSQLTerm = {};
        vSQLTable = {};
        pMsgSqlError(error);
        return true;
    }
    return false;
}

void TForm_Main_Filter::AclOkExecute()
{
    if (fErrorValue()) return;
    if (vSendProcedure)
        vSendProcedure();
    else
        accept();
}

void TForm_Main_Filter::AclDeleteExecute()
{
    try {
        for (const auto &item : vListItem) {
            if (item->node->data(0, ImageRole).toInt() != ImageCondition) continue;
            for (TMyEdit *edit : {item->equal, item->low, item->high, item->des})
                if (edit) edit->clear();
            for (const auto &check : item->checks)
                check.first->setChecked(false);
            if (item->kind == ikDBGrid) {
                vFilter.pClear(item->index);
                pReOpenDataSet(*item->top, {});
                pReOpenDataSet(*item->bottom, {});
            }
            pSetImage(*item, ImageNoCondition);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Main_Filter::AclSelectExecute()
{
    TFilterItem *item = fCurrentListItem();
    if (!item || item->top->isEmpty()) return;
    QList<int> rows = item->gridTop->SelectedRows();
    if (rows.size() <= 1) rows = {item->top->recNo() - 1};
    const QString key = fDataSetField(item->keyField);
    try {
        for (int row : rows) {
            DataSet &chosen = *item->bottom;
            chosen.append();
            for (int k = 0; k < item->fields.size(); ++k)
                chosen.setValue(QStringLiteral("Field%1").arg(k + 1),
                                item->top->valueAt(row, item->fields[k]).toString());
            chosen.setValue(QStringLiteral("ItemIndex"), item->index);
            chosen.setValue(QStringLiteral("Company"), Session.CompanyCode);
            chosen.setValue(QStringLiteral("UserID"), Session.UserCode);
            chosen.setValue(QStringLiteral("FilterID"), vFilter.id());
            chosen.setValue(QStringLiteral("RecNo"), item->top->valueAt(row, key).toString());
            chosen.post();
        }
        pReOpenDataSet(*item->top, QStringLiteral("@RecNo"));
    } catch (const SqlError &error) {
        item->bottom->cancel();
        pMsgSqlError(error);
    }
    pSetColorItem(*item);
}

void TForm_Main_Filter::AclNoSelectExecute()
{
    TFilterItem *item = fCurrentListItem();
    if (!item || item->bottom->isEmpty()) return;
    DataSet &chosen = *item->bottom;
    const QList<int> rows = item->gridBottom->SelectedRows();
    try {
        if (rows.size() > 1) {
            QVariantList keys;
            for (int row : rows)
                keys << chosen.valueAt(row, QStringLiteral("RecNo"));
            for (const QVariant &key : keys)
                if (chosen.locate({QStringLiteral("RecNo")}, {key})) chosen.deleteRecord();
        } else {
            chosen.deleteRecord();
        }
        pReOpenDataSet(*item->top, QStringLiteral("@RecNo"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pSetColorItem(*item);
}

void TForm_Main_Filter::AllSelectExecute()
{
    TFilterItem *item = fCurrentListItem();
    if (!item) return;
    item->gridTop->setUpdatesEnabled(false);
    item->gridTop->selectAll();
    item->gridTop->setUpdatesEnabled(true);
}
