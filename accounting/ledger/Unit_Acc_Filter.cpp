#include "ledger/Unit_Acc_Filter.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "ledger/Unit_Acc_FilterData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

namespace {
// The captions of a kind's list (its Code, Name and Kind columns): the users, then the levels from the group
// to the activity (none for the list's second slot, which no kind takes).
const char *const Captions[][3] = {
    {"کد", "نام کاربر", "نام شخصي"},
    {nullptr, nullptr, nullptr},
    {"کد گروه", "نام گروه", nullptr},
    {"کد کل", "نام کل", nullptr},
    {"کد معين", "نام معين", nullptr},
    {"کد تفصيلي", "نام تفصيلي", "نوع تفصيلي"},
    {"کد مرکز مسئوليت", "نام مرکز مسئوليت", nullptr},
    {"کد فعاليت", "نام فعاليت", nullptr},
};

QList<QPair<QString, QString>> fColumns(int kind, const QString &code, const QString &name,
                                        const QString &third)
{
    const char *const *captions = Captions[kind == TForm_Acc_Filter::Approvers ? 0 : kind - 1];
    QList<QPair<QString, QString>> columns = {{code, QString::fromUtf8(captions[0])},
                                              {name, QString::fromUtf8(captions[1])}};
    if (captions[2]) columns << qMakePair(third, QString::fromUtf8(captions[2]));
    return columns;
}

QVariant fBound(const TMyEdit *edit)
{
    return edit->text().trimmed().isEmpty() ? QVariant(QMetaType::fromType<int>())
                                            : QVariant(edit->text().trimmed().toInt());
}
} // namespace

