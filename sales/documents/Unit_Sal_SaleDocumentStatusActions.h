#pragma once

// The status actions of the sale document window: six on the document (confirm, return from confirmation,
// void, return from void, close, return from closing) on the window's tool bar, and the same six on the
// current row above the rows grid. Each asks the process permission and the step's right first (a row's
// step asks what the document's asks) and, for a confirmation, the customer's credit; then the server's
// step (SaleDocumentStatus), which holds every rule again, on the document shown or, from the list page, on
// every document selected in the list. Enabled from the shown document's and row's status, never while a
// document is edited.

#include "documents/Unit_Sal_SaleDocumentStatus.h"

#include <QObject>

class QAction;
class TForm_Sal_SaleDocuments;

class TSal_SaleDocumentStatusActions : public QObject
{
    Q_OBJECT

public:
    explicit TSal_SaleDocumentStatusActions(TForm_Sal_SaleDocuments *window);

    QList<QAction *> fHeaderActions() const;
    QList<QAction *> fRowActions() const;
    // The actions' enabled state from the shown document's status and the current row's.
    void pManageState();
    // After a save with the company's instant settlement: the settlement window of the sales settlements
    // (the registered form "TForm_Sal_InvoiceSettlement", given the document and the payable amount, when
    // the module has it), then the document confirmed as a whole, as its confirm action does.
    void pInstantSettlement(int recNo);

    QAction *AclHConf;
    QAction *AclHReConf;
    QAction *AclHDisproof;
    QAction *AclHResume;
    QAction *AclHTerminate;
    QAction *AclHReturn;
    QAction *AclDConf;
    QAction *AclDReConf;
    QAction *AclDDisproof;
    QAction *AclDResume;
    QAction *AclDTerminate;
    QAction *AclDReturn;

private:
    // The step on the document (or the selected documents) or on the current row, with the message shown
    // once after it went through.
    void pSetStatus(SaleStatusStep step, bool row, const QString &message);
    // The user may take the step here (the refusal shown when not).
    bool fAllowed(SaleStatusStep step);
    // The customer's credit lets the document be confirmed (asked, when the form asks, and answered).
    bool fCreditPasses(int recNo);
    QAction *fAction(const char *name, const QString &text, SaleStatusStep step, bool row,
                     const QString &message);

    TForm_Sal_SaleDocuments *vWindow;
};
