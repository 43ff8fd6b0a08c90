#pragma once

// The saves of acquisition documents, for the windows and for every caller that drives them without one
// (putting assets into operation, imports). Each runs as one unit of work (its own transaction, or a
// savepoint of the caller's), and the server functions hold every check, rights included, whether a window
// is shown or not. Values are the server's column names (dbo.SP_Ass_SaveAcquisition, dbo.SP_Ass_SaveAccount);
// a refusal throws SqlError with the server's message.

#include <QList>
#include <QVariantMap>

#include "text/Money.h"

// A save's values as the JSON text its server function takes.
QString fAssJson(const QVariantMap &values);
// An amount typed or read (thousands separators allowed); 0 when it is none.
Money fAssMoney(const QVariant &value);
// An amount in whole rials as text.
QString fAssWhole(const Money &amount);

struct AssSavedLine
{
    int recNo = 0;
    int documentNo = 0;
    int firstAsset = 0;
};

// A new line (RecNo 0) with its Qty assets, or the edited asset DRecNo of a line; an edited asset that
// has its amounts gets its first thread's life again from the edited dates. version: the document's
// (ass.document) as its window read it, for an edited line.
AssSavedLine fAssSaveAcquisition(const QVariantMap &line, const QVariant &version = {});
// Deletes an acquired asset with its state rows, threads and calculation rows.
void pAssDeleteAcquisitionAsset(int asset);

// How the account window applies its amounts to the assets of the line.
enum class AssScope
{
    Asset = 0,     // the current asset alone
    AssignAll = 1, // the same amounts and accounts on every asset of the line
    Share = 2      // the amounts shared among them, to the rial
};
// Stores the amounts and accounts (OnlyAccounts: the accounts alone) and gives each asset written its
// first thread's life, with the version of the asset's document (ass.document) its window read; the assets
// written.
QList<int> fAssSaveAccount(const QVariantMap &account, const QVariant &version = {});
// The first thread's life of an asset, worked out by the server from its stored dates, group, rate and
// amounts.
void pAssUpdateLife(int asset);
