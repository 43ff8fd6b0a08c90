-- The group review sums a year's lines by their own columns first (company, Moein, the detail accounts of
-- each kind, cost centre, activity, currency and branch), then places the few groups through the links.
-- Most of these columns are empty on most lines: without the columns' joint spread the planner takes each
-- empty one for two hundred values, counts the lines as groups and sorts them.
CREATE STATISTICS IF NOT EXISTS Tbl_Arm_DetailDocumentAccounting_Details (ndistinct)
    ON RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash
    FROM Tbl_Arm_DetailDocumentAccounting;
CREATE STATISTICS IF NOT EXISTS Tbl_Arm_DetailDocumentAccounting_Accounts (ndistinct)
    ON Company, RNMoein, RNSaleGroupObject, RNSaleGroupCustomer, RNCostCenter, RNProject, RNValuta, DRNArm
    FROM Tbl_Arm_DetailDocumentAccounting;
