-- Keeps documents away from a counted warehouse: a document dated on or before the date of a stock-taking
-- whose count has begun or been settled (a tag of the warehouse with a first count) in the year is refused,
-- since it would change the book stock the count was compared with. The count's own documents pass.
CREATE OR REPLACE FUNCTION Clr.Sp_ControlDocumentsAfterDefineCountCellar(p_company integer, p_cellar integer,
                                                                         p_kind integer, p_date text)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_period record;
BEGIN
    IF p_kind IN (1012, 1133) OR p_cellar IS NULL THEN
        RETURN;
    END IF;
    -- Another company's counts are not a user's to probe.
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT p.NamePeriod, p.DatePeriod INTO v_period
      FROM Tbl_Clr_HeadSupplyTag t
      JOIN Tbl_Clr_PeriodInventory p ON p.Company = t.Company AND p.RecNo = t.RefPeriod
     WHERE t.Company = p_company AND t.RNCellar = p_cellar AND p.DatePeriod >= p_date
       AND p.FiscalYear <= p_date
       AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = t.Company AND d.RefRecNo = t.RecNo
                      AND (d.PriValue1 IS NOT NULL OR d.ForValue1 IS NOT NULL))
     ORDER BY p.DatePeriod LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'انبار در دوره انبارگردانی "' || v_period.NamePeriod || '" تا تاریخ "'
            || v_period.DatePeriod || '" شمارش شده است و سند تا این تاریخ قابل ثبت نمی باشد.'
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.Sp_ControlDocumentsAfterDefineCountCellar(integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Sp_ControlDocumentsAfterDefineCountCellar(integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Sp_ControlDocumentsAfterDefineCountCellar IS
    'Refuses a warehouse document dated inside a counted stock-taking. Called by the warehouse document save and window.';
