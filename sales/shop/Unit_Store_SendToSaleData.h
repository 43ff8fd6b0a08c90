#pragma once

// Shop documents into sales: sending a document as a sale document, taking the sending back, and issuing
// the sale document's warehouse delivery, one document at a time (the shop document window) or many (the
// document lists). Every server call runs in a transaction of its own on the main connection: a sending is
// committed before its delivery is tried, so a failed delivery leaves the document sent. The outcomes carry
// the messages the windows show; Ok is true only for what was done.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The server's answer to a sending or a take-back (Sal.SP_Store_ExportDocumentToSalSystem).
struct StoreExportAnswer
{
    int ErrorCode = 0;
    int DocumentNo = 0;
    int RecNo = 0;
    QString AllMessages;
};

struct StoreStepOutcome
{
    bool Ok = false;        // the step did what was asked
    bool Sent = false;      // the document is (now) sent
    bool Delivered = false; // its delivery was issued by this step
    QString Message;        // what to show: information when Ok, else an error
};

// A document of a list as the many-documents actions take it.
struct StoreListDocument
{
    int Id = 0;
    int DocumentNo = 0;
    int AdvertNo = 0;    // the sale document, 0 when not sent
    int IndexCellar = 0; // 3 when its delivery is issued
    QString ProcessName;
};

struct StoreListOutcome
{
    int Id = 0;
    bool Ok = false;
    QString Message; // starts with the document's number
};

// The filter of a list (Sal.Fun_Store_DocumentList).
struct StoreListFilter
{
    QString From;
    QString To;
    int Type = 1;        // 1 documents, 2 the customer's sales, 3 the item's, 4 the item's to the customer
    bool Scoped = false; // the shop document window's lists (process, own boxes, customer, item)
    int Process = 0;
    int Customer = 0;
    int Item = 0;
    QList<int> Statuses; // empty: all
    int Sent = 0;        // 0 all, 1 sent, 2 not sent
    int Delivered = 0;   // 0 all, 1 delivered, 2 not delivered
};

class StoreSendData
{
public:
    // The server calls, in the caller's transaction (under a savepoint when one is open). Refusals throw
    // SaleDocumentRefused, a warehouse numbered by hand without a number SqlError "MyDocumentNo".
    static StoreExportAnswer fExport(int id, int operation);
    static QString fDeliverCall(int id, int documentNo = 0);

    // The shop document window's actions on document id, each call in a transaction of its own.
    // Send: an unsent document is sent; then, with autoDeliver (the shop setting), a document without its
    // delivery is delivered, the delivery's lines added to the message.
    static StoreStepOutcome fSend(int id, bool autoDeliver);
    static StoreStepOutcome fTakeBack(int id);
    static StoreStepOutcome fDeliver(int id);
    // What a settlement's confirmation brings: when the company sends after settlement, the settled
    // document is sent as fSend sends it (and delivered with the automatic delivery); nullopt otherwise.
    static std::optional<StoreStepOutcome> fSendAfterSettlement(int id);

    // The lists' actions on many documents: one outcome a document worked (documents already sent are
    // passed over by fSendMany), each document in a transaction of its own.
    static QList<StoreListOutcome> fSendMany(const QList<StoreListDocument> &documents, bool autoDeliver);
    static QList<StoreListOutcome> fTakeBackMany(const QList<StoreListDocument> &documents);
    static QList<StoreListOutcome> fDeliverMany(const QList<StoreListDocument> &documents);

    // The documents a list shows, as rows of the list's columns.
    static QList<QVariantMap> fList(const StoreListFilter &filter);
    // The document's state as the actions read it: AdvertNo, IndexCellar, IndexStatus, DocumentNo,
    // ProcessName (empty map when there is no such document).
    static QVariantMap fState(int id);
    // What the view actions open: what 1 the sale document (RecNo, IndexDocument, RefForm, RefProcess), 2 its
    // first delivery note (RecNo, IndexDocument); empty when none. A missing right throws
    // SaleDocumentRefused.
    static QVariantMap fLinked(int id, int what);
    // Whether the company's setting delivers a document as soon as it is sent.
    static bool fAutoDeliver();

    // The messages of the transfer's steps.
    static QString fSentText(int documentNo, const QString &processName);
};
