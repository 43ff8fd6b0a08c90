#pragma once

// The frame the request and order windows share (goods requests, purchase requests and orders, service
// purchase requests): an entry page with the document's lines and a list page with the documents, the line
// actions, the list's ticked states and advanced search, the lines a save sends and its refusals, the
// lines' states, cost centres, activities and quantities, Enter moving on through the lines, and the keys a
// print takes. Each window builds its header, columns and panels on it and names its own tables, kinds,
// rights and captions.

#include "data/DataSet.h"
#include "data/Registry.h"
#include "forms/DocumentFormBase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QCheckBox;
class QHBoxLayout;
class QKeySequence;
class QTabWidget;
class QToolBar;
class TForm_Main_Filter;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_RqstDocument : public TDocumentFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_RqstDocument(QWidget *parent = nullptr);

    // Issuing (entry) or confirming.
    bool vRequest = true;
    int vRecNo = 0;
    QString vFilterSql;
    QVariantList vFilterValues;

    QTabWidget *PageControl;
    TMyDBGrid *MyDBGrid_Exportation = nullptr;
    TMyDBGrid *MyDBGrid_ListHead;
    QAction *AclInsert;
    QAction *AclDel;
    QAction *AclShowList;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    // The list page's states (purchase requests and orders).
    QCheckBox *CheckBox_Temp = nullptr;
    QCheckBox *CheckBox_Conf = nullptr;
    QCheckBox *CheckBox_Cancel = nullptr;
    QCheckBox *CheckBox_Close = nullptr;
    // The documents of the list, and the lines of the one shown.
    DataSet ADO_Head;
    DataSet ADO_Exportation;

    // The list again, on the document given when it is still listed, else on the last.
    virtual void pReload(int recNo);

