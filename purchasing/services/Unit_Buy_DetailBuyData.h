#pragma once

// The data layer of a service purchase document's related goods (TForm_Buy_DetailBuy): the rows with their
// record versions, an item's name and main unit, and the save and delete, which the server holds for every
// writer (dbo.SP_Buy_SaveDetailBuy, dbo.SP_Buy_DeleteDetailBuy). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The document's related goods with their item and unit names, each with the version its save sends back.
SqlStatement fBuyDetailBuyRows(int document);
// The item's name and the name of its main unit; empty for none.
QString fBuyObjectName(int object);
QString fBuyObjectMainUnitName(int object);
// The items picker's condition: active items only.
QString fBuyActiveObjectsCondition();
// Saves the row drecno (0 new) of the document read at version: its key.
QVariant fBuySaveDetailBuy(int document, int drecno, const QVariant &object, const QString &value,
                           const QVariant &version);
void pBuyDeleteDetailBuy(const QVariant &drecno);
