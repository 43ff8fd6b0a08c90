-- The items a period's tag of a warehouse may list: those stored in any of the warehouse's physical
-- places, or every item of the company when the warehouse lists none in its places. With p_conditions,
-- only those meeting the first-count conditions of the period's method (its ticked minimum quantity,
-- number of movements and stock value at the period's date in the warehouse, joined by AND or by OR);
-- with none ticked, all of them. Refused for a warehouse whose documents the user may not view.
CREATE OR REPLACE FUNCTION Clr.Fun_TagCandidates(p_period integer, p_cellar integer, p_conditions boolean)
RETURNS TABLE (RNObject integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_period Tbl_Clr_PeriodInventory%ROWTYPE;
    v_method Tbl_Clr_CellarMethod%ROWTYPE;
    v_placed boolean;
    v_any boolean;
BEGIN
    PERFORM Clr.SP_RequireCellarRight(p_cellar, 'ViewDocument');
    SELECT * INTO v_period FROM Tbl_Clr_PeriodInventory p WHERE p.Company = v_company AND p.RecNo = p_period;
    SELECT * INTO v_method FROM Tbl_Clr_CellarMethod m WHERE m.Company = v_company AND m.RecNo = v_period.RNMethod;
    v_placed := EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject po
                          JOIN Tbl_Clr_PhysicalPlace f ON f.Company = po.Company AND f.RecNo = po.RNPhysical
                         WHERE po.Company = v_company AND f.RNCellar = p_cellar);
    v_any := NOT p_conditions
             OR (v_method.MinValueChecked = 0 AND v_method.MinCircuitChecked = 0 AND v_method.MinPriceChecked = 0);
    RETURN QUERY
    WITH moves AS (
        SELECT d.RNObject, sum(Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue) AS Qty, count(*) AS Moves
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.DRNCellar = p_cellar AND d.DFiscalYear = v_period.FiscalYear
           AND d.DDocumentDate <= v_period.DatePeriod AND d.DIndexDocument BETWEEN 1001 AND 1160
           AND d.RNObject IS NOT NULL
         GROUP BY d.RNObject),
    worth AS (
        SELECT d.RNObject, round(sum(Clr.Fun_KindDirection(d.DIndexDocument) * c.Tot), 3) AS Tot
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo
         WHERE d.Company = v_company AND d.DRNCellar = p_cellar AND d.DFiscalYear = v_period.FiscalYear
           AND d.DDocumentDate <= v_period.DatePeriod AND d.DIndexDocument <= 1160 AND d.DIndexState >= 3
         GROUP BY d.RNObject),
    tests AS (
        SELECT o.RecNo,
               CASE WHEN v_method.MinValueChecked = 1 THEN coalesce(m.Qty >= v_method.MinValue, false) END AS ByValue,
               CASE WHEN v_method.MinCircuitChecked = 1 THEN coalesce(m.Moves >= v_method.MinCircuit, false) END AS ByMoves,
               CASE WHEN v_method.MinPriceChecked = 1 THEN coalesce(w.Tot >= v_method.MinPrice, false) END AS ByWorth
          FROM Tbl_Clr_DefineObject o
          LEFT JOIN moves m ON m.RNObject = o.RecNo
          LEFT JOIN worth w ON w.RNObject = o.RecNo
         WHERE o.Company = v_company
           AND (NOT v_placed OR EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject po
                                          JOIN Tbl_Clr_PhysicalPlace f ON f.Company = po.Company AND f.RecNo = po.RNPhysical
                                         WHERE po.Company = o.Company AND po.RNObject = o.RecNo AND f.RNCellar = p_cellar)))
    SELECT t.RecNo FROM tests t
     WHERE v_any
        OR (v_method.ListKala_ShomareshAval_AndOr = 1
            AND coalesce(t.ByValue, true) AND coalesce(t.ByMoves, true) AND coalesce(t.ByWorth, true))
        OR (v_method.ListKala_ShomareshAval_AndOr <> 1
            AND (coalesce(t.ByValue, false) OR coalesce(t.ByMoves, false) OR coalesce(t.ByWorth, false)))
     ORDER BY t.RecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_TagCandidates(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_TagCandidates(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_TagCandidates IS
    'The items a tag of a period and warehouse may list, by the method''s first-count conditions on request. Called by the tags window.';
