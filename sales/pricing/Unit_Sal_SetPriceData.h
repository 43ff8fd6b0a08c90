#pragma once

// The data layer of the bulk price change (TForm_Sal_SetPrice) beside the price tools' statement (fBulkSql):
// the declarations it may change and its preview, which writes nothing. Every call throws SqlError unless it
// says otherwise.

#include "data/Unit_Sql.h"
#include "pricing/Unit_Sal_PriceTools.h"

#include <QString>
#include <QVariant>

class DataSet;

// The company's confirmed price declarations, newest first: key, number, start date and currency's name.
struct SalPriceDeclaration
{
    QVariant recNo;
    QString number, start;
    QVariant valuta;
};
QList<SalPriceDeclaration> fSalConfirmedDeclarations();
// Opens the preview of the change on preview (each row with its outcome's title), in a transaction of its own
// that writes nothing.
void pSalOpenBulkPreview(DataSet &preview, const SalePriceTools::BulkTarget &target, const SalePriceTools::BulkChange &change);
