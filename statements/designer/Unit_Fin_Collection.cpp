#include "designer/Unit_Fin_Collection.h"

#include "designer/Unit_Fin_Financial.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int KindRole = Qt::UserRole + 1;
const QString Current = QStringLiteral("فرمول سال جاری");
const QString Compare = QStringLiteral("فرمول سال مقایسه ای");

QColor fKindColour(int kind)
{
    return kind == ckCurrentYear   ? QColor(0xC8, 0xFF, 0xC8)
           : kind == ckCompareYear ? QColor(0xFF, 0xD0, 0xD0)
                                   : QColor(0xD8, 0xE4, 0xFF);
}

void pFill(QTableWidget *grid, const QList<QList<TCollectionCell>> &rows)
{
    int columns = 1;
    for (const auto &row : rows)
        columns = qMax(columns, int(row.size()));
    grid->clear();
    grid->setRowCount(qMax(1, int(rows.size())));
    grid->setColumnCount(columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c].text);
            item->setData(KindRole, rows[r][c].kind);
            item->setBackground(fKindColour(rows[r][c].kind));
            grid->setItem(r, c, item);
        }
}

QList<QList<TCollectionCell>> fRead(const QTableWidget *grid)
{
    QList<QList<TCollectionCell>> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QList<TCollectionCell> row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem *item = grid->item(r, c);
            row << TCollectionCell{item ? item->text() : QString(), item && item->data(KindRole).isValid()
                                                                        ? item->data(KindRole).toInt()
                                                                        : ckText};
        }
        rows << row;
    }
    return rows;
}

QList<TCollectionCell> fCells(std::initializer_list<std::pair<QString, int>> cells)
{
    QList<TCollectionCell> row;
    for (const auto &[text, kind] : cells)
        row << TCollectionCell{text, kind};
    return row;
}
} // namespace

TCollectionLayout fCollectionPreset(int preset, int rows, int columns)
{
    TCollectionLayout l;
    l.preset = preset;
    const QString year = QStringLiteral("13*2/12/29");
    for (int r = 0; r < rows; ++r) {
        switch (preset) {
        case 0:
            l.bodyRows << fCells({{QString(), ckText}});
            break;
        case 1:
            l.bodyRows << fCells({{QString(), ckText}, {Current, ckCurrentYear}, {Compare, ckCompareYear}});
            break;
        case 2:
            l.bodyRows << fCells({{QString(), ckText},
                                  {QString::number(r + 1), ckText},
                                  {Current, ckCurrentYear},
                                  {Compare, ckCompareYear}});
            break;
        default: {
            QList<TCollectionCell> row;
            for (int c = 0; c < columns; ++c)
                row << TCollectionCell{};
            l.bodyRows << row;
        }
        }
    }
    switch (preset) {
    case 0:
        l.headerRow = fCells({{QString(), ckText}});
        l.sumRow = fCells({{QStringLiteral("جمع"), ckText}});
        break;
    case 1:
        l.headerRow = fCells({{QString(), ckText}, {year, ckText}, {year, ckText}});
        l.sumRow = fCells({{QStringLiteral("جمع"), ckText},
                           {QStringLiteral("جمع ") + Current, ckCurrentYear},
                           {QStringLiteral("جمع ") + Compare, ckCompareYear}});
        break;
    case 2:
        l.headerRow = fCells(
            {{QString(), ckText}, {QStringLiteral(" یادداشت"), ckText}, {year, ckText}, {year, ckText}});
        l.sumRow = fCells({{QStringLiteral("جمع"), ckText},
                           {QStringLiteral("-"), ckText},
                           {QStringLiteral("جمع ") + Current, ckCurrentYear},
                           {QStringLiteral("جمع ") + Compare, ckCompareYear}});
        break;
    default:
        for (int c = 0; c < columns; ++c) {
            l.headerRow << TCollectionCell{};
            l.sumRow << TCollectionCell{};
        }
    }
    return l;
}

QList<int> fCollectionWidths(int preset, int columns)
{
    switch (preset) {
    case 0:
        return {700};
    case 1:
        return {300, 200, 200};
    case 2:
        return {200, 100, 200, 200};
    default: {
        QList<int> widths{200};
        while (widths.size() < columns)
            widths << 100;
        return widths;
    }
    }
}

