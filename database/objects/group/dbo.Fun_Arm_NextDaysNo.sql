-- The next daily number of a date over the company's numbering scope, whatever the fiscal year, other than
-- the voucher p_recno's own; the caller holds the numbering lock (dbo.Fun_Arm_NextNumbers takes it).
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_NextDaysNo(p_company integer, p_documentdate varchar, p_recno integer)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT coalesce(max(h.DaysNo), 0) + 1 FROM Tbl_Arm_HeadDocumentAccounting h
     WHERE h.Company = ANY (dbo.Fun_Arm_NumberScope(p_company)) AND h.DocumentDate = p_documentdate
       AND NOT (h.Company = p_company AND h.RecNo = p_recno));
END $$;

COMMENT ON FUNCTION dbo.Fun_Arm_NextDaysNo IS
    'The next daily number of a date in the group ledger. Called by the numbering and the re-dating of a saved voucher.';
