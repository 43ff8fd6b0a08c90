#pragma once

// The data layer of goods requests (kind 1163), which the request window calls. Every write is one call of
// a server function of database/objects/warehouse on the main connection, for the session's company and
// user: the function checks the right of its action, locks the request and reads its state again, so a
// request changes state only along entry, confirmation and its cancellation. Refusals throw
// CellarDocumentRefused (Line: the refused row, from 1; 0 for the request), other failures SqlError.

#include "documents/Unit_Clr_CellarDocumentsData.h"

#include "data/Unit_Sql.h"

#include <QList>
#include <QVariantMap>

// The figures of the stock panel for an item, in its main unit.
struct RqstPanelFigures
{
    Money Stock;
    Money Confirmed;
    Money Unconfirmed;
};

class RqstObjectData
{
public:
    // The window's reads; each throws SqlError unless it says otherwise.
    // The requests of the fiscal year with the texts of the list, of the issuers (keys as "1,2,3") whose
    // warehouse documents the user may see (the user's own and those the warehouse system's group rights
    // show); a requester or consumer is a detail account of the kinds the request's kind allows.
    static SqlStatement fHeadRows(const QString &issuers);
    // A filter's condition (at %1) holds for one of a request's rows: T10 the row with its header, T11 the
    // requester, T12 the consumer, T13 the item.
    static QString fFilterSql();
    // A request's rows, the request's key bound.
    static QString fRowsSql();
    // The confirmed sale documents of a sale-process form with goods rows that no request serves yet
    // (recNo 0), or the one sale document a request names, with their texts.
    static SqlStatement fSaleDocuments(int recNo);
    // The active purchase contracts with a detail, each once with its first detail's number and date and
    // the seller.
    static SqlStatement fTreaties();
    // Whether the request kind's settings use activities, and whether its numbering is automatic (also
    // without a numbering row). They do not throw.
    static bool fUsesProjects();
    static bool fAutomaticNumber();
    // A unit's title. Does not throw.
    static QString fUnitName(const QVariant &unit);
    // The active detail account of the kinds (keys as "2,3") with the code (the consumer's varying code
    // when consumer); false when none.
    static bool fFormalByCode(const QString &code, bool consumer, const QString &kinds, int *recNo,
                              QString *name);
    // The warehouse pick list's condition: the warehouses the user may issue documents in.
    static QString fIssueCellarsCondition();
    // The search's requester and consumer: the active persons' and units' detail accounts.
    static QString fRequestersCondition();
    // The user's rows of the import table in the company, in the order they were read (AutoNumber, F1, F2).
    static SqlStatement fImportRows();
    // A request's printed rows, each with its header and the item's technical code, Latin name and
    // description.
    static SqlStatement fPrintRows(const QString &issuers, int recNo);
    // Saves a temporary request: the header's columns by name (RecNo 0 for a new one; IndexState the state
    // the window loaded) and its rows (DRecNo, RNBarCode, RNObject, RNScruple, ValueTotal, Des) in order.
    // Returns its RecNo.
    static int fSave(const QVariantMap &header, const QList<QVariantMap> &lines);
    // Confirms a request (or confirms it again) on a date, with the rows' confirmed quantities and
    // delivery states (DRecNo, Value, IndexReceipt).
    static void pConfirm(int recNo, int loadedState, const QString &date, const QList<QVariantMap> &lines);
    static void pCancelConfirm(int recNo, int loadedState);
    static void pDelete(int recNo, int loadedState);

    // The stock panel's figures of an item (in one warehouse when rnCellar > 0).
    static RqstPanelFigures fPanel(int rnObject, int rnCellar = 0);
    // A purchase contract's quantity of an item in its main unit, over its active details.
    static Money fTreatyQuantity(int refTreaty, int rnObject);
};
