-- What every trading-party statement function reads under: the level checked, the company, hidden processes
-- and amounts right from the session (one of the statement's menu rights asked), the user whose issuers'
-- vouchers count and the warehouses whose documents it may view (none, every one, for the installation's
-- role) and, when the opening is asked, the first day of the
-- company's first fiscal year that starts before the period (null without one: no opening then).
DROP FUNCTION IF EXISTS Sal.Fun_StatementHead(varchar, varchar, integer, boolean, integer);
CREATE FUNCTION Sal.Fun_StatementHead(p_start varchar, p_end varchar, p_level integer, p_first boolean,
                                                 p_company integer, OUT Company integer, OUT Hidden integer[],
                                                 OUT Amounts boolean, OUT UserID integer, OUT OpenFrom varchar,
                                                 OUT Cellars integer[])
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    IF p_level IS NULL OR p_level NOT IN (1, 2) THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3201, 3261, 3212], false, '{}'::integer[],
                                      p_company);
    Company := v_ctx.Company;
    Hidden := v_ctx.Hidden;
    Amounts := v_ctx.Amounts;
    Cellars := CASE WHEN NOT Main.Fun_IsInstallationRole() THEN v_ctx.Cellars END;
    UserID := CASE WHEN NOT Main.Fun_IsInstallationRole() THEN Main.Fun_SessionUserID(v_ctx.Company) END;
    IF p_first THEN
        SELECT min(y.StartFiscalYear) INTO OpenFrom FROM Tbl_Main_DefineFiscalYear y
         WHERE y.Company = v_ctx.Company AND y.StartFiscalYear COLLATE "C" < p_start;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StatementHead(varchar, varchar, integer, boolean, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_StatementHead IS
    'Session context of the trading-party statement. Called by Sal.SP_CustomerStatement, Sal.SP_CustomersStatement and Sal.SP_CustomerStatementDetails.';
