#pragma once

// The shared picker: the user chooses one or more rows of a table, view, table function or query.
//
// Calling it:
//   TForm_MultiList list(owner);
//   list.pPopupForm("Acc_DefinePersona");       // optional: offer the add-item button
//   list.ColumnClear(); list.ColumnAdd(...);     // optional: columns of the caller's own
//   list.FormInit(...);                          // describes and opens the list
//   list.exec();
//   for (int recNo : list.fChosenRecNos()) { list.ADO_MultiList->setRecNo(recNo); ... read fields ... }
//
// A long list (by the server's estimate) opens at its first screen and reads on as the user scrolls, with
// sorting and the filter strip done by the server (DataSet's on-demand mode); Ctrl+A and the export read
// every row first. The table name and the condition text are written by the program; any value they compare
// with goes in as a "?" placeholder with its bound value. The rows are kept to the session's company whenever
// the object has a Company column.
//
// The add-item button reaches the modules through the registry (Registry.h): the definition form named in
// pPopupForm (a name with "Exr_", "Acc_", "Fee_", "Clr_", "Main." or "Sal." in it), the accounting and
// service forms of their own lists under their class names ("TForm_Acc_DefineMoein", ...), and the hook
// "TForm_Main_DefineCodings.ShowForm" (type, system, related-item flag) for "Main.Tbl_Codings".

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <array>
#include <functional>

class DataSet;
class QAction;
class QLabel;
class QProgressBar;
class QStatusBar;
class QToolButton;
class TMyDBGrid;
class TMyDisplayPosition;
class TMyEdit;

class TForm_MultiList : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_MultiList(QWidget *owner = nullptr);
    ~TForm_MultiList() override;

    // A list with the two standard columns (code and title); an empty field name hides its column and
    // widens the other. An empty table name opens nothing: the caller then fills and opens the query.
    void FormInit(const QString &TableName, const QString &Title, const QString &FieldName1,
                  const QString &CaptionName1, const QString &FieldName2, const QString &CaptionName2,
                  const QString &SQLText, bool MultiSelect, int mTop = 0, int mLeft = 0);
    void FormInit(const QString &TableName, const QString &Title, const QString &FieldName1,
                  const QString &CaptionName1, const QString &FieldName2, const QString &CaptionName2,
                  const QString &SQLText, const QVariantList &values, bool MultiSelect, int mTop = 0,
                  int mLeft = 0);
    // A list with the caller's columns (ColumnClear, ColumnAdd). With ExecSP the table name is a complete
    // statement and runs as it stands.
    void FormInit(const QString &TableName, const QString &Title, const QString &SQLText, bool MultiSelect,
                  int mTop, int mLeft, bool ShowExportExecl, bool ExecSP = false);
    void FormInit(const QString &TableName, const QString &Title, const QString &SQLText,
                  const QVariantList &values, bool MultiSelect, int mTop, int mLeft, bool ShowExportExecl,
                  bool ExecSP = false);

    void ColumnClear();
    // Width is a decimal text; Kind ("Char", "Int"), EditMode ("edDigit", "edNone") and Lenght become
    // the column's pick list.
    void ColumnAdd(const QString &FieldName, const QString &FieldCaption, const QString &Width,
                   const QString &Kind, const QString &EditMode, const QString &Lenght,
                   const QString &vGuideSort = {}, bool UseSaparator = false);
    // The form's width and height, each when above 0.
    void ConfigForm(int Width, int vHeight = 0);
    // The column whose filter strip opens when the list is shown.
    void pSetFocusDefault(int vIndex);
    // Offers the add-item button for the definition form of that name; with addRight, only to a user who
    // holds that right, which the form's save of a new row asks.
    void pPopupForm(const QString &NameForms, int addRight = 0);
    // A column value a new row of the window «افزودن آیتم جدید به لیست» opens starts with (a list of
    // revenue centres opens the cost centres on that type, so the centre made there is listed).
    void pNewRowValue(const QString &column, const QVariant &value);
    // How an empty list's reason tells where the missing row is made: by the user through the add-item
    // button when he holds addRight, else by a user who holds it.
    static QString fWhereMade(const QString &where, int addRight);

    // Loads the definition form vName, when a module offers it, into slot vCount (1 to 5); then empties
    // vName and moves vCount on.
    void pLoadForm(QString &vName, int &vCount);
    // Shows the definition form of the slot modally, when one is loaded, and reads the list again.
    void FromLoad(int Index);

    // Filter-strip navigation over the shown columns, and opening the strip of column vSelectIndex.
    void pNextFilter();
    void pBackFilter();
    void pSetFilter();

    // Why the list may be empty, for the line an empty list shows instead of its rows (the user then knows
    // which window fills it). Without one, the reason registered for the list's table (if any) is asked.
    void pSetEmptyReason(const QString &text);
    // A module's reason for an empty list of one of its tables: empty when there is no known reason (the
    // conditions of the caller emptied it). Asked only when such a list is read and comes back empty.
    static void pRegisterEmptyReason(const QString &table, const std::function<QString()> &reason);
    // The line shown over an empty list; empty while the list has rows or no reason is known.
    QString fShownEmptyReason() const;

    // What the user chose, as record numbers of ADO_MultiList: none unless confirmed on a non-empty
    // list; the selected rows when more than one is selected, else the current row.
    QList<int> fChosenRecNos() const;

    QLabel *Label_FieldName;
    QToolButton *ToolButton_ExportToExcel;
    QToolButton *ToolButton_Add;
    QToolButton *ToolButton1;
    QLabel *Panel_RecCount;
    TMyEdit *MyEdit_RecNo;
    QLabel *StaticText_Title;
    QLabel *Label_EmptyReason;
    TMyDBGrid *MyDBGrid_ListMulti;
    QProgressBar *Gauge1;
    QStatusBar *StatusBar;
    DataSet *ADO_MultiList;
    TMyDisplayPosition *MyDisplayPosition;

    QAction *AclOk;
    QAction *AclExit;
    QAction *AclFirst;
    QAction *AclBack;
    QAction *AclNext;
    QAction *AclLast;
    QAction *AclAdd;
    QAction *AclSelectAll;
    QAction *AclNextSearch;
    QAction *AclBackSearch;
    QAction *AclFocuseSearch;
    QAction *AclFocuseGrid;

    int vSelectIndex = 0;
    QString MyTableName;
    QString vFormName;
    QVariantMap vNewRowValues;
    int vAddRight = 0;
    int vCount = 1;
    // Slot k (1 to 5) is entry k - 1.
    std::array<QPointer<QWidget>, 5> FormName;
    std::array<QString, 5> FormCaption;

