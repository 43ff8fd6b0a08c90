#pragma once

// The data layer of the warehouses (TForm_Clr_DefineCellar) and the kinds they hold. The server holds the
// rules for every writer: unique codes and detail codes by index, titles unique within a kind, the keeper
// (dbo.Trg_Clr_DefineCellar_Keeper), a used warehouse's code, title and active flag
// (dbo.Trg_Clr_DefineCellar_Kept) and a kind held by every warehouse a user makes or keeps
// (dbo.Trg_Clr_CellarHoldsKind). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>

// The warehouses, of one inventory kind's code (empty: all).
SqlStatement fClrCellarRows(const QString &kind);
// The inventory kinds by title, as the list of the kinds a warehouse holds shows them.
IdNames fClrKindsByName();
// The kinds a warehouse holds.
QList<int> fClrCellarKinds(int recNo);
// The largest detail code of digits among the warehouses; empty when none.
QString fClrLargestCellarFormal();
// The largest number after a kind's code among its warehouses' codes of the length; empty when none.
QString fClrLargestCellarNumber(const QString &codeKind, int length);
// The title of the person or company whose detail code is code; empty when none. Does not throw.
QString fClrKeeperName(const QString &code);
// True when a person or company has the detail code; false also when the check could not be made.
bool fClrKeeperExists(const QString &code);
// What keeps a warehouse from a change, the first found in this order (its users' rights only when
// withRights); None also when the checks could not be made.
enum class ClrCellarUse
{
    None,
    Rights,
    Documents,
    Places,
    Items
};
ClrCellarUse fClrCellarUse(int recNo, bool withRights);
// A warehouse's code as saved; empty when none. Does not throw.
QString fClrCellarCode(int recNo);
// True when another warehouse (RecNo other than recNo) has the code, the title (spaces ignored) within
// one of the kinds, or another detail account the detail code (of any kind when repeats are forbidden);
// false also when the check could not be made.
bool fClrCellarCodeHeld(const QString &code, int recNo);
bool fClrCellarNameHeld(const QString &name, int recNo, const QStringList &kinds);
bool fClrCellarFormalHeld(const QString &formal, int recNo, bool preventDuplicate);
struct ClrCellar
{
    QString code, name, latinName, keeper, tel, address, des, formal;
    bool active = false, amani = false;
};
void pClrInsertCellar(int recNo, const ClrCellar &cellar);
void pClrUpdateCellar(int recNo, const ClrCellar &cellar);
// The kinds the warehouse holds become the ticked ones: links taken off, then links added.
void pClrSetCellarKinds(int recNo, QList<int> ticked);
// Its kind links and places go with it.
void pClrDeleteCellar(int recNo);
// The warehouse keeper's pick list: the persons' and companies' detail accounts by name.
QString fClrCellaragePersonsCondition();
