#pragma once

// The count sheet of a period: its tags, the rows each count lists with their counted quantities, the entry
// of a counted quantity by item code or barcode, erasing a count, and issuing the tag's surplus and shortage
// documents. Every rule is the server's (the count order, a settled tag, the book stock at the date).

#include "forms/FormBase.h"

class DataSet;
class QJsonArray;
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_CountObject : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_CountObject(int period, QWidget *parent = nullptr);

    DataSet *ADO_Head;
    DataSet *ADO_Count;
    TMyDBGrid *MyDBGrid_Head;
    TMyDBGrid *MyDBGrid_Count;
    QComboBox *ComboBox_Count;
    TMyEdit *MyEdit_CodeObject;
    TMyEdit *MyEdit_PriValue;
    TMyEdit *MyEdit_ForValue;
    TMyEdit *MyEdit_DocumentDate;
    // The cost centre and activity the issued documents carry (0: none).
    TMyEdit *MyEdit_CodeCostCenter;
    TMyEdit *MyEdit_CodeProject;
    int vRNCostCenter = 0;
    int vRNProject = 0;
    QLabel *Label_Period;
    QLabel *Label_CountTitle;
    QAction *AclInCountObject;
    QAction *AclRefresh;
    QAction *AclErase;
    QAction *AclDocument;
    QAction *AclSpecial;
    QAction *AclExcess;
    QAction *AclLack;
    QAction *AclCardex;
    QAction *AclImportFromExcel;
    QAction *AclBarcode;
    QAction *AclPrinting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QComboBox *ComboBox_Show;
    DataSet *ADO_Compare;

    void AclSearchExecute() override;
    // Saves the typed quantity of the item for the shown count.
    void AclInCountObjectExecute();
    // Every row of the shown count still without a quantity is counted as zero.
    void AclRefreshExecute();
    // The current row's special values (the row specials window, TagSystem 4).
    void AclSpecialExecute();
    void AclEraseExecute();
    // The current row when another row repeats its item and tag (a further attribute variant).
    void AclDeleteExecute() override;
    void AclDocumentExecute();
    // The workbook's lines from the fourth row: code (B), main and second quantity (D, E), barcode (F),
    // technical code (G); every refused line is reported by its row.
    void AclImportFromExcelExecute();
    // The scanners' records not taken yet, each amount in the unit of its barcode.
    void AclBarcodeExecute();
    // Saves entered lines for the shown count; the refused ones are shown, numbered from firstRow. With ask,
    // the user says for each row already counted whether the lines add to it or replace it; else the lines
    // say so themselves (Replace). False when nothing was saved.
    bool pSaveEntries(const QJsonArray &rows, int firstRow, bool ask = true);
    // The count entry list: lines typed, picked, scanned or read from a workbook, copied onto the count.
    QAction *AclInCountList;
    void AclInCountListExecute();
    // Print (1), preview (2) or design (3) of print index (0 the count as shown, 1 to 7 the comparisons).
    void pPrint(int mode, int index);
    void AclExportToExecute();

private:
    int vRefPeriod;
    // The tag and count the rows show.
    int vShownHeader = 0;
    int vShownCount = 1;
    QVariant vVersion; // the shown tag's, read before its rows
    int fHeader() const;
    // Enter's move from the count cell of that column: the next count cell of this row or the next one
    // still waiting for a value.
    void pJumpNextCount(int column);
    int fCount() const;
    bool pSaveRows(const QString &rowsJson);
    // Saves the count typed into the current row's cells.
    void pSaveTypedCount();
    bool vSavingCell = false;
    // Shows the document the tag's field names (RNExcess, RNLack) in its kind's window.
    void pShowIssued(const QString &field, int kind);
};