TForm_Acc_Filter::TForm_Acc_Filter(TForm_Acc_ReportUnderCollation *options, const QStringList &levelCaptions,
                                   QWidget *parent)
    : TFormBase(parent), vOptions(options), vLevelCaptions(levelCaptions)
{
    setObjectName(QStringLiteral("Form_Acc_Filter"));
    setWindowTitle(QStringLiteral("فيلتر"));
    setLayoutDirection(Qt::RightToLeft);

    TreeView_ItemsFilter = new QTreeWidget(this);
    TreeView_ItemsFilter->setObjectName(QStringLiteral("TreeView_ItemsFilter"));
    TreeView_ItemsFilter->setHeaderHidden(true);
    Stack_Pages = new QStackedWidget(this);

    // Voucher state.
    auto *statePage = new QWidget(Stack_Pages);
    auto *stateLayout = new QVBoxLayout(statePage);
    const QString states[] = {QStringLiteral("موقت"), QStringLiteral("بررسي شده"), QStringLiteral("دائم")};
    for (int i = 0; i < 3; ++i) {
        CheckBox_State[i] = new QCheckBox(states[i], statePage);
        CheckBox_State[i]->setObjectName(QStringLiteral("CheckBox_State%1").arg(i + 2));
        stateLayout->addWidget(CheckBox_State[i]);
        connect(CheckBox_State[i], &QCheckBox::toggled, this, [this] { pMarkFields(); });
    }
    stateLayout->addStretch();

    auto rangePage = [this](const char *from, const char *to, TMyEdit **fromEdit, TMyEdit **toEdit) {
        auto *page = new QWidget(Stack_Pages);
        auto *form = new QFormLayout(page);
        for (auto [name, edit, caption] : {std::tuple{from, fromEdit, QStringLiteral("از:")},
                                           std::tuple{to, toEdit, QStringLiteral("تا:")}}) {
            *edit = new TMyEdit(page);
            (*edit)->setObjectName(QLatin1String(name));
            (*edit)->SetEditMode(edDigit);
            (*edit)->setMaxLength(5);
            form->addRow(caption, *edit);
            connect(*edit, &QLineEdit::textChanged, this, [this] { pMarkFields(); });
        }
        return page;
    };
    QWidget *advertPage =
        rangePage("MyEdit_StartAdvert", "MyEdit_EndAdvert", &MyEdit_StartAdvert, &MyEdit_EndAdvert);

    auto *desPage = new QWidget(Stack_Pages);
    auto *desLayout = new QFormLayout(desPage);
    ComboBox_DesMode = new QComboBox(desPage);
    ComboBox_DesMode->setObjectName(QStringLiteral("ComboBox_DesMode"));
    ComboBox_DesMode->addItems({QStringLiteral("شامل عبارت زير باشد"), QStringLiteral("برابر عبارت زير باشد"),
                                QStringLiteral("با عبارت زير شروع شود"),
                                QStringLiteral("با عبارت زير پايان يابد")});
    MyEdit_Des = new TMyEdit(desPage);
    MyEdit_Des->setObjectName(QStringLiteral("MyEdit_Des"));
    MyEdit_Des->setMaxLength(50);
    connect(MyEdit_Des, &QLineEdit::textChanged, this, [this] { pMarkFields(); });
    desLayout->addRow(ComboBox_DesMode);
    desLayout->addRow(MyEdit_Des);

    QWidget *numberPage = rangePage("MyEdit_StartNo", "MyEdit_EndNo", &MyEdit_StartNo, &MyEdit_EndNo);

    QWidget *amountPages[4];
    for (int page = 0; page < 4; ++page) {
        amountPages[page] = new QWidget(Stack_Pages);
        auto *form = new QFormLayout(amountPages[page]);
        const QString bounds[] = {QStringLiteral("بزرگتر مساوي"), QStringLiteral("کوچکتر مساوي"),
                                  QStringLiteral("مساوي")};
        for (int b = 0; b < 3; ++b) {
            auto *edit = new TMyEdit(amountPages[page]);
            edit->setObjectName(QStringLiteral("MyEdit_Amount%1_%2").arg(page + 1).arg(b + 1));
            edit->SetEditMode(edDigit);
            edit->setMaxLength(18);
            MyEdit_Amount[page][b] = edit;
            form->addRow(bounds[b] + QStringLiteral(" :"), edit);
            connect(edit, &QLineEdit::textChanged, this, [this] { pMarkFields(); });
        }
    }

    const QString fixed[] = {QStringLiteral("وضعيت سند"),    QStringLiteral("شماره عطف"),
                             QStringLiteral("شرح سند"),      QStringLiteral("شماره سند"),
                             QStringLiteral("مبلغ بدهکار"),  QStringLiteral("مبلغ بستانکار"),
                             QStringLiteral("مانده بدهکار"), QStringLiteral("مانده بستانکار")};
    QWidget *fixedPages[] = {statePage,      advertPage,     desPage,        numberPage,
                             amountPages[0], amountPages[1], amountPages[2], amountPages[3]};
    for (int i = 0; i < 8; ++i) {
        vNodes[i] = new QTreeWidgetItem(TreeView_ItemsFilter, {fixed[i]});
        vNodes[i]->setData(0, Qt::UserRole, Stack_Pages->addWidget(fixedPages[i]));
    }
    pAddListPage(Issuers, QStringLiteral("صادره کننده"));
    pAddListPage(Approvers, QStringLiteral("تاييد کننده"));
    const QStringList captions = fCollationLevelCaptions();
    for (const QString &caption : levelCaptions)
        if (captions.indexOf(caption) >= 0 && captions.indexOf(caption) < 6)
            pAddListPage(FirstLevel + int(captions.indexOf(caption)), caption);
    connect(TreeView_ItemsFilter, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item) Stack_Pages->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });

    ADO_Temp1 = new DataSet(this);
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclExportTo->setToolTip(QStringLiteral("خروجي به"));
    AclExportToChart = fAddAction("AclExportToChart", QStringLiteral("خروجي به نمودار"),
                                  [this] { AclExportToChartExecute(); });
    AclClear = fAddAction("AclClear", QStringLiteral("پاک کردن فيلتر"), [this] { AclClearExecute(); });
    // The comparison is not printed from here.
    AclPrinting->setEnabled(false);
    AclPrinting->setVisible(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclExportTo, AclExportToChart, AclClear, AclExit});

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("لطفا براي هر آيتم فيلتر لازم را انتخاب کنبد"), left));
    leftLayout->addWidget(TreeView_ItemsFilter);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(Stack_Pages);
    splitter->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
    resize(900, 560);
}

