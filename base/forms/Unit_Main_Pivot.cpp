#include "forms/Unit_Main_Pivot.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolBar>

namespace {
QJsonArray fArray(const QStringList &items)
{
    QJsonArray array;
    for (const QString &item : items)
        array.append(item);
    return array;
}

QStringList fList(const QJsonValue &value)
{
    QStringList items;
    for (const QJsonValue &item : value.toArray())
        if (item.isString()) items << item.toString();
    return items;
}

} // namespace

QJsonObject PivotLayout::toJson() const
{
    QJsonObject filtered;
    for (auto f = filters.begin(); f != filters.end(); ++f)
        filtered.insert(f.key(), fArray(f.value()));
    return QJsonObject{{QStringLiteral("rows"), fArray(rows)},
                       {QStringLiteral("columns"), fArray(columns)},
                       {QStringLiteral("values"), fArray(values)},
                       {QStringLiteral("filters"), filtered}};
}

PivotLayout PivotLayout::fromJson(const QJsonObject &json)
{
    PivotLayout layout{fList(json.value(QStringLiteral("rows"))),
                       fList(json.value(QStringLiteral("columns"))),
                       fList(json.value(QStringLiteral("values"))),
                       {}};
    const QJsonObject filtered = json.value(QStringLiteral("filters")).toObject();
    for (auto f = filtered.begin(); f != filtered.end(); ++f)
        layout.filters.insert(f.key(), fList(f.value()));
    return layout;
}

PivotModel::PivotModel(int report, QObject *parent) : QAbstractTableModel(parent), vReport(report) {}

void PivotModel::setReport(int report)
{
    vReport = report;
    vFields.clear();
    vFieldsRead = false;
    setLayout({});
}

const QList<PivotField> &PivotModel::fields() const
{
    if (!vFieldsRead) {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT FieldName, Caption, Kind FROM Main.Tbl_Main_PivotField "
                                      "WHERE NoReport = ? ORDER BY Priority, FieldName"),
                       {vReport});
        while (q.next())
            vFields.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() == 2});
        vFieldsRead = true;
    }
    return vFields;
}

QString PivotModel::fCaption(const QString &field) const
{
    for (const PivotField &f : fields())
        if (f.name == field) return f.caption;
    return field;
}

void PivotModel::setLayout(const PivotLayout &layout)
{
    beginResetModel();
    vLayout = layout;
    vRowKeys.clear();
    vColumnKeys.clear();
    vCells.clear();
    endResetModel();
}

void PivotModel::setTotalsShown(bool shown)
{
    beginResetModel();
    vTotalsShown = shown;
    endResetModel();
}

void PivotModel::pClear()
{
    setLayout(vLayout);
}

QString PivotModel::fKey(const QStringList &rowKeys, const QStringList &columnKeys)
{
    // Keys are joined by a character no key holds.
    return rowKeys.join(QChar(0x1F)) + QChar(0x1E) + columnKeys.join(QChar(0x1F));
}

QStringList PivotModel::fFieldValues(const QString &field, const QString &start, const QString &end) const
{
    QString figure;
    for (const PivotField &f : fields())
        if (f.figure && figure.isEmpty()) figure = f.name;
    QStringList values;
    if (figure.isEmpty()) return values;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Keys[1] FROM Main.Fun_PivotSums(?, ?::text[], '{}', ?::text[], ?, ?)"
                       " WHERE GroupBits = 0 ORDER BY 1"),
        {vReport, fSqlTextArray({field}), fSqlTextArray({figure}), start, end});
    while (q.next())
        values << q.value(0).toString();
    return values;
}

