#pragma once

// The windows that send a kind of the chart or of the detail accounts to a branch ("TForm_Acc_<kind>ED")
// and receive it there ("TForm_Acc_<kind>ID"): one design for every kind of Unit_Acc_ChartExchange.

#include "chart/Unit_Acc_ChartExchange.h"
#include "data/Unit_TransferServer.h"
#include "forms/FormBase.h"

#include <QTabWidget>

class DataSet;
class QAction;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QTabWidget;
class TMyDBGrid;

// The result pages of a receive run: every line, the taken and the refused, each page's caption with its
// count.
class TTransferResults : public QTabWidget
{
    Q_OBJECT

public:
    explicit TTransferResults(QWidget *parent = nullptr);
    QListWidget *ListView_All;
    QListWidget *ListView_Success;
    QListWidget *ListView_Failure;
    int vCountSuccess = 0;
    int vCountError = 0;

    void pClear();
    // Adds the receipt's lines and shows the counts in the captions.
    void pShow(const ExchangeReceipt &receipt);

private:
    void pAddMessage(const ExchangeLine &line);
};

class TForm_Acc_ExchangeED : public TFormBase
{
    Q_OBJECT

public:
    TForm_Acc_ExchangeED(const ExchangeKind &kind, QWidget *parent = nullptr);

    QAction *AclExportData;
    QRadioButton *RadioButton_All;
    QRadioButton *RadioButton_Sent;
    QRadioButton *RadioButton_Remaining;
    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;

    void AclExportDataExecute();
    void pReload();

private:
    const ExchangeKind &vKind;
    TransferSettings vSlave;
};

class TForm_Acc_ExchangeID : public TFormBase
{
    Q_OBJECT

public:
    TForm_Acc_ExchangeID(const ExchangeKind &kind, QWidget *parent = nullptr);

    QAction *AclImportData;
    QRadioButton *RadioButton_All;
    QRadioButton *RadioButton_Received; // taken by the window itself when the master cannot be reached
    DataSet *ADO_Master;                // the master's rows, on the connection to it
    DataSet *ADO_Received;              // the rows received from it, on this server
    DataSet *ADO_List;                  // the one of the two the grid shows
    TMyDBGrid *MyDBGrid_List;
    TTransferResults *PageControl_Result;
    QListWidget *ListView_All;
    QListWidget *ListView_Success;
    QListWidget *ListView_Failure;

    void AclImportDataExecute();
    void pReload();

private:
    void RadioButton_AllClick();

    const ExchangeKind &vKind;
    TransferSettings vMaster;
};

// The send windows' choice of every row, the rows sent and the rows not sent (buttons in that order); a
// choice other than every row needs the branch (which must outlive the box) and falls back to every row,
// with a message, when it cannot be reached. changed runs after each choice.
QGroupBox *fSentFilter(QWidget *parent, const TransferSettings &branch, QRadioButton *buttons[3],
                       const std::function<void()> &changed);
// The keys of the rows the list shows (after the grid's filter), in the list's order, all of them read.
QList<int> fShownKeys(DataSet &list, const QString &keyField);
// The closing message of a run: the file written at path, or received from it.
void pMsgTransferFile(const QString &path, bool written);

// Registers the send and receive windows of every kind of the chart (or of the kinds given, which live
// as long as the program) under their class names.
void pRegisterExchangeForms();
void pRegisterExchangeForms(const QList<ExchangeKind> &kinds);
// Opens the send (or receive) window of the kind modally over the owner, a definition window that offers
// the send action only on a head office (fTransferMaster) and the receive action only on a branch
// (fTransferBranch); the owner reads its own list again afterwards.
void pOpenExchangeForm(QWidget *owner, const QString &kindName, bool send);
void pOpenExchangeForm(QWidget *owner, const ExchangeKind &kind, bool send);
// The same for a kind registered by the module named ("Acc", "Clr"), which the caller need not link.
void pOpenExchangeForm(QWidget *owner, const QString &module, const QString &kindName, bool send);
