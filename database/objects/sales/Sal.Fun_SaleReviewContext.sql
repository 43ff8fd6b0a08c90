-- What every sales report reads under, taken from the session and never from an argument a user could
-- change: the company (the installation's role names one), the processes whose documents the user may not
-- view, the warehouses whose documents it may view and those whose prices it may see, and whether it may see
-- amounts (right 3341). The report needs one of its menu rights (p_rights), and its cost one of p_cost_rights
-- when asked; a period of invalid or reversed dates is refused. AllCellars tells that the user may view every
-- warehouse of the company, so a report can leave the warehouse filter out of its plan (the filter's
-- estimate over two tables' columns is far below its rows and keeps the planner from reading in parallel).
DROP FUNCTION IF EXISTS Sal.Fun_SaleReviewContext(varchar, varchar, integer[], boolean, integer[], integer);
CREATE FUNCTION Sal.Fun_SaleReviewContext(p_start varchar, p_end varchar, p_rights integer[], p_cost boolean,
                                          p_cost_rights integer[], p_company integer DEFAULT NULL,
                                          OUT Company integer, OUT Hidden integer[], OUT Cellars integer[],
                                          OUT PricedCellars integer[], OUT Amounts boolean,
                                          OUT AllCellars boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        Company := p_company;
    ELSE
        Company := Main.Fun_SessionCompany();
        IF NOT EXISTS (SELECT 1 FROM unnest(p_rights) r WHERE Main.Fun_HasRight(r)) THEN
            RAISE EXCEPTION 'دسترسی به این گزارش وجود ندارد' USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF p_cost AND NOT EXISTS (SELECT 1 FROM unnest(p_cost_rights) r WHERE Main.Fun_HasRight(r)) THEN
            RAISE EXCEPTION 'دسترسی به گزارش سود و زیان وجود ندارد' USING ERRCODE = 'insufficient_privilege';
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
    Hidden := CASE WHEN Main.Fun_IsInstallationRole() THEN '{}'::integer[] ELSE Sal.Fun_HiddenProcesses() END;
    Cellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', Company) c);
    AllCellars := NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                               WHERE c.Company = Fun_SaleReviewContext.Company AND c.RecNo <> ALL (Cellars));
    PricedCellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', Company) c);
    Amounts := Sal.Fun_ShowsSaleAmounts();
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SaleReviewContext(varchar, varchar, integer[], boolean, integer[], integer)
    FROM PUBLIC;
-- The purchase review reads as its caller and asks its context here.
GRANT EXECUTE ON FUNCTION Sal.Fun_SaleReviewContext(varchar, varchar, integer[], boolean, integer[], integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SaleReviewContext IS
    'Company, hidden processes, viewable and priced warehouses and the amounts right of a sales report, from the session. Called by Sal.SP_SalePerusal, Sal.SP_SaleCircuit and dbo.Fun_Buy_PerusalRows.';
