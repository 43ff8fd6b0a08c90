-- The next daily number of a date among the company's budget vouchers, other than the voucher p_recno's own;
-- the caller holds the numbering lock.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_NextDaysNo(p_company integer, p_documentdate varchar, p_recno integer)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT coalesce(max(h.DaysNo), 0) + 1 FROM Tbl_Bud_HeadDocumentAccounting h
             WHERE h.Company = p_company AND h.DocumentDate = p_documentdate AND h.RecNo <> p_recno);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_NextDaysNo(integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Bud_NextDaysNo IS
    'The next daily number of a date among budget vouchers. Called by the numbering and the re-dating of a saved voucher.';
