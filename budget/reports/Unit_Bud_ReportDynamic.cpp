#include "reports/Unit_Bud_ReportDynamic.h"

#include "reports/Unit_Bud_ReportDynamicData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
// The filter's items of a kind: the field the server filters on (a list's key), its caption, the list's table
// and its two columns; a check item (no table) offers the operations.
struct FilterItem
{
    BudReportType type;
    const char *field;
    const char *caption;
    const char *table;
    const char *columns;
    const char *titles;
};
const FilterItem FilterItems[] = {
    {BudReportType::QuantityAmount, "CodeSpecies", "نوع عملیات", nullptr, "فروش,تولید,خرید", "1,2,3"},
    {BudReportType::QuantityAmount, "FiscalYear", "سال مالی", "Tbl_Main_DefineFiscalYear",
     "StartFiscalYear,FiscalYear", "شروع سال,سال"},
    {BudReportType::QuantityAmount, "CodeProject", "فعالیت", "Tbl_Bud_DefineProject",
     "CodeProject,NameProject", "کد,عنوان"},
    {BudReportType::QuantityAmount, "CodeCostCenter", "مرکز", "Tbl_Bud_DefineCostCenter",
     "CodeCostCenter,NameCostCenter", "کد,عنوان"},
    {BudReportType::QuantityAmount, "CodeArm", "شعبه", "Tbl_Main_DefineArm", "CodeArm,NameArm", "کد,عنوان"},
    {BudReportType::QuantityAmount, "CodeObject", "کالا/خدمات", "Sal.View_ObjectsAndServicesNew",
     "CodeObject,NameObject", "کد,عنوان"},
    {BudReportType::QuantityAmount, "Name", "دوره", "Tbl_Clr_StandardPeriod", "RecNo,Name", "کد,عنوان"},
    {BudReportType::Amount, "FiscalYear", "سال مالی", "Tbl_Main_DefineFiscalYear",
     "StartFiscalYear,FiscalYear", "شروع سال,سال"},
    {BudReportType::Amount, "NameDocumentSpecies", "نوع سند", "Tbl_Bud_DefineDocumentSpecies",
     "RecNo,NameDocumentSpecies", "کد,عنوان"},
    {BudReportType::Amount, "CodeGroup", "گروه", "Tbl_Bud_DefineGroup", "CodeGroup,NameGroup", "کد,عنوان"},
    {BudReportType::Amount, "CodeTotal", "کل", "Tbl_Bud_DefineTotal", "CodeTotal,NameTotal", "کد,عنوان"},
    {BudReportType::Amount, "CodeMoein", "معین", "Tbl_Bud_DefineMoein", "CodeMoein,NameMoein", "کد,عنوان"},
    {BudReportType::Amount, "CodeProject", "فعالیت", "Tbl_Bud_DefineProject", "CodeProject,NameProject",
     "کد,عنوان"},
    {BudReportType::Amount, "CodeCostCenter", "مرکز", "Tbl_Bud_DefineCostCenter",
     "CodeCostCenter,NameCostCenter", "کد,عنوان"},
    {BudReportType::Amount, "CodeArm", "شعبه", "Tbl_Main_DefineArm", "CodeArm,NameArm", "کد,عنوان"},
    {BudReportType::Amount, "Name", "دوره", "Tbl_Clr_StandardPeriod", "RecNo,Name", "کد,عنوان"}};

std::vector<const FilterItem *> fFilterItems(BudReportType type)
{
    std::vector<const FilterItem *> items;
    for (const FilterItem &item : FilterItems)
        if (item.type == type) items.push_back(&item);
    return items;
}

constexpr int FieldRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
} // namespace

TForm_Bud_ReportDynamic::~TForm_Bud_ReportDynamic() = default;

