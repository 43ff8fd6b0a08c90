#pragma once

// The data layer of service purchase requests (kind 1171), which the request window calls. Every write is
// one server function on the main connection for the session's company and user, in the caller's
// transaction: the function checks its action's right, locks the request and holds what service purchase
// documents took of its rows. Refusals throw CellarDocumentRefused (Line: the refused row, from 1; 0 for
// the request), other failures SqlError.

#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class BuyOrderBuyData
{
public:
    // Rights of the requests: issuing (new, edit, delete) and deciding (cancel, confirm, back to temporary),
    // reopening a closed row.
    static constexpr int RightNew = 2112;
    static constexpr int RightEdit = 2113;
    static constexpr int RightDelete = 2114;
    static constexpr int RightCancel = 2116;
    static constexpr int RightConfirm = 2117;
    static constexpr int RightReturn = 2118;
    static constexpr int RightReopenRow = 1376;

    struct Saved
    {
        int RecNo = 0;
        int DocumentNo = 0;
        int IndexStatus = 0;
    };

    // Saves a temporary request being issued: the header's columns by name (RecNo 0 for a new one,
    // DocumentNo 0 for the next) and its rows (DRecNo 0 for a new one, RNObject the service, RNScruple,
    // RNBarCode, RqstQty as typed, DRefCostCenter, DRefProject, Des) in row order; version the stored
    // request's as its window read it.
    static Saved fSave(const QVariantMap &header, const QList<QVariantMap> &lines, const QVariant &version);
    // The decision on a stored request: a whole-request action ("confirm", "cancel", "return"; empty for
    // none), then the rows' own states and confirmed quantities (DRecNo, DIndexStatus 2 or 3, Qty) where
    // they differ from what the action left; the date of the decision and the user as its confirmer.
    static Saved fDecide(int recNo, const QString &confDate, const QString &action,
                         const QList<QVariantMap> &rows);
    static void pDelete(int recNo);
    // A closed row back to confirmed.
    static void pReopenRow(int drecNo);

    // The request window's statements. Each throws SqlError.
    // The request's rows (the request bound).
    static QString fRowsSql();
    // The requests of a fiscal year in the states (an integer[] text), each with the version its save sends
    // back; then the condition a filter's items (%1) hold for the header (h) and one of its rows (d)
    // together.
    static QString fListSql();
    static QString fFilterSql();
    // The numbering of the kind in the session's fiscal year: automatic unless a series says otherwise.
    struct Numbering
    {
        bool Automatic = true;
        int Start = 0, End = 0;
    };
    static Numbering fNumbering(int kind);
    // The next number of the fiscal year, at least first.
    static QString fNextNumber(int first);
    // True when another request (RecNo other than recNo) of the fiscal year has the number.
    static bool fNumberHeld(int number, int recNo);
    // An active service by its name (byName) or code, with its unit: RecNo, ServiceCode, ServiceName,
    // RNScruple, NameScruple; empty for none.
    static QVariantList fActiveService(bool byName, const QString &text);
    // Every service of the company (RecNo, ServiceCode, ServiceName, NameScruple).
    static SqlStatement fServicePick();
    // The print's rows of the requests.
    static SqlStatement fPrintRows(const QList<int> &keys);
};