QList<QList<TCollectionCell>> fPastedCells(const QString &text)
{
    QList<QList<TCollectionCell>> rows;
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    int columns = 0;
    for (const QString &line : lines)
        columns = qMax(columns, int(line.count(u'\t')) + 1);
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        QList<TCollectionCell> row;
        for (const QString &piece : line.split(u'\t'))
            row << TCollectionCell{piece.trimmed().isEmpty() ? QStringLiteral("-") : piece, ckText};
        // A short line's further cells stay empty, as cleared.
        while (row.size() < columns)
            row << TCollectionCell{QString(), ckCurrentYear};
        rows << row;
    }
    return rows;
}

TForm_Fin_Collection::TForm_Fin_Collection(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fin_Collection"));
    setWindowTitle(QStringLiteral("ايجاد مجموعه"));
    setLayoutDirection(Qt::RightToLeft);
    auto *ok = fFinAction(this, "Action_Ok", QStringLiteral("تاييد"), QKeySequence(Qt::Key_F3));
    auto *exit = fFinAction(this, "Action_Exit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape));
    connect(ok, &QAction::triggered, this, &TForm_Fin_Collection::accept);
    connect(exit, &QAction::triggered, this, &QDialog::reject);

    CheckBoxHeader = new QCheckBox(QStringLiteral("رديف عنوان ساخته شود"), this);
    CheckBoxCollection = new QCheckBox(QStringLiteral("جدول وسط ساخته شود"), this);
    CheckBoxSum = new QCheckBox(QStringLiteral("رديف جمع ساخته شود"), this);
    for (QCheckBox *box : {CheckBoxHeader, CheckBoxCollection, CheckBoxSum})
        box->setChecked(true);
    RadioButton1Line = new QRadioButton(QStringLiteral("رسم تک خطي"), this);
    RadioButton2Line = new QRadioButton(QStringLiteral("رسم دو خطي"), this);
    RadioButton1Line->setChecked(true);
    SpinEditRowCount = new QSpinBox(this);
    SpinEditRowCount->setRange(1, 100);
    SpinEditRowCount->setValue(5);
    SpinEditColCount = new QSpinBox(this);
    SpinEditColCount->setRange(1, 100);
    SpinEditColCount->setValue(5);
    LabeledEditTitle = new QLineEdit(this);
    auto *presets = new QGroupBox(QStringLiteral("  مشخصات مجموعه  "), this);
    auto *presetLayout = new QVBoxLayout(presets);
    RadioGroupColumns = new QButtonGroup(this);
    const QStringList names{
        QStringLiteral("فقط متن ساده در چند سطر"),
        QStringLiteral("شامل ستون هاي متني ، فرمول سال جاري و فرمول سال مقايسه اي"),
        QStringLiteral("شامل ستون هاي متني ، شماره يادداشت ، فرمول سال جاري و فرمول سال مقايسه اي"),
        QStringLiteral("به دلخواه کاربر")};
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new QRadioButton(names[i], presets);
        RadioGroupColumns->addButton(button, i);
        presetLayout->addWidget(button);
    }
    RadioGroupColumns->button(0)->setChecked(true);
    const auto grid = [this](int rows) {
        auto *g = new QTableWidget(rows, 1, this);
        g->horizontalHeader()->setVisible(false);
        g->verticalHeader()->setVisible(false);
        return g;
    };
    StringGridHeader = grid(1);
    StringGridHeader->setMaximumHeight(40);
    StringGridCollection = grid(5);
    StringGridSum = grid(1);
    StringGridSum->setMaximumHeight(40);
    EditView = new QLineEdit(this);
    EditView->setObjectName(QStringLiteral("EditView"));
    connect(StringGridCollection, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        const QTableWidgetItem *item = StringGridCollection->item(row, column);
        EditView->setText(item ? item->text() : QString());
    });
    connect(EditView, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int row = StringGridCollection->currentRow(), column = StringGridCollection->currentColumn();
        if (row < 0 || column < 0) return;
        QTableWidgetItem *item = StringGridCollection->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            item->setData(KindRole, ckText);
            item->setBackground(fKindColour(ckText));
            StringGridCollection->setItem(row, column, item);
        }
        if (item->flags() & Qt::ItemIsEditable) item->setText(text);
    });
    connect(RadioGroupColumns, &QButtonGroup::idClicked, this, &TForm_Fin_Collection::pApplyPreset);
    connect(SpinEditRowCount, &QSpinBox::valueChanged, this, [this](int rows) {
        if (m_showing) return;
        const int before = StringGridCollection->rowCount();
        StringGridCollection->setRowCount(rows);
        // New rows take the kinds of the former last row.
        for (int r = before; r < rows; ++r)
            for (int c = 0; c < StringGridCollection->columnCount(); ++c) {
                const QTableWidgetItem *last = StringGridCollection->item(before - 1, c);
                const int kind = last ? last->data(KindRole).toInt() : ckText;
                auto *item = new QTableWidgetItem(kind == ckCurrentYear   ? Current
                                                  : kind == ckCompareYear ? Compare
                                                                          : QString());
                item->setData(KindRole, kind);
                item->setBackground(fKindColour(kind));
                StringGridCollection->setItem(r, c, item);
            }
        pApplySelectionRules();
    });
    connect(SpinEditColCount, &QSpinBox::valueChanged, this, [this](int columns) {
        if (m_showing) return;
        for (QTableWidget *g : {StringGridHeader, StringGridCollection, StringGridSum})
            g->setColumnCount(columns);
    });
    for (QTableWidget *g : {StringGridCollection, StringGridSum}) {
        connect(g, &QTableWidget::cellChanged, this,
                [this, g](int row, int column) { pEdited(g, row, column); });
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint &at) { pContextMenu(g, at); });
    }
    // One paste per grid, offered while the clipboard holds text, as the clipboard tells.
    QList<QAction *> pastes;
    const std::tuple<const char *, const char *, Qt::Key, QTableWidget *> targets[] = {
        {"Action_PasteHeader", "فراخواني از حافظه موقت براي جدول عنوان ", Qt::Key_1, StringGridHeader},
        {"Action_PasteBody", "فراخواني از حافظه موقت براي جدول وسط", Qt::Key_2, StringGridCollection},
        {"Action_PasteSum", "فراخواني از حافظه موقت براي جدول جمع", Qt::Key_3, StringGridSum}};
    for (const auto &[name, caption, key, target] : targets) {
        QAction *paste = fFinAction(this, name, QString::fromUtf8(caption), QKeySequence(Qt::CTRL | key));
        QTableWidget *into = target;
        connect(paste, &QAction::triggered, this,
                [this, into] { pPaste(into, QApplication::clipboard()->text()); });
        pastes << paste;
    }
    const auto offer = [pastes] {
        for (QAction *paste : pastes)
            paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, offer);
    offer();
    connect(CheckBoxCollection, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{SpinEditRowCount, LabeledEditTitle, StringGridCollection})
            w->setEnabled(on);
        SpinEditColCount->setEnabled(on && RadioGroupColumns->checkedId() == 3);
    });
    connect(CheckBoxHeader, &QCheckBox::toggled, StringGridHeader, &QWidget::setEnabled);
    connect(CheckBoxSum, &QCheckBox::toggled, StringGridSum, &QWidget::setEnabled);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(ok);
    bar->addActions(pastes);
    bar->addAction(exit);
    auto *options = new QFormLayout;
    options->addRow(QStringLiteral("تعداد سطر هاي جدول :"), SpinEditRowCount);
    options->addRow(QStringLiteral("تعداد ستون هاي جدول :"), SpinEditColCount);
    options->addRow(QStringLiteral("عنوان : "), LabeledEditTitle);
    auto *checks = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBoxHeader, CheckBoxCollection, CheckBoxSum,
                                                       RadioButton1Line, RadioButton2Line})
        checks->addWidget(w);
    auto *header = new QGroupBox(QStringLiteral("  جدول عنوان  "), this);
    (new QVBoxLayout(header))->addWidget(StringGridHeader);
    auto *sum = new QGroupBox(QStringLiteral("  جدول جمع  "), this);
    (new QVBoxLayout(sum))->addWidget(StringGridSum);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    auto *top = new QHBoxLayout;
    top->addWidget(presets, 1);
    top->addLayout(options, 1);
    layout->addLayout(top);
    layout->addLayout(checks);
    layout->addWidget(header);
    layout->addWidget(EditView);
    layout->addWidget(StringGridCollection, 1);
    layout->addWidget(sum);
    resize(900, 620);
    pApplyPreset();
}

