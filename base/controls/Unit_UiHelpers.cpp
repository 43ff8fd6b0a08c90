#include "controls/Unit_UiHelpers.h"

#include "data/DataSet.h"
#include "data/Unit_Platform.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <optional>

void pNavigationButtons(const DataSet &dataSet, QAction *first, QAction *prior, QAction *last, QAction *next)
{
    const bool empty = dataSet.isEmpty();
    const bool atFirst = dataSet.recNo() == 1;
    const bool atLast = dataSet.recNo() == dataSet.recordCount() && !dataSet.canFetchMore();
    first->setEnabled(!empty && !atFirst);
    prior->setEnabled(!empty && !atFirst);
    last->setEnabled(!empty && !atLast);
    next->setEnabled(!empty && !atLast);
}

NavigationActions fNavigationActions(QWidget *owner, DataSet *dataSet, const QString &namePattern,
                                     const QStringList &captions)
{
    const auto make = [&](const char *verb, int index, void (DataSet::*step)()) {
        auto *action = new QAction(captions.value(index), owner);
        action->setObjectName(namePattern.arg(QLatin1String(verb)));
        owner->addAction(action);
        QObject::connect(action, &QAction::triggered, owner, [dataSet, step] {
            if (dataSet->isOpen()) (dataSet->*step)();
        });
        return action;
    };
    const NavigationActions moves{make("First", 0, &DataSet::first), make("Back", 1, &DataSet::prior),
                                  make("Next", 2, &DataSet::next), make("Last", 3, &DataSet::last)};
    const auto follow = [dataSet, moves] {
        pNavigationButtons(*dataSet, moves.first, moves.prior, moves.last, moves.next);
    };
    QObject::connect(dataSet, &DataSet::currentChanged, owner, follow);
    QObject::connect(dataSet, &QAbstractItemModel::modelReset, owner, follow);
    follow();
    return moves;
}

QToolBar *fRowMovesBar(QWidget *owner, DataSet *dataSet)
{
    auto *bar = new QToolBar(owner);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions(fNavigationActions(owner, dataSet, QStringLiteral("Acl%1"),
                                       {QStringLiteral("سطر اول"), QStringLiteral("سطر قبل"),
                                        QStringLiteral("سطر بعد"), QStringLiteral("سطر آخر")})
                        .all());
    return bar;
}

QIcon fModulePicture(int pictureNo, const QString &caption)
{
    constexpr int Size = 32;
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Hues spread by the golden angle, so neighbouring numbers get clearly different colours.
    painter.setBrush(QColor::fromHsv((pictureNo * 137) % 360, 150, 190));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, Size - 2, Size - 2), 7, 7);
    const QString letters = caption.simplified();
    if (!letters.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(18);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, letters.left(1));
    }
    painter.end();
    return QIcon(picture);
}

bool fSetFocus(QWidget *control)
{
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    control->setFocus();
    return true;
}

QPushButton *fNamedButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QToolButton *fMenuButton(const char *name, const QString &caption, const QList<QAction *> &actions,
                         QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    menu->setLayoutDirection(Qt::RightToLeft);
    menu->addActions(actions);
    button->setMenu(menu);
    return button;
}

namespace {
// The box layout, within layout or the layouts nested in it, that holds the widget.
QBoxLayout *fBoxHolding(QLayout *layout, const QWidget *widget)
{
    if (!layout) return nullptr;
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (box && box->indexOf(widget) >= 0) return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout *inner = fBoxHolding(layout->itemAt(i)->layout(), widget)) return inner;
    return nullptr;
}
} // namespace

QList<QToolBar *> fWrapToolBar(QToolBar *bar, int width)
{
    QList<QToolBar *> made;
    QWidget *parent = bar->parentWidget();
    QBoxLayout *box = parent ? fBoxHolding(parent->layout(), bar) : nullptr;
    if (!box) return made;
    const auto visible = [](const QToolBar *b) {
        return std::count_if(b->actions().cbegin(), b->actions().cend(),
                             [](const QAction *a) { return a->isVisible(); });
    };
    const QString wrapName = bar->objectName() + QStringLiteral("_Wrap");
    QToolBar *current = bar;
    for (int n = 1; current->sizeHint().width() > width && visible(current) > 1; ++n) {
        QList<QAction *> moved;
        while (current->sizeHint().width() > width && visible(current) > 1) {
            QAction *last = current->actions().constLast();
            current->removeAction(last);
            moved.prepend(last);
        }
        const int at = box->indexOf(current) + 1;
        auto *next = qobject_cast<QToolBar *>(at < box->count() ? box->itemAt(at)->widget() : nullptr);
        if (!next || next->objectName() != wrapName + QString::number(n)) {
            next = new QToolBar(parent);
            next->setObjectName(wrapName + QString::number(n));
            next->setIconSize(bar->iconSize());
            box->insertWidget(at, next);
            made << next;
        }
        next->insertActions(next->actions().value(0), moved);
        current = next;
    }
    return made;
}

