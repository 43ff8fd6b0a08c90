-- The next day sequence number of a service purchase date of a fiscal year (over every kind), other than
-- the document p_recno's: one past the date's highest, claimed without waiting for the date's other savers
-- (the rows carry the number, so it comes before them). A number is claimed by a transaction lock of its own
-- (pg_try_advisory_xact_lock), which the other savers pass over until the claimant ends; once it has
-- committed, the number is read as taken (read again after the claim, so a commit between the two reads is
-- seen).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_NextDayNo(p_company integer, p_fiscal_year text, p_date text, p_recno integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_tag constant bigint := 31061;
    v_no integer;
BEGIN
    SELECT coalesce(max(d.DayNo), 0) + 1 INTO v_no FROM Tbl_Buy_HeadDocument d
     WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year AND d.DocumentDate = p_date
       AND d.RecNo IS DISTINCT FROM p_recno;
    LOOP
        IF pg_try_advisory_xact_lock((c_tag << 32)
                                     | (hashtext(p_company || '|' || p_fiscal_year || '|' || coalesce(p_date, '') || '|'
                                                 || v_no)::bigint & 4294967295))
           AND NOT EXISTS (SELECT 1 FROM Tbl_Buy_HeadDocument d
                            WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year
                              AND d.DocumentDate = p_date AND d.DayNo = v_no AND d.RecNo IS DISTINCT FROM p_recno) THEN
            RETURN v_no;
        END IF;
        v_no := v_no + 1;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_NextDayNo(integer, text, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_NextDayNo IS
    'The next day sequence number of a service purchase date, claimed without waiting for the date''s other savers. Called by dbo.SP_Buy_ControlerSaveDocuments.';
