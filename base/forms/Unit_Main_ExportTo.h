#pragma once

// The export window of the lists: the user picks which columns go out and in which order, the title, the
// sheet name and a new or an existing workbook, and starts the export. "Microsoft Excel" writes the
// formatted report sheet (Unit_XlsxWriter.h), "Pivot To Exce" a pivot table as it is shown, and the xlsx
// button the plain list. Without a chosen file a report lands in the per-user working folder under a name
// of the session's date and the server's time, never over an earlier export.

#include "data/Unit_XlsxWriter.h"
#include "forms/FormBase.h"

#include <QFont>
#include <QPointer>
#include <memory>

class DataSet;
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_ExportTo : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_ExportTo(QWidget *parent = nullptr);
    ~TForm_Main_ExportTo() override;

    // Preparing the window; each call replaces the data, the grid and the chosen fields of an earlier one.
    // The window's own rows: "Select * " + tempSql, which starts with its FROM clause; columns from grid.
    void AddFieldToLisBox(const QString &tempSql, TMyDBGrid *grid, const QString &title,
                          const QString &nameSheet, const QVariantList &values = {});
    // The caller's rows as they are shown (its order and filter); columns from grid, which shows them.
    void AddFieldToLisBox(DataSet *data, TMyDBGrid *grid, const QString &title, const QString &nameSheet);
    // Every field of the data set, without number formats, booleans, totals or group captions.
    void AddFieldToLisBox(DataSet *data, const QString &title, const QString &nameSheet);
    // A pivot table to export as it is shown, under the title and sheet name given (when not empty); selects
    // "Pivot To Exce".
    void ADOExportGridPivot(QAbstractItemModel *pivot, const QString &title, const QString &nameSheet);

    // Builds export grids whose columns differ from the shown ones.
    static void pAddColumn(TMyDBGrid *grid, const QString &fieldName, const QString &caption, bool sumExport,
                           const QString &captionMerge, int indexMerge);
    // Gives the empty grid `to` a copy of every column of `from` and `from`'s data set.
    static void pIsotopeMyDBGrid(TMyDBGrid *from, TMyDBGrid *to);
    // Opens the files with the desktop's spreadsheet program (fn2 too when not empty).
    static void ShowEXCEL(const QString &fn1, const QString &fn2 = {});

    // The chosen fields, in export order, with what the grid says about each.
    QList<ExportColumn> fChosenColumns() const;

    // The chosen kind of export.
    void AclExportToExecute();
    // The formatted report; returns the file written, empty when none was (the user has been told why).
    QString AclExportToExcelExecute();
    // The pivot table to a new file; returns it, empty when none was written.
    QString pExportDBGridPivot();
    // The plain list to a file the user chooses; returns it, empty when none was written.
    QString BitBtn3Click();
    // Marks the selected chosen field's grid column to be written as text.
    void BitBtn2Click();
    void AclOpenFolderExecute();
    void AclAddOneExecute();
    void AclAddAllExecute();
    void AclDeleteOneExecute();
    void AclDeleteAllExecute();
    void AclUpExecute();
    void AclDownExecute();
    void AclFontExecute();
    void AclHelpExecute();

    QComboBox *ComboBox_ExportTo;
    TMyEdit *MyEdit_PathFileName;
    TMyEdit *MyEdit_Title;
    TMyEdit *MyEdit_NameSheet;
    QCheckBox *CheckBox_Saparator;
    QComboBox *ComboBox_Saparator;
    QRadioButton *RadioButton_Create;
    QRadioButton *RadioButton_Edit;
    // The shown lists; each has four hidden companions in step with it, one entry per field.
    QListWidget *ListBox_SelectItems;
    QListWidget *ListBox_SelectField = nullptr;
    QListWidget *ListBox_SelectCaption = nullptr;
    QListWidget *ListBox_SelectMerge = nullptr;
    QListWidget *ListBox_SelectCMerge = nullptr;
    QListWidget *ListBox_AllItems;
    QListWidget *ListBox_AllField = nullptr;
    QListWidget *ListBox_AllCaption = nullptr;
    QListWidget *ListBox_AllMerge = nullptr;
    QListWidget *ListBox_AllCMerge = nullptr;
    QLabel *Label_Status;
    QProgressBar *Gauge_Status;
    // Off for callers that export in bulk: the written file is not opened.
    bool vShowExcel = true;

private:
    QList<QListWidget *> fSide(bool chosen) const;
    void pClearChosen();
    void pAddChosen(const QString &display, const QString &field, const QString &caption, int merge,
                    const QString &captionMerge);
    void pMoveFields(bool toChosen, const QString &count);
    void pMoveField(const QString &direction);
    void pSetData(DataSet *data, TMyDBGrid *grid, const QString &title, const QString &nameSheet);
    // The sheet name cleaned as the edit then shows it, made free beside the existing sheets; empty (the
    // user told) when no name is free.
    QString fSheetName(const QStringList &existing);
    // The existing workbook of the add-to-file choice; false (the user told) when there is none to add to.
    bool fExistingWorkbook(XlsxWorkbook &workbook);
    QString fNewExportFile();
    // The exported rows, all read; false (the user told) when they cannot be.
    bool fAllRowsRead();

    std::unique_ptr<DataSet> ADO; // the window's own rows, for the tempSql form
    QPointer<DataSet> vData;      // the rows exported
    QPointer<TMyDBGrid> MyDBGrid_Export;
    QPointer<QAbstractItemModel> BPivotGrid_Export;
};

// The font of the report sheets, chosen with the window's font button; Tahoma 8 point until then.
QFont fExportFont();
void pSetExportFont(const QFont &font);

// The check before a list opens the export window: false when the user lacks right 30 (and has been told);
// otherwise the export is written to the operation log (code 64) with the description.
bool fExcelExportAllowed(const QWidget *form, const QString &description);
// A list's export button: the check above, described by the list's own fixed log text or else by the
// title, then the export window for the rows the grid shows, shown modally.
void pExportList(QWidget *form, DataSet *data, TMyDBGrid *grid, const QString &title,
                 const QString &nameSheet, const QString &logText = {});
// The same for a table shown from an item model, its rows as they stand.
void pExportModel(QWidget *form, QAbstractItemModel *model, const QString &title, const QString &nameSheet);
