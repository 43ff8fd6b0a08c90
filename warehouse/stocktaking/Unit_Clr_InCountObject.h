#pragma once

// The count entry list of the count sheet: lines of counted quantities typed by item code or picked from
// the items, taken from the barcode scanners' records or read from a workbook, copied onto the count
// sheet's rows on OK (each added to or replacing what a row holds). Only items that are rows of the count
// sheet are taken; the count's save holds every rule (Clr.SP_SaveCountEntries).

#include "forms/FormBase.h"

#include <QHash>
#include <utility>

class DataSet;
class TForm_Clr_CountObject;
class TMyDBGrid;
class QJsonArray;

class TForm_Clr_InCountObject : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_InCountObject(TForm_Clr_CountObject *sheet);
    ~TForm_Clr_InCountObject() override;

    DataSet *ADO_InCountObject = nullptr;
    TMyDBGrid *MyDBGrid_InCountObject = nullptr;
    QAction *AclInsert;
    QAction *AclRelocation;
    QAction *AclDel;
    QAction *AclShowList;
    QAction *AclExportTo;
    QAction *AclImportFromExcel;
    QAction *AclBarcode;
    QAction *AclBarcodeList;

    // Adds a line at the end.
    void AclInsertExecute();
    // Inserts a line at the current one, the lines from it on moving down.
    void AclRelocationExecute();
    // Deletes the current line; the lines after it move up.
    void AclDelExecute();
    // The count sheet's items not on another line, for the current line.
    void AclShowListExecute();
    // The scanners' records not taken, chosen in the barcode list; each chosen record whose barcode has an
    // item becomes a line, its amount in the unit of the barcode.
    void AclBarcodeExecute();
    // Every record of the scanners whose barcode has an item, to look at.
    void AclBarcodeListExecute();
    // Lines from a workbook's first sheet, from the fourth row: code (B), main and second quantity (D, E),
    // barcode (F) and technical code (G) when B is empty, specials (H to L).
    void AclImportFromExcelExecute();
    void AclExportToExecute();
    // The current line: false (the user told, the cell to fill selected) when it has no item or no quantity.
    bool fLineComplete();
    // Looks up the typed code of the current line among the count sheet's items not on another line.
    void pLookupCode();
    // The lines as the count's save takes them, each asked whether it adds to or replaces what its count
    // sheet row holds by then; lines whose item is not on the count sheet are passed over.
    QJsonArray fEntries() const;

protected:
    void AclOkExecute() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm_Clr_CountObject *vSheet;
    bool vLeaving = false;
    // Adds a line numbered row at the current position (insert) or at the end, posted at once.
    void pNewLine(int row, bool atEnd);
    int fNextRow() const;
    // The count sheet's items (with no attribute text) not on a line other than the current one.
    QList<int> fFreeObjects() const;
    // Opens the typed columns of the current line.
    void pSetEditableColumns();
    void pEnsureLine();
    // The current line has neither a code nor an item.
    bool fBlankLine() const;
    // Deletes the current line and moves the lines after it up.
    void pDeleteLine();
    // The attribute text and SpecialScruple of the lines (record indexes) read with special values, from
    // the server; returns the lines whose values their item cannot take, with the reason.
    QList<std::pair<int, QString>> fReadSpecials(const QList<int> &lines);
    // After a workbook's reading: the lines read (AutoNumber to the workbook's row) take the text of their
    // special values; those refused leave the list, the user told by their rows.
    void pTakeReadSpecials(const QHash<int, int> &readFrom);
    void pSelectColumn(const QString &field);
    // Where a list opened from the current cell is placed.
    QPoint fBesideCell(const QSize &size) const;
    void pEnterPressed();
};
