#pragma once

// Reads the production windows share: the company's stations (its active cost centres) and the standard
// periods of a fiscal year, which the pickers and the station grids offer, and the list and statement types
// the production data twins return. Each function throws SqlError with the server's words.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DataSet;

// A goods item or service of a chooser: its key (RecNo, KindOfService) and its caption.
struct PorItem
{
    QVariantList key;
    QString name;
};

// The first value of one production server function's call (null when it returns no row). One statement
// is a unit of work of its own; inside an open transaction it runs under a savepoint, so a refusal leaves
// the caller's work as it was.
QVariant fPorCall(const QString &sql, const QVariantList &values);

// A station's caption, "code - name", as SQL over the cost centre table's alias centre: the pickers and the
// stored stations read alike.
QString fStationCaption(const QString &centre);

// The rows of a statement whose first column is a key and whose second is its caption.
IdNames fIdNames(const QString &sql, const QVariantList &values);

// The company's active cost centres, as "code - name", in code order.
IdNames fPorStations();

// A station of a line (ParentKind 1) or of a process (2): its cost centre, "code - name", priority and key.
struct PorStationRow
{
    int centre = 0;
    QString name;
    int priority = 0;
    int key = 0; // RowID
};
enum class StationParent
{
    Line = 1,
    Process = 2
};
// The parent's stations in order of priority.
QList<PorStationRow> fPorStationsOf(StationParent kind, int parent);

// The picker's lists: the active cost centres (RecNo, CodeCostCenter, NameCostCenter) and the standard
// periods of the fiscal year starting on fiscalYear (RecNo, Name, StartDate, EndDate).
void pOpenPorStationList(DataSet &list);
void pOpenPorPeriodList(DataSet &list, const QString &fiscalYear);
