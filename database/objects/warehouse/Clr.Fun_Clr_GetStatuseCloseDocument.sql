-- Where a warehouse stands in closing a fiscal year. Mode 0: the code as text, "1" it may be closed, "3" its
-- closing document exists, "2" documents of the year wait for confirmation, "4" a count of the year is not
-- settled; mode 1: the code's text; mode 2: the closing document's RecNo (0 when none). The warehouse by code.
CREATE OR REPLACE FUNCTION Clr.Fun_Clr_GetStatuseCloseDocument(p_company integer, p_code_cellar text,
                                                               p_fiscal_year text, p_mode integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_cellar integer;
    v_closing integer;
    v_code integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RETURN NULL;
    END IF;
    SELECT c.RecNo INTO v_cellar FROM Tbl_Clr_DefineCellar c WHERE c.Company = p_company AND c.CodeCellar = p_code_cellar;
    SELECT d.RecNo INTO v_closing FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = p_company AND d.RNCellar = v_cellar AND d.FiscalYear = p_fiscal_year AND d.IndexDocument = 1160
     ORDER BY d.RecNo LIMIT 1;
    v_code := CASE
        WHEN v_closing IS NOT NULL THEN 3
        WHEN EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                      WHERE d.Company = p_company AND d.RNCellar = v_cellar AND d.FiscalYear = p_fiscal_year
                        AND d.IndexDocument < 1161 AND d.IndexState < 2) THEN 2
        WHEN EXISTS (SELECT 1 FROM Tbl_Clr_HeadSupplyTag t
                       JOIN Tbl_Clr_PeriodInventory p ON p.Company = t.Company AND p.RecNo = t.RefPeriod
                      WHERE t.Company = p_company AND t.RNCellar = v_cellar AND p.FiscalYear = p_fiscal_year
                        AND coalesce(t.Status, 0) = 0
                        AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag r WHERE r.Company = t.Company
                                       AND r.RefRecNo = t.RecNo AND (r.PriValue1 IS NOT NULL OR r.ForValue1 IS NOT NULL))) THEN 4
        ELSE 1 END;
    RETURN CASE p_mode
        WHEN 0 THEN v_code::text
        WHEN 2 THEN coalesce(v_closing, 0)::text
        ELSE CASE v_code WHEN 1 THEN 'قابل بستن' WHEN 3 THEN 'بسته شده'
                         WHEN 2 THEN 'وجود اسناد تایید نشده' ELSE 'انبارگردانی بدون صدور سند' END END;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_Clr_GetStatuseCloseDocument(integer, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_Clr_GetStatuseCloseDocument(integer, text, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_Clr_GetStatuseCloseDocument IS
    'The closing status of a warehouse in a fiscal year (code, text or closing document). Called by the year closing window and the closing save.';