void TForm_Fin_Collection::pShowLayout(const TCollectionLayout &layout)
{
    m_showing = true;
    pFill(StringGridHeader, {layout.headerRow});
    pFill(StringGridCollection, layout.bodyRows);
    pFill(StringGridSum, {layout.sumRow});
    SpinEditRowCount->setValue(StringGridCollection->rowCount());
    SpinEditColCount->setValue(StringGridCollection->columnCount());
    if (QAbstractButton *b = RadioGroupColumns->button(layout.preset)) b->setChecked(true);
    SpinEditColCount->setEnabled(layout.preset == 3);
    pApplySelectionRules();
    m_showing = false;
}

void TForm_Fin_Collection::pApplySelectionRules()
{
    const int preset = RadioGroupColumns->checkedId();
    const int textColumns = preset == 1 ? 1 : preset == 2 ? 2 : -1;
    for (QTableWidget *g : {StringGridCollection, StringGridSum})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c) {
                QTableWidgetItem *item = g->item(r, c);
                if (!item) g->setItem(r, c, item = new QTableWidgetItem);
                const bool open = textColumns < 0 || c < textColumns;
                item->setFlags(open ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled);
            }
}

void TForm_Fin_Collection::pSetWidths(const QList<int> &widths)
{
    for (QTableWidget *g : {StringGridHeader, StringGridCollection, StringGridSum})
        for (int c = 0; c < qMin(int(widths.size()), g->columnCount()); ++c)
            g->setColumnWidth(c, widths[c]);
}

