-- Refuses a pricing step on a service purchase document's contract deductions when any of its rows is
-- posted (a row past priced, or an actual price with a voucher), or, unless p_removing, when a row has no
-- actual net amount or the document no row with an actual price.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_RequireDeductible(p_company integer, h dbo.Tbl_Buy_HeadDocument,
                                                        p_removing boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = h.RecNo
                  AND (d.DIndexState >= 4
                       OR EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company
                                     AND p.RefRecNo = d.DRecNo AND coalesce(p.AdvertNo, 0) >= 1))) THEN
        RAISE EXCEPTION '%', 'ردیف سند در وضعیت حسابداری است و قابل تسهیم نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF p_removing THEN
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = h.RecNo
                  AND coalesce((SELECT sum(p.SumTot) FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company
                                   AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2), 0) = 0) THEN
        RAISE EXCEPTION '%', 'برای همه اقلام قیمت گذاری واقعی انجام نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                     JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
                    WHERE d.Company = p_company AND d.RefRecNo = h.RecNo) THEN
        RAISE EXCEPTION '%', 'برای تمامی کالاها تخفیف وارد شده است.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_RequireDeductible(integer, dbo.Tbl_Buy_HeadDocument, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_RequireDeductible IS
    'Refuses contract deductions on a service purchase document with a posted row or an unpriced row. Called by dbo.SP_Buy_AllocateDeductions and dbo.SP_Buy_RemoveDeductions.';
