#pragma once

// The data layer of the goods sales and attributes report (TForm_Sal_CircuitWithSpecials): one server function,
// Sal.SP_Sal_CircuitWithSpecials. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The report's rows over the period and goods group (0 all).
SqlStatement fSalCircuitWithSpecialsRows(const QString &start, const QString &end, int group);
// Its print: a row per item and attribute with a value, over the report's rows.
SqlStatement fSalCircuitWithSpecialsPrint(const SqlStatement &rows);
// The company's warehouse goods groups without sub-groups, by code: key, code and name.
struct SalGoodsGroup
{
    QVariant recNo;
    QString code, name;
};
QList<SalGoodsGroup> fSalLeafGoodsGroups();
