#pragma once

// The data layer of warehouse documents, which the document window (and any module that drives it in code)
// calls. Every write goes through the server functions of database/objects/warehouse on the main
// connection, for the session's company and user, which the server takes from the session itself: they
// check the kind's rights, read the stored state again, number under the shared numbering lock and move
// the on-hand stock in the same transaction. Calls that write run in the caller's transaction when one is
// open (the caller commits or rolls back), else in their own.
//
// A refusal throws CellarDocumentRefused: Code is the code of a check of the whole document (1-20) or of
// repeated rows (110-112), 0 for a refusal without one and for another refused row; Line the refused row (its
// position among the lines, from 1; 0 for the document), text the message to show as it stands and Detail
// what goes with it (code 17: the later confirmed documents' rows, one a line: date, number, item code and
// name). Any other database failure throws SqlError.

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class CellarDocumentRefused : public SqlError
{
public:
    CellarDocumentRefused(int code, int line, const QString &message, const QString &detail = {})
        : SqlError(message), Code(code), Line(line), Detail(detail)
    {
    }
    int Code;
    int Line;
    QString Detail;
};

// One row of Tbl_Clr_SetupDocuments: what the window shows and allows for a kind.
struct ClrKindSettings
{
    int IndexKind = 0;
    QString NameKind;
    QString NameCellar;
    QString KindCellar;
    bool Cellar = false;
    QString NameFormal;
    QString StateFormal;
    QString IndexBase;
    QString DefaultBase;
    bool PrDate = false;
    bool ExDate = false;
    bool RowReceipt = false;
    bool RowFormal = false;
    bool RowMoein = false;
    bool CostCenter = false;
    bool Project = false;
    bool RowCostCenter = false;
    bool RowProject = false;
    bool RowSerial = false;
    bool CodeSpecial = false;
    QString DocumentSpecies;
    bool SaveObjectDetails = false;
    bool AllowNegative = false;
};

// The rights of a kind (0: the kind has no such right).
struct ClrKindRights
{
    int View = 0;
    int Insert = 0;
    int Edit = 0;
    int Delete = 0;
    int Pricing = 0;
    int Account = 0;
    int Icon = 0;
};

struct ClrSavedDocument
{
    int RecNo = 0;
    int DocumentNo = 0;
    int DayNo = 0;
    int IndexState = 0;
};

class CellarDocumentsData
{
public:
    // One call of a warehouse server function in one round trip, under a savepoint inside an open
    // transaction (which survives a refusal); a refusal throws CellarDocumentRefused, any other failure
    // SqlError.
    static PgResult fCall(const QString &sql, const QVariantList &values);
    // A row, or rows, as the JSON text the server functions take (keys in lower case).
    static QString fJson(const QVariantMap &row);
    static QString fJson(const QList<QVariantMap> &rows);
    // +1 for a receipt kind (1001-1080, 1162), -1 for an issue kind (1081-1160), 0 otherwise.
    static int fDirection(int indexKind);
    // The session company's settings of a kind; none when the company has no row for it.
    static std::optional<ClrKindSettings> fKindSettings(int indexKind);
    static ClrKindRights fKindRights(int indexKind);
    // Adds the default settings of the kinds the company lacks (needs right 1240); returns how many.
    static int fSeedKindSettings();

    // The staging rows (Tbl_Clr_TempExportation) of the session's user: whether any of a live session
    // exist (a document is open; those of ended sessions are dropped), emptying them, and the next row
    // number.
    static bool fStagingInUse();
    static QString fStagingInUseText();
    static void pClearStaging();
    static int fNextExportationRow();

    // Loads a stored document: returns its header row (empty when the user may not read it or it is gone)
    // and replaces the user's staging rows with its rows.
    static QVariantMap fLoad(int recNo);

