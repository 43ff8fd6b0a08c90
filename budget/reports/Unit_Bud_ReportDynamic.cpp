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
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The fields the server groups by, with their titles; the first two ticked when the window opens.
const std::pair<const char *, const char *> Fields[] = {{"CodeMoein", "کد معین"},
                                                        {"NameMoein", "عنوان معین"},
                                                        {"CodeGroup", "کد گروه"},
                                                        {"NameGroup", "عنوان گروه"},
                                                        {"CodeTotal", "کد کل"},
                                                        {"NameTotal", "عنوان کل"},
                                                        {"CodeCostCenter", "کد مرکز مسئولیت"},
                                                        {"NameCostCenter", "عنوان مرکز مسئولیت"},
                                                        {"CodeProject", "کد فعالیت"},
                                                        {"NameProject", "عنوان فعالیت"},
                                                        {"CodeArm", "کد شعبه"},
                                                        {"NameArm", "عنوان شعبه"},
                                                        {"Name", "دوره"},
                                                        {"NameDocumentSpecies", "نوع سند"}};

// The filter's items: the field the server filters on (the list's key), its caption, the list's table and
// its two columns.
struct FilterItem
{
    const char *field;
    const char *caption;
    const char *table;
    const char *columns;
    const char *titles;
};
const FilterItem FilterItems[] = {
    {"FiscalYear", "سال مالی", "Tbl_Main_DefineFiscalYear", "StartFiscalYear,FiscalYear", "شروع سال,سال"},
    {"NameDocumentSpecies", "نوع سند", "Tbl_Bud_DefineDocumentSpecies", "RecNo,NameDocumentSpecies",
     "کد,عنوان"},
    {"CodeGroup", "گروه", "Tbl_Bud_DefineGroup", "CodeGroup,NameGroup", "کد,عنوان"},
    {"CodeTotal", "کل", "Tbl_Bud_DefineTotal", "CodeTotal,NameTotal", "کد,عنوان"},
    {"CodeMoein", "معین", "Tbl_Bud_DefineMoein", "CodeMoein,NameMoein", "کد,عنوان"},
    {"CodeProject", "فعالیت", "Tbl_Bud_DefineProject", "CodeProject,NameProject", "کد,عنوان"},
    {"CodeCostCenter", "مرکز", "Tbl_Bud_DefineCostCenter", "CodeCostCenter,NameCostCenter", "کد,عنوان"},
    {"CodeArm", "شعبه", "Tbl_Main_DefineArm", "CodeArm,NameArm", "کد,عنوان"},
    {"Name", "دوره", "Tbl_Clr_StandardPeriod", "RecNo,Name", "کد,عنوان"}};
} // namespace

TForm_Bud_ReportDynamic::~TForm_Bud_ReportDynamic() = default;

