-- What every stock review reads under: the session's company (the installation's role names one), the
-- start of the company's fiscal year that holds the period's start, the last issue kind (1160 with the
-- period-end document, else 1159), the warehouses whose documents the user may view and those whose prices
-- it may see (the amounts of the others are left out of a report). A review needs
-- its menu right; a period outside the company's fiscal years is refused with a message.
DROP FUNCTION IF EXISTS Clr.Fun_ReviewContext(varchar, varchar, boolean, integer, integer);
CREATE FUNCTION Clr.Fun_ReviewContext(p_start varchar, p_end varchar, p_close boolean, p_right integer,
                                      p_company integer DEFAULT NULL, OUT Company integer,
                                      OUT YearStart varchar, OUT CodeEnd integer, OUT Cellars integer[],
                                      OUT PricedCellars integer[])
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        Company := p_company;
    ELSE
        Company := Main.Fun_SessionCompany();
        IF p_right IS NOT NULL AND NOT Main.Fun_HasRight(p_right) THEN
            RAISE EXCEPTION 'دسترسی به این گزارش وجود ندارد' USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    IF Company IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_start IS NULL OR p_end IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(p_start)
       OR NOT dbo.Fun_Main_ValidSolarDate(p_end) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_start > p_end THEN
        RAISE EXCEPTION 'تاریخ شروع از تاریخ پایان بزرگتر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT f.StartFiscalYear INTO YearStart FROM Tbl_Main_DefineFiscalYear f
     WHERE f.Company = Fun_ReviewContext.Company AND p_start BETWEEN f.StartFiscalYear AND f.EndFiscalYear
     ORDER BY f.StartFiscalYear DESC LIMIT 1;
    IF YearStart IS NULL THEN
        RAISE EXCEPTION 'تاریخ شروع در هیچ سال مالی نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    CodeEnd := CASE WHEN p_close THEN 1160 ELSE 1159 END;
    Cellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', Company) c);
    PricedCellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', Company) c);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ReviewContext(varchar, varchar, boolean, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_ReviewContext IS
    'Company, fiscal year start, last issue kind, viewable and priced warehouses of a stock review. Called by the warehouse report functions.';
