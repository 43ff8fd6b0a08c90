#pragma once

#include "../older/StoreSalTestData.h"

namespace StoreGiftTestData {
// Quantity factors (group 2): 31 a mandatory gift of item 2 from warehouse 500, one for each 5 units of item
// 1 sold in 10 to 20 units; 32 an optional gift of 2 units of item 2 from warehouse 501 on any sale total; 33
// an optional one of no condition. Cashier 3 may add (3119) and take off (3121) gifts, user 6 neither.
inline const QString Gifts = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
    " IndexDistrictSale) VALUES (1, 2, '2', 'اشانتیون', 1, 1);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES (1, 31, 2, '201', 'اشانتیون پیچ', 1, 1, 2, 1, 1, 2, 2, 1, 1, 1),"
    " (1, 32, 2, '202', 'اشانتیون فاکتور', 1, 1, 1, 2, 1, 2, 1, 1, 1, 1),"
    " (1, 33, 2, '203', 'اشانتیون بی شرط', 1, 1, 1, 2, 1, 2, 1, 1, 1, 1);"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
    " (1, 311, 31, '1403/01/01', '1403/12/29', 1), (1, 321, 32, '1403/01/01', '1403/12/29', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService, RefScruple) "
    "VALUES"
    " (1, 3111, 311, 1, 1, 101), (1, 3211, 321, NULL, NULL, NULL);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount, RefCellar,"
    " RefObject, KindOfService, RefScruple) VALUES (1, 31111, 3111, 10, 20, 5, 1, 500, 2, 1, 101),"
    " (1, 32111, 3211, 1, 999999999999, 1, 2, 501, 2, 1, 101);"
    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (1, 3, 3119), (1, 3, 3121);");

// Items 1 and 2 lie in a place of warehouse 500, and cashier 3 may change a gift by hand (3120).
inline const QString ChangeFixture = QStringLiteral(
    "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, NamePhysical)"
    " VALUES (901, 1, 0, 500, '10199', 'قفسه یک');"
    "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) VALUES (1, 1, 1, 901),"
    " (2, 1, 2, 901);"
    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (1, 3, 3120);");
} // namespace StoreGiftTestData
