#pragma once

// The data layer of shop documents and their settlement, over the shop's server functions: the save of a
// document from the session user's row buffer (Sal.SP_Store_SaveDocument), the buffer and the delete
// (Sal.SP_Store_ManageTempExportation), the settlement's operations (Sal.SP_SaveRecieveAndClearing), its
// credit terms and lines, and its export to the treasury (Sal.SP_ExportRecieveAndClearing). Every call is one
// round trip in the caller's transaction (under a savepoint when one is open); a refusal throws
// SaleDocumentRefused (the message as it stands, the row and field at fault, or a question to ask), any
// other failure SqlError.

#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

struct StoreSavedDocument
{
    int Id = 0;
    int DocumentNo = 0;
    int DayNo = 0;
    int IndexStatus = 0;
};

namespace ShopDocumentsData {
// Saves the header (columns of Sal.Tbl_Store_HeadDocument; Id 0 for a new one) with the buffer's rows, at
// status 0 (pending) or 1 (registered); accept names the questions the user answered Yes ("ZeroRate").
StoreSavedDocument fSave(const QVariantMap &header, const QStringList &accept = {});
// "{Delete}", "{DelTemp}", "{Fetch}" or several of them, on document id.
// version: the document's as its window read it, which a delete's refusal checks.
void pManage(const QString &operation, int id, const QVariant &version = {});
// The documents list window's rows (Sal.Fun_Store_DocumentList): the period, the list's kind, whether only the
// scope the opener gave, its process, customer and item (0 any), the statuses and the sent and delivered
// choices; with none, the list's columns without rows.
struct StoreDocumentListFilter
{
    QString from, to;
    int listType = 1;
    bool scoped = false;
    int process = 0, customer = 0, item = 0;
    QList<int> statuses;
    int sent = 0, delivered = 0;
};
SqlStatement fDocumentList(const StoreDocumentListFilter &filter);
SqlStatement fNoDocuments();
} // namespace ShopDocumentsData

namespace ShopSettlementData {
enum Operation
{
    Open = 1,
    Confirm = 2,
    NewLine = 3,
    Delete = 4,
    Instalments = 5,
};
// One operation on the settlement of shop document `document`: its Id (0 after a delete).
int fRun(Operation operation, int document, int index = 0, int instalmentMethod = 2,
         int prepaymentMethod = 1);
// The credit terms of settlement `id` (PayKindIndex, Prepayment, HasProfit, ProfitRate, PayInterval,
// PayNumber, PayStartDate, Des).
void pSaveHead(int id, const QVariantMap &values);
// The writable columns of a line (Id, the columns by name and RecordVersion, the settlement's as read), or
// its delete (version: the settlement's as read).
void pSaveLine(const QVariantMap &line);
void pDeleteLine(int id, const QVariant &version);
// Exports the settlement to the treasury: empty when done, a text holding "{کد1}" a warning the user may
// accept (the call again with accept), any other text an error. The caller runs it in a transaction of its
// own and rolls back on anything but empty.
QString fExport(int id, bool accept = false);
// Whether the company exports a settlement as soon as it is confirmed (the shop setting).
bool fAutoExport();
// The condition of the documents a settlement may be opened for, over Sal.View_Store_Head: registered,
// not sent to sales, of the session's fiscal year and at one of the user's own cash boxes; newest first.
SqlStatement fSettleableTerm();
// Whether the user is linked to a shop cash box; false too when it could not be read.
bool fHasCashBoxes();
// The settlement's head and lines (in row order) as the window shows them.
SqlStatement fHead(int id);
SqlStatement fLines(int id);
// The return picker's condition over Sal.View_Store_ReturnDocuments: the customer's returns with a remainder.
SqlStatement fCustomerReturnsTerm(int customer);
} // namespace ShopSettlementData
