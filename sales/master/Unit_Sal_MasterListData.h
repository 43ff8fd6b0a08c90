#pragma once

// The data layer of the sales master lists (TForm_Sal_MasterList and its windows: sale centres, delivery sites
// and sale methods) and of the sale centres' warehouses (TForm_Sal_DefineSaleCenter). The lists write their
// tables directly under their rights; Sal.Trg_Sal_MasterInUse keeps a record in use and
// Sal.Trg_Sal_CellarOfSaleCenter_Rules a warehouse to one centre. Every call throws SqlError unless it says
// otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// Why the record of the kind (SaleCenter, DeliverySite, SaleMethod, Service, ...) is in use
// (Sal.Fun_MasterUse), empty when it is free or the check could not be made.
QString fSalMasterUse(const QString &kind, int recNo);
// The company's servers, code and description, in code order.
IdNames fSalServers();

// The picker's source: the company's revenue cost centres that no sale centre but centre (0 none) stands on.
QString fSalFreeRevenueCentres(int centre);
// The centre's warehouses with their codes and names, in code order.
SqlStatement fSalCentreCellarRows(int centre);
// The picker's source: the company's active warehouses that no centre holds.
QString fSalFreeCellars();
void pSalAddCentreCellar(int centre, const QVariant &cellar);
void pSalChangeCentreCellar(const QVariant &recNo, const QVariant &cellar);
void pSalDeleteCentreCellar(const QVariant &recNo);
// True when a sale document of the centre has a row from the warehouse; and when the check could not be made.
bool fSalCentreCellarUsed(int centre, const QVariant &cellar);
