#pragma once

// The transfer window: the file set of the chosen vouchers made, a set read, its vouchers listed and received
// (the transfer itself in Unit_Acc_TransferDocumentData).

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_TransferDocumentData.h"

#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTreeWidget;
class QTableView;

class TForm_Acc_TransferDocument : public TFormBase
{
    Q_OBJECT

public:
    // recNos: the vouchers chosen in the voucher list, the ones a file set is made of.
    explicit TForm_Acc_TransferDocument(QWidget *parent = nullptr, const QList<int> &recNos = {},
                                        TransferLedger ledger = TransferLedger::Accounting);

    // The folder dialogs are skipped when a folder is given.
    void AclExportExecute(const QString &folder = {});
    void AclImportExecute(const QString &folder = {});
    void btnRunClick();
    // True once a transfer has written anything (the voucher list is then read again).
    bool fReceived() const { return m_received; }

    QTabWidget *PageControl = nullptr;
    QTreeWidget *TreeView_Create = nullptr;
    QTreeWidget *TreeView_Receipt = nullptr;
    QTableView *MyDBGrid_Reciept = nullptr;
    QPushButton *btnRun = nullptr;
    QProgressBar *Gauge_Transfer = nullptr;
    QLabel *StaticText_Message = nullptr;

private:
    void pAddMsg(QTreeWidget *tree, const QString &text);
    void pShowList();

    QList<int> m_recNos;
    TransferLedger m_ledger;
    TransferFiles m_files;
    QStandardItemModel *m_list = nullptr;
    bool m_ready = false; // files read and not yet transferred
    bool m_received = false;
};
