-- Why a group-ledger voucher may not be written as p_head holds it, or null: a voucher other than the
-- closing voucher itself once a closing voucher of its branch stands in the year (statement corrections,
-- species 200, apart); a temporary voucher dated before a definitive one of the year (corrections apart);
-- a date outside the fiscal year (corrections apart). Every company of the voucher's numbering scope counts.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_DocumentRefusal(p_head Tbl_Arm_HeadDocumentAccounting)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_scope integer[];
    v_end varchar;
BEGIN
    IF p_head.CodeDocumentSpecies = 200 THEN
        RETURN NULL;
    END IF;
    v_scope := dbo.Fun_Arm_NumberScope(p_head.Company);
    IF p_head.SystemDocument <> 2 AND EXISTS (
           SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
            WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_head.FiscalYear AND h.SystemDocument = 2
              AND coalesce(h.RNArm, 0) = coalesce(p_head.RNArm, 0) AND h.CodeDocumentSpecies <> 200
              AND NOT (h.Company = p_head.Company AND h.RecNo = p_head.RecNo)) THEN
        RETURN 'امکان صدور سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد.';
    END IF;
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_head.Company AND y.StartFiscalYear = p_head.FiscalYear;
    IF v_end IS NULL OR p_head.DocumentDate < p_head.FiscalYear OR p_head.DocumentDate > v_end THEN
        RETURN 'تاريخ وارد شده در محدوده سال مالي نمي باشد.';
    END IF;
    IF p_head.DocumentStateNo = 2 AND EXISTS (
           SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
            WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_head.FiscalYear AND h.DocumentStateNo = 4
              AND h.DocumentDate > p_head.DocumentDate) THEN
        RETURN 'در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست.';
    END IF;
    RETURN NULL;
END $$;

COMMENT ON FUNCTION dbo.Fun_Arm_DocumentRefusal IS
    'Why a group-ledger voucher may not be written as given (closing voucher, definitive vouchers, fiscal year), or null. Called by the group ledger''s triggers and dbo.SP_Arm_SaveDocument.';
