#pragma once

// The data layer of the document window's header and its list (Unit_Clr_CellarDocuments and its tools):
// the header list, the header's pickers and codes and the operations on the listed documents. The writes of
// a document are Unit_Clr_CellarDocumentsData's. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QVariant>
#include <optional>

struct ClrKindSettings;

// The header list of a kind in the session's company and fiscal year (empty: the session's), of the issuers
// whose documents the user may see (the user's own and those the warehouse system's group rights show),
// narrowed by the advanced search's condition (empty for none; values bound).
SqlStatement fClrHeadList(int kind, const QString &fiscalYear, const QString &condition = {},
                          const QVariantList &conditionValues = {});
// The advanced search over documents: whether the document keyed by recNo (a column, as "h.RecNo") has its
// header or a row meeting the condition (header fields as t., row fields as d., the warehouse's inventory
// kinds as k., the shipment as c., a row's weighing ticket as wh.); the company bound before the
// condition's values.
QString fClrDocumentFilterExists(const QString &recNo, const QString &condition);
// The search's carriers: the companies' detail accounts.
QString fClrCarriersCondition();
// The advanced search's barcode list (RecNo, BarCode, NameObject), as the shared list's source.
QString fClrFilterBarcodesSource();

// The warehouses a kind's documents may name: consignment receipts and returns of others' goods only
// consignment warehouses or those their own server owns; transfers and the opening receipt any; every other
// kind only ordinary ones. prefix: the warehouse table's alias with its dot, or empty.
QString fClrCellarKindTerm(int kind, const QString &prefix);
// A transfer's counterpart warehouse is of the same sort as the document's own (both special or both
// ordinary): the term on the counterpart's key column, its values appended; empty for other kinds.
QString fClrCounterpartCellarTerm(int kind, int rnCellar, const QString &keyColumn, QVariantList &values);

// The first warehouse of the inventory kinds (a kind's KindCellar) whose documents the user may see, by
// code; 0 when none.
int fClrFirstViewedCellar(const QString &kindCellar);
// Whether the user may issue documents in the warehouse.
bool fClrMayIssueIn(int rnCellar);
// The names of the inventory kinds listed, in code order.
QString fClrCellarKindNames(const QString &kindCellar);
// What a typed warehouse code names for a document of the inventory kinds: none when no warehouse has it.
struct ClrCellarOfCode
{
    bool inKinds = false;
    bool viewed = false;
};
std::optional<ClrCellarOfCode> fClrCellarOfCode(const QString &code, const QString &kindCellar);
// The warehouse of the code that the user may enter documents of, of the inventory kinds and the kind's
// sort; none when there is none.
std::optional<IdName> fClrDocumentCellar(int kind, const QString &code, const QString &kindCellar);
// The header's counterparts of a code the kind accepts: warehouses of the listed inventory kinds by their
// warehouse code (never the document's own, of a transfer's sort), or detail accounts of the listed group
// kinds by their detail code; a person and a company may share one.
IdNames fClrCounterpartsOfCode(int kind, const ClrKindSettings &settings, const QString &code, int rnCellar);
// The active cost centre and activity of a code; none when there is none.
std::optional<IdName> fClrCostCenterOfCode(const QString &code);
std::optional<IdName> fClrProjectOfCode(const QString &code);
// The list term of the warehouses a document of the kind may be issued in (the user's, of the inventory
// kinds and the kind's sort, active, not closed for the fiscal year), its values appended.
QString fClrIssueCellarsTerm(int kind, const QString &kindCellar, QVariantList &values);
// The list term of the warehouses a document's counterpart may be (active, not the document's own, of the
// counterpart's inventory kinds and a transfer's sort), its values appended.
QString fClrCounterpartCellarsTerm(int kind, int rnCellar, const QString &stateFormal, QVariantList &values);

// The stored state of a document (empty when it is gone or not read).
QString fClrStoredState(int recNo);
// The fiscal year of a document of the kind; empty when there is none.
QString fClrDocumentYear(int recNo, int kind);

// The active purchase contracts (dbo.Fun_Buy_ActiveTreaties).
SqlStatement fClrActiveTreaties();
// The detail code of a contract's party; empty for a general contract or none.
QString fClrTreatySupplier(int treaty);

// The year-opening update of opening documents (kind 1001) of the fiscal year: the rows' counterpart, cost
// centre and project, those chosen, transferred or deleted (dbo.SP_Clr_UpdateingStartYearDocument: its
// right, the warehouses' and the kind's, no row posted).
void pClrUpdateOpeningDocuments(const QString &fiscalYear, const QList<int> &documents, bool formal,
                                bool costCenter, bool project, bool deleting);