QToolButton *fPickerButton(const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    return button;
}

void pScreenCursor(Qt::CursorShape cursor)
{
    if (cursor == Qt::ArrowCursor)
        pDefaultCursor();
    else if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(cursor);
    else
        QApplication::setOverrideCursor(cursor);
}

void pShowAnimate(QLabel *animation, bool on)
{
    animation->setVisible(on);
    if (QMovie *movie = animation->movie()) on ? movie->start() : movie->stop();
}

void pRightToLeft(QWidget *control)
{
    control->setLayoutDirection(Qt::RightToLeft);
}

QString fKeptOnlyText()
{
    return QStringLiteral("این تنظیم فقط نگهداری می شود و در عملیات سیستم اثری ندارد");
}

void pMarkKeptOnly(QWidget *control)
{
    control->setToolTip(fKeptOnlyText());
    control->setStatusTip(fKeptOnlyText());
}

void pCreateListBox(QListWidget *&listBox, QWidget *form)
{
    listBox = new QListWidget(form);
    listBox->hide();
}

void pFitComboToLayout(QComboBox *comboBox)
{
    comboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comboBox->setMinimumContentsLength(12);
    QAbstractItemView *list = comboBox->view();
    const auto widen = [list] {
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                              list->verticalScrollBar()->sizeHint().width());
    };
    QObject::connect(comboBox->model(), &QAbstractItemModel::rowsInserted, comboBox, widen);
    QObject::connect(comboBox->model(), &QAbstractItemModel::modelReset, comboBox, widen);
    widen();
}

int fComboIndex(const QComboBox *comboBox, const QString &text)
{
    for (int i = 0; i < comboBox->count(); ++i)
        if (comboBox->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void pMoveListItems(QListWidget *source, QListWidget *target, const QString &count, const QString &mode)
{
    const bool remove = mode == QLatin1String("Delete");
    if (count == QLatin1String("One")) {
        const int row = source->currentRow();
        if (row < 0) return;
        target->addItem(source->item(row)->text());
        if (remove) delete source->takeItem(row);
    } else if (count == QLatin1String("All")) {
        for (int i = 0; i < source->count(); ++i)
            target->addItem(source->item(i)->text());
        if (remove) source->clear();
    }
}

void pMoveListItem(QListWidget *listBox, const QString &direction)
{
    const int row = listBox->currentRow();
    const int to = direction == QLatin1String("Up")     ? row - 1
                   : direction == QLatin1String("Down") ? row + 1
                                                        : -1;
    if (row < 0 || to < 0 || to >= listBox->count()) return;
    listBox->insertItem(to, listBox->takeItem(row));
    listBox->setCurrentRow(to);
}

QString fFilePart(const QString &path, const QString &part)
{
    const int separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QString name = path.mid(separator + 1);
    const int dot = name.lastIndexOf(u'.');
    if (part == QLatin1String("FileName")) return name;
    if (part == QLatin1String("OnlyFileName")) return dot < 0 ? QString() : name.left(dot);
    if (part == QLatin1String("Path")) return path.left(separator + 1);
    if (part == QLatin1String("Ext")) return dot < 0 ? path : name.mid(dot + 1);
    if (part == QLatin1String("PureName")) return name.left(std::max(name.size() - 4, qsizetype(0)));
    return {};
}

qint64 fFileSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileError(path + QStringLiteral(": ") + file.errorString());
    return file.size();
}

namespace {
// A bound of a range filter, as a number for numeric comparison.
struct Bound
{
    QString text;
    std::optional<double> number;
};

// Negative, zero or positive as value lies below, on or above the bound; numbers by value, texts without
// letter case.
int fCompare(const QVariant &value, const Bound &bound, bool numeric)
{
    if (numeric) {
        const double number = value.toDouble();
        return number < *bound.number ? -1 : number > *bound.number ? 1 : 0;
    }
    return value.toString().compare(bound.text, Qt::CaseInsensitive);
}
} // namespace

void pFilterDataSet(DataSet &dataSet, const QString &field, const QString &value, const QString &kind)
{
    dataSet.clearFilter();
    if (value.isEmpty() || field.isEmpty()) return;
    const int index = dataSet.fieldIndex(field);
    const bool isInt = kind == QLatin1String("Int");
    const int range = value.indexOf(QLatin1String(".."));
    const QStringList texts =
        range < 0 ? QStringList{value} : QStringList{value.left(range), value.mid(range + 2)};
    std::vector<Bound> bounds;
    bool valid = index >= 0;
    for (const QString &text : texts) {
        Bound bound{text, std::nullopt};
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok) bound.number = number;
        if (isInt && !text.isEmpty() && !ok) valid = false;
        bounds.push_back(bound);
    }
    if (!valid) {
        pMsgInvalid(QStringLiteral("اطلاعات ورودي"));
        return;
    }
    // A text bound on a numeric field compares by value where both are numbers, as the server would.
    const bool numericField = index >= 0 && (dataSet.fieldKind(index) == DataSet::FieldKind::Integer ||
                                             dataSet.fieldKind(index) == DataSet::FieldKind::Number);
    if (range < 0) {
        const Bound bound = bounds.front();
        dataSet.setFilter([=](const QVariantList &row) {
            const QVariant &v = row.at(index);
            if (v.isNull()) return false;
            return isInt ? fCompare(v, bound, true) == 0
                         : v.toString().contains(bound.text, Qt::CaseInsensitive);
        });
        return;
    }
    const Bound lower = bounds[0];
    const Bound upper = bounds[1];
    const bool numericLower = isInt || (numericField && lower.number);
    const bool numericUpper = isInt || (numericField && upper.number);
    dataSet.setFilter([=](const QVariantList &row) {
        const QVariant &v = row.at(index);
        if (v.isNull()) return false;
        if (!lower.text.isEmpty() && fCompare(v, lower, numericLower) < 0) return false;
        if (!upper.text.isEmpty() && fCompare(v, upper, numericUpper) > 0) return false;
        return true;
    });
}

