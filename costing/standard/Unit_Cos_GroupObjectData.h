#pragma once

// The data layer of the goods' groups picker (TForm_Cos_GroupObject): the company's groups, the goods of a
// group and the groups below it, and whether a good already holds a standard rate of the period. Every
// call throws SqlError.

#include <QList>
#include <QString>

class DataSet;

// A goods group; Owner is the key of the group above it (0: a top group).
struct GoodsGroup
{
    int RecNo = 0;
    int Owner = 0;
    QString Code, Name;
};
// The company's groups in code order: a parent comes before its children.
QList<GoodsGroup> fCosGoodsGroups();
// The goods of the groups whose code starts with `code` (none for an empty code), in code order.
void pSetCosGroupGoods(DataSet &rows, const QString &code);
// True when the good holds a standard rate of the period.
bool fCosGoodHasStandardRate(int object, int period);
