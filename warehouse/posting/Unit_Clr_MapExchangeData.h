#pragma once

// The warehouse account maps between a head office and its branches, in the system's transfer files: the
// accounts by item group ("StoreTypeMoein.ts") and by service group ("ServiceTypeMoein.ts"), the fixed
// accounts ("StoreMoein.ts") and the consumption rules ("ExpenditureMoein.ts"). References travel as codes
// (accounts, groups, kinds, cost centres, projects, items) and are found here by code, never by the sender's
// keys. A received file is checked whole (structure, checksum, the head office named in the transfer settings
// as its sender) and taken in one transaction in which each row stands or falls on its own and is reported: a
// row lands on the row that came from the same sender's row (RefMaster and the head office's key), else is
// added under a key of this server; a reference that is set but has no local match refuses the row (nothing
// is stored as 0). The rows are written as the user's own writes, so the maps' rights hold. The map windows'
// send and receive actions are Unit_Clr_MapExchange's.

#include "chart/Unit_Acc_ChartExchange.h"

enum class MapKind
{
    Groups,
    // The accounts by service group, its services, cost centres and activities ("ServiceTypeMoein.ts").
    Services,
    Fixed,
    Consumption
};

// The file name of a map.
QString fMapFileName(MapKind kind);
// Writes every row of the session company's map to path; empty on success, otherwise the reason.
QString fSendMap(MapKind kind, const QString &path);
ExchangeReceipt fReceiveMap(MapKind kind, const QString &path);
