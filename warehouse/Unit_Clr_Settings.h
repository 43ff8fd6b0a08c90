#pragma once

// The warehouse's session values, read from the company's settings at each log-in
// (pReadWarehouseOptions) and read by the forms of every module that handles goods.

#include <QList>
#include <QString>

struct WarehouseSettings
{
    int ClrLenKind = 1;                          // length of inventory-kind codes
    int ClrLenCellar = 3;                        // length of warehouse codes
    int ClrLenObject = 7;                        // length of item codes, the kind's code included
    QList<int> ClrSaleCode{0};                   // the sale document kinds the sales queries take
    bool ClrIsWeight = false;                    // warehouse and purchase documents weigh
    int ClrIndexImWastage = 1;                   // wastage option of warehouse and purchase documents
    bool ClrControlDocumentConfirmStatus = true; // warehouse documents check their confirm status
    // The system's default unit (DScruple): 2 puts new warehouse and purchase rows in the item's second
    // unit and makes the unit panel's Enter take it; 1 makes Enter in the second unit's box take the main.
    int DScruple = 0;
    bool ClrUseTolerance = false; // a quantity typed in the unit panel is confirmed without a unit switch
    QString AssetKindCode = QStringLiteral("0"); // code of the fixed-asset inventory kind, "0" when none
    bool TransferHasMaster = false;              // a main server is set up for master-data transfer
    bool TransferHasSlave = false;               // a branch server is set up
};

extern WarehouseSettings ClrSession;
