#pragma once

// The reads of the acquisition, establishment, exit and price-change windows (TForm_Ass_AssetImport,
// TForm_Ass_AssetStab, TForm_Ass_AssetExport, TForm_Ass_ModifyPrice) and of their account, further
// information and exit information windows (TForm_Ass_AssetAccount, TForm_Ass_FurtherInfo,
// TForm_Ass_InfoExport): their lists, pickers, prints and the settings they follow. The saves are the
// server's, through Unit_Ass_AssetSave and Unit_Ass_DocumentSave, which check the kind's rights and what
// holds a document for every caller. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class DataSet;

// IndexStatus of a price change (Tbl_Ass_HeadModify, IndexDocument 3543), in the order of the window's list.
enum class AssPriceChange
{
    RenewalNewLife = 1,
    RenewalFormerLife = 2,
    StateRevaluation = 3,
    PrivateRevaluation = 4,
    Decrease = 5
};

// The kind's acquisitions of the fiscal year (3501-3504), one row per asset with its first state.
void pOpenAssAcquisitions(DataSet &list, int kind);
// True when the kind's numbering base of the fiscal year asks numbers typed by hand.
bool fAssTypedNumbers(int kind);
// The company's rule of the first day depreciated for acquisitions (AssCalDepImport).
int fAssAcquisitionCalculationRule();
// The date of a store's delivery row.
QString fAssDeliveryDate(const QVariant &inventory);
// The print of an acquisition document: its assets, with `title` as ttl.
void pOpenAssAcquisitionPrint(DataSet &list, int kind, int documentNo, const QString &title);
// The store's fixed-asset rows not yet taken, for the picker.
SqlStatement fAssInventoryRowsPick(const QVariant &cellar);

// The establishments (3500), one row per asset with its first state and the header's telephone, address,
// status and creation.
void pOpenAssEstablishments(DataSet &list);
// The company's establishment date.
QString fAssEstablishmentDate();

// The kind's exits and returns of the fiscal year, with whether a voucher is issued.
void pOpenAssExports(DataSet &list, int kind);
// The company's active stores (key, name) by code.
KeyNames fAssActiveCellars();
// The assets that stand where the kind takes them: 3505 out on a temporary exit, 3506 in the store, the
// others in service; the document's own rows count as where they were (the server checks again at the save).
SqlStatement fAssExportAssetsPick(int document, int kind);
// An exit's rows: asset, cost, sale amount and description, in their order.
struct AssExportRow
{
    int asset = 0;
    double total = 0, costSell = 0;
    QString des;
};
QList<AssExportRow> fAssExportRows(const QVariant &document);
// The print of an exit: its header with each asset's row, with `title` as ttl.
void pOpenAssExportPrint(DataSet &list, int document, const QString &title);

// The price changes of the fiscal year, one row per change with its asset and the change's name.
void pOpenAssPriceChanges(DataSet &list);
// The assets in service, for the picker (the server checks again at the save).
SqlStatement fAssInServicePick();
// An asset's present plaque and its name; empty when none.
QPair<QString, QString> fAssPlaqueAndName(int asset);
// An exit row's asset as it stands now: plaques, title, the names of its cost centre and activity.
struct AssExportAsset
{
    QString plaque, secPlaque, name, costCenter, project;
};
AssExportAsset fAssExportAsset(int asset);
// The method and rate of the asset's current state ("مستقیم 5 سال"), empty without one.
QString fAssStateMethod(int asset);

// The account window's row: the asset's first state, or an exit's or a price change's header (a change
// with its asset, seller and what holds it), with the codes and names of its counter accounts.
void pOpenAssAssetAccount(DataSet &list, int asset);
void pOpenAssDocumentAccount(DataSet &list, int kind, int document);
// How many assets the acquisition line holds.
QString fAssLineQty(const QVariant &line);

// The exit information of a document (its own row, so that one without information yet can be edited).
void pOpenAssExportInfo(DataSet &list, int document);
// Stores an asset's barcode and technical sheet (dbo.SP_Ass_SaveFurtherInfo, the kind's edit right), with
// the version of its document (ass.document) its window read.
void pAssSaveFurtherInfo(int asset, const QString &barCode, const QString &technical, const QVariant &version);