void pSelectAllRows(QTableView *grid, QProgressBar *gauge)
{
    const QAbstractItemModel *model = grid->model();
    const int rows = model->rowCount();
    grid->clearSelection();
    if (gauge) {
        gauge->setRange(0, rows);
        gauge->setValue(0);
        gauge->show();
    }
    if (rows > 0)
        grid->selectionModel()->select(
            QItemSelection(model->index(0, 0), model->index(rows - 1, std::max(model->columnCount() - 1, 0))),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (gauge) {
        gauge->setValue(rows);
        gauge->hide();
    }
}

void pLoadPictureField(const QString &file, const QString &field, DataSet &dataSet)
{
    if (!QFileInfo::exists(file)) {
        dataSet.setValue(field, QVariant());
        return;
    }
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        throw FileError(file + QStringLiteral(": ") + picture.errorString());
    const QByteArray bytes = picture.readAll();
    if (QImage::fromData(bytes, "JPEG").isNull())
        throw FileError(file + QStringLiteral(": not a JPEG picture"));
    dataSet.setValue(field, bytes);
}

void pShowPictureField(QLabel *image, QString &name, const QString &field, const DataSet &dataSet)
{
    const QByteArray bytes = dataSet.value(field).toByteArray();
    if (bytes.isEmpty()) {
        image->clear();
        return;
    }
    image->setPixmap(QPixmap::fromImage(QImage::fromData(bytes, "JPEG")));
    const QString path =
        fTempFilesFolder() + u'/' + fFilePart(name, QStringLiteral("FileName")) + QStringLiteral(".jpg");
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
        throw FileError(path + QStringLiteral(": ") + copy.errorString());
    name = path;
}

void pSaveControlPicture(QWidget *control, const QString &path)
{
    const QString file = path + QStringLiteral(".bmp");
    if (!control->grab().save(file, "BMP")) throw FileError(file + QStringLiteral(": cannot be written"));
}

void pFillPrintTree(const QTreeView &tree, QStringList &nodes)
{
    nodes.clear();
    const QModelIndex root = tree.rootIndex();
    for (QModelIndex node = tree.model()->index(0, 0, root); node.isValid(); node = tree.indexBelow(node)) {
        int depth = 0;
        for (QModelIndex parent = node.parent(); parent.isValid() && parent != root; parent = parent.parent())
            ++depth;
        nodes << QString(5 * depth, u' ') + node.data().toString();
    }
}

void pShowHelp(const QString &, const QString &)
{
    pMsgError(QStringLiteral("فايل راهنما در مسير موجود نمي باشد."));
}

bool fFormIsOpen(const QMetaObject &formClass)
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [&](const QWidget *w) {
        return w->isVisible() && w->metaObject()->inherits(&formClass);
    });
}

QObject *fFindComponentByName(const QString &name, QObject *owner)
{
    if (name.isEmpty() || !owner) return nullptr;
    for (QObject *child : owner->children()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
        if (QObject *found = fFindComponentByName(name, child)) return found;
    }
    return nullptr;
}

void pToggleWholeTree(QTreeView *tree)
{
    const QModelIndex first = tree->model() ? tree->model()->index(0, 0) : QModelIndex();
    if (!first.isValid()) return;
    const bool collapse = tree->isExpanded(first);
    if (collapse)
        tree->collapseAll();
    else
        tree->expandAll();
    tree->setToolTip(collapse ? QStringLiteral("باز نمودن کل درخت") : QStringLiteral("بستن کل درخت"));
}
