#pragma once

// The data layer of the price declaration window (TForm_Sal_SalePrice): the declarations' list, the user's
// scratch rows of the one being edited (this session's own, Sal.Tbl_TempSalePrice), the lists and look-ups of
// the entry bar, the master items of a stored row and the server's save, delete and status steps. Company and
// user come from the session. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace SalePriceData {
// Whether the company keeps master items (Main.Tbl_SystemManager.UseMasterObject).
bool fUseMasterItems();
// The base currency's key (CodeValuta 1), 0 when there is none.
int fBaseValuta();

// The declarations of the fiscal year (store: the shop's) the filter keeps ("[]" all), each with the version
// of its family for the save.
SqlStatement fListStatement(bool store, const QString &filterJson);
// The session's scratch rows in their order, each with its kind's name.
SqlStatement fRowsStatement();

// The header's and the entry bar's lists, active entries only when activeOnly (centres, methods, processes).
struct Lists
{
    IdNames centres, methods, processes, valutas, foreignValutas, customerGroups;
};
Lists fLists(bool activeOnly);
// The inventory kinds (code, name) the goods pick list may keep to.
KeyNames fCellarKinds();
// The units of the item (goods) or service with that code: the main unit first.
IdNames fUnits(bool goods, const QString &code);

// Fills the session's scratch rows from declaration recNo (a copy of it with copy; none for 0).
void pLoadRows(int recNo, bool copy);
// The shop's price in force on date for the item and unit (as the server writes it; empty for none).
QString fStorePrice(const QVariant &kind, const QVariant &object, const QVariant &scruple, const QString &date,
                    const QVariant &method);
// The code of the customer recNo.
QString fCustomerCode(const QVariant &recNo);
// Why a later sale or declaration holds declaration recNo; empty when nothing does.
QString fHeldMessage(int recNo);
// The pick list's source of the company's declarations of every fiscal year (store: the shop's).
QString fIssuedSource(bool store);

// The header a copy starts from.
struct Header
{
    QVariant centre, method, process;
    QString description;
    bool changeValuta = false;
    QVariant foreignValuta, rate;
};
std::optional<Header> fHeader(int recNo);

// The shown declaration (recNo 0: a new one) saved from the scratch rows: its key.
struct Save
{
    int recNo = 0;
    QVariant valuta, centre, method, process;
    QString startDate, description;
    bool follow = false; // the prices follow foreignValuta at rate
    QVariant foreignValuta, foreignName, rate;
    bool store = false;
    QVariant version;
};
int fSave(const Save &save);
// Whether a scratch row is one a sale row names.
bool fRowsInUse();
void pDelete(int recNo);

// A status step ('confirm', 'reconfirm', 'void', 'resume') on the declarations keys: whether any changed, and
// whether a later sale or a later declaration kept any.
struct Step
{
    bool changed = false, laterSale = false, laterDeclaration = false;
};
Step fStep(const QStringList &keys, const QString &action);

// The item (kind 1) or service with that code: key, code, name, main and second unit, technical specs.
struct Item
{
    QVariant recNo, code, name, scruple, secScruple, technicalSpecs;
};
std::optional<Item> fItem(int kind, const QString &code);
// The customer with that code: key and name.
std::optional<IdName> fCustomer(const QString &code);

// A scratch row's columns, in the order pAppendRow and pWriteRow take their values.
QString fRowColumns();
// Appends a scratch row after the last one.
void pAppendRow(const QVariantList &values);
// Writes over the scratch row autoNumber.
void pWriteRow(const QVariantList &values, const QVariant &autoNumber);
// Deletes the scratch row autoNumber and renumbers the rows after row.
void pDeleteRow(const QVariant &autoNumber, const QVariant &row);
// The price type, or a quantity column ("LowQty", "HighQty"), written into every row no sale row names.
void pSetTypeOfRows(const QVariant &type, const QString &typeName);
void pSetQtyOfRows(const QString &column, const QString &qty);
// Every free row's price times rate over last.
void pApplyRate(const QString &rate, const QString &last);
// The rate of the last row of plain price, the row autoNumber aside; null for none.
QVariant fPercentBase(const QVariant &autoNumber);

// The goods (or services') pick list's condition: active ones, with withoutPrice only those no declaration
// prices, with a cellar kind only its codes (values bound in order).
QString fPickCondition(bool goods, bool withoutPrice, bool cellarKind);
// The master items of the stored row dRecNo.
SqlStatement fMasterStatement(int dRecNo);
// The master items pick list's condition: active items not yet linked to dRecNo.
QString fMasterPickCondition(int dRecNo);
// Links the items keys to the stored row dRecNo, or removes its link linkRecNo, at the version held.
void pAddMasterItems(int dRecNo, const QStringList &keys, const QVariant &version);
void pRemoveMasterItem(const QVariant &dRecNo, const QVariant &linkRecNo, const QVariant &version);

// The filter dialogs' condition on a group picker: groups with members in the members' table.
QString fGroupsWithMembers(const QString &membersTable);
// The print lines of the declarations (?::integer[] and the company).
QString fPrintSql();
} // namespace SalePriceData
