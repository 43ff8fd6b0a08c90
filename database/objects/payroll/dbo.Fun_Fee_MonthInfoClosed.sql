-- Why a person's work record of a month may not change, or null: a payslip of the month (issued,
-- calculated or posted) closes it; with p_reserves the month's year-end bonus, service-year or leave
-- reserves and buy-backs close it too (a delete). Only the session's own company is asked.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_MonthInfoClosed(p_company integer, p_person varchar, p_year integer,
                                                      p_month integer, p_reserves boolean)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Definer: a work-record clerk who may not read pay still learns that a payslip closes the month.
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اطلاعات این شرکت دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN CASE
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f WHERE f.Company = p_company AND f.PersonelCode = p_person
                        AND f.Year = p_year AND f.Month = p_month) THEN 'payslip'
        WHEN p_reserves AND (
             EXISTS (SELECT 1 FROM Tbl_Fee_BuyTide b WHERE b.Company = p_company AND b.PersonelCode = p_person
                        AND b.Year = p_year AND b.Month = p_month)
          OR EXISTS (SELECT 1 FROM Tbl_Fee_BuyYears b WHERE b.Company = p_company AND b.PersonelCode = p_person
                        AND b.Year = p_year AND b.Month = p_month)
          OR EXISTS (SELECT 1 FROM Tbl_Fee_BuyVacation b WHERE b.Company = p_company
                        AND b.PersonelCode = p_person AND b.Year = p_year AND b.Month = p_month)) THEN 'reserve'
        END;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_MonthInfoClosed(integer, varchar, integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_MonthInfoClosed(integer, varchar, integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_MonthInfoClosed IS
    'Whether a payslip or a reserve closes a person''s work record of a month. Read by the work record window, its save and delete.';
