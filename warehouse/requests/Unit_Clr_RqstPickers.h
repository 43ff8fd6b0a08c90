#pragma once

// The pickers, lookups and row tools the goods request and purchase windows share: the company's active
// cost centres and projects by code, detail accounts of given kinds, an item's two units, the active items,
// an item's fields put into a row, and the line numbers of rows added and removed. Their reads, conditions
// and sources are in the twin, Unit_Clr_RqstPickersData.

#include "requests/Unit_Clr_RqstPickersData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

class DataSet;
class QTabWidget;
class QWidget;
class TMyDBGrid;

namespace RqstPickers {
// The code the user chose in the list of active cost centres or projects; empty when none.
QString fPickCostCenter(QWidget *owner);
QString fPickProject(QWidget *owner);
// An active detail account of one of the kinds (StateFormal, "2,3"); codeField names the code shown.
std::optional<Found> fPickFormal(QWidget *owner, const QString &codeField, const QString &kinds);
// One of the item's two units; none when the user chose nothing.
std::optional<Found> fPickUnit(QWidget *owner, int item);
// The codes of the active items the user chose, the filter on the name column when byName; with a
// purchase contract (treaty), only its goods.
QStringList fPickItems(QWidget *owner, bool byName, int treaty = 0);
// The barcodes of active items the user chose, listed with the item's code and name.
QStringList fPickBarcodes(QWidget *owner);
// Puts the active item of that code into the current row (RNObject, CodeObject, NameObject, RNScruple and
// NameScruple of its main unit, PriScruple, ForScruple, Each, Equal); false when there is none.
bool fFillItem(DataSet &rows, const QString &code);
// The codes of the active services (the sales module's) the user chose, as fPickItems.
QStringList fPickServices(QWidget *owner, bool byName);
// Puts the active service of that code into the current row as fFillItem does an item (its key in
// RNObject, its one unit as the row's and the main unit, no second unit); false when there is none.
bool fFillService(DataSet &rows, const QString &code);
// Puts the active item of a barcode into the current row as fFillItem does, with the barcode (RNBarCode,
// BarCode) and its unit as the row's unit; a barcode that matches nothing empties those fields. Whether
// one was found.
bool fFillBarcode(DataSet &rows, const QString &barcode);
// The open rows (Clr.Fun_BaseOpenRows) of the base kind a taker may take by the date, several chosen in
// a list of the columns given (field, caption): each chosen row with all its fields (names in lower case).
QList<QVariantMap> fPickOpenRows(QWidget *owner, int base, int taker, const QString &date,
                                 const QString &title, const QList<std::pair<QString, QString>> &columns,
                                 int width);
// A base document's number typed instead of chosen: while one lives, fPickQueryRows gives, without
// showing its list, the rows the list would offer of the documents numbered so (its DocumentNo), when they
// are of one document; several documents of that number are offered alone in the list; none found gives
// no rows. Whether a list was asked at all and whether it held the number, for the caller's refusal.
class TypedDocumentNo
{
public:
    explicit TypedDocumentNo(const QString &number);
    ~TypedDocumentNo();
    TypedDocumentNo(const TypedDocumentNo &) = delete;
    TypedDocumentNo &operator=(const TypedDocumentNo &) = delete;
    // The one in force, null when none.
    static TypedDocumentNo *fCurrent();
    bool fConsulted() const { return vConsulted; }
    bool fFound() const { return vFound; }
    const QString vNumber;
    TypedDocumentNo *const vOuter;
    // Set by the list asked.
    bool vConsulted = false;
    bool vFound = false;
};
// The rows of a query (bound values), several chosen in a list of the columns given (field, caption):
// each chosen row with all its fields (names in lower case). An empty list says emptyReason.
QList<QVariantMap> fPickQueryRows(QWidget *owner, const QString &query, const QVariantList &values,
                                  const QString &title, const QList<std::pair<QString, QString>> &columns,
                                  int width, const QString &emptyReason = {});
// The export of a request window (right 30): on its list page the list, titled "لیست " and the window's
// caption; on its document page the rows, titled with the document's own title.
void pExport(QWidget *owner, const QTabWidget *pages, DataSet *list, TMyDBGrid *listGrid, DataSet *rows,
             TMyDBGrid *rowsGrid, const QString &documentTitle);
// The attached files of a request (Tbl_AttachFileDocument under its kind), editable with the right given.
void pAttachFiles(QWidget *owner, int recNo, int kind, int editRight);
// Moves to the next visible column of the current row that may be edited; false when there is none.
bool fNextEditableColumn(TMyDBGrid *grid);
// The line number a row added after the others takes.
int fNextRow(const DataSet &rows);
// Removes the current row; the rows after it move up one line.
void pDeleteRow(DataSet &rows);
} // namespace RqstPickers
