-- A voucher line as the kept balances count it (Acc.Typ_BalanceLine, added once) under its header: the
-- header's year, month, species, state and system mark, and the line's branch or else the header's.
-- Inlined into its callers' statements: dbo.SP_Acc_AdoptVoucherLines and the voucher save, for lines
-- written before their header.
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_BalanceLine(p_head dbo.Tbl_Acc_HeadDocumentAccounting,
                                                   p_line dbo.Tbl_Acc_DetailDocumentAccounting)
RETURNS Acc.Typ_BalanceLine LANGUAGE sql IMMUTABLE AS $$
    SELECT ROW(1, p_head.Company, coalesce(p_head.FiscalYear, ''), coalesce(left(p_head.DocumentDate, 7), ''),
               coalesce(p_line.RNMoein, 0), coalesce(nullif(p_line.DRNArm, 0), nullif(p_head.RNArm, 0), 0),
               coalesce(p_head.CodeDocumentSpecies, 0), p_head.DocumentStateNo, p_line.Debtor, p_line.Creditor,
               p_line.VDebtor, p_line.VCreditor, p_line.RNOther, p_line.RNPersona, p_line.RNCompany,
               p_line.RNCostcenter, p_line.RNProject, p_line.RNCredibility, p_line.RNAccountBank, p_line.RNCellar,
               p_line.RNAsset, p_line.RNCash, p_line.RNSaleGroupObject, p_line.RNSaleGroupCustomer,
               coalesce(p_head.SystemDocument, 0))::Acc.Typ_BalanceLine
$$;

COMMENT ON FUNCTION Acc.Fun_Acc_BalanceLine IS
    'A voucher line under its header as the kept balances count it. Used by dbo.SP_Acc_AdoptVoucherLines and dbo.SP_Acc_SaveDocument.';
