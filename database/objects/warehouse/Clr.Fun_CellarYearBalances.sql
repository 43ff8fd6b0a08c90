-- A warehouse's balances of a fiscal year from its documents (kinds up to the closing 1160), per item,
-- place and attribute text, in both units: what the year closing takes out, and what its window lists.
-- Every document counts, whoever issued it; only the session's company is answered, and nothing of a
-- warehouse whose documents the user may not view.
CREATE OR REPLACE FUNCTION Clr.Fun_CellarYearBalances(p_company integer, p_cellar integer, p_fiscal_year text)
RETURNS TABLE (RNObject integer, RNPhysical integer, SerialObject text, Remain numeric, RemainF numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('ViewDocument') c WHERE c.RecNo = p_cellar) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT d.RNObject, d.RNPhysical, coalesce(btrim(d.SerialObject), '')::text,
           round(sum(Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue), 3),
           round(sum(Clr.Fun_KindDirection(d.DIndexDocument) * coalesce(d.ForValue, 0)), 3)
      FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = p_company AND d.DRNCellar = p_cellar AND d.DFiscalYear = p_fiscal_year
       AND d.DIndexDocument <= 1160 AND d.RNObject IS NOT NULL
       AND (Main.Fun_IsInstallationRole() OR d.Company = Main.Fun_SessionCompany())
     GROUP BY d.RNObject, d.RNPhysical, coalesce(btrim(d.SerialObject), '');
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CellarYearBalances(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CellarYearBalances(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CellarYearBalances IS
    'A warehouse''s balances of a fiscal year from its documents. Called by the year closing and its window.';
