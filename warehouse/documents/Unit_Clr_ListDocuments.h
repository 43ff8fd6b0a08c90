#pragma once

// The list of documents an operation covers, opened by the window that runs it: the quantity confirmation
// (mode 1: the ticked warehouse and kind pairs, up to its date), the pricing launchers (mode 2: the ticked
// items in warehouses sharing an inventory kind with the ticked ones, up to the date) and the goods request
// window (mode 3: the rows taken from its current row). Read only; exported and printed.

#include "data/DataSet.h"

#include <QDialog>

class QAction;
class TMyDBGrid;

class TForm_Clr_ListDocuments : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_ListDocuments(QWidget *parent = nullptr);

    // The mode, the closing date of modes 1 and 2, the ticked warehouses and kinds (mode 1, pairwise) or
    // items (mode 2), and the goods request row of mode 3; builds the columns and reads the list.
    void pManagerForm(int mode, const QString &date, const QList<int> &cellars = {},
                      const QList<int> &keys = {}, int requestRow = 0);
    // Print (1), preview (2) or design (3) of the list.
    void pPrint(int mode);

    int vIndex = 0;
    QString vDocumentDate;
    DataSet ADO_ListDocuments;
    TMyDBGrid *MyDBGrid_ListDocuments;
    QAction *AclExportTo;
    QAction *AclPrint;
    QAction *AclPreview;
    QAction *AclDesign;
};
