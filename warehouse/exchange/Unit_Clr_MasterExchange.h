#pragma once

// The warehouse master data a head office sends to its branches as transfer files: inventory kinds, units
// of measure, items and barcodes. Sending, the lists and the windows are the chart's
// (accounting/chart/Unit_Acc_ChartExchange, Unit_Acc_ExchangeForms); receiving is the warehouse's own.
// A received file is checked whole (structure, checksum, sender, keys) before a row is written and taken
// in one transaction, each row standing or falling on its own and reported. A row is only ever added:
// one received before (found by the sender's key in RefMaster) is reported and left as it is. Keys are
// never taken from the file: a new row gets this server's key, and the rows a file row names are found
// here by code (an item's kind) or by the sender's key they were received with (an item's units, a
// barcode's item and unit; the default units, which every company has under the same keys, by their key).
// The rows are written as the user's own writes, so every rule the server holds (rights, codes,
// duplicates) applies.

#include "chart/Unit_Acc_ChartExchange.h"

// Every kind, in the order a branch takes them in.
const QList<ExchangeKind> &fClrExchangeKinds();
// The kind of that name ("DefineCellarKind", "DefineScruple", "DefineObject", "ObjectBarCode"), or null.
const ExchangeKind *fClrExchangeKind(const QString &name);
