-- The totals panel of an item's stock card, from the rows the card itself lists: the balance brought forward
-- (the fiscal year's rows before the period and the opening document on its first day), the period's
-- receipts (an opening document dated later in the period among them) and issues, each row where
-- Clr.Fun_ReviewPart puts it, and the remainder, in both units; the opening and period-end documents only
-- when the card shows them (p_opening, p_closing). Quantity view: the document rows (state 1 and above) in
-- the warehouses the user may view (one, and one place, when given); money view (p_money): the priced
-- stock-card rows of the rows in state 3 and above, in the warehouses the user may see priced, quantities
-- of the value corrections (price kind 3) left out of the receipts and issues. A serial narrows the rows as
-- it narrows the card. Each sum rounded to 3 decimals. Needs right 1238 (1273 for money); company from the
-- session.
DROP FUNCTION IF EXISTS Clr.Fun_CardexTotals(integer, integer, integer, varchar, varchar, boolean, varchar, integer);
DROP FUNCTION IF EXISTS Clr.Fun_CardexTotals(integer, integer, integer, varchar, varchar, boolean, varchar, integer,
                                             boolean, boolean);
CREATE FUNCTION Clr.Fun_CardexTotals(p_object integer, p_cellar integer, p_physical integer, p_start varchar,
                                     p_end varchar, p_money boolean DEFAULT false, p_serial varchar DEFAULT NULL,
                                     p_company integer DEFAULT NULL, p_opening boolean DEFAULT true,
                                     p_closing boolean DEFAULT false)
RETURNS TABLE (StartPri numeric, StartFor numeric, StartTot numeric, ImportPri numeric, ImportFor numeric,
               ImportTot numeric, ExportPri numeric, ExportFor numeric, ExportTot numeric, DebrisPri numeric,
               DebrisFor numeric, DebrisTot numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_money boolean := coalesce(p_money, false);
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, CASE WHEN v_money THEN 1273 ELSE 1238 END,
                                          p_company);
    v_cellars integer[] := ARRAY(SELECT c.RecNo
                                   FROM Clr.Fun_UserCellars(CASE WHEN v_money THEN 'Show_Pricing' ELSE 'ViewDocument' END,
                                                            v_ctx.Company) c
                                  WHERE coalesce(p_cellar, 0) = 0 OR c.RecNo = p_cellar);
    v_serial varchar := nullif(btrim(p_serial), '');
BEGIN
    RETURN QUERY
    WITH d AS (
        SELECT d.DRecNo, d.PriValue, d.ForValue, Clr.Fun_CardexDirection(d.DIndexDocument) AS Sign,
               Clr.Fun_ReviewPart(d.DIndexDocument, d.DDocumentDate, p_start,
                                  CASE WHEN coalesce(p_closing, false) THEN 1160 ELSE 1159 END) AS Part
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_ctx.Company AND d.RNObject = p_object AND d.DRNCellar = ANY (v_cellars)
           AND (v_money OR coalesce(p_physical, 0) = 0 OR d.RNPhysical = p_physical)
           AND (v_serial IS NULL OR d.SerialObject = v_serial)
           AND coalesce(d.KindOfService, 1) = 1 AND d.DIndexState >= CASE WHEN v_money THEN 3 ELSE 1 END
           AND d.DDocumentDate >= v_ctx.YearStart AND d.DDocumentDate <= p_end
           AND d.DIndexDocument BETWEEN 1001 AND CASE WHEN coalesce(p_closing, false) THEN 1160 ELSE 1159 END
           AND (coalesce(p_opening, true) OR d.DIndexDocument <> 1001)),
    -- The figures of each row: its own quantities, or those of its priced stock-card rows with their amounts.
    f AS (
        SELECT d.Part, d.Sign, d.PriValue AS Pri, d.ForValue AS Sec, 0::numeric AS Tot FROM d WHERE NOT v_money
        UNION ALL
        SELECT d.Part, d.Sign, CASE WHEN c.IndexKind = 3 AND d.Part <> 'S' THEN 0 ELSE c.PriValue END,
               CASE WHEN c.IndexKind = 3 AND d.Part <> 'S' THEN 0 ELSE c.ForValue END, c.Tot
          FROM d JOIN Tbl_Clr_CardexObject c ON c.Company = v_ctx.Company AND c.RefDRecNo = d.DRecNo
                                            AND c.RNObject = p_object
         WHERE v_money),
    s AS (
        SELECT round(coalesce(sum(f.Sign * f.Pri) FILTER (WHERE f.Part = 'S'), 0), 3) AS SP,
               round(coalesce(sum(f.Sign * f.Sec) FILTER (WHERE f.Part = 'S'), 0), 3) AS SF,
               round(coalesce(sum(f.Sign * f.Tot) FILTER (WHERE f.Part = 'S'), 0), 3) AS ST,
               round(coalesce(sum(f.Pri) FILTER (WHERE f.Part = 'I'), 0), 3) AS IP,
               round(coalesce(sum(f.Sec) FILTER (WHERE f.Part = 'I'), 0), 3) AS IF_,
               round(coalesce(sum(f.Tot) FILTER (WHERE f.Part = 'I'), 0), 3) AS IT,
               round(coalesce(sum(f.Pri) FILTER (WHERE f.Part = 'E'), 0), 3) AS EP,
               round(coalesce(sum(f.Sec) FILTER (WHERE f.Part = 'E'), 0), 3) AS EF,
               round(coalesce(sum(f.Tot) FILTER (WHERE f.Part = 'E'), 0), 3) AS ET
          FROM f)
    SELECT s.SP, s.SF, CASE WHEN v_money THEN s.ST END, s.IP, s.IF_, CASE WHEN v_money THEN s.IT END, s.EP, s.EF,
           CASE WHEN v_money THEN s.ET END, s.SP + s.IP - s.EP, s.SF + s.IF_ - s.EF,
           CASE WHEN v_money THEN s.ST + s.IT - s.ET END
      FROM s;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexTotals(integer, integer, integer, varchar, varchar, boolean, varchar, integer,
                                           boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CardexTotals(integer, integer, integer, varchar, varchar, boolean, varchar, integer,
                                               boolean, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CardexTotals IS
    'The totals panel of an item''s stock card: balance brought forward, receipts, issues and remainder of the period. Called by TForm_Clr_CardexPrice (warehouse/reports).';