    // Saves a document in one server call: the header's columns by name (RecNo 0 or missing for a new one;
    // DocumentNo 0 or missing for the next number; IndexState the state the window loaded), and the lines
    // (the staging table's columns by name, in order; a stored line keeps its DRecNo). Without lines the
    // server takes the user's staging rows in Row order and writes their new keys back into them.
    // Documents of the kind from a workbook's rows (the window's warehouse for purchase invoices), in the
    // caller's transaction; the rows refused (RNDocument, NoDetection, DateDetection, DesError).
    static QList<QVariantMap> fImportDocuments(int kind, int cellar, const QList<QVariantMap> &rows);
    // Carriage rows from a workbook's rows for stored documents of the kind, all or nothing, in the caller's
    // transaction; the rows refused.
    static QList<QVariantMap> fImportCarry(int kind, const QList<QVariantMap> &rows);
    // The refused rows an import returned (RNDocument, NoDetection, DateDetection, DesError).
    static QList<QVariantMap> fRefusedRows(const PgResult &result);
    static ClrSavedDocument fSave(const QVariantMap &header,
                                  const std::optional<QList<QVariantMap>> &lines = std::nullopt);

    // The row checks of a line as the grid runs them (no stock, serial or attribute checks); an empty
    // message when the line is accepted.
    static QString fCheckRow(const QVariantMap &header, const QVariantMap &line, int *code = nullptr);

    // Quantity confirmation, its cancellation and deletion of a stored document; loadedState is the state
    // the window shows, refused when the stored one differs. Confirmation returns the new header state and,
    // in message, what to show of the receipt it issued for a transfer or consignment issue (or empty).
    static int fConfirm(int recNo, int loadedState, QString *message = nullptr);
    // Releases document recNo, held back from replication, for sending (its kind's edit right and the
    // server check, on the server); false when it was not held.
    static bool fReleaseForSending(int recNo);
    static void pCancelConfirm(int recNo, int loadedState);
    static void pDelete(int recNo, int loadedState);
    // Whether the pricing of row drecNo of a surplus or return (1012, 1041-1043, 1045) shows the row's hand
    // prices (true) or its stock-card values (false): by hand when the document is priced by hand; when it is
    // priced automatically and not yet priced, by hand for the price type "by hand", a row with an invoice
    // price, or an item with no purchase rate (its own actual rate, or an earlier priced purchase of the
    // year, in the document's warehouse at the warehouse price level); once priced, the card values for a row
    // with an actual rate and no invoice price.
    static bool fPricedByHand(int recNo, int drecNo);
    // How a stored surplus or return of the session's year is priced: 0 by hand, 1 by the pricing method,
    // 2 by the last purchase rate; refused once a row is priced.
    static void pSetPriceMethod(int recNo, int method, int loadedState);
    // The system's stock-count documents the cancellation deletes with it, in date order, as
    // "number|date" each.
    static QStringList fCancelCountDocuments(int recNo);

    // Staging row tools: a copy of a row appended to the user's rows (returns its AutoNumber), and an empty
    // row inserted at a row number, the rows from there on moving down (returns its AutoNumber).
    static int fCopyRow(int autoNumber);
    static int fRelocate(int row);
    // A staging row of its own for a row held only in the window (its line, item and stored key, 0 for a
    // new one), so that its specials and serials have a key: its AutoNumber, 0 when it was not written.
    static int fAddStagingRow(const QVariant &row, const QVariant &item, int drecNo);

    // The edit lock of a stored document: empty when this session now holds it, else the refusal naming
    // the user who does. A holder whose session is gone no longer holds it.
    static QString fLock(int recNo);
    static void pUnlock(int recNo);

    // The long description of a stored document, written on its own (the kind's edit right, an issuer the
    // user may edit for, no other session editing it).
    static void pSetFullDes(int recNo, const QString &text);

    // On-hand stock of an item in a warehouse in its main unit: of one physical place (0: rows without a
    // place), or of every place when place is negative.
    static Money fOnHand(int rnCellar, int rnObject, int place = -1);

    // The stock-limit warnings of a saved document's items, by the company's warning switches: the stock
    // of the fiscal year in the user's warehouses below the minimum, above the maximum, below the order
    // point or below the critical point, one message each. They only inform.
    static QStringList fStockWarnings(int recNo, const QString &fiscalYear);
    // The names under a document row: its account's name by code (moein, empty when code is) and the routes
    // of its counterpart's, cost centre's and activity's detail-account groups (routes, three, empty for
    // a null group).
    struct RowAccountNames
    {
        QString moein;
        QStringList routes{QString(), QString(), QString()};
    };
    static RowAccountNames fRowAccountNames(const QString &codeMoein, const QVariantList &groups);
};