TForm_Main_Filter *TForm_Bud_ReportDynamic::fFilter()
{
    if (vFilterForm) return vFilterForm.get();
    try {
        auto form = std::make_unique<TForm_Main_Filter>(this);
        form->setWindowTitle(QStringLiteral("فيلتر خاص"));
        form->resize(635, form->height());
        for (const FilterItem &item : FilterItems)
            form->pAddItemDBGrid(
                QStringLiteral("%1;%1").arg(QLatin1String(item.field)), QString::fromUtf8(item.caption),
                QLatin1String(item.table), QStringLiteral(" And Company = ?"), QLatin1String(item.columns),
                QString::fromUtf8(item.titles), QStringLiteral("80,240"), {Session.CompanyCode});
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
        for (int i = 0; i < int(std::size(FilterItems)); ++i) {
            const QStringList chosen = vFilterForm->fItemChoice(i).chosen;
            if (chosen.isEmpty()) continue;
            filter.append(QJsonObject{{QStringLiteral("field"), QLatin1String(FilterItems[i].field)},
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
    auto *fields = new QGroupBox(QStringLiteral("فیلدهای گزارش"), this);
    CheckListBox_Fields = new QListWidget(fields);
    CheckListBox_Fields->setObjectName(QStringLiteral("CheckListBox_Fields"));
    for (const auto &[name, title] : Fields) {
        auto *item = new QListWidgetItem(QString::fromUtf8(title), CheckListBox_Fields);
        item->setData(Qt::UserRole, QLatin1String(name));
        item->setCheckState(CheckListBox_Fields->count() <= 2 ? Qt::Checked : Qt::Unchecked);
    }
    (new QVBoxLayout(fields))->addWidget(CheckListBox_Fields);
    fields->setMaximumWidth(220);
    connect(CheckListBox_Fields, &QListWidget::itemChanged, this, [this] { vFilter = QStringLiteral("[]"); });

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
    pListReports();
}

void TForm_Bud_ReportDynamic::pListReports()
{
    List_Reports->clear();
    try {
        QSqlQuery query =
            fOpenQuery(QStringLiteral("SELECT RecNo, NAMEReport FROM dbo.Tbl_Bud_ReportSave "
                                      "WHERE Company = ? AND TypeReport = 0 ORDER BY NAMEReport, RecNo"),
                       {Session.CompanyCode});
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
    QStringList chosen;
    for (int i = 0; i < CheckListBox_Fields->count(); ++i)
        if (CheckListBox_Fields->item(i)->checkState() == Qt::Checked)
            chosen << CheckListBox_Fields->item(i)->data(Qt::UserRole).toString();
    if (chosen.isEmpty()) {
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
                      "Fields, Filter) SELECT ?, ?, 0, array(SELECT jsonb_array_elements_text(?::jsonb)), "
                      "?::jsonb"),
                  {Session.CompanyCode, name, fields, vFilter})
            : fExecSQL(
                  QStringLiteral("UPDATE dbo.Tbl_Bud_ReportSave SET NAMEReport = ?, Fields = array(SELECT "
                                 "jsonb_array_elements_text(?::jsonb)), Filter = ?::jsonb WHERE Company = ? "
                                 "AND RecNo = ?"),
                  {name, fields, vFilter, Session.CompanyCode, vEditing});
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
    for (int i = 0; i < CheckListBox_Fields->count(); ++i) {
        QListWidgetItem *item = CheckListBox_Fields->item(i);
        item->setCheckState(fields.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                 : Qt::Unchecked);
    }
    vFilter = filter; // after the ticks, which empty it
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
    for (int i = 0; i < CheckListBox_Fields->count(); ++i) {
        const QListWidgetItem *item = CheckListBox_Fields->item(i);
        if (item->checkState() != Qt::Checked) continue;
        // Aliases are numbered and the field names bound: nothing of the list reaches the statement's text.
        sql += QStringLiteral("Fields ->> ? AS F%1, ").arg(chosen.size() + 1);
        values << item->data(Qt::UserRole);
        chosen << item->data(Qt::UserRole).toString();
        columns.append({QStringLiteral("F%1").arg(chosen.size()), item->text()});
    }
    if (chosen.isEmpty()) {
        pMsgSelect(QStringLiteral("فیلد گزارش"));
        return false;
    }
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
        sums << QStringLiteral("sum(ApprovedDebtor - ApprovedCreditor)%1 AS Y%2_Approved")
                    .arg(filter)
                    .arg(year)
             << QStringLiteral("sum(AmendatoryDebtor - AmendatoryCreditor)%1 AS Y%2_Amendatory")
                    .arg(filter)
                    .arg(year)
             << QStringLiteral("sum(ActualDebtor - ActualCreditor)%1 AS Y%2_Actual").arg(filter).arg(year)
             << QStringLiteral(
                    "round(100 * sum(ActualDebtor - ActualCreditor)%1 / nullif(sum(ApprovedDebtor - "
                    "ApprovedCreditor)%1, 0), 2) AS Y%2_Percent")
                    .arg(filter)
                    .arg(year);
        values << name << name << name << name << name;
        columns.append({QStringLiteral("Y%1_Approved").arg(year), name + QStringLiteral(" مصوب")});
        columns.append({QStringLiteral("Y%1_Amendatory").arg(year), name + QStringLiteral(" اصلاحیه")});
        columns.append({QStringLiteral("Y%1_Actual").arg(year), name + QStringLiteral(" عملکرد")});
        columns.append({QStringLiteral("Y%1_Percent").arg(year), name + QStringLiteral(" درصد")});
    }
    sql += sums.isEmpty() ? QStringLiteral("NULL AS Y") : sums.join(QStringLiteral(", "));
    QStringList fieldArray;
    for (const QString &field : chosen)
        fieldArray << field;
    values << Session.CompanyCode << QString(QStringLiteral("{") + fieldArray.join(u',') + u'}') << vFilter;
    QStringList groups;
    for (int i = 1; i <= chosen.size(); ++i)
        groups << QString::number(i);
    sql += QStringLiteral(" FROM dbo.SP_Bud_CompareReport(?, ?::text[], ?::jsonb) GROUP BY ") +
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
