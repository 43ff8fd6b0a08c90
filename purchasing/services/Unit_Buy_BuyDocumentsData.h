#pragma once

// The data layer of service purchase documents (kinds 1013, 1014, 1016, 1017 and the returns 1091, 1092),
// which the service purchase document window (and any code that drives it) calls. The documents live in
// Tbl_Buy_HeadDocument / Tbl_Buy_DetailDocument, their prices in Tbl_Buy_DetailPrice; while a user edits a
// document its rows are that user's rows of Tbl_Clr_TempExportation, its chosen goods purchase orders that
// user's rows of Tbl_Buy_SelectDocumentsBuy. Every call is one server function on the main connection, for
// the session's own company and user (the server takes them from the session), in the caller's transaction
// when one is open (a refusal leaves it usable), else in its own.
//
// A refusal throws CellarDocumentRefused (Unit_Clr_CellarDocumentsData.h): Code the code of a check of the
// whole document (2 supplier, 3 cost centre, 4 activity, 5 no rows, 6 state changed elsewhere, 7 gone,
// 8 number taken, 9 number out of range, 20 date, 21 contract or basis, 22 order; 0 for a refusal without
// one), or of repeated rows (111 a repeated service the caller may offer to number the references of, 112 a
// repeated base row; any other refused row has 0); Line the refused row (its position among the lines, from
// 1; 0 for the document); the message to show as it stands. fCheckRow returns the row checks' own codes
// (120 a row a later document took or pricing changed, 121 rate and amount, 122 a request row's quantity).
// Any other database failure throws SqlError.
//
// States (IndexState): 1 temporary, 2 confirmed, 3 priced, 4 voucher incomplete, 5 posted. A document is
// saved at states 1-3 only, and every save leaves it at 2 or 3; deleted at state 1 only; a System document
// (made by another part of the system) is neither saved nor deleted. The server holds the same for every
// writer. Rates and amounts are read and written only with right 1063.

#include "common/Unit_Buy_DocumentMoeinData.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The list's filter: every condition is a value, never SQL text; an empty or zero value leaves it out.
struct BuyServiceFilter
{
    int IndexDocument = 0;    // the kind (required)
    QString FromDate, ToDate; // document dates "yyyy/mm/dd", inclusive
    int FromNo = 0, ToNo = 0; // document numbers, inclusive
    QList<int> States;        // header states (IndexState)
    int RNFormal = 0;         // supplier
    int RNCostCenter = 0;     // header cost centre
    int RNProject = 0;        // header activity
    int RNService = 0;        // documents with a row of this service
    int IssuantID = 0;        // one issuer, among those the user may see
    QString NoDetection;      // tracking number contains
    QString Des;              // long description contains
    int RefDocument = 0;      // contract
    int Limit = 0;            // at most this many (0: all), newest first
    int Offset = 0;
};

class BuyDocumentsData
{
public:
    // The kinds: internal, external purchase, orders of items in transit, fixed-asset costs, and returns.
    static constexpr int KindInternal = 1013;
    static constexpr int KindExternal = 1014;
    static constexpr int KindInTransit = 1016;
    static constexpr int KindAssetCost = 1017;
    static constexpr int KindReturnInternal = 1091;
    static constexpr int KindReturnExternal = 1092;
    static bool fIsServiceKind(int kind);

    // Rights, the same for every kind.
    static constexpr int RightView = 2101;
    static constexpr int RightInsert = 2102;
    static constexpr int RightEdit = 2103;
    static constexpr int RightDelete = 2104;
    static constexpr int RightPricing = 2106;
    static constexpr int RightConfirm = 2107; // quantity confirmation and its cancellation
    static constexpr int RightPrint = 2108;
    static constexpr int RightPrices = 1063; // rates and amounts shown

    // Whether the session's user may see rates and amounts (right 1063).
    static bool fShowsPrices();

    // The header column AutoPrice a document of the kind and base option gets (the save sets it itself).
    static bool fAutoPrice(int kind, int indexBase);

    // Loads a stored document: its header row (Tbl_Buy_HeadDocument's columns; empty when the user may not
    // see it or it is gone) and, in the user's buffer, its rows (dbo.SP_Buy_SQLDetailDocument: the service's
    // code and name, the unit's name, the party, cost centre, activity and account codes and names, UseRecNo
    // for a row a later document took, and with right 1063 RateActual, TotActual, TotRepair, RateRepair,
    // RateSurvey, TotSurvey); its order links into the user's Tbl_Buy_SelectDocumentsBuy rows.
    static QVariantMap fLoad(int recNo);
    // Fills the buffer's price fields of a stored document again (after pricing).
    static void pFillPrices(int recNo);
    // Empties the user's buffer and chosen orders (a new document, the window closing).
    static void pClearBuffer();

    // Saves a document in one server call (dbo.SP_Buy_SaveDocument): the header's columns of
    // Tbl_Buy_HeadDocument by name (RecNo 0 for a new document; DocumentNo 0 for the next number; IndexState
    // the state the window loaded; RefSale or RefDocument with TypeBase), lines the buffer's columns by name
    // in order with RateActual, TotRepair and RateRepair (a stored row keeps its DRecNo, stored rows not sent
    // are deleted); without lines the user's buffer rows in Row order, whose new keys are written back. The
    // order links are the user's Tbl_Buy_SelectDocumentsBuy rows. Returns key, number, day number and the
    // state the save worked out (2 or 3).
    static ClrSavedDocument fSave(const QVariantMap &header,
                                  const std::optional<QList<QVariantMap>> &lines = std::nullopt);

