#pragma once

// The receipts window's treasury actions, "صدور سند خزانه داری" and "مشاهده سند خزانه داری", while it
// browses: the export sends the chosen rows of the receipt shown, or on the list page two or more chosen
// receipts whole, to the treasury (Sal.SP_ExportReceipts, which holds every rule: right 3230, once per row,
// money rows only, the receipt then held until the treasury deletes its documents); the view opens a row's
// treasury document in the treasury's own window (through the registry hook the treasury offers). The
// window's prints (template "Rep_Sal_ReceiptAndRefined", right 31) and its Excel export (right 30) are here
// too. Their statements are in the twin Unit_Sal_ReceiptTreasuryData.h.

#include "settlement/Unit_Sal_ReceiptTreasuryData.h"

#include <QList>
#include <QObject>

class QAction;
class TForm_Sal_ReceiptAndRefined;

class TSal_ReceiptTreasury : public QObject
{
    Q_OBJECT

public:
    explicit TSal_ReceiptTreasury(TForm_Sal_ReceiptAndRefined *window);

    QList<QAction *> fActions() const;
    void pManageState();
    void AdvGBtn_OkClick();
    void AdvGBtn_DelClick();
    // Print (1), preview (2) or design (3) of the chosen receipts (two or more), else the one shown.
    void pPrint(int mode);
    void AclExportToExecute();
    // The receipts a print takes.
    QList<int> fPrinted() const;

    QAction *AdvGBtn_Ok;
    QAction *AdvGBtn_Del;
    QAction *AclPrinting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

private:
    QList<int> fChosen(bool list) const;
    void pReload();
    TForm_Sal_ReceiptAndRefined *vWindow;
};