void PivotModel::pRefresh(const QString &start, const QString &end)
{
    // The filters as two arrays: a field at each position and one value it may hold.
    QStringList filterFields, filterValues;
    for (auto f = vLayout.filters.begin(); f != vLayout.filters.end(); ++f)
        for (const QString &value : f.value()) {
            filterFields << f.key();
            filterValues << value;
        }
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT GroupBits, Keys::text, Sums::text FROM Main.Fun_PivotSums(?, ?::text[], "
                       "?::text[], ?::text[], ?, ?, ?::text[], ?::text[])"),
        {vReport, fSqlTextArray(vLayout.rows), fSqlTextArray(vLayout.columns), fSqlTextArray(vLayout.values),
         start, end, fSqlTextArray(filterFields), fSqlTextArray(filterValues)});
    beginResetModel();
    vRowKeys.clear();
    vColumnKeys.clear();
    vCells.clear();
    const int nRows = int(vLayout.rows.size()), nColumns = int(vLayout.columns.size());
    const int dims = nRows + nColumns;
    QSet<QString> seenRows, seenColumns;
    while (q.next()) {
        const int bits = q.value(0).toInt();
        const QStringList keys = fParseTextArray(q.value(1).toString());
        const QStringList sums = fParseTextArray(q.value(2).toString());
        // A field summed over has its bit set; row fields are the high bits.
        const bool rowsTotal = nRows > 0 && (bits >> nColumns) == (1 << nRows) - 1;
        const bool columnsTotal = nColumns > 0 && (bits & ((1 << nColumns) - 1)) == (1 << nColumns) - 1;
        const QStringList rowPart = rowsTotal ? QStringList{} : keys.mid(0, nRows);
        const QStringList columnPart = columnsTotal ? QStringList{} : keys.mid(nRows, nColumns);
        if (keys.size() != dims) continue;
        QList<Money> values;
        for (const QString &sum : sums)
            values << fStrToMoney(sum);
        vCells.insert(fKey(rowPart, columnPart), values);
        const QString rowKey = rowPart.join(QChar(0x1F)), columnKey = columnPart.join(QChar(0x1F));
        if (!rowPart.isEmpty() && !seenRows.contains(rowKey)) {
            seenRows.insert(rowKey);
            vRowKeys << rowPart;
        }
        if (!columnPart.isEmpty() && !seenColumns.contains(columnKey)) {
            seenColumns.insert(columnKey);
            vColumnKeys << columnPart;
        }
    }
    auto order = [](const QStringList &a, const QStringList &b) {
        for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) {
            const int c = QString::localeAwareCompare(a.at(i), b.at(i));
            if (c != 0) return c < 0;
        }
        return a.size() < b.size();
    };
    std::sort(vRowKeys.begin(), vRowKeys.end(), order);
    std::sort(vColumnKeys.begin(), vColumnKeys.end(), order);
    endResetModel();
}

Money PivotModel::fSum(const QStringList &rowKeys, const QStringList &columnKeys, int value) const
{
    return vCells.value(fKey(rowKeys, columnKeys)).value(value);
}

int PivotModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || vCells.isEmpty()) return 0;
    // Without row fields the one row is the total itself.
    return int(vRowKeys.size()) + (vTotalsShown || vLayout.rows.isEmpty() ? 1 : 0);
}

int PivotModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || vLayout.values.isEmpty()) return 0;
    const qsizetype columns = vColumnKeys.size() + (vTotalsShown || vLayout.columns.isEmpty() ? 1 : 0);
    return int(qMax<qsizetype>(vLayout.rows.size(), 1) + columns * vLayout.values.size());
}

QVariant PivotModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int headColumns = int(qMax<qsizetype>(vLayout.rows.size(), 1));
    const bool totalRow = index.row() >= vRowKeys.size();
    if (role == Qt::TextAlignmentRole)
        return index.column() < headColumns ? QVariant() : QVariant(Qt::AlignVCenter | Qt::AlignLeft);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (index.column() < headColumns) {
        if (totalRow) return index.column() == 0 ? QStringLiteral("جمع کل") : QString();
        return vRowKeys.at(index.row()).value(index.column());
    }
    const int cell = index.column() - headColumns;
    const int value = cell % int(vLayout.values.size());
    const int column = cell / int(vLayout.values.size());
    const QStringList rowPart = totalRow ? QStringList{} : vRowKeys.at(index.row());
    const QStringList columnPart = column < vColumnKeys.size() ? vColumnKeys.at(column) : QStringList{};
    const auto it = vCells.constFind(fKey(rowPart, columnPart));
    if (it == vCells.constEnd()) return {};
    return role == Qt::EditRole ? QVariant(it->value(value).toString())
                                : QVariant(fFormatNumber(it->value(value)));
}

