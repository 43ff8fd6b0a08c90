#pragma once

// The warehouse delivery of a sale document: its delivery notes, their removal, and the consignment return
// of the goods its services consist of. Every call is one server function on the main connection for the
// session's company and user, in the caller's transaction when one is open (under a savepoint), else in its
// own; the warehouse notes are written by the warehouse's own save inside that call.

#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QList>
#include <QString>

// The warehouse numbers the delivery kind by hand and no number was given: ask for one and call again.
class SaleDeliveryNumberNeeded : public SqlError
{
public:
    SaleDeliveryNumberNeeded() : SqlError(QStringLiteral("MyDocumentNo")) {}
};

struct SaleDeliveryNote
{
    int RecNo = 0;
    int IndexDocument = 0;
    int DocumentNo = 0;
    int IndexState = 0;
};

class SaleDeliveryData
{
public:
    // Issues the delivery notes of a confirmed document (Sal.SP_SaveDocSellar): one per warehouse of its
    // confirmed goods rows not delivered yet. documentNo: the number typed for a warehouse numbered by hand
    // (0 none). Returns the messages, one line per note. Refusals throw SaleDocumentRefused (the warehouse's
    // own refusals too), a missing hand number SaleDeliveryNumberNeeded.
    static QString fDeliver(int recNo, int documentNo = 0);
    // Removes the temporary notes of the document, or only what delivers the sale row dRecNo
    // (dbo.SP_Clr_DeleteDocCellarInSal): 7 removed, else the code fRemovalMessage explains.
    static int fRemoveDelivery(int recNo, int dRecNo = 0);
    static QString fRemovalMessage(int code);
    // The consignment return of the document's service components (Sal.SP_ServiceDocOutCellar): the list
    // prepared in the user's warehouse staging rows, then the note issued (returns its message).
    static void pPrepareServiceReturn(int recNo);
    static QString fIssueServiceReturn(int recNo);
    // The warehouse notes the document issued, in key order.
    static QList<SaleDeliveryNote> fNotes(int recNo);
    // Whether the document holds rows of the kind (1 goods, 2 services).
    static bool fHasRows(int recNo, int kindOfService);
    // Whether it holds service rows whose service has a product tree (goods that leave with it).
    static bool fHasServiceParts(int recNo);
    // The return's list prepared for the document in the user's staging rows, in row order.
    static SqlStatement fServiceReturnRows(int recNo);
    // The attribute of the chosen sets on the user's staging row of the return (key: its AutoNumber; an
    // empty serial clears it).
    static void pSetServiceReturnSerial(int key, const QString &serial);
    // The first delivery note of the document: the one issued for the warehouse (one note a warehouse),
    // or the first that holds one of its rows; 0 for none.
    static int fCellarDeliveryNote(int recNo, int cellar);
    static int fRowsDeliveryNote(int recNo);
    // How the company names the party of a delivery (Main.Tbl_SystemManager.SalDelivery; 0 unset).
    static int fDeliveryParty();
    // The sale rows a warehouse note of the kind may be built on (Sal.Fun_DebrisSaleDocumentsInCellar):
    // the statement the warehouse's base picker lists.
    static SqlStatement fDeliveryBaseRows(int baseKind, int documentKind, int recNo, const QString &date,
                                          int cellar, int formal);
};
