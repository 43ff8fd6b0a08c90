#pragma once

// The receipts window's treasury actions, "صدور سند خزانه داری" and "مشاهده سند خزانه داری", while it browses:
// the export sends the chosen rows of the receipt shown, or on the list page two or more chosen receipts
// whole, to the treasury (Sal.SP_ExportReceipts, which holds every rule: right 3230, once per row, money rows
// only, the receipt then held until the treasury deletes its documents); the view opens a row's treasury
// document in the treasury's own window (through the registry hook the treasury offers).

#include <QList>
#include <QObject>

class QAction;
class TForm_Sal_ReceiptAndRefined;

namespace ReceiptTreasury {
// Sends rows (of one receipt, in receipts) or, with no rows, the receipts whole, in the caller's transaction
// or its own; the number of treasury documents written. A refusal throws SqlError with the server's message.
int fExport(const QList<int> &receipts, const QList<int> &rows);
// The kind (IndexDocument) of the session company's treasury document recNo, 0 when there is none.
int fDocumentKind(int recNo);
} // namespace ReceiptTreasury

class TSal_ReceiptTreasury : public QObject
{
    Q_OBJECT

public:
    explicit TSal_ReceiptTreasury(TForm_Sal_ReceiptAndRefined *window);

    QList<QAction *> fActions() const;
    void pManageState();
    void AdvGBtn_OkClick();
    void AdvGBtn_DelClick();

    QAction *AdvGBtn_Ok;
    QAction *AdvGBtn_Del;

private:
    QList<int> fChosen(bool list) const;
    void pReload();
    TForm_Sal_ReceiptAndRefined *vWindow;
};
