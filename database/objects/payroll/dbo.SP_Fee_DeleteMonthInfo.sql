-- Deletes a person's work record of a month in the caller's one transaction (right 13933): refused when a
-- payslip or a reserve of the month, or a later month's record, closes it (dbo.Fun_Fee_MonthInfoGuard).
-- The month's instalments and premiums settled through it are due again (status 0), the person's running
-- totals are put back as they were before the record, and its items and the month's dates go with it.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteMonthInfo(p_company integer, p_person varchar, p_year integer,
                                                     p_month integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from varchar := p_year || '/' || lpad(p_month::text, 2, '0') || '/01';
    v_to varchar := CASE WHEN p_month = 12 THEN (p_year + 1) || '/01/01'
                         ELSE p_year || '/' || lpad((p_month + 1)::text, 2, '0') || '/01' END;
BEGIN
    PERFORM dbo.Fun_Fee_MonthInfoGuard(p_company, p_person, p_year, p_month, 'delete', 13933);
    PERFORM 1 FROM Tbl_Fee_MonthInfo WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year
                                       AND Month = p_month FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اطلاعات ماهانه این فرد ثبت نشده است.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM dbo.SP_Fee_SwitchMonthInfoRules(true);
    PERFORM dbo.SP_Fee_MarkMonthInstalments(p_company, p_person, p_year, p_month, 0);
    PERFORM dbo.SP_Fee_RestoreMonthInfoTotals(p_company, p_person, p_year, p_month);
    DELETE FROM Tbl_Fee_MonthInfoItems WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year
                                         AND Month = p_month;
    DELETE FROM Tbl_Fee_MonthInfo WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year
                                    AND Month = p_month;
    PERFORM dbo.SP_Fee_CalculatePostForm(0, p_company, p_person, v_from, v_to);
    PERFORM dbo.SP_Fee_SwitchMonthInfoRules(false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteMonthInfo(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteMonthInfo(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteMonthInfo IS
    'Deletes a person''s work record of a month, restoring its totals and instalment marks. Called by the work record window.';