QVariant PivotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const int headColumns = int(qMax<qsizetype>(vLayout.rows.size(), 1));
    if (section < headColumns) return vLayout.rows.isEmpty() ? QString() : fCaption(vLayout.rows.at(section));
    const int cell = section - headColumns;
    const int value = cell % int(vLayout.values.size());
    const int column = cell / int(vLayout.values.size());
    const QString figure = fCaption(vLayout.values.at(value));
    const QString head = column < vColumnKeys.size() ? vColumnKeys.at(column).join(QStringLiteral(" / "))
                         : vLayout.columns.isEmpty() ? QString()
                                                     : QStringLiteral("جمع");
    return head.isEmpty() ? figure : head + QStringLiteral(" - ") + figure;
}

QStringList PivotModel::fSavedLayouts() const
{
    QStringList names;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT NameReport FROM Tbl_Main_ReportPivotSave WHERE Company = ? "
                                  "AND UserID = ? AND NoReport = ? ORDER BY NameReport"),
                   {Session.CompanyCode, Session.UserCode, vReport});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void PivotModel::pSaveLayout(const QString &name) const
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_ReportPivotSave (Company, UserID, NoReport, NameReport, Layout) "
                       "VALUES (?, ?, ?, ?, ?::jsonb) ON CONFLICT (Company, UserID, NoReport, NameReport) "
                       "DO UPDATE SET Layout = EXCLUDED.Layout, ModifyDate = localtimestamp"),
        {Session.CompanyCode, Session.UserCode, vReport, name.trimmed(),
         QString::fromUtf8(QJsonDocument(vLayout.toJson()).toJson(QJsonDocument::Compact))});
}

bool PivotModel::fLoadLayout(const QString &name)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Layout::text FROM Tbl_Main_ReportPivotSave WHERE Company = ? "
                                  "AND UserID = ? AND NoReport = ? AND NameReport = ?"),
                   {Session.CompanyCode, Session.UserCode, vReport, name});
    if (!q.next()) return false;
    setLayout(PivotLayout::fromJson(QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object()));
    return true;
}

void PivotModel::pDeleteLayout(const QString &name) const
{
    pExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Main_ReportPivotSave WHERE Company = ? AND UserID = ? AND NoReport = ? "
                 "AND NameReport = ?"),
             {Session.CompanyCode, Session.UserCode, vReport, name});
}

void pExportPivot(QWidget *form, PivotModel *model)
{
    if (!fExcelExportAllowed(form, form->windowTitle())) return;
    auto *export_ = new TForm_Main_ExportTo(form);
    export_->setAttribute(Qt::WA_DeleteOnClose);
    export_->ADOExportGridPivot(model, form->windowTitle(), form->windowTitle());
    export_->show();
}

