#include "reports/Unit_Sal_Filter.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Sal_ReportCollation.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace {
QJsonArray fNumbers(const QList<int> &numbers)
{
    QJsonArray array;
    for (int n : numbers)
        array.append(n);
    return array;
}
} // namespace

TForm_Sal_Filter::TForm_Sal_Filter(TForm_Sal_ReportCollation *report, QWidget *parent)
    : TFormBase(parent), vReport(report)
{
    setObjectName(QStringLiteral("Form_Sal_Filter"));
    setWindowTitle(QStringLiteral("فيلتر"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    TreeView_ItemsFilter = new QTreeWidget(this);
    TreeView_ItemsFilter->setObjectName(QStringLiteral("TreeView_ItemsFilter"));
    TreeView_ItemsFilter->setHeaderHidden(true);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));

    // Statuses, kinds, voucher and warehouse delivery.
    auto *statePage = new QWidget(Notebook);
    auto *stateLayout = new QVBoxLayout(statePage);
    auto check = [this](QWidget *parent, const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, parent);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto *statusBox = new QGroupBox(QStringLiteral("وضعيت اسناد:"), statePage);
    auto *statusRow = new QHBoxLayout(statusBox);
    CheckBox_Temporary = check(statusBox, "CheckBox_Temporary", QStringLiteral("موقت"));
    CheckBox_Confirmed = check(statusBox, "CheckBox_Confirmed", QStringLiteral("تاييد"));
    CheckBox_Void = check(statusBox, "CheckBox_Void", QStringLiteral("ابطال"));
    CheckBox_Closed = check(statusBox, "CheckBox_Closed", QStringLiteral("اختتام"));
    for (QCheckBox *box : {CheckBox_Temporary, CheckBox_Confirmed, CheckBox_Void, CheckBox_Closed}) {
        statusRow->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, box] { pStatusClicked(box); });
    }
    auto *kindBox = new QGroupBox(QStringLiteral("نوع اسناد"), statePage);
    auto *kindLayout = new QVBoxLayout(kindBox);
    RadioButton_Sales = new QRadioButton(QStringLiteral("فقط فاکتورهاي فروش "), kindBox);
    RadioButton_Sales->setObjectName(QStringLiteral("RadioButton_Sales"));
    RadioButton_IndexDocument = new QRadioButton(QStringLiteral("نوع اسناد از انواع زير باشد:"), kindBox);
    RadioButton_IndexDocument->setObjectName(QStringLiteral("RadioButton_IndexDocument"));
    kindLayout->addWidget(RadioButton_Sales);
    kindLayout->addWidget(RadioButton_IndexDocument);
    auto *scroll = new QScrollArea(kindBox);
    scroll->setObjectName(QStringLiteral("ScrollBox_IndexDocument"));
    scroll->setWidgetResizable(true);
    auto *kinds = new QWidget(scroll);
    auto *kindGrid = new QGridLayout(kinds);
    // One box per sale form of the company, two to a row.
    try {
        for (const SaleCollation::FormKind &form : SaleCollation::fFormKinds()) {
            const int n = int(CheckBox_DocumentIndex.size()) + 1;
            auto *box = new QCheckBox(form.name, kinds);
            box->setObjectName(QStringLiteral("CheckBox_DocumentIndex%1").arg(n));
            box->setProperty("IndexKind", form.kind);
            kindGrid->addWidget(box, (n - 1) / 2, (n - 1) % 2);
            connect(box, &QCheckBox::clicked, this, [this] { pMarkFixed(); });
            CheckBox_DocumentIndex << box;
            if (form.special == 2) vInvoiceKinds << form.kind;
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    kindGrid->setRowStretch(kindGrid->rowCount(), 1);
    scroll->setWidget(kinds);
    kindLayout->addWidget(scroll, 1);
    connect(RadioButton_Sales, &QRadioButton::clicked, this, [this] { pSalesOnly(); });
    connect(RadioButton_IndexDocument, &QRadioButton::clicked, this, [this] {
        for (QCheckBox *box : CheckBox_DocumentIndex)
            box->setEnabled(true);
        pMarkFixed();
    });
    auto *advertBox = new QGroupBox(QStringLiteral("سند حسابداري:"), statePage);
    auto *advertRow = new QHBoxLayout(advertBox);
    CheckBox_AdvertIssued = check(advertBox, "CheckBox_AdvertIssued", QStringLiteral("صادر شده"));
    CheckBox_AdvertNotIssued = check(advertBox, "CheckBox_AdvertNotIssued", QStringLiteral("صادر نشده"));
    advertRow->addWidget(CheckBox_AdvertIssued);
    advertRow->addWidget(CheckBox_AdvertNotIssued);
    connect(CheckBox_AdvertIssued, &QCheckBox::clicked, this, [this](bool on) {
        if (on) CheckBox_AdvertNotIssued->setChecked(false);
        pMarkFixed();
    });
    connect(CheckBox_AdvertNotIssued, &QCheckBox::clicked, this, [this](bool on) {
        if (on) CheckBox_AdvertIssued->setChecked(false);
        pMarkFixed();
    });
    auto *sellBox = new QGroupBox(QStringLiteral("حواله هاي انبار:"), statePage);
    auto *sellRow = new QHBoxLayout(sellBox);
    const char *sellNames[] = {"CheckBox_SellNone", "CheckBox_SellPart", "CheckBox_SellDone"};
    const QString sellCaptions[] = {QStringLiteral("صادر نشده"), QStringLiteral("تکميل نشده"),
                                    QStringLiteral("صادر شده")};
    for (int i = 0; i < 3; ++i) {
        CheckBox_Sell[i] = check(sellBox, sellNames[i], sellCaptions[i]);
        sellRow->addWidget(CheckBox_Sell[i]);
        connect(CheckBox_Sell[i], &QCheckBox::toggled, this, [this] { pMarkFixed(); });
    }
    stateLayout->addWidget(statusBox);
    stateLayout->addWidget(kindBox, 1);
    stateLayout->addWidget(advertBox);
    stateLayout->addWidget(sellBox);

    auto *numberPage = new QWidget(Notebook);
    auto *numberLayout = new QVBoxLayout(numberPage);
    auto *numberRow = new QHBoxLayout;
    auto number = [this, numberPage](const char *name) {
        auto *edit = new TMyEdit(numberPage);
        edit->setObjectName(QLatin1String(name));
        edit->SetEditMode(edDigit);
        edit->setMaxLength(5);
        connect(edit, &QLineEdit::textChanged, this, [this] { pMarkFixed(); });
        return edit;
    };
    MyEdit_StartNo = number("MyEdit_StartNo");
    MyEdit_EndNo = number("MyEdit_EndNo");
    numberRow->addWidget(new QLabel(QStringLiteral("از"), numberPage));
    numberRow->addWidget(MyEdit_StartNo);
    numberRow->addWidget(new QLabel(QStringLiteral("تا"), numberPage));
    numberRow->addWidget(MyEdit_EndNo);
    numberLayout->addLayout(numberRow);
    numberLayout->addWidget(
        new QLabel(QStringLiteral("در صورت خالي بودن يکي از محدوده ها سيستم آن را محدوده باز "
                                  "در نظر مي گيرد."),
                   numberPage));
    numberLayout->addStretch();

    const QString fixed[] = {QStringLiteral("وضعيت اسناد"), QStringLiteral("شماره اسناد")};
    QWidget *fixedPages[] = {statePage, numberPage};
    for (int i = 0; i < 2; ++i) {
        vNodes[i] = new QTreeWidgetItem(TreeView_ItemsFilter, {fixed[i]});
        vNodes[i]->setData(0, Qt::UserRole, Notebook->addWidget(fixedPages[i]));
    }
    pAddListPage(2, QStringLiteral("صادر کننده"));
    pAddListPage(3, QStringLiteral("تاييد کننده"));
    vNodes[2] = vPages.at(0).node;
    vNodes[3] = vPages.at(1).node;
    connect(TreeView_ItemsFilter, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item) Notebook->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });

    ADO_ReportCollation = new DataSet(this);
    AclExcelExport =
        fAddAction("AclExcelExport", QStringLiteral("ارسال به اکسل"), [this] { AclExcelExportExecute(); });
    AclExcelExport->setToolTip(QStringLiteral("خروجي به"));
    AclExportToChart = fAddAction("AclExportToChart", QStringLiteral("خروجي به نمودار"),
                                  [this] { AclExportToChartExecute(); });
    AclClear = fAddAction("AclClear", QStringLiteral("پاک کردن فيلتر"), [this] { AclClearExecute(); });
    AclExit->setText(QStringLiteral("خروج"));
    AclPrinting->setEnabled(false);
    AclPrinting->setVisible(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclExcelExport, AclExportToChart, AclClear, AclExit});

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("لطفا براي هر آيتم فيلتر لازم را انتخاب کنيد"), left));
    leftLayout->addWidget(TreeView_ItemsFilter);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(Notebook);
    splitter->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
    resize(940, 600);
    AclClearExecute();
}

