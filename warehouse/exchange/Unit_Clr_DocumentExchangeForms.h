#pragma once

// The send window of a kind's documents on a head office (TForm_Clr_CellarDocumentsED) and the receive window
// on its branch (TForm_Clr_CellarDocumentsID), opened from the document window of that kind. The work is
// Unit_Clr_DocumentExchange's; these windows list, ask for the files and show the outcome.

#include "data/Unit_TransferServer.h"
#include "exchange/Unit_Clr_DocumentExchange.h"
#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TTransferResults;

class TForm_Clr_CellarDocumentsED : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_CellarDocumentsED(int kind, QWidget *parent = nullptr);

    QAction *AclExportData;
    QRadioButton *RadioButton_All;
    QRadioButton *RadioButton_Sent;
    QRadioButton *RadioButton_Remaining;
    QCheckBox *CheckBox_Amounts; // also the price and stock-card rows
    DataSet *ADO_HeadDocument;
    TMyDBGrid *MyDBGrid_HeadDocument;

    void AclExportDataExecute();
    void CADO_HeadDocument();

private:
    int vIndexDocument;
    TransferSettings vSlave;
};

class TForm_Clr_CellarDocumentsID : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_CellarDocumentsID(int kind, QWidget *parent = nullptr);

    QAction *AclImportData;
    QRadioButton *RadioButton_All;       // every document not received yet
    QRadioButton *RadioButton_Remaining; // only documents sent for the first time
    DataSet *ADO_HeadDocument;
    TMyDBGrid *MyDBGrid_HeadDocument;
    TTransferResults *PageControl_Result;
    QLabel *Label_Wait;

    void AclImportDataExecute();
    void CADO_HeadDocument();

protected:
    // The receipt of the files beside the chosen one; a module whose documents of the kind are its own
    // receives them by its own rules. The lines are shown also when the files were refused.
    virtual ExchangeReceipt fReceive(const QString &chosenPath, DocumentReceiveMode mode);

private:
    int vIndexDocument;
};

// The hooks by which the document window opens either window for its kind.
void pRegisterDocumentExchangeForms();
