#include "reports/Unit_Bud_ReportDynamic.h"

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
#include <QSqlQuery>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
// The filter's items of a kind: the field the server filters on (a list's key), its caption, the list's table
// and its two columns; a check item (no table) offers the operations.
struct FilterItem
{
    int kind;
    const char *field;
    const char *caption;
    const char *table;
    const char *columns;
    const char *titles;
};
const FilterItem FilterItems[] = {
    {1, "CodeSpecies", "نوع عملیات", nullptr, "فروش,تولید,خرید", "1,2,3"},
    {1, "FiscalYear", "سال مالی", "Tbl_Main_DefineFiscalYear", "StartFiscalYear,FiscalYear", "شروع سال,سال"},
    {1, "CodeProject", "فعالیت", "Tbl_Bud_DefineProject", "CodeProject,NameProject", "کد,عنوان"},
    {1, "CodeCostCenter", "مرکز", "Tbl_Bud_DefineCostCenter", "CodeCostCenter,NameCostCenter", "کد,عنوان"},
    {1, "CodeArm", "شعبه", "Tbl_Main_DefineArm", "CodeArm,NameArm", "کد,عنوان"},
    {1, "CodeObject", "کالا/خدمات", "Sal.View_ObjectsAndServicesNew", "CodeObject,NameObject", "کد,عنوان"},
    {1, "Name", "دوره", "Tbl_Clr_StandardPeriod", "RecNo,Name", "کد,عنوان"},
    {0, "FiscalYear", "سال مالی", "Tbl_Main_DefineFiscalYear", "StartFiscalYear,FiscalYear", "شروع سال,سال"},
    {0, "NameDocumentSpecies", "نوع سند", "Tbl_Bud_DefineDocumentSpecies", "RecNo,NameDocumentSpecies",
     "کد,عنوان"},
    {0, "CodeGroup", "گروه", "Tbl_Bud_DefineGroup", "CodeGroup,NameGroup", "کد,عنوان"},
    {0, "CodeTotal", "کل", "Tbl_Bud_DefineTotal", "CodeTotal,NameTotal", "کد,عنوان"},
    {0, "CodeMoein", "معین", "Tbl_Bud_DefineMoein", "CodeMoein,NameMoein", "کد,عنوان"},
    {0, "CodeProject", "فعالیت", "Tbl_Bud_DefineProject", "CodeProject,NameProject", "کد,عنوان"},
    {0, "CodeCostCenter", "مرکز", "Tbl_Bud_DefineCostCenter", "CodeCostCenter,NameCostCenter", "کد,عنوان"},
    {0, "CodeArm", "شعبه", "Tbl_Main_DefineArm", "CodeArm,NameArm", "کد,عنوان"},
    {0, "Name", "دوره", "Tbl_Clr_StandardPeriod", "RecNo,Name", "کد,عنوان"}};

std::vector<const FilterItem *> fFilterItems(int kind)
{
    std::vector<const FilterItem *> items;
    for (const FilterItem &item : FilterItems)
        if (item.kind == kind) items.push_back(&item);
    return items;
}

// A figure of the tree (its FieldName) as a year's sum over the function's rows: the amount-only kind's
// figures net debit less credit, its percentage the actual as a share of the approved (the ratio of the
// sums). The forecasts' kind has both: its own percentages as the server gives them per row of the report
// (dbo.SP_Bud_CompareQuantityReport), and the actual's share of the approved.
QString fFigureSum(const QString &figure)
{
    static const QHash<QString, QString> Sums{
        {QStringLiteral("Approved"), QStringLiteral("sum(ApprovedDebtor - ApprovedCreditor)%1")},
        {QStringLiteral("Amendatory"), QStringLiteral("sum(AmendatoryDebtor - AmendatoryCreditor)%1")},
        {QStringLiteral("Actual"), QStringLiteral("sum(ActualDebtor - ActualCreditor)%1")},
        {QStringLiteral("Percent"),
         QStringLiteral("round(100 * sum(ActualDebtor - ActualCreditor)%1 / "
                        "nullif(sum(ApprovedDebtor - ApprovedCreditor)%1, 0), 2)")},
        {QStringLiteral("ApprovedQty"), QStringLiteral("sum(ApprovedQty)%1")},
        {QStringLiteral("AmendatoryQty"), QStringLiteral("sum(AmendatoryQty)%1")},
        {QStringLiteral("ActualQty"), QStringLiteral("sum(ActualQty)%1")},
        {QStringLiteral("PercentQty"), QStringLiteral("sum(PercentQty)%1")},
        {QStringLiteral("ActualShareQty"),
         QStringLiteral("round(100 * sum(ActualQty)%1 / nullif(sum(ApprovedQty)%1, 0), 2)")},
        {QStringLiteral("ApprovedPrice"), QStringLiteral("sum(ApprovedPrice)%1")},
        {QStringLiteral("AmendatoryPrice"), QStringLiteral("sum(AmendatoryPrice)%1")},
        {QStringLiteral("ActualPrice"), QStringLiteral("sum(ActualPrice)%1")},
        {QStringLiteral("PercentPrice"), QStringLiteral("sum(PercentPrice)%1")},
        {QStringLiteral("ActualSharePrice"),
         QStringLiteral("round(100 * sum(ActualPrice)%1 / nullif(sum(ApprovedPrice)%1, 0), 2)")}};
    return Sums.value(figure);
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
    setWindowTitle(QStringLiteral("گزارشات مقداری ریالی بودجه"));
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
    connect(RadioButton_Amount, &QRadioButton::toggled, this,
            [this](bool amount) { pSetKind(amount ? 0 : 1); });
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
    pSetKind(1);
}