void TForm_Sal_Filter::pSetItems(const QList<int> &priority)
{
    const QStringList names = SaleCollation::fItemNames();
    QStringList numbers, chosen;
    for (int item : priority) {
        numbers << QString::number(item);
        chosen << names.value(item - 1);
        if (const int index = SaleCollation::fItemIndex(item)) pAddListPage(index, names.value(item - 1));
    }
    vPriority = numbers.join(u',');
    vNamePriority = chosen.join(QStringLiteral("->"));
}

// A source list beside its chosen values, with add and remove; a double click adds the source's current
// row or removes the chosen one.
void TForm_Sal_Filter::pAddListPage(int itemIndex, const QString &caption)
{
    const std::optional<SaleCollation::ListSource> source = SaleCollation::fListSource(itemIndex);
    if (!source || fPage(itemIndex)) return;
    TPage page;
    page.itemIndex = itemIndex;
    page.node = new QTreeWidgetItem(TreeView_ItemsFilter, {caption});
    auto *widget = new QWidget(Notebook);
    page.node->setData(0, Qt::UserRole, Notebook->addWidget(widget));
    page.list = new DataSet(this);
    // Customers and goods may be many: the lists read a page at a time.
    page.list->setFetchMode(DataSet::FetchMode::OnDemand);
    page.list->setKeyFields({QStringLiteral("RecNo"), QStringLiteral("Kind")});
    page.list->setSql(source->rows.sql, source->rows.values);
    try {
        page.list->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    page.chosen = new DataSet(this);
    const QString code = source->codeCaption;
    const QString name = source->nameCaption;
    page.listGrid =
        ::fListGrid(page.list, {{QStringLiteral("Code"), code}, {QStringLiteral("Name"), name}}, widget);
    page.listGrid->setObjectName(QStringLiteral("MyDBGrid_List%1").arg(itemIndex));
    page.chosenGrid = ::fListGrid(
        page.chosen, {{QStringLiteral("Field2"), code}, {QStringLiteral("Field3"), name}}, widget);
    page.chosenGrid->setObjectName(QStringLiteral("MyDBGrid_Select%1").arg(itemIndex));
    auto *bar = new QToolBar(widget);
    QAction *add = bar->addAction(QStringLiteral("اضافه"));
    QAction *remove = bar->addAction(QStringLiteral("حذف"));
    add->setObjectName(QStringLiteral("AclInsert%1").arg(itemIndex));
    remove->setObjectName(QStringLiteral("AclDelete%1").arg(itemIndex));
    connect(add, &QAction::triggered, this, [this, itemIndex] { pAdd(itemIndex); });
    connect(remove, &QAction::triggered, this, [this, itemIndex] { pRemove(itemIndex); });
    connect(page.listGrid, &QAbstractItemView::doubleClicked, this, [this, itemIndex] { pAdd(itemIndex); });
    connect(page.chosenGrid, &QAbstractItemView::doubleClicked, this,
            [this, itemIndex] { pRemove(itemIndex); });
    auto *chosenSide = new QVBoxLayout;
    chosenSide->addWidget(bar);
    chosenSide->addWidget(page.chosenGrid, 1);
    auto *row = new QHBoxLayout(widget);
    row->addWidget(page.listGrid, 1);
    row->addLayout(chosenSide, 1);
    vPages << page;
    pOpenChosen(vPages.last());
}

const TForm_Sal_Filter::TPage *TForm_Sal_Filter::fPage(int itemIndex) const
{
    for (const TPage &page : vPages)
        if (page.itemIndex == itemIndex) return &page;
    return nullptr;
}

DataSet *TForm_Sal_Filter::fList(int itemIndex) const
{
    const TPage *page = fPage(itemIndex);
    return page ? page->list : nullptr;
}

DataSet *TForm_Sal_Filter::fChosen(int itemIndex) const
{
    const TPage *page = fPage(itemIndex);
    return page ? page->chosen : nullptr;
}

void TForm_Sal_Filter::pOpenChosen(const TPage &page)
{
    try {
        page.chosen->close();
        const SqlStatement chosen = SaleCollation::fChosenValues(vFilter.id(), page.itemIndex);
        page.chosen->setSql(chosen.sql, chosen.values);
        page.chosen->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pMark(page.node, page.chosen->isOpen() && !page.chosen->isEmpty());
}

void TForm_Sal_Filter::pMark(QTreeWidgetItem *node, bool set)
{
    node->setIcon(0,
                  style()->standardIcon(set ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton));
    node->setData(0, Qt::UserRole + 1, set);
}

bool TForm_Sal_Filter::fMarked(int node) const
{
    QTreeWidgetItem *item = TreeView_ItemsFilter->topLevelItem(node);
    return item && item->data(0, Qt::UserRole + 1).toBool();
}

// The status page narrows the report unless it stands as it starts.
void TForm_Sal_Filter::pMarkFixed()
{
    bool sell = false;
    for (QCheckBox *box : CheckBox_Sell)
        sell = sell || box->isChecked();
    const bool standard = CheckBox_Temporary->isChecked() && CheckBox_Confirmed->isChecked() &&
                          !CheckBox_Void->isChecked() && !CheckBox_Closed->isChecked() &&
                          RadioButton_Sales->isChecked() && !CheckBox_AdvertIssued->isChecked() &&
                          !CheckBox_AdvertNotIssued->isChecked() && !sell;
    pMark(vNodes[0], !standard);
    pMark(vNodes[1], MyEdit_StartNo->text().toInt() != 0 || MyEdit_EndNo->text().toInt() != 0);
}

void TForm_Sal_Filter::pStatusClicked(QCheckBox *box)
{
    if (box->isChecked()) {
        if (box == CheckBox_Void) {
            for (QCheckBox *other : {CheckBox_Temporary, CheckBox_Confirmed, CheckBox_Closed})
                other->setChecked(false);
        } else {
            CheckBox_Void->setChecked(false);
        }
    }
    pMarkFixed();
}

void TForm_Sal_Filter::pSalesOnly()
{
    RadioButton_Sales->setChecked(true);
    for (QCheckBox *box : CheckBox_DocumentIndex) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    pMarkFixed();
}

void TForm_Sal_Filter::pAdd(int itemIndex)
{
    const TPage *page = fPage(itemIndex);
    if (!page || page->list->isEmpty()) return;
    const QString key = page->list->asString(QStringLiteral("RecNo"));
    const QString kind = page->list->asString(QStringLiteral("Kind"));
    // Goods and their groups are told apart by kind: a goods item and a service may share a number.
    const QString recNo = SaleCollation::fCombined(itemIndex) ? key + u'-' + kind : key;
    try {
        SaleCollation::pAddChosen(vFilter.id(), itemIndex, recNo,
                                  {key, page->list->value(QStringLiteral("Code")),
                                   page->list->value(QStringLiteral("Name")),
                                   SaleCollation::fCombined(itemIndex) ? QVariant(kind)
                                                                       : QVariant(QMetaType::fromType<QString>())});
        pOpenChosen(*page);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_Filter::pRemove(int itemIndex)
{
    const TPage *page = fPage(itemIndex);
    if (!page || page->chosen->isEmpty()) return;
    try {
        SaleCollation::pRemoveChosen(vFilter.id(), itemIndex, page->chosen->value(QStringLiteral("RecNo")));
        pOpenChosen(*page);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

QJsonObject TForm_Sal_Filter::fFilter() const
{
    QJsonObject filter;
    filter.insert(
        QStringLiteral("Status"),
        fNumbers(SaleCollation::fStatuses(CheckBox_Temporary->isChecked(), CheckBox_Confirmed->isChecked(),
                                          CheckBox_Void->isChecked(), CheckBox_Closed->isChecked())));
    QList<int> kinds = vInvoiceKinds;
    if (RadioButton_IndexDocument->isChecked()) {
        kinds.clear();
        for (QCheckBox *box : CheckBox_DocumentIndex)
            if (box->isChecked()) kinds << box->property("IndexKind").toInt();
    }
    filter.insert(QStringLiteral("Kinds"), fNumbers(kinds));
    if (CheckBox_AdvertIssued->isChecked()) filter.insert(QStringLiteral("Voucher"), 1);
    if (CheckBox_AdvertNotIssued->isChecked()) filter.insert(QStringLiteral("Voucher"), 2);
    QList<int> sell;
    for (int i = 0; i < 3; ++i)
        if (CheckBox_Sell[i]->isChecked()) sell << i + 1;
    if (!sell.isEmpty()) filter.insert(QStringLiteral("Sell"), fNumbers(sell));
    if (!MyEdit_StartNo->text().trimmed().isEmpty())
        filter.insert(QStringLiteral("NoFrom"), MyEdit_StartNo->text().trimmed().toInt());
    if (!MyEdit_EndNo->text().trimmed().isEmpty())
        filter.insert(QStringLiteral("NoTo"), MyEdit_EndNo->text().trimmed().toInt());
    for (const TPage &page : vPages) {
        if (page.chosen->isEmpty()) continue;
        QJsonArray values;
        for (int row = 0; row < page.chosen->recordCount(); ++row) {
            if (SaleCollation::fCombined(page.itemIndex))
                values.append(page.chosen->valueAt(row, QStringLiteral("RecNo")).toString());
            else
                values.append(page.chosen->valueAt(row, QStringLiteral("Field1")).toInt());
        }
        filter.insert(SaleCollation::fFilterKey(page.itemIndex), values);
    }
    return filter;
}

TSaleCollationRequest TForm_Sal_Filter::fRequest() const
{
    TSaleCollationRequest r = vReport->fRequest();
    r.startDate = vStartDate;
    r.endDate = vEndDate;
    r.filter = fFilter();
    return r;
}

bool TForm_Sal_Filter::fRun()
{
    const TSaleCollationRequest request = fRequest();
    try {
        const QList<QPair<QString, QString>> periods = SaleCollation::fPeriods(request);
        QList<QPair<QString, QString>> columns = {{QStringLiteral("DesField"), QStringLiteral("شرح")}};
        for (int k = 0; k < periods.size(); ++k)
            columns << qMakePair(QStringLiteral("Col%1").arg(k + 1), periods.at(k).second);
        QVariantList values;
        const QString sql = SaleCollation::fSql(request, int(periods.size()), values);
        vRunSql = sql;
        vRunValues = values;
        ADO_ReportCollation->close();
        ADO_ReportCollation->setSql(sql + SaleCollation::fOrder(), values);
        ADO_ReportCollation->open();
        delete MyDBGrid_ReportUnderCollation;
        MyDBGrid_ReportUnderCollation = ::fListGrid(ADO_ReportCollation, columns, this);
        MyDBGrid_ReportUnderCollation->setObjectName(QStringLiteral("MyDBGrid_ReportUnderCollation"));
        MyDBGrid_ReportUnderCollation->hide();
    } catch (const SqlError &e) {
        // Refusals and failures are told, never passed over.
        pMsgSqlError(e);
        return false;
    }
    return true;
}

QString TForm_Sal_Filter::fTitle() const
{
    return QStringLiteral("گزارشات مقایسه ای فروش (") + vNamePriority + u')';
}

void TForm_Sal_Filter::AclExcelExportExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = fRun();
    QApplication::restoreOverrideCursor();
    if (!done) return;
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(ADO_ReportCollation, MyDBGrid_ReportUnderCollation, fTitle(),
                          QStringLiteral("گزارش مقایسه ای"));
    fShowFormModal(form);
}

void TForm_Sal_Filter::AclExportToChartExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = fRun();
    QApplication::restoreOverrideCursor();
    if (!done) return;
    TForm_Main_ExportToChart chart(this);
    try {
        chart.AddFieldToLisBox(vRunSql, vRunValues, ADO_ReportCollation, MyDBGrid_ReportUnderCollation,
                               QStringLiteral("گزارشات مقایسه ای"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    fShowFormModal(chart);
}

void TForm_Sal_Filter::AclClearExecute()
{
    try {
        vFilter.pClear();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    for (const TPage &page : vPages)
        pOpenChosen(page);
    CheckBox_Temporary->setChecked(true);
    CheckBox_Confirmed->setChecked(true);
    CheckBox_Void->setChecked(false);
    CheckBox_Closed->setChecked(false);
    CheckBox_AdvertIssued->setChecked(false);
    CheckBox_AdvertNotIssued->setChecked(false);
    for (QCheckBox *box : CheckBox_Sell)
        box->setChecked(false);
    MyEdit_StartNo->clear();
    MyEdit_EndNo->clear();
    pSalesOnly();
}

void TForm_Sal_Filter::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    AclClearExecute();
    TreeView_ItemsFilter->setCurrentItem(TreeView_ItemsFilter->topLevelItem(0));
}