    // The checks of one row as the grid runs them on leaving it (those the save runs on every row): an empty
    // message when it passes.
    static QString fCheckRow(const QVariantMap &header, const QVariantMap &line, int *code = nullptr);

    // Why the stored document may not be changed (a later document took one of its rows); empty when it may.
    static QString fChangeRefusal(int recNo);

    // Deletes a stored document at state 1 with its rows, price rows, order links, chosen deductions,
    // attribute values and the automatic document made from it, in one transaction (right 2104; another
    // issuer's document by the group rights). loadedState is the state the window shows.
    static void pDelete(int recNo, int loadedState);

    // Quantity confirmation (state 1 only) and its cancellation (states 2 and 3), right 2107, one
    // transaction each; return the new state.
    static int fConfirm(int recNo, int loadedState);
    static int fCancelConfirm(int recNo, int loadedState);

    // The creditor accounts of the rows (AccRNMoein, right 2106), automatically from the accounts per service
    // group (dbo.SP_Buy_AssignDocumentMoein), for each document asked for, as the window runs it after a save
    // and from the list: one row per document, RecNo, Assigned (rows given another account) and Refusal (why
    // the document was left as it was: not to be seen or edited, past priced, no account role; empty when it
    // was not). And as typed for one document: rows of DRecNo, RNMoein (0 none) and AccDes; refused for a
    // posted document or one changed since version.
    static QList<QVariantMap> fAssignMoein(const QList<int> &recNos);
    static void pSaveMoein(int recNo, const QList<QVariantMap> &rows, const QVariant &version);

    // One account role of the company's accounts per service group (dbo.SP_Buy_SaveServiceKindMoein), all or
    // nothing: for the cost-centre type (0-2, 3 none), role 1-13, the account (0 takes the role's account
    // away); for a group with sub-groups apply is "all" (every leaf below) or "missing" (the leaves without
    // an account in the role), else refused; with services (role 1 only) their own rows. Rights 1279 to make
    // a group's row, 2122 to change one; version the group's accounts' as read (fServiceAccountsVersion),
    // a group changed since refused. Returns how many groups or services were written.
    static int fSaveServiceKindMoein(int group, int type, int role, int moein, const QVariant &version,
                                     const QList<int> &services = {}, const QString &apply = {},
                                     bool costAss = false);
    // The version of a service group's accounts (its own rows, its services', cost centres' and activities'),
    // read before them.
    static QVariant fServiceAccountsVersion(int group);

    // The documents of a kind in the session's fiscal year that the user may see (the user's own and other
    // issuers' as the group rights of system 2500 allow), by the filter: RecNo, DocumentNo, DocumentDate,
    // DayNo, IndexState, StateName, IssuantID, IssuantName, RNFormal, CodeFormal, NameFormal, NoDetection,
    // DateDetection, IndexBase, TypeBase, RefSale, RefDocument, SumPrice (0 without right 1063), System,
    // Selected, FullDes.
    static QList<QVariantMap> fList(const BuyServiceFilter &filter);

    // The service purchase's rows in the accounts window (common/Unit_Buy_DocumentMoein), read as the user:
    // the price rows only with the amounts right (their row policy).
    static BuyMoeinCalls fMoeinCalls();

    // The window's statements. Each throws SqlError.
    // The user's buffer rows under the names of the trade rows: the quantity typed without its separators,
    // the invoice rate and amount as the row's price and amount, the row state as its status; every row a
    // service. The header's key only tells whether a document is shown.
    static QString fBufferSql();
    // The condition that keyColumn names a service of the contract's items, or the contract names none; its
    // values appended.
    static QString fTreatyServicesTerm(const QString &keyColumn, int treaty, QVariantList &values);
    // The kind's documents of the session's fiscal year by the filter, each with the version its save sends
    // back.
    static SqlStatement fListRows(int kind, const QString &filterJson);
    // True when the service is made by a formula of its own (a root of the product trees).
    static bool fHasOwnFormula(int service);
    // The document's actual price rows as the user reads them (none without the amounts right): invoice
    // amount, deductions, additions, total and currency amount as texts; empty when none came back.
    static QStringList fPriceSums(int recNo);
    // A base's open rows as a row source (the header's supplier, cost centre and activity, 0 none, narrow
    // them); its values appended. The pick list over such a source.
    static QString fOpenRowsSql(int base, int kind, int recNo, const QString &date, int formal,
                                int costCenter, int project, QVariantList &values);
    static SqlStatement fOpenRowsPick(const SqlStatement &openRows);
    // The open goods request rows up to the date.
    static SqlStatement fOpenRequestRowsPick(const QString &date, int recNo);
    // The buyer of a sale base row (document, refcustomer, customercode, customername, indexkind,
    // refaddress); empty when the server finds none for the user.
    static QVariantMap fSaleBaseBuyer(int index, int baseRow);
    // The list filter's supplier picker condition: suppliers in the states a document may name.
    static QString fSuppliersCondition();
    // The print's rows of the documents (an integer[] text), of the services or the goods, merged or not.
    static SqlStatement fPrintRows(const QString &documents, int kind, bool services, bool merged);
};
