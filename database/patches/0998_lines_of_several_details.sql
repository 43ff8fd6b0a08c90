-- The voucher lines that name more than one detail account of the detail-account level (or one of 0): the
-- review counts them under their first, the kept detail balances under each, so the review reads these
-- lines again to move them. They are few; the predicate is the one Acc.Fun_Acc_PerusalSums writes.
CREATE INDEX IF NOT EXISTS Tbl_Acc_DetailDocumentAccounting_Formals
    ON dbo.Tbl_Acc_DetailDocumentAccounting (Company)
 WHERE num_nonnulls(RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash,
                    RNSaleGroupObject, RNSaleGroupCustomer) > 1
    OR COALESCE(RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash,
                RNSaleGroupObject, RNSaleGroupCustomer) = 0;