protected:
    using Columns = std::initializer_list<std::pair<const char *, QString>>;

    // The pages: the document and its lines, the list.
    QWidget *vEntryPage;
    QWidget *vListPage;
    bool vMoveOnEnter = false;

    // The lines' grid on the entry page, made where the window lays it (after its header, for the focus).
    void pCreateLinesGrid();
    // Enter on a cell that is not being edited moves on (pEnterOnGrid).
    void pMoveOnEnter();
    // A header edit; a read-only one takes no focus.
    static TMyEdit *fRqstEdit(const char *name, QWidget *parent, bool readOnly = false);
    // The grid's columns (field, caption), in their order.
    static void pAddColumns(TMyDBGrid *grid, Columns columns);
    // The last columns of a purchase request's or order's lines: unit, requested quantity, cost centre,
    // activity, confirmed quantity and description, the quantities with separators.
    void pAddOrderLineColumns();
    // The list of purchase requests or orders, several chosen for a print; with the title when it has one.
    void pAddOrderListColumns(bool title);
    // A document's and a line's state texts (1 temporary, 2 confirmed, 3 cancelled, 4 closed).
    static QString fDocumentStateName(int state);
    static QString fLineStateName(int state);
    // The line actions: a line added after the others, the current one removed, the current cell's list.
    void pAddLineActions(const QString &listCaption, const QKeySequence &insertKey,
                         const QKeySequence &deleteKey);
    // The print's preview and design beside the print.
    void pAddPrintActions(const QString &previewCaption, const QString &setupCaption);
    // The window: its tool bars above the pages.
    void pLayOut(std::initializer_list<QToolBar *> bars);
    // Issuing (new, edit and delete under the rights given, the line actions shown) or confirming (the
    // edit under its own right and caption).
    void pSetMode(bool issuing, int newRight, int editRight, int deleteRight, int confirmRight,
                  const QString &confirmCaption);
    // The ticked states' row of the list page; a tick reads the list again while browsing.
    QHBoxLayout *fStateBoxes();
    // The ticked states (1 temporary, 2 confirmed, 3 cancelled, 4 closed).
    QList<int> fTickedStates() const;
    // The ticks a window opens with: temporary, and while issuing confirmed and cancelled.
    void pTickOpeningStates();
    // Ties the document to the frame once the window's controls are built: the lines' grid, header and
    // list controls, the lines' and header's moves, the cell edits.
    void pBindDocument(std::initializer_list<QWidget *> editControls,
                       std::initializer_list<QWidget *> browseControls);

    // The list read again; the window's query and filter.
    virtual void pReadHeaders() = 0;
    // Opens the list on its query (bound values), with the advanced search's condition in filterSql (%1)
    // when one is set, in the order given. False, the failure told, when it could not be read.
    bool fOpenHeaders(QString sql, QVariantList values, const QString &filterSql, const QString &order);
    // The advanced search: the items the window offers; true when the user set a new condition.
    bool fRunFilter(const std::function<void(TForm_Main_Filter &)> &items);
    // The advanced search of purchase requests or orders: the header's items (h) and the lines' (d) with the
    // lines' own item or service (its field, caption, table and the table's fields), the lists' column
    // captions as given; the list read again on a new condition.
    void pOrderFilter(const QString &captions, const QString &field, const QString &caption,
                      const QString &table, const QString &fields);
    // The export of the list or the shown document's lines, titled as given.
    void pExportTo(const QString &documentTitle);

    virtual void pManageLock() = 0;
    // The current line changed.
    virtual void pLineChanged() = 0;
    // A cell's edit written; enter when it was left with Enter.
    virtual void pCellEdited(int column, bool enter) = 0;
    virtual void pShowList() = 0;
    virtual void pAppendRow() = 0;
    // The insert action: a line after the others.
    virtual void pInsertLine() { pAppendRow(); }
    // Print (1), preview (2) or design (3).
    virtual void pPrint(int mode) = 0;
    void AclPrintingExecute() override { pPrint(1); }
    // Enter on a cell that is not being edited, in a window that moves on with it.
    virtual void pEnterOnGrid() {}
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The next editable column of the line, else a column of the next line, else what the window does
    // after the last line.
    void pJumpNextColumn();
    virtual int fNextLineColumn() const { return 0; }
    virtual void pAfterLastLine() {}
    // Removes the current line while issuing; the last gone, a blank one takes its place.
    void pDeleteRow();
    // A line added after the others while issuing, with its line number and being edited; false when none.
    bool fAppendLine();
    // The current line's unit chosen among its item's two; false when none was chosen.
    bool fPickLineUnit();
    // What the current line holds, for which of its cells may be edited.
    struct LineFacts
    {
        bool editing = false;
        bool open = false;
        bool named = false;
        bool noBase = true;
        bool confirmed = false;
    };
    LineFacts fLineFacts() const;

    // Each line with the fields given, a line not stored yet with DRecNo 0.
    QList<QVariantMap> fLineValues(const QStringList &fields) const;
    // The save through the window's data layer: a refused line is shown as the save's line error, and the
    // saved document (vRecNo) is read again.
    void pSaveThrough(const std::function<void()> &save);
    // Sets every line in turn (set writes the current line being edited); the current line stays.
    void pEveryLine(const std::function<void()> &set);
    // The line state chosen, 2 confirmed or 3 cancelled; the list's column captioned as given.
    std::optional<int> fPickLineState(const QString &caption);
    // The line's cost centre (centre) or activity by the code typed, its key and name.
    void pLineCentreEdited(bool centre);
    // The line's cost centre or activity chosen in the list; false when none was chosen.
    bool fPickLineCentre(bool centre);
    // Puts a cost centre (centre) or activity into the current line being edited: its key, code and name.
    void pPutLineCentre(bool centre, const QVariant &key, const QString &code, const QString &name);
    // A typed quantity shown with its separators; keepText leaves what is no number as typed, else it is 0.
    static QString fQuantityText(const QVariant &value, bool keepText);
    void pFormatQuantity(const QString &field, bool keepText);
    // The documents chosen in the list when two or more are, else current.
    QList<int> fPrintKeys(int current) const;
    // The long description: typed while issuing (typed), read-only otherwise.
    void pFullDes(QString &text, bool typed, const QString &title = QString());
};

// Registers a purchase request or order window by its class name, with its hook "<class>.pManagerForm"
// (issuing, kind).
template <class Form> void pRegisterOrderForm(const char *className)
{
    Registry::pRegisterFormClass<Form>(className);
    Registry::pRegisterHook(QLatin1String(className) + QStringLiteral(".pManagerForm"),
                            [](const QVariantList &a) {
                                if (auto *form = qobject_cast<Form *>(a.value(0).value<QObject *>()))
                                    form->pManagerForm(a.value(1).toBool(), a.value(2).toString());
                                return QVariant();
                            });
}
