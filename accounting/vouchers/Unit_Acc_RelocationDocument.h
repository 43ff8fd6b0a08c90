#pragma once

// Changes the order of note and temporary vouchers within a day by exchanging the daily numbers of two
// neighbouring vouchers of the same date; the year's renumbering then numbers them in that order.

#include "data/DataSet.h"

#include <QDialog>
#include <QHash>

class QAction;
class TMyDBGrid;

class TForm_Acc_RelocationDocument : public QDialog
{
    Q_OBJECT

public:
    // listSql (binding company and fiscal year) lists another ledger's vouchers; empty, the accounting
    // ledger's note and temporary vouchers of the year.
    explicit TForm_Acc_RelocationDocument(QWidget *parent = nullptr, const QString &listSql = {});

    DataSet ADO_ListHead;
    TMyDBGrid *MyDBGrid_ListHead;
    QAction *AclUp;
    QAction *AclDown;
    QAction *AclFirst;
    QAction *AclBack;
    QAction *AclNext;
    QAction *AclLast;
    QAction *AclHelp;
    QAction *AclExit;

    void AclUpExecute();
    void AclDownExecute();

protected:
    // Swaps the selected voucher with its neighbour above (step -1) or below (+1) in the list as shown.
    virtual void pMove(int step);

private:
    // The year's note and temporary vouchers as they are now: RecNo to date.
    QHash<int, QString> fRelocation() const;
    // The two daily numbers exchanged in one transaction; throws SqlError when either voucher has left the
    // working list meanwhile.
    void fErrorChange(int sourceRecNo, int targetRecNo) const;
    void pNavigation();
};
