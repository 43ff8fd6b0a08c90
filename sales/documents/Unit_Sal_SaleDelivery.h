#pragma once

// The warehouse delivery actions of the sale document window: issuing the delivery notes of the confirmed
// document shown (with the number prompt of a warehouse numbered by hand), the consignment return of its
// service components (reviewed in its own dialog), and opening the document's warehouse notes in the
// warehouse document window (through the registry). The server does the work (SaleDeliveryData).

#include <QDialog>
#include <QObject>

#include "data/DataSet.h"

class QAction;
class TForm_Sal_SaleDocuments;
class TMyDBGrid;
class TMyEdit;
struct SaleProcessChain;

// Whether a form of the process issues its warehouse deliveries itself: no warehouse form comes before it
// and no form after it.
bool fSendDocCellar(const SaleProcessChain &process, int priority);

// The number of the delivery note, for a warehouse numbered by hand.
class TForm_Sal_SaveDocCellar : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_SaveDocCellar(QWidget *parent = nullptr);
    TMyEdit *MyEdit_DocumentNo;
    int vDocumentNo = 0;
    // OK: an empty or zero number is refused with the please-enter message.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// The goods a document's services consist of, as prepared for their consignment return; "صدور سند"
// issues the return.
class TForm_Sal_ServiceDocOutCellar : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_ServiceDocOutCellar(QWidget *parent = nullptr);
    void pManagerForm(int indexDocument, int recNo);
    QAction *AclSendDocument;
    QAction *AclExportTo;
    // "ویژگی" (and a double click): the attribute window for the current component whose item's group
    // records attributes; what is chosen goes with the component at the issue.
    QAction *AclSpecial;
    TMyDBGrid *MyDBGrid_Exportation;
    DataSet ADO_Exportation;
    QString vMessages;

private:
    void AclSendDocumentExecute();
    void AclSpecialExecute();
    int vRecNoSal = 0;
};

// The window's delivery actions, made once with the window.
class TSal_SaleDelivery : public QObject
{
    Q_OBJECT

public:
    explicit TSal_SaleDelivery(TForm_Sal_SaleDocuments *form);

    QAction *AclExSell;
    QAction *AclShowDocCellar;
    // "اطلاعات حمل": the carriage data of the current row's sale delivery note, in the warehouse's window.
    QAction *ToolButton_TransInfo;
    // The delivery note (kind 1124) of the current row: of this document in the row's warehouse (else the
    // document's) when the window delivers itself, else the one the row was built on; 0 when none.
    int fRowDelivery() const;
    void ToolButton_TransInfoClick();

    // The document's warehouse notes, the first one shown in the warehouse document window; false when it
    // has none or the window did not open.
    bool fShowDocCellar(int recNo);
    void pManageActions();

private:
    void AclExSellExecute();
    TForm_Sal_SaleDocuments *vForm;
    QAction *vButton = nullptr;
};

// Offers the sale documents to the warehouse document window as a base family (once, at start-up).
void pRegisterSalCellarBases();
