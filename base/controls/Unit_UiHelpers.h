#pragma once

// Small routines that every form uses the same way: navigation actions, focus, cursor, animations, list and
// combo boxes, file names, data set filters, pictures in fields, and finding forms and controls.

#include <QString>
#include <QStringList>
#include <stdexcept>

class DataSet;
class QAction;
class QComboBox;
class QIcon;
class QLabel;
class QListWidget;
class QMetaObject;
class QObject;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeView;
class QWidget;

// A file that could not be read or written.
class FileError : public std::runtime_error
{
public:
    explicit FileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// All four off on an empty data set; otherwise first and prior off on the first record, last and next off on
// the last, each on elsewhere.
void pNavigationButtons(const DataSet &dataSet, QAction *first, QAction *prior, QAction *last, QAction *next);
// Four actions of the owner that move in a data set, named by the pattern with "First", "Back", "Next" and
// "Last" for its %1 ("AclD%1": AclDFirst ...), captioned in that order, kept enabled by the position as
// above.
struct NavigationActions
{
    QAction *first, *prior, *next, *last;
    QList<QAction *> all() const { return {first, prior, next, last}; }
};
NavigationActions fNavigationActions(QWidget *owner, DataSet *dataSet, const QString &namePattern,
                                     const QStringList &captions);
// A bar of the four moves through the data set, captioned "سطر اول" to "سطر آخر" and named AclFirst to
// AclLast, kept enabled by the position.
QToolBar *fRowMovesBar(QWidget *owner, DataSet *dataSet);
// The picture of a module in lists of modules: a rounded square in the colour of its picture number with
// the first letter of its caption, 32 by 32.
QIcon fModulePicture(int pictureNo, const QString &caption);
// Gives the control the focus when it is shown and enabled; false when it could not take it.
bool fSetFocus(QWidget *control);
// The "..." button beside a box that opens the box's picker, named for the form's lookups.
QToolButton *fPickerButton(const char *name, QWidget *parent);
// A push button named for the form's tests and scripts.
QPushButton *fNamedButton(const char *name, const QString &caption, QWidget *parent);
// A bar button that opens a menu of the actions, for commands that a bar has no room for one by one.
QToolButton *fMenuButton(const char *name, const QString &caption, const QList<QAction *> &actions,
                         QWidget *parent);
// Lays a bar's trailing commands onto further bars below it in its parent's box layout, as many as the
// width needs, so that no command waits behind the bar's overflow button; called again (after commands
// were added) it fills the bars it made before. Hidden commands take no room. Returns the bars made.
QList<QToolBar *> fWrapToolBar(QToolBar *bar, int width);
// The program's mouse cursor; Qt::ArrowCursor takes every waiting cursor away.
void pScreenCursor(Qt::CursorShape cursor);
// Shows the label and starts its movie, or stops the movie and hides the label.
void pShowAnimate(QLabel *animation, bool on);
// Lays the control out right to left, whatever its parent does.
void pRightToLeft(QWidget *control);
// A setting the window offers and stores that governs nothing the program does: its control says so.
void pMarkKeptOnly(QWidget *control);
// What such a control says.
QString fKeptOnlyText();
// A hidden list box on the form, kept as an invisible list in step with a visible one.
void pCreateListBox(QListWidget *&listBox, QWidget *form);
// A list box filled from data takes the layout's width, not its longest entry's (a long name must not push
// the window past a small screen), and its dropped list stays as wide as its entries.
void pFitComboToLayout(QComboBox *comboBox);
// Index of the first item equal to the text ignoring case; -1 when none.
int fComboIndex(const QComboBox *comboBox, const QString &text);
// Count "One": the current item of source is appended to target; "All": every item. With mode "Delete" the
// moved items leave source.
void pMoveListItems(QListWidget *source, QListWidget *target, const QString &count, const QString &mode);
// Moves the current item one place "Up" or "Down", keeping it current.
void pMoveListItem(QListWidget *listBox, const QString &direction);
// Parts of a path, with "\" or "/" between folders: "FileName", "OnlyFileName" (without the extension),
// "Path" (with the last separator), "Ext" (the whole path when the name has no "."), "PureName" (the name
// less its last four characters); another part gives an empty text.
QString fFilePart(const QString &path, const QString &part);
// The file's size in bytes; throws FileError when it cannot be opened.
qint64 fFileSize(const QString &path);
// Filters the data set on a field: value "a..b" keeps the rows from a to b (either bound may be missing),
// another value the rows whose field contains it. Kind "Int" compares as numbers and a value without ".."
// must then equal the field. An empty value or field leaves the data set unfiltered; invalid input shows
// the invalid-input message and leaves it unfiltered.
void pFilterDataSet(DataSet &dataSet, const QString &field, const QString &value, const QString &kind);
// A rights tree's "باز نمودن کل درخت": the whole tree opened when its first node is closed, else closed;
// its hint names what a next click does. Nothing on an empty tree.
void pToggleWholeTree(QTreeView *tree);
// Selects every row of the grid without moving the current row; the gauge, when given, counts the rows.
void pSelectAllRows(QTableView *grid, QProgressBar *gauge);
// Stores the JPEG file in the blob field of the current row, or clears the field when the file is missing;
// throws FileError when the file cannot be read or is no JPEG picture.
void pLoadPictureField(const QString &file, const QString &field, DataSet &dataSet);
// Shows the JPEG picture of the blob field and saves a copy as name + ".jpg" in the temporary files folder;
// name becomes the copy's path. An empty field clears the picture and leaves name as it is.
void pShowPictureField(QLabel *image, QString &name, const QString &field, const DataSet &dataSet);
// Saves what the control shows as path + ".bmp".
void pSaveControlPicture(QWidget *control, const QString &path);
// One line per visible node of the tree, in display order: five blanks per level of depth, then its text.
void pFillPrintTree(const QTreeView &tree, QStringList &nodes);
// The help entry of every form: no help file is installed.
void pShowHelp(const QString &topic = {}, const QString &module = {});
// Whether a shown form is of the class or derives from it.
bool fFormIsOpen(const QMetaObject &formClass);
// The first object under owner, depth first, whose name equals the text ignoring case; null when none.
QObject *fFindComponentByName(const QString &name, QObject *owner);
