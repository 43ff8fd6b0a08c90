#pragma once

// The sale document window's reads (TForm_Sal_SaleDocuments): its process and form, the user's defaults,
// the form's numbering row, the process rights as the server tells them, the proposed date, the header's
// lists and the source of its rows. The writes are SaleDocumentsData's. Every call throws SqlError unless it
// says otherwise.

#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_HeaderPickers.h"
#include "documents/Unit_Sal_SaleDocumentSettings.h"

#include <QString>
#include <QVariantMap>

// The session's row buffer as the rows' source (TradeRowsData::fRowsSql), read through the function that
// leaves out the amounts the user may not see. The header's key is bound only so that the rows are read
// again when another document is shown.
QString fSalDocumentRowsSource();
// The process's own fields and its steps with their forms, in priority order.
SaleProcessChain fSalProcessChain(int process);
// The form's row (Sal.Tbl_DefineForm) by column name; empty when it is gone.
QVariantMap fSalFormRow(int form);
// The user's defaults for the form and process (Sal.Fun_UserDefaults), by lower-case column name; empty
// for none.
QVariantMap fSalUserDefaults(int form, int process);

// The form's numbering row for the fiscal year (Sal.Fun_NumberingRow).
struct SalNumberingRow
{
    bool found = false;
    bool automatic = false;
    double minNo = 0, maxNo = 0;
    QString startFiscalYear;
    // A later year has a numbering row of its own.
    bool laterYear = false;
};
SalNumberingRow fSalNumberingRow(int form, const QString &fiscalYear);

// The server's refusal of the process right for the form (Sal.Fun_ProcessRightRefusal), empty when the user
// holds it; and whether the user holds it (Sal.Fun_ProcessRight). Neither throws (a failed read gives "0",
// and no right).
QString fSalProcessRightRefusal(int process, int form, const QString &right);
bool fSalHasProcessRight(int process, int form, const QString &right);
// The date a new document of the form proposes (Sal.Fun_ProposedDate); "0" when it could not be read.
QString fSalProposedDate(int form, int process, const QString &fiscalYear);

// The goods list's price of an item for the document's date and process: the last general declared price
// in its main unit (o the item), its values appended.
QString fSalListPriceSql(QVariantList &values, const QString &date, int process);
// The warehouses the header picker offers (RecNo, CodeCellar, NameCellar).
SqlStatement fSalDocumentCellars(int process, int form);
// Whether the party (a cost centre, or a customer) is active; false too when the check could not be made.
bool fSalPartyActive(bool costCenter, int party);
// The customer's kind (2 a one-off buyer), 0 for none.
int fSalCustomerKind(int customer);
// The rows a header picker offers (RecNo and name, in code order): what a document being entered may take.
IdNames fSalHeaderPickRows(SaleHeaderPicks::Kind kind, int process, int form);
// The header's lists of every centre, method and site (a stored document shows inactive ones too), in
// code order; and the customer's groups.
IdNames fSalSaleCenters();
IdNames fSalSaleMethods();
IdNames fSalDeliverySites();
IdNames fSalCustomerGroups(int customer);

// The window's list (Sal.SP_ListDocuments: fiscal year, from, to, process, form, one document or null, the
// filter as JSON, the page size), each document with the version its save sends back.
QString fSalDocumentListSql();
