-- An item's stock in a fiscal year as the document window's stock display shows it, from the year's
-- documents of every kind: one row per place the item is kept in (the places it is listed in when the
-- company keeps physical places, else each warehouse's root place), each with the receipts' main-unit
-- quantities (kinds 1001-1080) less the issues' (1081-1160) of its rows, a row without a place counting at
-- its warehouse's root; then one row without a warehouse with the item's stock in all of them. Only the
-- warehouses whose documents the session's user may view count; the installation's role names the company.
CREATE OR REPLACE FUNCTION Clr.Fun_ObjectStock(p_object integer, p_fiscal_year text, p_company integer DEFAULT NULL)
RETURNS TABLE (RNCellar integer, NameCellar varchar, RNPhysical integer, Qty numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company constant integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_places constant boolean :=
        coalesce((SELECT s.UpdateReplication FROM Main.Tbl_System s WHERE s.Company = v_company), 0) = 1;
BEGIN
    RETURN QUERY
    WITH c AS (SELECT u.RecNo, u.CodeCellar, u.NameCellar FROM Clr.Fun_UserCellars('ViewDocument', v_company) u),
    m AS (SELECT d.DRNCellar AS Cellar, coalesce(d.RNPhysical, r.RecNo) AS Place,
                 sum(CASE WHEN d.DIndexDocument BETWEEN 1001 AND 1080 THEN d.PriValue
                          WHEN d.DIndexDocument BETWEEN 1081 AND 1160 THEN -d.PriValue ELSE 0 END) AS Qty
            FROM Tbl_Clr_DetailDocument d
            JOIN c ON c.RecNo = d.DRNCellar
            LEFT JOIN Tbl_Clr_PhysicalPlace r ON r.Company = d.Company AND r.RNCellar = d.DRNCellar AND r.RNChild = 0
           WHERE d.Company = v_company AND d.RNObject = p_object AND d.DFiscalYear = p_fiscal_year
           GROUP BY 1, 2),
    p AS (SELECT pl.RNCellar, pl.RecNo, pl.CodePhysical FROM Tbl_Clr_PhysicalPlace pl
           WHERE pl.Company = v_company AND pl.RNCellar IN (SELECT c.RecNo FROM c)
             AND CASE WHEN v_places THEN EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject po
                                                  WHERE po.Company = pl.Company AND po.RNPhysical = pl.RecNo
                                                    AND po.RNObject = p_object)
                      ELSE pl.RNChild = 0 END)
    SELECT x.RNCellar, x.NameCellar, x.RNPhysical, x.Qty
      FROM (SELECT p.RNCellar, c.NameCellar, p.RecNo AS RNPhysical, round(coalesce(m.Qty, 0), 3) AS Qty,
                   c.CodeCellar, p.CodePhysical
              FROM p
              JOIN c ON c.RecNo = p.RNCellar
              LEFT JOIN m ON m.Cellar = p.RNCellar AND m.Place = p.RecNo
            UNION ALL
            SELECT NULL, NULL, NULL, round(coalesce(sum(m.Qty), 0), 3), NULL, NULL FROM m) x
     ORDER BY x.RNCellar IS NULL, x.CodeCellar, x.CodePhysical;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ObjectStock(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ObjectStock(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_ObjectStock IS
    'An item''s stock of a fiscal year per place and in all the user''s warehouses, from the year''s documents. Called by the warehouse document window''s stock display (TForm_Clr_CellarDocuments::pManageStock).';
