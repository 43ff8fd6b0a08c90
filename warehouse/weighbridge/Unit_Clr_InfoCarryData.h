#pragma once

// The data layer of a document's carriage (TForm_Clr_InfoCarry): the server saves and deletes its rows with
// the record version (Clr.SP_SaveInfoCarry, Clr.SP_DeleteInfoCarry). Every call throws SqlError unless it
// says otherwise; refusals throw CellarDocumentRefused.

#include "data/Unit_Sql.h"

#include <QVariantMap>

// A document's carriage rows (its kind of document and key), each with the version its save sends back.
SqlStatement fClrCarryRows(int kind, int document);
// The document's items as the item pick list's source, by item and unit with their quantities.
SqlStatement fClrCarryItemSource(int document);
// The carriage's printed rows with the document's and counterpart's texts.
SqlStatement fClrCarryPrintRows(int kind, int document);
// Saves a carriage row (its columns by name) read at version; its key.
int fClrSaveCarry(const QVariantMap &row, const QVariant &version);
void pClrDeleteCarry(int recNo);