TForm_Main_Pivot::TForm_Main_Pivot(int report, const QString &title, QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_Pivot"));
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    Model = new PivotModel(report, this);
    MyEdit_StartDate = fPeriodEdit(this, true);
    MyEdit_EndDate = fPeriodEdit(this, false);
    auto list = [this](const char *name) {
        auto *box = new QListWidget(this);
        box->setObjectName(QLatin1String(name));
        box->setMaximumHeight(110);
        return box;
    };
    ListBox_Fields = list("ListBox_Fields");
    ListBox_Rows = list("ListBox_Rows");
    ListBox_Columns = list("ListBox_Columns");
    ListBox_Values = list("ListBox_Values");
    ListBox_Filters = list("ListBox_Filters");
    pReadFields();
    ComboBox_Layouts = new QComboBox(this);
    ComboBox_Layouts->setObjectName(QStringLiteral("ComboBox_Layouts"));
    ComboBox_Layouts->setMinimumWidth(160);
    Grid_Pivot = new QTableView(this);
    Grid_Pivot->setObjectName(QStringLiteral("Grid_Pivot"));
    Grid_Pivot->setModel(Model);
    Grid_Pivot->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { pApply(); }, Qt::Key_F5);
    QAction *save = fAddAction("AclSaveLayout", QStringLiteral("ذخیره الگو"), [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, windowTitle(), QStringLiteral("نام الگو:"),
                                                   QLineEdit::Normal, ComboBox_Layouts->currentText(), &ok);
        if (ok) pSaveLayout(name);
    });
    QAction *load = fAddAction("AclLoadLayout", QStringLiteral("بازیابی الگو"),
                               [this] { pLoadLayout(ComboBox_Layouts->currentText()); });
    QAction *remove = fAddAction("AclDeleteLayout", QStringLiteral("حذف الگو"), [this] {
        if (!ComboBox_Layouts->currentText().isEmpty()) pDeleteLayout(ComboBox_Layouts->currentText());
    });
    QAction *exportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { pExportPivot(this, Model); });
    auto *toolBar = ToolBar_Main = new QToolBar(this);
    toolBar->addWidget(new QLabel(QStringLiteral("از تاریخ:"), this));
    toolBar->addWidget(MyEdit_StartDate);
    toolBar->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), this));
    toolBar->addWidget(MyEdit_EndDate);
    toolBar->addActions({apply, exportTo});
    toolBar->addSeparator();
    toolBar->addWidget(ComboBox_Layouts);
    toolBar->addActions({load, save, remove, AclExit});

    auto area = [this](const QString &caption, QListWidget *box, bool figures) {
        auto *column = new QVBoxLayout;
        auto *head = new QHBoxLayout;
        head->addWidget(new QLabel(caption, this), 1);
        if (box == ListBox_Filters) {
            auto *add = new QPushButton(QStringLiteral("افزودن"), this);
            connect(add, &QPushButton::clicked, this, [this] { pChooseFilter(); });
            auto *drop = new QPushButton(QStringLiteral("حذف"), this);
            connect(drop, &QPushButton::clicked, this, [this] {
                if (QListWidgetItem *item = ListBox_Filters->currentItem())
                    pSetFilter(item->data(Qt::UserRole).toString(), {});
            });
            head->addWidget(add);
            head->addWidget(drop);
        } else if (box != ListBox_Fields) {
            auto *add = new QPushButton(QStringLiteral("افزودن"), this);

            connect(add, &QPushButton::clicked, this, [this, box, figures] {
                QListWidgetItem *item = ListBox_Fields->currentItem();
                if (!item || item->data(Qt::UserRole + 1).toBool() != figures) return;
                pMove(box);
            });
            auto *drop = new QPushButton(QStringLiteral("حذف"), this);

            connect(drop, &QPushButton::clicked, this, [box] { delete box->currentItem(); });
            head->addWidget(add);
            head->addWidget(drop);
        }
        column->addLayout(head);
        column->addWidget(box);
        return column;
    };
    auto *areas = new QHBoxLayout;
    areas->addLayout(area(QStringLiteral("فیلدها"), ListBox_Fields, false));
    areas->addLayout(area(QStringLiteral("سطرها"), ListBox_Rows, false));
    areas->addLayout(area(QStringLiteral("ستونها"), ListBox_Columns, false));
    areas->addLayout(area(QStringLiteral("مقادیر"), ListBox_Values, true));
    areas->addLayout(area(QStringLiteral("فیلتر"), ListBox_Filters, false));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(areas);
    layout->addWidget(Grid_Pivot, 1);
    resize(1100, 640);
    pReadLayouts();
}

void TForm_Main_Pivot::pReadFields()
{
    ListBox_Fields->clear();
    for (const PivotField &field : Model->fields()) {
        auto *item = new QListWidgetItem(field.caption, ListBox_Fields);
        item->setData(Qt::UserRole, field.name);
        item->setData(Qt::UserRole + 1, field.figure);
    }
}

void TForm_Main_Pivot::pSetReport(int report)
{
    if (report == Model->report()) return;
    Model->setReport(report);
    pShowLayout({});
    pReadFields();
    pReadLayouts();
}

void TForm_Main_Pivot::pMove(QListWidget *to)
{
    QListWidgetItem *item = ListBox_Fields->currentItem();
    const QString name = item->data(Qt::UserRole).toString();
    for (QListWidget *box : {ListBox_Rows, ListBox_Columns, ListBox_Values})
        for (int i = 0; i < box->count(); ++i)
            if (box->item(i)->data(Qt::UserRole).toString() == name) return;
    auto *copy = new QListWidgetItem(item->text(), to);
    copy->setData(Qt::UserRole, name);
}

PivotLayout TForm_Main_Pivot::fLayoutShown() const
{
    auto names = [](QListWidget *box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->item(i)->data(Qt::UserRole).toString();
        return items;
    };
    return PivotLayout{names(ListBox_Rows), names(ListBox_Columns), names(ListBox_Values), vFilters};
}

