-- The product rows of a daily report being saved (pg_temp.Tmp_Por_Products of dbo.SP_Por_SaveDocument) that
-- stand on a production order row (RecNoAdvert): only on a report based on production orders (4001), each
-- on a confirmed order row of the report's fiscal year confirmed on or before its date, of the row's item;
-- the row takes the order's number from the order itself, whatever number was sent. Under the order rows'
-- locks (taken in key order, as the report's issue takes them), what the rows sent claim of an order row
-- (the most each may bring in: its quantity or its confirmed quantity), with what the company's other
-- reports' rows on it claim beyond what their receipts brought in (counted in what is left), stays within
-- what is left of it. p_report: the report's key, 0 for a new one.
DROP FUNCTION IF EXISTS dbo.SP_Por_CheckBaseRows(integer, integer, text, text);
CREATE OR REPLACE FUNCTION dbo.SP_Por_CheckBaseRows(p_company integer, p_report integer, p_base integer,
                                                    p_fiscal text, p_date text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Products WHERE RecNoAdvert > 0) THEN
        UPDATE pg_temp.Tmp_Por_Products SET AdvertNo = NULL WHERE AdvertNo IS NOT NULL;
        RETURN;
    END IF;
    IF p_base IS DISTINCT FROM 4001 OR EXISTS (
           SELECT 1 FROM pg_temp.Tmp_Por_Products p
            WHERE p.RecNoAdvert > 0
              AND NOT EXISTS (SELECT 1 FROM dbo.Fun_Por_OrderRemainders(p_company, p_fiscal, p_date, 4002) r
                               WHERE r.DRecNo = p.RecNoAdvert AND r.KindOfService = 1 AND r.RNObject = p.RNObject)) THEN
        RAISE EXCEPTION 'سطر دستور ساخت مبنای محصول معتبر نیست' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM 1 FROM Tbl_Por_DetailRequest d
     WHERE d.Company = p_company AND d.DRecNo IN (SELECT p.RecNoAdvert FROM pg_temp.Tmp_Por_Products p)
     ORDER BY d.DRecNo FOR UPDATE OF d;
    IF EXISTS (SELECT 1
                 FROM (SELECT p.RecNoAdvert, sum(greatest(p.Value, p.ConfirmedValue)) AS Claimed
                         FROM pg_temp.Tmp_Por_Products p WHERE p.RecNoAdvert > 0 GROUP BY p.RecNoAdvert) t
                 JOIN dbo.Fun_Por_OrderRemainders(p_company, p_fiscal, '', 4002) o ON o.DRecNo = t.RecNoAdvert
                WHERE t.Claimed + coalesce(
                          (SELECT sum(greatest(greatest(q.Value, q.ConfirmedValue) - coalesce(
                                      (SELECT sum(w.PriValue) FROM Tbl_Clr_DetailDocument w
                                        WHERE w.Company = p_company AND w.RecNoAdvert = q.DRecNo
                                          AND w.IndexAdvert = 4002 AND w.DIndexDocument IN (1004, 1005, 1006)),
                                      0), 0))
                             FROM Tbl_Por_ProductionObject q
                            WHERE q.Company = p_company AND q.RecNoAdvert = t.RecNoAdvert
                              AND q.RefRecNo <> p_report), 0) > o.Debris) THEN
        RAISE EXCEPTION 'مقدار رسید بیش از مانده دستور ساخت است' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE pg_temp.Tmp_Por_Products p SET AdvertNo = nullif(regexp_replace(h.RequestNo, '\D', '', 'g'), '')::bigint
      FROM Tbl_Por_DetailRequest d JOIN Tbl_Por_HeadRequest h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE p.RecNoAdvert > 0 AND d.Company = p_company AND d.DRecNo = p.RecNoAdvert;
    UPDATE pg_temp.Tmp_Por_Products SET AdvertNo = NULL WHERE coalesce(RecNoAdvert, 0) = 0;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_CheckBaseRows(integer, integer, integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Por_CheckBaseRows IS
    'Checks the production order rows a daily report''s product rows stand on. Called by dbo.SP_Por_SaveDocument.';
