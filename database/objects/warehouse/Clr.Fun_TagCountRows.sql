-- The rows of a tag that count n lists, with their final count: every numbered row for count 1; for counts
-- 2 and 3 the rows the method sends back (the second count's and the third count's conditions against the
-- book stock at the period's date and the earlier counts, an empty count as 0); once the tag is settled,
-- only the rows that have a value for count n.
CREATE OR REPLACE FUNCTION Clr.Fun_TagCountRows(p_company integer, p_header integer, p_count integer)
RETURNS TABLE (DRecNo integer, Counted boolean, PriFinal numeric, ForFinal numeric, PriStock numeric,
               ForStock numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH h AS (SELECT t.RecNo, t.Status, m.* FROM Tbl_Clr_HeadSupplyTag t
                 JOIN Tbl_Clr_CellarMethod m ON m.Company = t.Company AND m.RecNo = t.RNMethod
                WHERE t.Company = p_company AND t.RecNo = p_header
                  AND (Main.Fun_IsInstallationRole() OR t.Company = Main.Fun_SessionCompany())),
    r AS (SELECT d.*, s.PriStock, s.ForStock,
                 (coalesce(d.PriValue1, 0) <> s.PriStock OR coalesce(d.ForValue1, 0) <> s.ForStock) AS Var1,
                 (coalesce(d.PriValue2, 0) <> s.PriStock OR coalesce(d.ForValue2, 0) <> s.ForStock) AS Var2,
                 (coalesce(d.PriValue1, 0) <> coalesce(d.PriValue2, 0)
                  OR coalesce(d.ForValue1, 0) <> coalesce(d.ForValue2, 0)) AS Var12,
                 CASE p_count WHEN 1 THEN d.PriValue1 IS NOT NULL OR d.ForValue1 IS NOT NULL
                              WHEN 2 THEN d.PriValue2 IS NOT NULL OR d.ForValue2 IS NOT NULL
                              ELSE d.PriValue3 IS NOT NULL OR d.ForValue3 IS NOT NULL END AS Counted
            FROM Tbl_Clr_DetailSupplyTag d
            JOIN Clr.Fun_TagBookStock(p_company, p_header) s ON s.DRecNo = d.DRecNo
           WHERE d.Company = p_company AND d.RefRecNo = p_header AND d.Tag > 0)
    SELECT r.DRecNo, r.Counted,
           coalesce(CASE WHEN r.PriValue3 IS NOT NULL OR r.ForValue3 IS NOT NULL THEN r.PriValue3
                         WHEN r.PriValue2 IS NOT NULL OR r.ForValue2 IS NOT NULL THEN r.PriValue2
                         ELSE r.PriValue1 END, 0),
           coalesce(CASE WHEN r.PriValue3 IS NOT NULL OR r.ForValue3 IS NOT NULL THEN r.ForValue3
                         WHEN r.PriValue2 IS NOT NULL OR r.ForValue2 IS NOT NULL THEN r.ForValue2
                         ELSE r.ForValue1 END, 0),
           r.PriStock, r.ForStock
      FROM r CROSS JOIN h
     WHERE p_count BETWEEN 1 AND h.Count
       AND (CASE WHEN coalesce(h.Status, 0) <> 0 THEN r.Counted
                 WHEN p_count = 1 THEN true
                 ELSE (h.TwoVarianceOne = 0 OR r.Var1)
                      AND (p_count = 2 OR h.ThreeVarianceOne + h.ThreeVarianceTwo + h.ThreeVariance = 0
                           OR CASE WHEN h.JoinProviso = 1
                                   THEN (h.ThreeVarianceOne = 0 OR r.Var1) AND (h.ThreeVarianceTwo = 0 OR r.Var2)
                                        AND (h.ThreeVariance = 0 OR r.Var12)
                                   ELSE (h.ThreeVarianceOne = 1 AND r.Var1) OR (h.ThreeVarianceTwo = 1 AND r.Var2)
                                        OR (h.ThreeVariance = 1 AND r.Var12) END) END)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_TagCountRows(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_TagCountRows(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_TagCountRows IS
    'Rows of a tag listed in one count, with final count and book stock. Called by the count sheet, the count save and the surplus and shortage issue.';