TForm_Main_Filter *TForm_Bud_ReportDynamic::fFilter()
{
    if (vFilterForm) return vFilterForm.get();
    try {
        auto form = std::make_unique<TForm_Main_Filter>(this);
        form->setWindowTitle(QStringLiteral("فيلتر خاص"));
        form->resize(635, form->height());
        for (const FilterItem *item : fFilterItems(vKind)) {
            if (!item->table)
                form->pAddItemCheck(QLatin1String(item->field), QString::fromUtf8(item->caption),
                                    QString::fromUtf8(item->columns), QString::fromUtf8(item->titles));
            else
                form->pAddItemDBGrid(QStringLiteral("%1;%1").arg(QLatin1String(item->field)),
                                     QString::fromUtf8(item->caption), QLatin1String(item->table),
                                     QStringLiteral(" And Company = ?"), QLatin1String(item->columns),
                                     QString::fromUtf8(item->titles), QStringLiteral("80,240"),
                                     {Session.CompanyCode});
        }
        vFilterForm = std::move(form);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    return vFilterForm.get();
}

bool TForm_Bud_ReportDynamic::pTakeFilter()
{
    if (!vFilterForm) return false;
    QJsonArray filter;
    try {
        const std::vector<const FilterItem *> items = fFilterItems(vKind);
        for (int i = 0; i < int(items.size()); ++i) {
            const TForm_Main_Filter::FilterChoice choice = vFilterForm->fItemChoice(i);
            QStringList chosen = choice.chosen;
            for (int value : choice.checked)
                chosen << QString::number(value);
            if (chosen.isEmpty()) continue;
            filter.append(QJsonObject{{QStringLiteral("field"), QLatin1String(items[i]->field)},
                                      {QStringLiteral("values"), QJsonArray::fromStringList(chosen)}});
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    const QString taken = QString::fromUtf8(QJsonDocument(filter).toJson(QJsonDocument::Compact));
    if (taken == vFilter) return false;
    vFilter = taken;
    return true;
}

TForm_Bud_ReportDynamic::TForm_Bud_ReportDynamic(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ReportDynamic"));
    setWindowTitle(QStringLiteral("گزارش مقداری ریالی بودجه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    QAction *run = fAddAction("AclRun", QStringLiteral("اجرای گزارش"), [this] { pRun(); });
    QAction *export_ = fAddAction("AclExport", QStringLiteral("ارسال به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        TForm_Main_ExportTo form(this);
        form.AddFieldToLisBox(&ADO_Report, MyDBGrid_Report, windowTitle(), QStringLiteral("مرور حسابها"));
        fShowFormModal(form);
    });
    QAction *filter = fAddAction("AclFilter", QStringLiteral("فيلتر خاص"), [this] {
        TForm_Main_Filter *form = fFilter();
        if (!form) return;
        fShowFormModal(*form);
        if (pTakeFilter()) pRun();
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({run, filter, export_, AclExit});
    auto *kinds = new QGroupBox(QStringLiteral("نوع گزارش"), this);
    kinds->setMaximumWidth(220);
    RadioButton_Quantity = new QRadioButton(QStringLiteral("مقداری ریالی"), kinds);
    RadioButton_Quantity->setObjectName(QStringLiteral("RadioButton_Quantity"));
    RadioButton_Quantity->setChecked(true);
    RadioButton_Amount = new QRadioButton(QStringLiteral("ریالی"), kinds);
    RadioButton_Amount->setObjectName(QStringLiteral("RadioButton_Amount"));
    auto *kindsLayout = new QHBoxLayout(kinds);
    kindsLayout->addWidget(RadioButton_Quantity);
    kindsLayout->addWidget(RadioButton_Amount);
    connect(RadioButton_Amount, &QRadioButton::toggled, this, [this](bool amount) {
        pSetKind(amount ? BudReportType::Amount : BudReportType::QuantityAmount);
    });
    auto *fields = new QGroupBox(QStringLiteral("فیلدهای گزارش"), this);
    TreeView_Fields = new QTreeWidget(fields);
    TreeView_Fields->setObjectName(QStringLiteral("TreeView_Fields"));
    TreeView_Fields->setHeaderHidden(true);
    (new QVBoxLayout(fields))->addWidget(TreeView_Fields);
    fields->setMaximumWidth(220);
    // A tick or untick empties the filter of the saved report opened last.
    connect(TreeView_Fields, &QTreeWidget::itemChanged, this, [this] {
        if (!vLoading) vFilter = QStringLiteral("[]");
    });

    auto *saved = new QGroupBox(QStringLiteral("گزارش های ذخیره شده"), this);
    saved->setMaximumWidth(220);
    List_Reports = new QListWidget(saved);
    List_Reports->setObjectName(QStringLiteral("List_Reports"));
    Edit_ReportName = new QLineEdit(saved);
    Edit_ReportName->setObjectName(QStringLiteral("Edit_ReportName"));
    QAction *newReport = fAddAction("AclNewReport", QStringLiteral("جديد"), [this] {
        vEditing = 0;
        Edit_ReportName->clear();
        Edit_ReportName->setFocus();
    });
    AclEditReport = fAddAction("AclEditReport", QStringLiteral("ويرايش"), [this] {
        if (!List_Reports->currentItem()) return;
        vEditing = List_Reports->currentItem()->data(Qt::UserRole).toInt();
        Edit_ReportName->setText(List_Reports->currentItem()->text());
    });
    QAction *saveReport = fAddAction("AclSaveReport", QStringLiteral("تاييد"), [this] { pSaveReport(); });
    QAction *deleteReport = fAddAction("AclDeleteReport", QStringLiteral("حذف"), [this] { pDeleteReport(); });
    auto *savedBar = new QToolBar(saved);
    savedBar->addActions({newReport, AclEditReport, saveReport, deleteReport});
    auto *savedLayout = new QVBoxLayout(saved);
    savedLayout->addWidget(savedBar);
    savedLayout->addWidget(new QLabel(QStringLiteral("نام گزارش"), saved));
    savedLayout->addWidget(Edit_ReportName);
    savedLayout->addWidget(List_Reports, 1);
    connect(List_Reports, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { pOpenReport(item->data(Qt::UserRole).toInt()); });
    auto *side = new QVBoxLayout;
    side->addWidget(kinds);
    side->addWidget(fields, 1);
    side->addWidget(saved, 1);
    MyDBGrid_Report = fListGrid(&ADO_Report, {}, this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    auto *body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(MyDBGrid_Report, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    resize(1150, 600);
    pSetKind(BudReportType::QuantityAmount);
}

QTreeWidgetItem *TForm_Bud_ReportDynamic::fFieldItem(const QString &name) const
{
    for (QTreeWidgetItemIterator it(TreeView_Fields); *it; ++it)
        if ((*it)->data(0, FieldRole).toString() == name) return *it;
    return nullptr;
}

void TForm_Bud_ReportDynamic::pSetKind(BudReportType kind)
{
    vKind = kind;
    const QSignalBlocker block(RadioButton_Amount);
    RadioButton_Amount->setChecked(kind == BudReportType::Amount);
    RadioButton_Quantity->setChecked(kind != BudReportType::Amount);
    vLoading = true;
    TreeView_Fields->clear();
    try {
        // Parents come before their children (folders first).
        QHash<int, QTreeWidgetItem *> nodes;
        for (const BudReportField &field : fBudReportFields(kind)) {
            QTreeWidgetItem *parent = nodes.value(field.parent);
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView_Fields);
            item->setText(0, field.caption);
            item->setData(0, FieldRole, field.fieldName);
            item->setData(0, KindRole, int(field.kind));
            item->setFlags(
                item->flags() | Qt::ItemIsUserCheckable |
                (field.kind == BudReportFieldKind::Folder ? Qt::ItemIsAutoTristate : Qt::NoItemFlags));
            item->setCheckState(0, Qt::Unchecked);
            nodes.insert(field.recNo, item);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    TreeView_Fields->expandAll();
    vLoading = false;
    vFilter = QStringLiteral("[]");
    vFilterForm.reset();
    vEditing = 0;
    ADO_Report.close();
    MyDBGrid_Report->Columns().Clear();
    pListReports();
}

QStringList TForm_Bud_ReportDynamic::fTicked(BudReportFieldKind kind) const
{
    QStringList ticked;
    for (QTreeWidgetItemIterator it(TreeView_Fields); *it; ++it)
        if ((*it)->data(0, KindRole).toInt() == int(kind) && (*it)->checkState(0) == Qt::Checked)
            ticked << (*it)->data(0, FieldRole).toString();
    return ticked;
}

void TForm_Bud_ReportDynamic::pListReports()
{
    List_Reports->clear();
    try {
        for (const auto &[recNo, name] : fBudSavedReports(vKind)) {
            auto *item = new QListWidgetItem(name, List_Reports);
            item->setData(Qt::UserRole, recNo);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    AclEditReport->setEnabled(List_Reports->count() > 0);
}

bool TForm_Bud_ReportDynamic::pSaveReport()
{
    const QStringList chosen = fTicked(BudReportFieldKind::Field) + fTicked(BudReportFieldKind::Figure);
    if (fTicked(BudReportFieldKind::Field).isEmpty()) {
        pMsgError(QStringLiteral("فیلدی برای گزارش انتخاب نشده"));
        Edit_ReportName->setFocus();
        return false;
    }
    const QString name = Edit_ReportName->text().trimmed();
    if (name.isEmpty()) {
        pMsgError(QStringLiteral("نام گزارش را وارد کنید"));
        Edit_ReportName->setFocus();
        return false;
    }
    try {
        pBudSaveReport(vEditing, name, vKind, chosen, vFilter);
    } catch (const SqlError &e) {
        pMsgError(QStringLiteral("مشکل در ثبت گزارش") + u'\n' + fServerRefusalText(e));
        return false;
    }
    vEditing = 0;
    Edit_ReportName->clear();
    pListReports();
    return true;
}

void TForm_Bud_ReportDynamic::pOpenReport(int recNo)
{
    QStringList fields;
    QString filter;
    try {
        const std::optional<BudSavedReport> saved = fBudSavedReport(recNo);
        if (!saved) return;
        fields = saved->fields;
        filter = saved->filter;
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    vLoading = true;
    for (QTreeWidgetItemIterator it(TreeView_Fields); *it; ++it)
        if ((*it)->data(0, KindRole).toInt() != int(BudReportFieldKind::Folder))
            (*it)->setCheckState(0, fields.contains((*it)->data(0, FieldRole).toString()) ? Qt::Checked
                                                                                          : Qt::Unchecked);
    vLoading = false;
    vFilter = filter;
}

bool TForm_Bud_ReportDynamic::pDeleteReport()
{
    if (!List_Reports->currentItem() || fMsgDelete() != mrYes) return false;
    try {
        pBudDeleteReport(List_Reports->currentItem()->data(Qt::UserRole).toInt());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pListReports();
    return true;
}

bool TForm_Bud_ReportDynamic::pRun()
{
    ADO_Report.close();
    MyDBGrid_Report->Columns().Clear();
    const QStringList chosen = fTicked(BudReportFieldKind::Field);
    if (chosen.isEmpty()) {
        pMsgError(QStringLiteral("فیلدی برای گزارش انتخاب نشده"));
        return false;
    }
    // The figures ticked, else every figure of the kind, in the tree's order.
    QStringList figures = fTicked(BudReportFieldKind::Figure);
    if (figures.isEmpty())
        for (QTreeWidgetItemIterator it(TreeView_Fields); *it; ++it)
            if ((*it)->data(0, KindRole).toInt() == int(BudReportFieldKind::Figure))
                figures << (*it)->data(0, FieldRole).toString();
    try {
        const QList<BudReportColumn> columns = fBudReportColumns(chosen, figures);
        for (const BudReportColumn &c : columns) {
            TColumn *column = MyDBGrid_Report->Columns().Add();
            column->SetFieldName(c.alias);
            const QString caption = fFieldItem(c.field)->text(0);
            column->Title().SetCaption(c.year.isEmpty() ? caption : c.year + u' ' + caption);
        }
        pOpenBudReport(ADO_Report, vKind, columns, vFilter);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}