// A list of the kind beside its chosen rows, with add and remove; Enter and a double click add the list's
// row, a double click on a chosen row removes it.
void TForm_Acc_Filter::pAddListPage(int kind, const QString &caption)
{
    TPage page;
    page.kind = kind;
    page.node = new QTreeWidgetItem(TreeView_ItemsFilter, {caption});
    auto *widget = new QWidget(Stack_Pages);
    page.node->setData(0, Qt::UserRole, Stack_Pages->addWidget(widget));
    page.list = new DataSet(this);
    // Detail accounts may be many: the lists read a page at a time, by code.
    page.list->setFetchMode(DataSet::FetchMode::OnDemand);
    page.list->setKeyFields({QStringLiteral("RecNo")});
    const SqlStatement list =
        kind == Issuers || kind == Approvers ? fAccFilterUsers() : fAccFilterLevelList(kind - FirstLevel);
    page.list->setSql(list.sql, list.values);
    page.list->open();
    page.list->setSort(QStringLiteral("Code"));
    page.chosen = new DataSet(this);
    page.listGrid = ::fListGrid(
        page.list, fColumns(kind, QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Kind")),
        widget);
    page.listGrid->setObjectName(QStringLiteral("MyDBGrid_List%1").arg(kind));
    if (kind != Issuers && kind != Approvers)
        page.listGrid->SetOptions(page.listGrid->Options() | dgMultiSelect);
    TMyDBGrid *chosenGrid = ::fListGrid(
        page.chosen,
        fColumns(kind, QStringLiteral("Field1"), QStringLiteral("Field2"), QStringLiteral("Field3")), widget);
    chosenGrid->setObjectName(QStringLiteral("MyDBGrid_Select%1").arg(kind));
    auto *add = new QPushButton(QStringLiteral("اضافه"), widget);
    auto *remove = new QPushButton(QStringLiteral("حذف"), widget);
    connect(add, &QPushButton::clicked, this, [this, kind] { pAdd(kind); });
    connect(remove, &QPushButton::clicked, this, [this, kind] { pRemove(kind); });
    connect(page.listGrid, &QAbstractItemView::doubleClicked, this, [this, kind] { pAdd(kind); });
    connect(chosenGrid, &QAbstractItemView::doubleClicked, this, [this, kind] { pRemove(kind); });
    auto *enter = new QAction(page.listGrid);
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WidgetShortcut);
    connect(enter, &QAction::triggered, this, [this, kind] { pAdd(kind); });
    page.listGrid->addAction(enter);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto *row = new QHBoxLayout(widget);
    row->addWidget(page.listGrid, 1);
    row->addLayout(buttons);
    row->addWidget(chosenGrid, 1);
    vPages << page;
    pOpenChosen(vPages.last());
}

const TForm_Acc_Filter::TPage *TForm_Acc_Filter::fPage(int kind) const
{
    for (const TPage &page : vPages)
        if (page.kind == kind) return &page;
    return nullptr;
}

DataSet *TForm_Acc_Filter::fList(int kind) const
{
    const TPage *page = fPage(kind);
    return page ? page->list : nullptr;
}

DataSet *TForm_Acc_Filter::fChosen(int kind) const
{
    const TPage *page = fPage(kind);
    return page ? page->chosen : nullptr;
}

TMyDBGrid *TForm_Acc_Filter::fListGrid(int kind) const
{
    const TPage *page = fPage(kind);
    return page ? page->listGrid : nullptr;
}

void TForm_Acc_Filter::pOpenChosen(const TPage &page)
{
    page.chosen->close();
    const SqlStatement chosen = fAccFilterChosen(vFilter.id(), page.kind);
    page.chosen->setSql(chosen.sql, chosen.values);
    page.chosen->open();
    pMark(page.node, !page.chosen->isEmpty());
}

void TForm_Acc_Filter::pMark(QTreeWidgetItem *node, bool set)
{
    node->setIcon(0,
                  style()->standardIcon(set ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton));
    node->setData(0, Qt::UserRole + 1, set);
}

void TForm_Acc_Filter::pMarkFields()
{
    pMark(vNodes[0],
          CheckBox_State[0]->isChecked() || CheckBox_State[1]->isChecked() || CheckBox_State[2]->isChecked());
    pMark(vNodes[1], MyEdit_StartAdvert->text().toInt() != 0 || MyEdit_EndAdvert->text().toInt() != 0);
    pMark(vNodes[2], !MyEdit_Des->text().trimmed().isEmpty());
    pMark(vNodes[3], MyEdit_StartNo->text().toInt() != 0 || MyEdit_EndNo->text().toInt() != 0);
    for (int page = 0; page < 4; ++page) {
        bool set = false;
        for (TMyEdit *bound : MyEdit_Amount[page])
            set = set || bound->text().toLongLong() != 0;
        pMark(vNodes[4 + page], set);
    }
}

