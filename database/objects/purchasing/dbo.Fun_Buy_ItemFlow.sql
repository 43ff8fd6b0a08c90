-- An item's movements in a fiscal year, as four lines: 1 and 2 in the warehouse p_cellar, 3 and 4 in the
-- whole company, 1 and 3 in the item's main unit, 2 and 4 in its second; each with the opening, the
-- receipts, what others hold with us in trust, the issues, what we hold with others in trust, and the
-- closing balance. Read as the user, over the warehouses whose documents the user may view (the rows'
-- own policies hide the others), so the company lines are the user's company as far as the user may see
-- it. The closing kind 1160 and the commercial kinds above it move no stock and are not counted.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ItemFlow(p_object integer, p_cellar integer, p_fiscal_year varchar)
RETURNS TABLE (Line integer, Opening numeric, Receipts numeric, TrustIn numeric, Issues numeric,
               TrustOut numeric, Closing numeric)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_cellars integer[] := ARRAY(SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument') u);
BEGIN
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH moves AS (
        SELECT d.DRNCellar AS MCellar, d.DIndexDocument AS MKind, coalesce(d.PriValue, 0) AS MPri,
               coalesce(d.ForValue, 0) AS MFor
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = v_company AND d.RNObject = p_object AND d.DIndexDocument < 1160
           AND h.FiscalYear = p_fiscal_year AND d.DRNCellar = ANY (v_cellars)
    ), lines AS (
        SELECT g.GLine, m.*
          FROM (VALUES (1, true, true), (2, true, false), (3, false, true), (4, false, false)) g (GLine, GCellar, GMain)
          LEFT JOIN LATERAL (
              SELECT sum(CASE WHEN x.MKind = 1001 THEN x.Q END) AS SOpening,
                     sum(CASE WHEN x.MKind BETWEEN 1002 AND 1045 AND x.MKind NOT IN (1006, 1045) THEN x.Q END)
                         AS SReceipts,
                     sum(CASE WHEN x.MKind IN (1006, 1045) THEN x.Q END) AS STrustIn,
                     sum(CASE WHEN x.MKind BETWEEN 1081 AND 1159 AND x.MKind NOT IN (1085, 1125) THEN x.Q END)
                         AS SIssues,
                     sum(CASE WHEN x.MKind IN (1085, 1125) THEN x.Q END) AS STrustOut
                FROM (SELECT mv.MKind, CASE WHEN g.GMain THEN mv.MPri ELSE mv.MFor END AS Q
                        FROM moves mv
                       WHERE NOT g.GCellar OR mv.MCellar = p_cellar) x) m ON true
    )
    SELECT l.GLine, l.SOpening, l.SReceipts, l.STrustIn, l.SIssues, l.STrustOut,
           coalesce(l.SOpening, 0) + coalesce(l.SReceipts, 0) + coalesce(l.STrustIn, 0)
               - coalesce(l.SIssues, 0) - coalesce(l.STrustOut, 0)
      FROM lines l
     ORDER BY l.GLine;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ItemFlow(integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ItemFlow(integer, integer, varchar) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_ItemFlow IS
    'An item''s fiscal-year movements by group of kinds in a warehouse and the company, in both units, read as the session user over the warehouses the user may view. Called by TForm_Buy_InfoObject.';
