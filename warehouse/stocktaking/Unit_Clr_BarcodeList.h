#pragma once

// The barcode scanners' records to choose from: the shared pick list set up for Tbl_Clr_PBarcode, with a
// refresh, and a record's barcode and amount corrected or the record deleted. The server holds who may
// change which records (the count's right, the session's company, none once taken into a count).

#include "forms/Unit_MultiList.h"

class QAction;
class QAbstractItemView;

// Gives the grid's open cell editor's text to its data set and closes the editor.
void pCommitGridEditor(QAbstractItemView *grid);

class TForm_BarcodeList : public TForm_MultiList
{
    Q_OBJECT

public:
    explicit TForm_BarcodeList(QWidget *owner = nullptr);

    QAction *AclRefresh;
    QAction *AclEdit;
    QAction *AclPost;
    QAction *AclDelete;

    // Reads the list again on the same barcode.
    void AclRefreshExecute();
    // The grid takes typing in the current record's barcode and amount.
    void AclEditExecute();
    // Writes the edited record and returns the grid to choosing whole rows.
    void AclPostExecute();
    // Deletes the current record at once.
    void AclDeleteExecute();

private:
    void pSetEditing(bool editing);
    bool vMultiSelect = false;
};
