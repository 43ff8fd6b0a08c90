#pragma once

// The deletes of the station-lines windows (TForm_Cos_StationLines): one stored line by its key, or every
// line of a station's period. The table and its columns are the windows' own names, never typed text; the
// table's rights trigger holds the delete right for every writer. Every call throws SqlError.

#include <QString>

// Deletes the company's row of `table` whose `keyColumn` is `key`.
void pCosDeleteStationLine(const QString &table, const QString &keyColumn, int key);
// Deletes the company's rows of `table` of the period whose `stationColumn` is the station.
void pCosDeleteStationLines(const QString &table, const QString &stationColumn, int period, int station);
