#include "reports/Unit_Clr_Severance.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QMap>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>

namespace {
const QList<std::pair<const char *, const char *>> ColumnKinds{
    {"Kind", "نوع انبار"},   {"Cellar", "انبار"}, {"Object", "کالا"}, {"Formal", "طرف مقابل"},
    {"Document", "نوع سند"}, {"Day", "روزانه"},   {"Month", "ماهانه"}};

// The list of each column kind's filter: its key (the column key the server gives), caption, table and
// the condition that keeps it to what the company's documents name.
struct ColumnFilter
{
    const char *column;
    const char *key;
    const char *caption;
    const char *table;
    const char *fields;
};
const ColumnFilter ColumnFilters[] = {
    {"Kind", "CodeKind", "نوع انبار", "Tbl_Clr_DefineCellarKind", "CodeKind,NameKind"},
    {"Cellar", "RecNo", "انبار", "Tbl_Clr_DefineCellar", "CodeCellar,NameCellar"},
    {"Object", "RecNo", "کالا", "Tbl_Clr_DefineObject", "CodeObject,NameObject"},
    {"Formal", "RecNo", "طرف مقابل", "View_Acc_ListFormal", "CodeFormal,NameFormal"},
    {"Document", "IndexKind", "اسناد", "Tbl_Clr_SetupDocuments", "IndexKind,NameKind"},
};
} // namespace

TForm_Clr_Severance::TForm_Clr_Severance(const QString &level, const ReviewPath &path,
                                         const QStringList &taken, const QString &start, const QString &end,
                                         int source, QWidget *parent)
    : TFormBase(parent), vLevel(level), vPath(path), vStart(start), vEnd(end), vSource(source)
{
    setObjectName(QStringLiteral("Form_Clr_Severance"));
    setWindowTitle(QStringLiteral("گزارش به تفکيک"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    auto *columns = new QGroupBox(QStringLiteral("انتخاب ستون"), this);
    auto *columnLayout = new QVBoxLayout(columns);
    for (const auto &[key, caption] : ColumnKinds) {
        auto *button = new QRadioButton(QString::fromUtf8(caption), columns);
        button->setProperty("column", QLatin1String(key));
        // The review's own level and those on its path are no column.
        button->setEnabled(!taken.contains(QLatin1String(key)));
        RadioButton_Columns << button;
        columnLayout->addWidget(button);
    }
    for (QRadioButton *button : RadioButton_Columns)
        if (button->isEnabled()) {
            button->setChecked(true);
            break;
        }
    auto *figure = new QGroupBox(QStringLiteral("نمايش"), this);
    auto *figureLayout = new QVBoxLayout(figure);
    RadioButton_Value = new QRadioButton(QStringLiteral("مقدار"), figure);
    RadioButton_Price = new QRadioButton(QStringLiteral("ريال"), figure);
    RadioButton_Value->setChecked(true);
    RadioButton_Price->setEnabled(source == 3);
    figureLayout->addWidget(RadioButton_Value);
    figureLayout->addWidget(RadioButton_Price);
    auto *form = new QGroupBox(QStringLiteral("نمايش"), this);
    auto *formLayout = new QVBoxLayout(form);
    RadioButton_Circuit = new QRadioButton(QStringLiteral("گردش"), form);
    RadioButton_Debris = new QRadioButton(QStringLiteral("مانده"), form);
    RadioButton_Debris->setChecked(true);
    formLayout->addWidget(RadioButton_Circuit);
    formLayout->addWidget(RadioButton_Debris);
    QAction *exportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("فيلتر"), [this] { AclFilterExecute(); });
    // Days and months have no list to choose from.
    const auto filterable = [this] {
        const QString column = fColumn();
        AclFilter->setEnabled(column != QLatin1String("Day") && column != QLatin1String("Month"));
    };
    for (QRadioButton *button : std::as_const(RadioButton_Columns))
        connect(button, &QRadioButton::toggled, this, filterable);
    filterable();
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclFilter, exportTo, AclExit});
    auto *options = new QHBoxLayout;
    options->addWidget(columns);
    options->addWidget(figure);
    options->addWidget(form);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(options);
}

TForm_Clr_Severance::~TForm_Clr_Severance() = default;

