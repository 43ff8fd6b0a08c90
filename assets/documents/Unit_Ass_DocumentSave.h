#pragma once

// The saves of the asset documents after acquisition, for their windows and every caller that drives them
// without one (the operation window, the workbook import): establishments of assets owned before the
// system (kind 3500), exits and returns (3505, 3506, 3520-3525) and price changes (3543). Each runs as one
// unit of work (its own transaction, or a savepoint of the caller's); the server functions hold every
// check and right. The life of a new thread is worked out here with the solar calendar, as acquisitions
// do. Values are the server's column names; a refusal throws SqlError with the server's message.

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <utility>

struct AssSavedDocument
{
    int recNo = 0;
    int documentNo = 0;
    int asset = 0; // an establishment's asset
};

// An establishment (RecNo 0 new; RecNo and DRecNo edited): header, asset, first state row, first thread
// with its life and the opening calculation row (dbo.SP_Ass_SaveEstablishment); its refusals start with
// "لطفا ". version: the document's (ass.document) as its window read it, for an edited one.
AssSavedDocument fAssSaveEstablishment(const QVariantMap &asset, const QVariant &version = {});
void pAssDeleteEstablishment(int asset);
// The calculation date of an establishment's operation date by the company's AssCalDepStab.
QString fAssStabCalculationDate(const QString &operationDate);

// An exit or return with Rows [{RNAsset, Total, CostSell, Des}] (dbo.SP_Ass_SaveExport), a stored one with
// the version (ass.export) its window read.
AssSavedDocument fAssSaveExport(const QVariantMap &document, const QVariant &version = {});
void pAssDeleteExport(int recNo);
// The further information of an exit or return of 3505, 3506, 3520 or 3525 (dbo.SP_Ass_SaveExportInfo),
// with the version of the document (ass.export) its window read.
void pAssSaveExportInfo(int recNo, const QVariantMap &info, const QVariant &version);
// The counter accounts of an exit of 3521-3524 or a price change, 3543 (dbo.SP_Ass_SaveDocumentAccount).
void pAssSaveDocumentAccount(int kind, int recNo, const QVariantMap &accounts);
// The purchase of a renewal price change: discounts, costs, residual value, invoice number and seller
// (dbo.SP_Ass_SavePriceChangeAmounts); its price is the change's own amount. version: the change's
// (ass.modify) as its window read it.
void pAssSavePriceChangeAmounts(int recNo, const QVariantMap &amounts, const QVariant &version);

// A price change of one asset (dbo.SP_Ass_SavePriceChange); the new threads' end from the group's rule. A
// stored one goes with the version (ass.modify) its window read.
AssSavedDocument fAssSavePriceChange(const QVariantMap &change, const QVariant &version = {});
void pAssDeletePriceChange(int recNo);

// The workbook's establishments (its first sheet, rows from the fourth down to the first with an empty
// cell among A to E, columns A to W as the import template lays them out), each saved through
// fAssSaveEstablishment in its own transaction, earlier rows staying saved. The rows saved; each row not
// saved adds "دارایی ردیف  <row> بدلیل خطا ثبت نشد:<reason>" to report. A row imported before (its cells,
// and how many like rows precede it in the sheet, name it: ImportKey) is not saved again, whichever session
// imports it, and adds "دارایی ردیف  <row> پیش از این وارد شده است و دوباره ثبت نشد". False with the reason
// in error when the workbook cannot be read, or when every row was imported before.
bool fAssImportEstablishments(const QString &path, int &saved, QStringList &report, QString &error);
// The import template's columns, A to W: the row's field and its title.
QList<std::pair<QString, QString>> fAssImportColumns();
QStringList fAssImportTitles();
