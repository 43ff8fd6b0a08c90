-- The account review sums the lines by their detail account, the first present of ten references: the
-- planner needs to know how many there are to choose a parallel plan for it.
CREATE STATISTICS IF NOT EXISTS Tbl_Acc_DetailDocumentAccounting_Formal
    ON (COALESCE(RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash,
                 RNSaleGroupObject, RNSaleGroupCustomer))
    FROM Tbl_Acc_DetailDocumentAccounting;