void TForm_Main_Pivot::pSetFilter(const QString &field, const QStringList &values)
{
    if (values.isEmpty())
        vFilters.remove(field);
    else
        vFilters.insert(field, values);
    pShowFilters();
}

void TForm_Main_Pivot::pShowFilters()
{
    ListBox_Filters->clear();
    for (auto f = vFilters.begin(); f != vFilters.end(); ++f) {
        auto *item = new QListWidgetItem(Model->fCaption(f.key()) + QStringLiteral(": ") +
                                             f.value().join(QStringLiteral("، ")),
                                         ListBox_Filters);
        item->setData(Qt::UserRole, f.key());
    }
}

void TForm_Main_Pivot::pChooseFilter()
{
    QListWidgetItem *chosen = ListBox_Fields->currentItem();
    if (!chosen || chosen->data(Qt::UserRole + 1).toBool()) {
        pMsgError(QStringLiteral("یکی از فیلدها (نه مقادیر) را برای فیلتر انتخاب کنید."));
        return;
    }
    const QString field = chosen->data(Qt::UserRole).toString();
    QStringList values;
    try {
        values = Model->fFieldValues(field, MyEdit_StartDate->text(), MyEdit_EndDate->text());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("فیلتر ") + chosen->text());
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto *list = new QListWidget(&dialog);
    const QStringList held = vFilters.value(field);
    for (const QString &value : values) {
        auto *item = new QListWidgetItem(value, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(held.contains(value) ? Qt::Checked : Qt::Unchecked);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return;
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) ticked << list->item(i)->text();
    pSetFilter(field, ticked);
}

void TForm_Main_Pivot::pShowLayout(const PivotLayout &layout)
{
    vFilters = layout.filters;
    pShowFilters();
    for (auto [box, items] :
         {std::pair{ListBox_Rows, layout.rows}, std::pair{ListBox_Columns, layout.columns},
          std::pair{ListBox_Values, layout.values}}) {
        box->clear();
        for (const QString &name : items) {
            auto *item = new QListWidgetItem(Model->fCaption(name), box);
            item->setData(Qt::UserRole, name);
        }
    }
}

void TForm_Main_Pivot::pApply()
{
    // A window whose system offers no source has nothing to sum.
    if (Model->report() <= 0) {
        pMsgError(QStringLiteral("نوع گزارش انتخاب نشده است"));
        return;
    }
    const PivotLayout layout = fLayoutShown();
    if (layout.values.isEmpty()) {
        pMsgError(QStringLiteral("هیچ مقداری برای جمع انتخاب نشده است"));
        return;
    }
    Model->setLayout(layout);
    try {
        Model->pRefresh(MyEdit_StartDate->text(), MyEdit_EndDate->text());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Main_Pivot::pSaveLayout(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        pMsgError(QStringLiteral("نام الگو را وارد کنید"));
        return;
    }
    const PivotLayout layout = fLayoutShown();
    if (layout.rows.isEmpty() && layout.columns.isEmpty() && layout.values.isEmpty()) {
        pMsgError(QStringLiteral("فیلدی برای ثبت در گزارش نیست"));
        return;
    }
    Model->setLayout(layout);
    try {
        Model->pSaveLayout(name);
    } catch (const SqlError &e) {
        // The server's reason beneath the window's own words.
        const QString reason = fServerRefusalText(e);
        pMsgFindings({reason.isEmpty() ? e.text : reason}, QStringLiteral("مشکل در ثبت گزارش"));
        return;
    }
    if (!fLayoutSaved(name.trimmed())) pMsgError(QStringLiteral("مشکل در ثبت گزارش"));
    pReadLayouts();
    ComboBox_Layouts->setCurrentText(name.trimmed());
}

void TForm_Main_Pivot::pLoadLayout(const QString &name)
{
    try {
        if (!Model->fLoadLayout(name)) return;
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pShowLayout(Model->layout());
    pApply();
}

void TForm_Main_Pivot::pDeleteLayout(const QString &name)
{
    try {
        Model->pDeleteLayout(name);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadLayouts();
}

void TForm_Main_Pivot::pReadLayouts()
{
    ComboBox_Layouts->clear();
    try {
        ComboBox_Layouts->addItems(Model->fSavedLayouts());
    } catch (const SqlError &) {
        // No layouts to offer; the window still pivots.
    }
}