TForm_Main_Filter *TForm_Clr_Severance::fFilter(const QString &column)
{
    auto found = vFilters.find(column);
    if (found != vFilters.end()) return found->second.get();
    for (const ColumnFilter &f : ColumnFilters) {
        if (column != QLatin1String(f.column)) continue;
        auto filter = std::make_unique<TForm_Main_Filter>(this);
        const SqlStatement used = fClrSeveranceUsedCondition(column);
        filter->pAddItemDBGrid(QStringLiteral("ColKey;") + QLatin1String(f.key), QString::fromUtf8(f.caption),
                               QLatin1String(f.table), used.sql, QLatin1String(f.fields),
                               QStringLiteral("کد,عنوان"), QStringLiteral("80,200"), used.values);
        return vFilters.emplace(column, std::move(filter)).first->second.get();
    }
    return nullptr;
}

void TForm_Clr_Severance::AclFilterExecute()
{
    TForm_Main_Filter *filter = nullptr;
    try {
        filter = fFilter(fColumn());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (filter) fShowFormModal(*filter);
}

QStringList TForm_Clr_Severance::fChosenKeys(const QString &column) const
{
    const auto found = vFilters.find(column);
    if (found == vFilters.end()) return {};
    return found->second->fItemChoice(0).chosen;
}

QString TForm_Clr_Severance::fColumn() const
{
    for (QRadioButton *button : RadioButton_Columns)
        if (button->isChecked()) return button->property("column").toString();
    return {};
}

bool TForm_Clr_Severance::fBuild()
{
    vTable.clear();
    QVariantList values = QVariantList{vLevel} + fReviewFilterValues(vPath);
    values << vStart << vEnd << vSource << fColumn() << ClrSession.ClrLenKind;
    const bool price = RadioButton_Price->isChecked(), circuit = RadioButton_Circuit->isChecked();
    // Rows in the server's order; columns in the keys' order, each key with its title.
    QList<QStringList> rows;
    QHash<QString, int> rowIndex;
    QMap<QString, QString> keys;
    QHash<QString, std::pair<Money, Money>> cells;
    bool units = false;
    try {
        const QStringList chosen = fChosenKeys(fColumn());
        QSqlQuery q = fOpenQuery(fClrSeveranceSql(fReviewFilterSql()), values);
        while (q.next()) {
            const QString row = q.value(0).toString(), key = q.value(4).toString();
            if (!chosen.isEmpty() && !chosen.contains(key)) continue;
            if (!rowIndex.contains(row)) {
                rowIndex.insert(row, int(rows.size()));
                rows << QStringList{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
                units = units || !q.value(3).toString().isEmpty();
            }
            keys.insert(key, q.value(5).toString());
            cells.insert(row + QChar(0x1F) + key, {fStrToMoney(q.value(price ? 7 : 6).toString()),
                                                   fStrToMoney(q.value(price ? 9 : 8).toString())});
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    QStringList headers{QStringLiteral("کد"), QStringLiteral("عنوان")};
    if (units) headers << QStringLiteral("واحد سنجش");
    const int fixed = int(headers.size());
    for (const QString &title : keys)
        if (circuit)
            headers << title + QStringLiteral(" - وارده") << title + QStringLiteral(" - صادره");
        else
            headers << title;
    vTable.setColumnCount(int(headers.size()));
    vTable.setHorizontalHeaderLabels(headers);
    for (auto it = rowIndex.cbegin(); it != rowIndex.cend(); ++it) {
        const int r = it.value();
        for (int c = 0; c < fixed; ++c)
            vTable.setItem(r, c, new QStandardItem(rows.at(r).value(c)));
        int c = fixed;
        for (auto k = keys.cbegin(); k != keys.cend(); ++k) {
            const auto cell = cells.value(it.key() + QChar(0x1F) + k.key());
            if (circuit) {
                vTable.setItem(r, c++, new QStandardItem(cell.first.toString()));
                vTable.setItem(r, c++, new QStandardItem(cell.second.toString()));
            } else {
                vTable.setItem(r, c++, new QStandardItem((cell.first - cell.second).toString()));
            }
        }
    }
    return true;
}

void TForm_Clr_Severance::AclExportToExecute()
{
    if (!fExcelExportAllowed(this, windowTitle()) || !fBuild()) return;
    auto *export_ = new TForm_Main_ExportTo(this);
    export_->setAttribute(Qt::WA_DeleteOnClose);
    export_->ADOExportGridPivot(&vTable, QStringLiteral("گزارش به تفکیک"), QStringLiteral("گزارش به تفکیک"));
    export_->show();
}
