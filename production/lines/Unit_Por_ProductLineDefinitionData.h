#pragma once

// The data layer of the production line window: the company's lines, a line with its stations, its save
// and delete, and its print. Each function throws SqlError with the server's words. A line is saved with its
// whole list of stations by dbo.SP_Por_SaveProductionLine, which checks the rights (7257 new, 7258 edit);
// a line's delete takes its stations with it (cascading keys).

#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

#include <QList>
#include <QString>
#include <QVariant>

// Linebasis of Tbl_Por_DefineProductLine: what a line's steps are.
enum class Linebasis
{
    Station = 0,
    Stage = 1
};

struct PorLineStation
{
    int centre = 0; // the cost centre's key
    QString name;   // "code - name"
    int priority = 0;
};

struct PorProductLine
{
    QString name;
    Linebasis basis = Linebasis::Station;
    QList<PorLineStation> stations; // in order of priority
    QVariant version;               // read before the line: its save sends it back
};

// The company's lines (key RowId, name), in key order.
IdNames fPorProductLines();
// A line's name, basis and stations.
PorProductLine fPorProductLine(int line);
// Saves the line (0: a new one) with its stations, a stored one as read at version; its key.
int fPorSaveProductionLine(int line, const QString &name, Linebasis basis,
                           const QList<PorLineStation> &stations, const QVariant &version);
void pPorDeleteProductionLine(int line);
// The rows "Rep_Por_ProductLineDefinition" prints: every line of the company with its stations in order of
// priority.
SqlStatement fPorProductLinesPrint();
