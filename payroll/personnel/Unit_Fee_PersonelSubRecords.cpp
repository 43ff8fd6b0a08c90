#include "personnel/Unit_Fee_PersonelSubRecords.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolBar>

TFee_SubRecords::TFee_SubRecords(const QString &objectName, const QList<SubRecordColumn> &columns,
                                 QWidget *parent)
    : QWidget(parent), vColumns(columns)
{
    setObjectName(objectName);
    Grid = new QTableWidget(0, int(columns.size()), this);
    Grid->setObjectName(objectName + QStringLiteral("_Grid"));
    QStringList captions;
    for (const SubRecordColumn &c : columns)
        captions << c.caption;
    Grid->setHorizontalHeaderLabels(captions);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid->verticalHeader()->setVisible(false);
    AclAddRow = new QAction(QStringLiteral("جديد"), this);
    AclAddRow->setObjectName(objectName + QStringLiteral("_AclAddRow"));
    AclDeleteRow = new QAction(QStringLiteral("حذف"), this);
    AclDeleteRow->setObjectName(objectName + QStringLiteral("_AclDeleteRow"));
    connect(AclAddRow, &QAction::triggered, this, [this] { Grid->setCurrentCell(fAddRow(), 0); });
    connect(AclDeleteRow, &QAction::triggered, this, [this] {
        if (Grid->currentRow() >= 0) Grid->removeRow(Grid->currentRow());
        pLockActions();
    });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { pLockActions(); });
    auto *bar = new QToolBar(this);
    bar->addActions({AclAddRow, AclDeleteRow});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(Grid);
    pSetEditable(false);
}

int TFee_SubRecords::fColumn(const QString &column) const
{
    for (int i = 0; i < vColumns.size(); ++i)
        if (vColumns.at(i).column.compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TFee_SubRecords::fAddRow()
{
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    for (int i = 0; i < vColumns.size(); ++i) {
        const SubRecordColumn &c = vColumns.at(i);
        if (!c.fChoice()) {
            auto *edit = new QLineEdit(Grid);
            edit->setFrame(false);
            if (c.maxLength > 0) edit->setMaxLength(c.maxLength);
            edit->setText(c.defaultValue);
            edit->setReadOnly(!vEditable || c.shownOnly);
            Grid->setCellWidget(row, i, edit);
        } else {
            auto *box = new QComboBox(Grid);
            for (int e = 0; e < c.entries.size(); ++e)
                box->addItem(c.entries.at(e), c.codes.isEmpty() ? QVariant(e) : c.codes.value(e));
            box->setCurrentIndex(c.defaultValue.isEmpty() ? -1 : box->findData(c.defaultValue.toInt()));
            box->setEnabled(vEditable);
            Grid->setCellWidget(row, i, box);
            connect(box, &QComboBox::currentIndexChanged, this, [this, box, column = c.column] {
                for (int r = 0; r < Grid->rowCount(); ++r)
                    if (Grid->cellWidget(r, fColumn(column)) == box) Q_EMIT choiceChanged(r, column);
            });
        }
    }
    pLockActions();
    return row;
}

void TFee_SubRecords::pClear()
{
    Grid->setRowCount(0);
    pLockActions();
}

void TFee_SubRecords::pLoad(const QList<QSqlRecord> &rows)
{
    pClear();
    for (const QSqlRecord &record : rows) {
        const int row = fAddRow();
        for (int i = 0; i < record.count(); ++i)
            pSetValue(row, record.fieldName(i), record.value(i));
    }
    pLockActions();
}

void TFee_SubRecords::pSetValue(int row, const QString &column, const QVariant &value)
{
    const int c = fColumn(column);
    if (c < 0) return;
    if (auto *edit = qobject_cast<QLineEdit *>(Grid->cellWidget(row, c))) edit->setText(value.toString());
    if (auto *box = qobject_cast<QComboBox *>(Grid->cellWidget(row, c)))
        box->setCurrentIndex(value.isNull() ? -1 : box->findData(fCode(box, value)));
}

// A stored value as the box keeps its codes: numbers for lists of keys, texts for codes such as a branch's.
QVariant TFee_SubRecords::fCode(const QComboBox *box, const QVariant &value)
{
    if (box->count() > 0 && box->itemData(0).typeId() == QMetaType::QString) return value.toString();
    return value.toInt();
}

void TFee_SubRecords::pSetChoices(int row, const QString &column, const QStringList &entries,
                                  const QVariantList &codes)
{
    auto *box = qobject_cast<QComboBox *>(Grid->cellWidget(row, fColumn(column)));
    if (!box) return;
    const QVariant chosen = box->currentData();
    const QSignalBlocker blocker(box);
    box->clear();
    for (int e = 0; e < entries.size(); ++e)
        box->addItem(entries.at(e), codes.isEmpty() ? QVariant(e) : codes.value(e));
    box->setCurrentIndex(chosen.isValid() ? box->findData(fCode(box, chosen)) : -1);
}

void TFee_SubRecords::pSetAllChoices(const QString &column, const QStringList &entries,
                                     const QVariantList &codes)
{
    const int c = fColumn(column);
    if (c < 0) return;
    vColumns[c].entries = entries;
    vColumns[c].codes = codes;
    for (int row = 0; row < Grid->rowCount(); ++row)
        pSetChoices(row, column, entries, codes);
}

QVariant TFee_SubRecords::fValue(int row, const QString &column) const
{
    const int c = fColumn(column);
    if (c < 0) return {};
    if (auto *edit = qobject_cast<QLineEdit *>(Grid->cellWidget(row, c))) return edit->text().trimmed();
    if (auto *box = qobject_cast<QComboBox *>(Grid->cellWidget(row, c)))
        return box->currentIndex() < 0 ? QVariant() : box->currentData();
    return {};
}

int TFee_SubRecords::fRowCount() const
{
    return Grid->rowCount();
}

QJsonArray TFee_SubRecords::fRows() const
{
    QJsonArray rows;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        QJsonObject object;
        for (const SubRecordColumn &c : vColumns)
            if (!c.shownOnly)
                object.insert(c.column.toLower(), QJsonValue::fromVariant(fValue(row, c.column)));
        rows.append(object);
    }
    return rows;
}

void TFee_SubRecords::pSetEditable(bool editable)
{
    vEditable = editable;
    for (int row = 0; row < Grid->rowCount(); ++row)
        for (int c = 0; c < vColumns.size(); ++c) {
            if (auto *edit = qobject_cast<QLineEdit *>(Grid->cellWidget(row, c)))
                edit->setReadOnly(!editable || vColumns.at(c).shownOnly);
            if (auto *box = qobject_cast<QComboBox *>(Grid->cellWidget(row, c))) box->setEnabled(editable);
        }
    pLockActions();
}

void TFee_SubRecords::pLockActions()
{
    AclAddRow->setEnabled(vEditable && (vMaxRows == 0 || Grid->rowCount() < vMaxRows));
    AclDeleteRow->setEnabled(vEditable && Grid->currentRow() >= 0);
}
