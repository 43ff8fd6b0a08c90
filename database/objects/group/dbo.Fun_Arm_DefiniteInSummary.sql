-- Whether a definitive group-ledger voucher of the numbering scope of p_company, of the year and numbered from
-- p_from_no on, lies in a summary voucher's period (its date and its number both inside): such vouchers
-- are in the legal books and may no longer be taken back. Species 200 aside.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_DefiniteInSummary(p_company integer, p_fiscalyear varchar, p_from_no integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN EXISTS (
        SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
          JOIN Tbl_Arm_DocumentTotal t ON t.Company = ANY (dbo.Fun_Arm_NumberScope(p_company))
                                      AND t.FiscalYear = h.FiscalYear
                                      AND h.DocumentDate COLLATE "C" BETWEEN coalesce(nullif(t.StartDate, ''), h.DocumentDate)
                                                                     AND coalesce(nullif(t.EndDate, ''), h.DocumentDate)
                                      AND h.DocumentNo BETWEEN t.StartNo AND t.EndNo
         WHERE h.Company = ANY (dbo.Fun_Arm_NumberScope(p_company)) AND h.FiscalYear = p_fiscalyear
           AND h.CodeDocumentSpecies <> 200 AND h.DocumentNo >= p_from_no AND h.DocumentStateNo = 4);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_DefiniteInSummary(integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_DefiniteInSummary IS
    'Whether a definitive group voucher from a number on lies in a summary voucher period. Called by dbo.SP_Arm_DefiniteDocuments.';
