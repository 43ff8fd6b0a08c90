#pragma once

// The server calls of item formulas, automatic documents, contractor documents and master products. Each
// is one function of the server that holds its rules; quantities travel as exact texts. Refusals throw
// CellarDocumentRefused (its text is the server's message), other failures SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace FormulaData {
// Saves a formula (RecNo 0 for a new one) with its components in order, a stored one with the version its
// window read (refused when it moved since); returns its RecNo.
int fSaveFormula(const QVariantMap &formula, const QList<QVariantMap> &rows, const QVariant &version = {});
void pDeleteFormula(int recNo);
// Whether an automatic document names the formula (its title, quantity, unit and start date stay).
bool fFormulaUsed(int recNo);

// Saves an automatic document setting, a stored one with the version its window read; returns its RecNo.
int fSaveSetting(const QVariantMap &setting, const QVariant &version = {});
void pDeleteSetting(int recNo);

// Issues the automatic document of one base document, with the formulas chosen per base row
// (DRecNo -> formula RecNo, 0 for none); returns the document's RecNo.
int fIssue(int setting, int base, const QVariantMap &header, const QList<QPair<int, int>> &formulas);

// The receipts and consumption issue of a contractor's invoice; returns the server's lines.
QString fIssueContractor(int invoice, const QList<QVariantMap> &products,
                         const QList<QVariantMap> &consumptions);

// Replaces a master product's components, as read with the version of 'clr.mastersemi' (refused when it
// moved since).
void pSaveMasterSemi(int master, const QList<QVariantMap> &rows, const QVariant &version);

// Shows a refusal's message (true) or lets anything else through to the caller's handler.
bool fShowRefusal(const std::exception &error);

// The windows' reads; each throws SqlError unless it says otherwise.
// The warehouse document kinds (key, name) a setting may name, by key.
KeyNames fSettingKinds();
// The automatic documents' settings with their kinds' names and texts, each with the version its save
// sends back.
SqlStatement fSettingRows();
// An item by its code: key and title (0 and empty when none).
std::pair<int, QString> fItemByCode(const QString &code);
// The master products; a master's components (code, title, ratio, item, overhead time, wage time as
// texts, in order).
SqlStatement fMasterRows();
struct MasterComponent
{
    QString code, name, ratio;
    QVariant item;
    QString overhead, wage;
};
QList<MasterComponent> fMasterComponents(int master);
// Every master with its components, and the grid's rows as they stand (a JSON text), for the prints.
SqlStatement fMasterPrintRows();
SqlStatement fMasterTypedRows(const QString &rows);
// The items (with their units and kind) that have formulas of the type (all items with any 0); an item's
// formulas of the type, each with the version its editor's save sends back; a formula's components for
// its print.
SqlStatement fFormulaItems(int onlyWithFormulas, int type);
SqlStatement fItemFormulas(int object, int type);
SqlStatement fFormulaPrintRows(const QVariant &formula);
// The type's formulas (key, head text) with each component's text, in order.
struct FormulaLine
{
    int formula = 0;
    QString head, component;
};
QList<FormulaLine> fFormulaTree(int type);
// A formula's components (code, unit, share, quantity, base mark) in order.
struct FormulaComponent
{
    QString code;
    QVariant unit;
    QString cent, value;
    bool base = false;
};
QList<FormulaComponent> fFormulaComponents(int formula);
// An active item by its code with its units (secondUnit null for none); false when none.
struct FormulaItem
{
    QVariant recNo;
    QString name;
    QVariant mainUnit;
    QString mainName;
    QVariant secondUnit;
    QString secondName;
};
bool fActiveFormulaItem(const QString &code, FormulaItem *item);
// Production's remainders, each row under its lower-case column names: the orders' remainders to receive
// (an order has no counterpart, cost centre or project), the rows
// of product documents of a formula kind in the same shape, and the materials of an order or document row.
QList<QVariantMap> fOrderRemainders(const QString &date, int kind);
QList<QVariantMap> fDocumentRemainders(const QString &date, int kind);
QList<QVariantMap> fRemainderMaterials(bool order, int kind, const QVariant &row);
// The order remainders' statement for a pick list, only those with a remainder.
SqlStatement fPendingOrderRemainders(const QString &date, int kind);
// Of the items, those with a place in the warehouse.
QSet<int> fPlacedItems(int cellar, const QList<int> &items);
} // namespace FormulaData