void TForm_Acc_Filter::pAdd(int kind)
{
    const TPage *page = fPage(kind);
    if (!page || page->list->isEmpty()) return;
    QList<int> rows = page->listGrid->SelectedRows();
    if (rows.size() <= 1) rows = {page->list->recNo() - 1};
    try {
        for (int row : rows)
            pAccFilterChoose(vFilter.id(), kind, page->list->valueAt(row, QStringLiteral("RecNo")).toString(),
                             page->list->valueAt(row, QStringLiteral("Code")),
                             page->list->valueAt(row, QStringLiteral("Name")),
                             page->list->valueAt(row, QStringLiteral("Kind")));
        pOpenChosen(*page);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_Filter::pRemove(int kind)
{
    const TPage *page = fPage(kind);
    if (!page || page->chosen->isEmpty()) return;
    try {
        pAccFilterUnchoose(vFilter.id(), kind, page->chosen->value(QStringLiteral("RecNo")));
        pOpenChosen(*page);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

TCollationRequest TForm_Acc_Filter::fRequest() const
{
    TCollationRequest r = vOptions->fRequest();
    for (int i = 0; i < 3; ++i)
        if (CheckBox_State[i]->isChecked()) r.states << i + 2;
    r.advertFrom = fBound(MyEdit_StartAdvert);
    r.advertTo = fBound(MyEdit_EndAdvert);
    r.numberFrom = fBound(MyEdit_StartNo);
    r.numberTo = fBound(MyEdit_EndNo);
    r.des = MyEdit_Des->text().trimmed();
    r.desMode = ComboBox_DesMode->currentIndex();
    for (int page = 0; page < 4; ++page)
        for (int b = 0; b < 3; ++b)
            r.amounts[page][b] = std::max<qint64>(MyEdit_Amount[page][b]->text().trimmed().toLongLong(), 0);
    for (const TPage &page : vPages) {
        QList<int> chosen;
        for (int row = 0; row < page.chosen->recordCount(); ++row)
            chosen << page.chosen->valueAt(row, QStringLiteral("RecNo")).toInt();
        if (page.kind == Issuers)
            r.issuers = chosen;
        else if (page.kind == Approvers)
            r.approvers = chosen;
        else
            r.items[page.kind - FirstLevel] = chosen;
    }
    return r;
}

bool TForm_Acc_Filter::fRun()
{
    const TCollationRequest request = fRequest();
    QVariantList values;
    const QString sql = fCollationSql(request, values);
    if (!fRunWithProgress(this, sql, values)) return false;
    try {
        const QStringList captions = fCollationCaptions(request);
        QList<QPair<QString, QString>> columns = {{QStringLiteral("Code"), QStringLiteral("کد")},
                                                  {QStringLiteral("Name"), QStringLiteral("نام")}};
        for (int k = 0; k < captions.size(); ++k)
            columns << qMakePair(QStringLiteral("Col%1").arg(k + 1), captions.at(k));
        ADO_Temp1->close();
        const SqlStatement rows = fAccFilterCollationRows(false);
        ADO_Temp1->setSql(rows.sql, rows.values);
        ADO_Temp1->open();
        delete MyDBGrid_Collation;
        MyDBGrid_Collation = ::fListGrid(ADO_Temp1, columns, this);
        MyDBGrid_Collation->setObjectName(QStringLiteral("MyDBGrid_Collation"));
        MyDBGrid_Collation->hide();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

QString TForm_Acc_Filter::fTitle() const
{
    return QStringLiteral("گزارشات مقایسه ای ") + vLevelCaptions.join(QStringLiteral(" -> "));
}

void TForm_Acc_Filter::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel) || !fRun()) return;
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(ADO_Temp1, MyDBGrid_Collation, fTitle(), QStringLiteral("گزارش مقایسه ای"));
    fShowFormModal(form);
}

void TForm_Acc_Filter::AclExportToChartExecute()
{
    if (!fRun()) return;
    const SqlStatement rows = fAccFilterCollationRows(true);
    TForm_Main_ExportToChart chart(this);
    try {
        chart.AddFieldToLisBox(rows.sql, rows.values, ADO_Temp1, MyDBGrid_Collation,
                               QStringLiteral("گزارشات مقایسه ای"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    fShowFormModal(chart);
}

void TForm_Acc_Filter::AclClearExecute()
{
    try {
        vFilter.pClear();
        for (const TPage &page : vPages)
            pOpenChosen(page);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    for (QCheckBox *box : CheckBox_State)
        box->setChecked(false);
    for (TMyEdit *edit : {MyEdit_StartAdvert, MyEdit_EndAdvert, MyEdit_Des, MyEdit_StartNo, MyEdit_EndNo})
        edit->clear();
    for (auto &page : MyEdit_Amount)
        for (TMyEdit *bound : page)
            bound->clear();
    ComboBox_DesMode->setCurrentIndex(0);
    pMarkFields();
}

void TForm_Acc_Filter::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    AclClearExecute();
    TreeView_ItemsFilter->setCurrentItem(TreeView_ItemsFilter->topLevelItem(0));
}