public Q_SLOTS:
    void done(int result) override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QAction *fAction(const QString &hint, const QList<QKeySequence> &keys,
                     const std::function<void()> &execute);
    void pInit(const QString &TableName, const QString &Title, bool MultiSelect);
    void pDesignColumns();
    void pOpenList(const QString &TableName, const QString &SQLText, const QVariantList &values);
    void pOpenQuery(const QString &sql, const QVariantList &values);
    bool fHasCompanyColumn(const QString &name) const;
    bool fResultHasCompanyColumn(const QString &source, const QVariantList &values) const;
    void pShowExportButton(bool show);
    void pSetPosition(int mTop, int mLeft);
    // The key column of the list's rows (RecNo, or @RecNo where the query renames it).
    QString fKeyField() const;
    // Reads the list again on the user's row, or on the row an add from the list has made.
    void pReOpenList();
    // Shows or hides the empty list's line after the list was read.
    void pShowEmptyReason();

    void AclFormShowExecute();
    void FormActivate();
    void AclSearchExecute();
    void AclOkExecute();
    void AclExitExecute();
    void AclAddExecute();
    void AclSelectAllExecute();
    void AclNextSearchExecute();
    void AclBackSearchExecute();
    void AclFocuseSearchExecute();
    void AclFocuseGridExecute();
    void pExportToExcel();

    QAction *vExportButton;
    QAction *vExportSeparator;
    QAction *vAddSeparator;
    bool vShown = false;
    QString vEmptyReason;
    // The keys listed when an item was last added from the list, so that the item made is chosen once the
    // list is read again; empty when no add waits.
    QSet<qint64> vKeysBeforeAdd;
};
