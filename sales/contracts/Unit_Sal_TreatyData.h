#pragma once

// The data layer of the sale contracts (TForm_Sal_DefineTreaty) and their lines (TForm_Sal_DetailTreaty).
// A contract is written directly under its rights, with Sal.Trg_DefineTreaty_Rules holding for every
// writer; a line only through Sal.SP_SaveTreatyLine and Sal.SP_DeleteTreatyLine, over the session's working
// rows of the sale row buffer (Sal.Tbl_TempExportation, AdvertNo '1'), which the window fills and edits as
// it likes. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <optional>

// The contracts, each with its activity's account group and the dates and clearance of its last line, in
// RecNo order.
SqlStatement fSalTreatyList();
// True when the contract has lines; false too when the check could not be made.
bool fSalTreatyHasLines(int treaty);
// The counterparty picker's condition over View_Acc_ListFormal: the active persons and companies that are
// customers of the company.
SqlStatement fSalTreatyPartyTerm();
// The representative picker's condition over View_Acc_DefineEmployee: the employees of the chosen company.
SqlStatement fSalTreatyEmployeesTerm(int company);
// True when another contract (RecNo other than recNo) holds the number; false too when the check could not
// be made.
bool fSalTreatyNumberHeld(const QString &number, int recNo);
// True when a sale document names the contract; false too when the check could not be made.
bool fSalTreatyInDocuments(int treaty);

// The active activity of the code (typed, trimmed here) with its account group's path.
struct SalTreatyProject
{
    int recNo = 0;
    QString name, group;
};
std::optional<SalTreatyProject> fSalTreatyProject(const QString &code);

struct SalTreaty
{
    QString number, taxNo; // an empty identifier is stored as none
    int project = 0;
    QVariant persona, company, employee; // null for none
    QString subject;
    int active = 1;
};
// A new contract (recNo 0) under a key of its own, or the stored one changed; the saved RecNo. A number
// another contract holds is refused by the unique index tbl_definetreaty_no.
int fSalSaveTreaty(int recNo, const SalTreaty &treaty);
void pSalDeleteTreaty(int treaty);

// The contract's number, representative, activity's code and name and counterparty's code and name.
struct SalTreatyHeading
{
    QString number, employee, projectCode, projectName, formalCode, formalName;
};
std::optional<SalTreatyHeading> fSalTreatyHeading(int treaty);
// The contract's lines with their state's title and the version each one's save sends back, in Priority
// order.
SqlStatement fSalTreatyLines(int treaty);
// True when no line of the contract comes after the priority (the line is the last).
bool fSalTreatyLastLine(int treaty, const QVariant &priority);
// True when a counted sale document (of the form its process counts) names the contract; false too when
// the check could not be made.
bool fSalTreatyCountedInDocuments(int treaty);
// True when a production activity names the contract (item 0: any item; else that goods item).
bool fSalTreatyInProduction(int treaty, int item = 0);
// True when a counted document of the contract sold the item (kind 1 goods, 2 services).
bool fSalTreatyItemSold(int treaty, int kind, int item);
// The line's saved RecNo (Sal.SP_SaveTreatyLine over the working rows); refused with the server's text.
int fSalSaveTreatyLine(const QJsonObject &line);
void pSalDeleteTreatyLine(int line);

// The working rows: emptied, then filled with the line's items (line 0: left empty).
void pSalClearTreatyItems();
void pSalLoadTreatyItems(int line);
// The working rows in Row order, and their total (quantity by rate, or by currency rate without one).
SqlStatement fSalTreatyItems();
QString fSalTreatyItemsTotal();
// The picker's source of the active goods (kind 1), or the active services of a sale service group (2),
// not among the working rows yet.
QString fSalTreatyItemCandidates(int kind);
// The item's main unit first, then its second one.
IdNames fSalTreatyItemUnits(const QVariant &main, const QVariant &second);
// A working row of one of the item (kind 1 goods, 2 services) in its main unit, after the last.
void pSalAddTreatyItem(int kind, int item);
// The working row's unit, quantity (typed in that unit; in the main and second unit as the server works
// them out again), rate and currency rate (empty for none).
struct SalTreatyItemEntry
{
    QVariant autoNumber;
    int unit = 0, mainUnit = 0;
    QString unitName, qty, rate, curRate;
};
void pSalPostTreatyItem(const SalTreatyItemEntry &entry);
// Removes the working row and closes the gap in the rows after it.
void pSalDeleteTreatyItem(const QVariant &autoNumber, int row);

// A contract's details (detailTable, the sale's or the purchase's) with their item rows (objectTable), in
// priority and row order; with detailsWithoutItems a detail without item rows is a row of its own.
SqlStatement fSalTreatyExportRows(const QString &detailTable, const QString &objectTable, int treaty,
                                  bool detailsWithoutItems);