QTreeWidgetItem *TForm_Bud_ReportDynamic::fFieldItem(const QString &name) const
{
    for (QTreeWidgetItemIterator it(TreeView_Fields); *it; ++it)
        if ((*it)->data(0, FieldRole).toString() == name) return *it;
    return nullptr;
}

void TForm_Bud_ReportDynamic::pSetKind(int kind)
{
    vKind = kind;
    const QSignalBlocker block(RadioButton_Amount);
    RadioButton_Amount->setChecked(kind == 0);
    RadioButton_Quantity->setChecked(kind != 0);
    vLoading = true;
    TreeView_Fields->clear();
    try {
        // Parents come before their children (folders first).
        QSqlQuery query = fOpenQuery(QStringLiteral("SELECT RecNo, Parent, FieldName, Caption, Kind FROM "
                                                    "dbo.Tbl_Bud_ReportField WHERE TypeReport = ? ORDER BY "
                                                    "Kind > 0, RecNo"),
                                     {kind});
        QHash<int, QTreeWidgetItem *> nodes;
        while (query.next()) {
            QTreeWidgetItem *parent = nodes.value(query.value(1).toInt());
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView_Fields);
            item->setText(0, query.value(3).toString());
            item->setData(0, FieldRole, query.value(2));
            item->setData(0, KindRole, query.value(4));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable |
                           (query.value(4).toInt() == 0 ? Qt::ItemIsAutoTristate : Qt::NoItemFlags));
            item->setCheckState(0, Qt::Unchecked);
            nodes.insert(query.value(0).toInt(), item);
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

QStringList TForm_Bud_ReportDynamic::fTicked(int kind) const
{
    QStringList ticked;
    for (QTreeWidgetItemIterator it(TreeView_Fields); *it; ++it)
        if ((*it)->data(0, KindRole).toInt() == kind && (*it)->checkState(0) == Qt::Checked)
            ticked << (*it)->data(0, FieldRole).toString();
    return ticked;
}

void TForm_Bud_ReportDynamic::pListReports()
{
    List_Reports->clear();
    try {
        QSqlQuery query =
            fOpenQuery(QStringLiteral("SELECT RecNo, NAMEReport FROM dbo.Tbl_Bud_ReportSave "
                                      "WHERE Company = ? AND TypeReport = ? ORDER BY NAMEReport, RecNo"),
                       {Session.CompanyCode, vKind});
        while (query.next()) {
            auto *item = new QListWidgetItem(query.value(1).toString(), List_Reports);
            item->setData(Qt::UserRole, query.value(0));
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    AclEditReport->setEnabled(List_Reports->count() > 0);
}

bool TForm_Bud_ReportDynamic::pSaveReport()
{
    const QStringList chosen = fTicked(1) + fTicked(2);
    if (fTicked(1).isEmpty()) {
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
    const QString fields =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(chosen)).toJson(QJsonDocument::Compact));
    // One statement keeps the name, the fields and the filter together.
    const bool saved =
        vEditing == 0
            ? fExecSQL(
                  QStringLiteral(
                      "INSERT INTO dbo.Tbl_Bud_ReportSave (Company, NAMEReport, TypeReport, "
                      "Fields, Filter) SELECT ?, ?, ?, array(SELECT jsonb_array_elements_text(?::jsonb)), "
                      "?::jsonb"),
                  {Session.CompanyCode, name, vKind, fields, vFilter})
            : fExecSQL(
                  QStringLiteral("UPDATE dbo.Tbl_Bud_ReportSave SET NAMEReport = ?, Fields = array(SELECT "
                                 "jsonb_array_elements_text(?::jsonb)), Filter = ?::jsonb WHERE Company = ? "
                                 "AND RecNo = ? AND TypeReport = ?"),
                  {name, fields, vFilter, Session.CompanyCode, vEditing, vKind});
    if (!saved) {
        pMsgError(QStringLiteral("مشکل در ثبت گزارش"));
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
        QSqlQuery query = fOpenQuery(QStringLiteral("SELECT array_to_json(Fields)::text, Filter::text FROM "
                                                    "dbo.Tbl_Bud_ReportSave WHERE Company = ? AND RecNo = ?"),
                                     {Session.CompanyCode, recNo});
        if (!query.next()) return;
        for (const QJsonValue &field : QJsonDocument::fromJson(query.value(0).toString().toUtf8()).array())
            fields << field.toString();
        filter = query.value(1).toString();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    vLoading = true;
    for (QTreeWidgetItemIterator it(TreeView_Fields); *it; ++it)
        if ((*it)->data(0, KindRole).toInt() > 0)
            (*it)->setCheckState(0, fields.contains((*it)->data(0, FieldRole).toString()) ? Qt::Checked
                                                                                          : Qt::Unchecked);
    vLoading = false;
    vFilter = filter;
}

bool TForm_Bud_ReportDynamic::pDeleteReport()
{
    if (!List_Reports->currentItem() || fMsgDelete() != mrYes) return false;
    if (!fExecSQL(QStringLiteral("DELETE FROM dbo.Tbl_Bud_ReportSave WHERE Company = ? AND RecNo = ?"),
                  {Session.CompanyCode, List_Reports->currentItem()->data(Qt::UserRole)}))
        return false;
    pListReports();
    return true;
}

bool TForm_Bud_ReportDynamic::pRun()
{
    ADO_Report.close();
    MyDBGrid_Report->Columns().Clear();
    QStringList chosen;
    QList<QPair<QString, QString>> columns;
    QString sql = QStringLiteral("SELECT ");
    QVariantList values;
    for (const QString &field : fTicked(1)) {
        // Aliases are numbered and the field names bound: nothing of the tree reaches the statement's text.
        sql += QStringLiteral("Fields ->> ? AS F%1, ").arg(chosen.size() + 1);
        values << field;
        chosen << field;
        columns.append({QStringLiteral("F%1").arg(chosen.size()), fFieldItem(field)->text(0)});
    }
    if (chosen.isEmpty()) {
        pMsgError(QStringLiteral("فیلدی برای گزارش انتخاب نشده"));
        return false;
    }
    // The figures ticked, else every figure of the kind, in the tree's order.
    QStringList figures = fTicked(2);
    if (figures.isEmpty())
        for (QTreeWidgetItemIterator it(TreeView_Fields); *it; ++it)
            if ((*it)->data(0, KindRole).toInt() == 2) figures << (*it)->data(0, FieldRole).toString();
    QSqlQuery years =
        fOpenQuery(QStringLiteral("SELECT FiscalYear FROM Tbl_Main_DefineFiscalYear WHERE Company = ? "
                                  "ORDER BY StartFiscalYear"),
                   {Session.CompanyCode});
    int year = 0;
    QStringList sums;
    while (years.next()) {
        ++year;
        const QString name = years.value(0).toString();
        const QString filter = QStringLiteral(" FILTER (WHERE FiscalYear = ?)");
        for (const QString &figure : figures) {
            const QString sum = fFigureSum(figure);
            if (sum.isEmpty()) continue;
            sums << sum.arg(filter) + QStringLiteral(" AS Y%1_%2").arg(year).arg(figure);
            for (int i = sum.count(QStringLiteral("%1")); i > 0; --i)
                values << name;
            columns.append(
                {QStringLiteral("Y%1_%2").arg(year).arg(figure), name + u' ' + fFieldItem(figure)->text(0)});
        }
    }
    sql += sums.isEmpty() ? QStringLiteral("NULL AS Y") : sums.join(QStringLiteral(", "));
    QStringList fieldArray;
    for (const QString &field : chosen)
        fieldArray << field;
    values << Session.CompanyCode << QString(QStringLiteral("{") + fieldArray.join(u',') + u'}') << vFilter;
    QStringList groups;
    for (int i = 1; i <= chosen.size(); ++i)
        groups << QString::number(i);
    sql += (vKind == 1
                ? QStringLiteral(" FROM dbo.SP_Bud_CompareQuantityReport(?, ?::text[], ?::jsonb) GROUP BY ")
                : QStringLiteral(" FROM dbo.SP_Bud_CompareReport(?, ?::text[], ?::jsonb) GROUP BY ")) +
           groups.join(u',') + QStringLiteral(" ORDER BY ") + groups.join(u',');
    for (const auto &[field, caption] : columns) {
        TColumn *column = MyDBGrid_Report->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
    }
    try {
        ADO_Report.setSql(sql, values);
        ADO_Report.setFetchMode(DataSet::FetchMode::Whole);
        ADO_Report.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}
