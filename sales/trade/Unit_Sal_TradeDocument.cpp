#include "trade/Unit_Sal_TradeDocument.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace TradeDocument {

Pages fPages(QWidget *owner, const char *name, bool listFirst)
{
    auto *control = new QTabWidget(owner);
    control->setObjectName(QLatin1String(name));
    auto *detail = new QWidget(control);
    detail->setObjectName(QStringLiteral("TabSheet_Detail"));
    auto *list = new QWidget(control);
    list->setObjectName(QStringLiteral("TabSheet_Head"));
    if (listFirst) control->addTab(list, QStringLiteral("ليست اسناد"));
    control->addTab(detail, QStringLiteral("صدور سند"));
    if (!listFirst) control->addTab(list, QStringLiteral("ليست اسناد"));
    return {control, detail, list};
}

TMyDBGrid *fListGrid(QWidget *page, const QList<ListColumn> &columns)
{
    auto *grid = new TMyDBGrid(page);
    grid->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    grid->SetReadOnly(true);
    for (const ListColumn &c : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
    }
    (new QVBoxLayout(page))->addWidget(grid);
    return grid;
}

TColumn *fListColumn(TMyDBGrid *grid, const char *field)
{
    TDBGridColumns &list = grid->Columns();
    for (int c = 0; c < list.Count(); ++c)
        if (list[c]->FieldName() == QLatin1String(field)) return list[c];
    return nullptr;
}

QVariantMap fRowValues(const DataSet &rows, int r, const LineForm &form)
{
    QVariantMap line;
    for (const QString &field : rows.fieldNames()) {
        const QVariant value = rows.valueAt(r, field);
        // The grid leaves numbers it never held as empty texts.
        line.insert(form.lowerNames ? field.toLower() : field,
                    form.emptyAsNull && value.typeId() == QMetaType::QString && value.toString().isEmpty()
                        ? QVariant()
                        : value);
    }
    return line;
}

QList<QVariantMap> fLines(const DataSet &rows, const LineForm &form,
                          const std::function<QVariantMap(int)> &line)
{
    QList<QVariantMap> lines;
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (rows.valueAt(r, QStringLiteral("RNObject")).toInt() == 0 &&
            rows.valueAt(r, QStringLiteral("NameObject")).toString().trimmed().isEmpty())
            continue;
        QVariantMap values = line ? line(r) : fRowValues(rows, r, form);
        values.insert(form.rowField, int(lines.size()) + 1);
        lines << values;
    }
    return lines;
}

bool fRefused(const std::function<QString()> &refusal)
{
    try {
        const QString text = refusal();
        if (text.isEmpty()) return false;
        pMsgError(text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    return true;
}

} // namespace TradeDocument
