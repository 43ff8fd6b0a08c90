#include "session/Unit_Main_CheckGrid.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace {
constexpr int UserIdRole = Qt::UserRole + 1;
constexpr int ActiveRole = Qt::UserRole + 2;
} // namespace

TMain_CheckGrid::TMain_CheckGrid(const QString &nameCaption, const QStringList &flagCaptions, QWidget *parent)
    : QTableView(parent), vModel(new QStandardItemModel(0, 1 + flagCaptions.size(), this))
{
    vModel->setHorizontalHeaderLabels(QStringList{nameCaption} + flagCaptions);
    setModel(vModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    verticalHeader()->hide();
    connect(vModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (item->column() > 0) Q_EMIT OnChanged();
    });
}

void TMain_CheckGrid::pClear()
{
    vModel->removeRows(0, vModel->rowCount());
}

void TMain_CheckGrid::pAddRow(int userId, const QString &userName, const QList<bool> &flags, bool active)
{
    QList<QStandardItem *> items;
    auto *name = new QStandardItem(userName);
    name->setEditable(false);
    name->setData(userId, UserIdRole);
    name->setData(active, ActiveRole);
    items << name;
    for (int i = 1; i < vModel->columnCount(); ++i) {
        auto *flag = new QStandardItem;
        flag->setEditable(false);
        flag->setCheckable(vEditable);
        flag->setData(flags.value(i - 1) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        items << flag;
    }
    vModel->appendRow(items);
    setRowHidden(vModel->rowCount() - 1, !active);
}

void TMain_CheckGrid::pShowInactive(bool show)
{
    for (int row = 0; row < vModel->rowCount(); ++row)
        setRowHidden(row, !show && !vModel->item(row)->data(ActiveRole).toBool());
}

void TMain_CheckGrid::pSetEditable(bool editable)
{
    vEditable = editable;
    const QSignalBlocker quiet(vModel); // not a change of a tick
    for (int row = 0; row < vModel->rowCount(); ++row)
        for (int column = 1; column < vModel->columnCount(); ++column)
            vModel->item(row, column)->setCheckable(editable);
    viewport()->update();
}

int TMain_CheckGrid::fRowCount() const
{
    return vModel->rowCount();
}

int TMain_CheckGrid::fUserId(int row) const
{
    return vModel->item(row)->data(UserIdRole).toInt();
}

bool TMain_CheckGrid::fFlag(int row, int flag) const
{
    return vModel->item(row, flag + 1)->checkState() == Qt::Checked;
}

void TMain_CheckGrid::pSetFlag(int row, int flag, bool on)
{
    vModel->item(row, flag + 1)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TMain_CheckGrid::pSetAll(int flag, bool on)
{
    for (int row = 0; row < vModel->rowCount(); ++row)
        if (!isRowHidden(row)) pSetFlag(row, flag, on);
}

QList<int> TMain_CheckGrid::fFlags(int flag) const
{
    QList<int> values;
    for (int row = 0; row < vModel->rowCount(); ++row)
        values << (fFlag(row, flag) ? 1 : 0);
    return values;
}

QList<int> TMain_CheckGrid::fUserIds() const
{
    QList<int> ids;
    for (int row = 0; row < vModel->rowCount(); ++row)
        ids << fUserId(row);
    return ids;
}

TMyDBGrid *fListGrid(DataSet *dataSet, const QList<QPair<QString, QString>> &columns, QWidget *parent)
{
    auto *grid = new TMyDBGrid(parent);
    grid->SetOptions((TMyDBGrid::DefaultOptions & ~TDBGridOptions(dgEditing)) | dgRowSelect |
                     dgAlwaysShowSelection | dgTitleClick);
    grid->SetReadOnly(true);
    grid->SetUseSort(true);
    grid->SetShowFilterBar(true);
    grid->SetGroupAmounts(true);
    for (const auto &[field, caption] : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
    }
    grid->SetDataSource(dataSet);
    return grid;
}