TCollectionLayout TForm_Fin_Collection::fLayout() const
{
    TCollectionLayout l;
    l.header = CheckBoxHeader->isChecked();
    l.body = CheckBoxCollection->isChecked();
    l.sum = CheckBoxSum->isChecked();
    l.doubleLine = RadioButton2Line->isChecked();
    l.title = LabeledEditTitle->text();
    l.preset = RadioGroupColumns->checkedId();
    l.headerRow = fRead(StringGridHeader).value(0);
    l.bodyRows = fRead(StringGridCollection);
    l.sumRow = fRead(StringGridSum).value(0);
    return l;
}

void TForm_Fin_Collection::pApplyPreset()
{
    const int preset = RadioGroupColumns->checkedId();
    if (preset < 0) return;
    pShowLayout(fCollectionPreset(preset, SpinEditRowCount->value(), SpinEditColCount->value()));
    pSetWidths(fCollectionWidths(preset, SpinEditColCount->value()));
}

void TForm_Fin_Collection::pEdited(QTableWidget *grid, int row, int column)
{
    if (m_showing || column != 0) return;
    const QString t = grid->item(row, 0) ? grid->item(row, 0)->text() : QString();
    const QString current = t + QStringLiteral(" جاری"), compare = t + QStringLiteral(" مقایسه ای");
    const auto set = [grid, row](int c, const QString &text) {
        if (QTableWidgetItem *item = grid->item(row, c)) item->setText(text);
    };
    m_showing = true;
    switch (RadioGroupColumns->checkedId()) {
    case 1:
        set(1, current);
        set(2, compare);
        break;
    case 2:
        // The note-number table names its own year's box by the title alone.
        set(2, t);
        set(3, compare);
        break;
    case 3:
        for (int c = 1; c < grid->columnCount(); ++c)
            if (const QTableWidgetItem *item = grid->item(row, c)) {
                const int kind = item->data(KindRole).toInt();
                if (kind == ckCurrentYear) set(c, current);
                if (kind == ckCompareYear) set(c, compare);
            }
        break;
    default:
        break;
    }
    m_showing = false;
    if (grid == StringGridCollection && grid->currentRow() == row && grid->currentColumn() == 0 &&
        !EditView->hasFocus())
        EditView->setText(t);
}

void TForm_Fin_Collection::pPaste(QTableWidget *grid, const QString &text)
{
    auto rows = fPastedCells(text);
    if (rows.isEmpty()) return;
    const bool body = grid == StringGridCollection;
    TCollectionLayout l = fCollectionPreset(3, body ? int(rows.size()) : StringGridCollection->rowCount(),
                                            int(rows.first().size()));
    if (body)
        l.bodyRows = rows;
    else
        (grid == StringGridHeader ? l.headerRow : l.sumRow) = rows.first();
    pShowLayout(l);
    // Every column at least as wide as its pasted texts.
    QList<int> widths = fCollectionWidths(3, grid->columnCount());
    for (int c = 0; c < grid->columnCount(); ++c)
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem *item = grid->item(r, c))
                widths[c] = qMax(widths[c], grid->fontMetrics().horizontalAdvance(item->text()) + 30);
    pSetWidths(widths);
    QApplication::clipboard()->clear();
}

namespace {
void pSetKind(QTableWidget *grid, int row, int column, int kind, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) grid->setItem(row, column, item = new QTableWidgetItem);
    item->setData(KindRole, kind);
    item->setBackground(fKindColour(kind));
    if (kind != ckText) item->setText(text);
}

QString fYearText(const QTableWidget *grid, int row, int kind)
{
    const QString title = grid->item(row, 0) ? grid->item(row, 0)->text() : QString();
    return kind == ckCompareYear ? title + QStringLiteral(" مقایسه ای") : title;
}
} // namespace

void TForm_Fin_Collection::pSetCellKind(QTableWidget *grid, int row, int column, int kind)
{
    if (row < 0 || column < 0 || row >= grid->rowCount() || column >= grid->columnCount()) return;
    m_showing = true;
    pSetKind(grid, row, column, kind, fYearText(grid, row, kind));
    m_showing = false;
}

void TForm_Fin_Collection::pSetColumnKind(int column, int kind)
{
    if (column < 0 || column >= StringGridCollection->columnCount()) return;
    m_showing = true;
    for (QTableWidget *g : {StringGridCollection, StringGridSum})
        for (int r = 0; r < g->rowCount(); ++r)
            pSetKind(g, r, column, kind, fYearText(g, r, kind));
    pSetKind(StringGridHeader, 0, column, kind, QString());
    StringGridHeader->item(0, column)->setText(QStringLiteral("-"));
    // As wide as its widest text.
    int widest = 0;
    for (QTableWidget *g : {StringGridHeader, StringGridCollection, StringGridSum})
        for (int r = 0; r < g->rowCount(); ++r)
            if (const QTableWidgetItem *item = g->item(r, column))
                widest = qMax(widest, g->fontMetrics().horizontalAdvance(item->text()));
    for (QTableWidget *g : {StringGridHeader, StringGridCollection, StringGridSum})
        g->setColumnWidth(column, widest + 30);
    m_showing = false;
}

void TForm_Fin_Collection::pDeleteRow(QTableWidget *grid, int row)
{
    if (row < 0 || row >= grid->rowCount()) return;
    m_showing = true;
    if (grid->rowCount() == 1) {
        for (int c = 0; c < grid->columnCount(); ++c)
            pSetKind(grid, 0, c, ckCurrentYear, QString());
    } else {
        grid->removeRow(row);
    }
    SpinEditRowCount->setValue(StringGridCollection->rowCount());
    m_showing = false;
}

void TForm_Fin_Collection::pDeleteColumn(QTableWidget *grid, int column)
{
    if (column < 0 || column >= grid->columnCount()) return;
    m_showing = true;
    if (grid->columnCount() == 1) {
        for (int r = 0; r < grid->rowCount(); ++r)
            pSetKind(grid, r, 0, ckCurrentYear, QString());
    } else {
        grid->removeColumn(column);
    }
    m_showing = false;
    // The count set on the control sets it for every grid, as a typed count does.
    const int columns = grid->columnCount();
    if (SpinEditColCount->value() == columns)
        for (QTableWidget *g : {StringGridHeader, StringGridCollection, StringGridSum})
            g->setColumnCount(columns);
    else
        SpinEditColCount->setValue(columns);
}

void TForm_Fin_Collection::pContextMenu(QTableWidget *grid, const QPoint &at)
{
    // The fixed presets keep their columns' kinds; the free one keeps its title column.
    const int preset = RadioGroupColumns->checkedId();
    const QModelIndex index = grid->indexAt(at);
    if ((preset != 0 && preset != 3) || (preset == 3 && index.column() < 1)) return;
    const int row = grid->currentRow(), column = grid->currentColumn();
    QMenu menu(this);
    const QStringList kinds{QStringLiteral("سال جاري"), QStringLiteral("سال مقايسه اي"),
                            QStringLiteral("متن")};
    for (int kind = 0; kind < 3; ++kind)
        connect(menu.addAction(QStringLiteral("تبديل سلول انتخاب شده به ") + kinds[kind]),
                &QAction::triggered, this, [=, this] { pSetCellKind(grid, row, column, kind); });
    menu.addSeparator();
    for (int kind = 0; kind < 3; ++kind)
        connect(menu.addAction(QStringLiteral("تبديل ستون انتخاب شده به ") + kinds[kind]),
                &QAction::triggered, this, [=, this] { pSetColumnKind(column, kind); });
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("حذف سطر انتخاب شده")), &QAction::triggered, this, [=, this] {
        if (fMsgYesNo(QStringLiteral("سطر انتخاب شده حذف خواهد شد . آیا مطمئن هستید؟")) == mrYes)
            pDeleteRow(grid, row);
    });
    connect(menu.addAction(QStringLiteral("حذف ستون انتخاب شده")), &QAction::triggered, this, [=, this] {
        if (fMsgYesNo(QStringLiteral("ستون انتخاب شده حذف خواهد شد . آیا مطمئن هستید؟")) == mrYes)
            pDeleteColumn(grid, column);
    });
    menu.exec(grid->viewport()->mapToGlobal(at));
}

void TForm_Fin_Collection::accept()
{
    IsOK = true;
    QDialog::accept();
}
