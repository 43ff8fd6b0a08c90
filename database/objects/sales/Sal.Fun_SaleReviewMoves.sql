-- The statement text of the sales reports' rows: one row per sale-document row of the period (per row and
-- factor in factor mode) that the session's user may see, with the keys every review level groups by and
-- its quantities, amounts, factor sums and cost. Only constant text: the values are the caller's
-- parameters, in this order:
--   $1 company, $2 and $3 the period (solar dates, both included), $4 the processes the user may not view
--   (Sal.Fun_HiddenProcesses), $5 the warehouses whose documents the user may view (NULL: every one of the
--   company's, Sal.Fun_SaleReviewContext's AllCellars), $6 those whose prices
--   it may see, $7 $8 $9 the drill-down path (level, key, kind or 0 for any kind, one entry a chosen
--   row), $10 1 for rows not yet issued from the warehouse only, $11 the tax choice (1 rows with a
--   value-added tax or duty factor, 2 rows with another factor), $12 whether amounts are shown (right
--   3341), $13 whether the cost is asked, $14 every form (else the sale and return invoices only), $15
--   neutral factors counted (the factor level with no factor chosen).
-- Void documents never count; a row whose warehouse the user may not view is left out, one without a
-- warehouse stays. The goods cost is the stock-card value of the warehouse row the sale row was built on
-- or that was issued for it, in warehouses whose prices the user may see; the cost of an activity's
-- accounts is shared among the period's sale-invoice rows of its services by their amounts, so it counts
-- once however the rows are grouped and whichever forms a level shows. The path levels are checked against Sal.Fun_SaleReviewKeys.
-- The factor sums are read for the period's documents only, or with p_all_factors for all the company's:
-- the same sums once joined to the period's rows, and cheaper when the period holds most documents
-- (read in key order, without the documents' dates; Sal.Fun_SalePeriodHoldsMost).
DROP FUNCTION IF EXISTS Sal.Fun_SaleReviewMoves(text[], boolean, boolean);
CREATE OR REPLACE FUNCTION Sal.Fun_SaleReviewMoves(p_levels text[], p_factor boolean, p_cost boolean,
                                                   p_all_factors boolean DEFAULT false)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_factor_rows text := CASE WHEN p_all_factors
        THEN '    FROM Sal.Tbl_DetailBelong b'
             '    LEFT JOIN Sal.Tbl_DefineBelong bd ON bd.Company = b.Company AND bd.RecNo = b.RefBelong'
             '    WHERE b.Company = $1 AND b.RefDRecNo IS NOT NULL'
        ELSE '    FROM Sal.Tbl_DetailBelong b JOIN Sal.Tbl_HeadDocument bh ON bh.Company = b.Company AND bh.RecNo = b.RefRecNo'
             '    LEFT JOIN Sal.Tbl_DefineBelong bd ON bd.Company = b.Company AND bd.RecNo = b.RefBelong'
             '    WHERE b.Company = $1 AND bh.DocumentDate COLLATE "C" BETWEEN $2 AND $3 AND b.RefDRecNo IS NOT NULL' END;
    v_where text := '';
    v_unknown text;
    k record;
BEGIN
    SELECT x INTO v_unknown FROM unnest(p_levels) x
     WHERE x IS NULL OR x NOT IN (SELECT s.Level FROM Sal.Fun_SaleReviewKeys() s) LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'سطح % شناخته نیست', coalesce(v_unknown, '') USING ERRCODE = 'invalid_parameter_value';
    END IF;
    FOR k IN SELECT s.Level, s.KeyText FROM Sal.Fun_SaleReviewKeys() s WHERE s.Level = ANY (p_levels) LOOP
        v_where := v_where || format(
            ' AND EXISTS (SELECT 1 FROM unnest($7::text[], $8::integer[], $9::integer[]) p(l, k, t)'
            ' WHERE p.l = %L AND p.k = %s AND (coalesce(p.t, 0) = 0 OR p.t = m.Kind))', k.Level, k.KeyText);
    END LOOP;
    -- Derived tables, not a WITH list of its own: the caller's statement takes this one in as a CTE, and a
    -- nested WITH would keep the planner from flattening it (every column and join then read at every level).
    RETURN
        'SELECT m.* FROM ('
        || CASE WHEN p_cost THEN
        '  SELECT m0.*, CASE WHEN m0.Kind = 1 THEN m0.GoodsCost WHEN $12 AND $13 THEN'
        '   CASE WHEN m0.Invoice AND ac.Cost IS NOT NULL THEN round(ac.Cost * CASE WHEN m0.Shares = 0'
        '     THEN 1.0 / m0.Units ELSE coalesce(m0.Gross, 0) / m0.Shares END, 4) ELSE 0 END END AS Cost'
        '  FROM (SELECT m0.*, sum(coalesce(m0.Gross, 0)) FILTER (WHERE m0.Kind = 2 AND m0.Invoice)'
        '     OVER (PARTITION BY m0.Project) AS Shares,'
        '    count(*) FILTER (WHERE m0.Kind = 2 AND m0.Invoice) OVER (PARTITION BY m0.Project) AS Units FROM '
           ELSE ' SELECT m0.*, NULL::numeric AS Cost FROM ' END
        || '(SELECT h.Company, h.RecNo, d.DRecNo, d.Row, h.FiscalYear, h.DocumentDate, h.DayNo,'
        '  h.DocumentNo, h.RefForm, h.RefProcess, h.IndexDocument, h.RefCustomer,'
        '  coalesce(d.DRefSaleCenter, h.RefSaleCenter, 0) AS Center,'
        '  CASE WHEN coalesce(d.KindOfService, 1) = 1 THEN coalesce(d.RNCellar, h.RefCellar) END AS Cellar,'
        '  d.RNObject, coalesce(d.KindOfService, 1) AS Kind,'
        '  CASE WHEN coalesce(d.KindOfService, 1) = 1 THEN d.RNBarCode END AS BarCode,'
        '  coalesce(gc.RecNo, 0) AS GCustomer, coalesce(go.RefGroup, gs.RefGroup, 0) AS GObject,'
        '  coalesce(h.RefSeller, d.DRefSeller, 0) AS Seller, coalesce(ic.RefProvince, 0) AS Province,'
        '  coalesce(ic.RefCity, 0) AS City, coalesce(h.RefTreaty, 0) AS Treaty, coalesce(d.DRefProject, 0) AS Project,'
        '  coalesce(fm.IndexSpecial = 3, false) AS Back, coalesce(fm.IndexSpecial = 2, false) AS Invoice, d.IsGift,'
        '  d.DIndexStatus, h.AdvertNo, h.IssuantID,'
        '  h.DateDetection, h.NoDetection, h.RecieptStatusIndex, d.DRefSaleMethod, d.Des, h.FullDes,'
        '  coalesce(d.DRefSeller, h.RefSeller) AS RowSeller, coalesce(d.DRefProject, h.RefProject) AS RowProject,'
        '  h.RNPersona_Supplier, h.RNCompany_Supplier, d.RNValuta, d.CurEqualRate,'
        '  CASE WHEN $12 THEN d.CurRate END AS CurRate,'
        '  d.PriQty, d.ForQty, d.Qty, CASE WHEN $12 THEN d.Rate END AS Rate,'
        '  CASE WHEN $12 THEN round(d.Qty * d.Rate, 0) END AS Gross,'
        '  CASE WHEN $12 THEN d.Qty * d.CurRate END AS CurAmount,'
        || CASE WHEN p_factor THEN
        '  fb.RefBelong AS Belong, fb.BelongType, CASE WHEN $12 THEN fb.AddAmount END AS AddAmount,'
        '  CASE WHEN $12 THEN fb.DeductAmount END AS DeductAmount,'
           ELSE
        '  NULL::integer AS Belong, NULL::integer AS BelongType,'
        '  CASE WHEN $12 THEN coalesce(fs.AddAmount, 0) END AS AddAmount,'
        '  CASE WHEN $12 THEN coalesce(fs.DeductAmount, 0) END AS DeductAmount,'
           END
        || CASE WHEN p_cost THEN
        '  CASE WHEN $12 AND $13 AND coalesce(d.KindOfService, 1) = 1 AND coalesce(d.RNCellar, h.RefCellar) = ANY ($6)'
        '   THEN round(coalesce(CASE WHEN d.IndexAdvert BETWEEN 1001 AND 1160 THEN'
        '    (SELECT sum(c.Tot) FROM Tbl_Clr_DetailDocument w JOIN Tbl_Clr_CardexObject c'
        '      ON c.Company = w.Company AND c.RefDRecNo = w.DRecNo AND c.IndexKind <> 0'
        '     WHERE w.Company = d.Company AND w.DRecNo = d.RecNoAdvert AND w.DIndexDocument = d.IndexAdvert)'
        '   ELSE (SELECT sum(c.Tot) FROM Tbl_Clr_DetailDocument w JOIN Tbl_Clr_CardexObject c'
        '      ON c.Company = w.Company AND c.RefDRecNo = w.DRecNo AND c.IndexKind <> 0'
        '     WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo AND w.RecNoAdvert > 0'
        '       AND w.IndexAdvert = h.IndexDocument) END, 0), 0) END AS GoodsCost'
           ELSE '  NULL::numeric AS GoodsCost' END
        || ' FROM Sal.Tbl_HeadDocument h'
        '  JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo'
        '  LEFT JOIN Sal.Tbl_DefineForm fm ON fm.Company = h.Company AND fm.RecNo = h.RefForm'
        '  LEFT JOIN Sal.Tbl_GroupCustomer gc ON gc.Company = h.Company AND gc.RecNo = h.RefGroupCustomer'
        '   AND gc.IndexKind = 1'
        '  LEFT JOIN Sal.Tbl_GroupObjectDetail go ON go.Company = d.Company AND go.RefObject = d.RNObject'
        '   AND coalesce(d.KindOfService, 1) = 1'
        '  LEFT JOIN Sal.Tbl_GroupServiceDetail gs ON gs.Company = d.Company AND gs.RefService = d.RNObject'
        '   AND d.KindOfService = 2'
        '  LEFT JOIN Sal.Tbl_InfoCustomer ic ON ic.Company = h.Company AND ic.RefCustomer = h.RefCustomer'
        '   AND ic.Original = 1'
        -- The factor sums of the period's rows, read once for all of them.
        '  LEFT JOIN (SELECT b.RefDRecNo,'
        '    sum(b.AmountBelong) FILTER (WHERE b.IndexType = 1 OR (b.IndexType = 3 AND $15)) AS AddAmount,'
        '    sum(b.AmountBelong) FILTER (WHERE b.IndexType = 2) AS DeductAmount,'
        '    bool_or(bd.IndexSpecial IN (2, 3)) AS Taxed, bool_or(coalesce(bd.IndexSpecial, 1) NOT IN (2, 3)) AS Untaxed'
        || v_factor_rows ||
        '    GROUP BY b.RefDRecNo) fs ON fs.RefDRecNo = d.DRecNo'
        || CASE WHEN p_factor THEN
        '  JOIN (SELECT b.RefDRecNo, coalesce(b.RefBelong, 0) AS RefBelong, max(bd.IndexBelongType) AS BelongType,'
        '    sum(b.AmountBelong) FILTER (WHERE b.IndexType IN (1, 3)) AS AddAmount,'
        '    sum(b.AmountBelong) FILTER (WHERE b.IndexType = 2) AS DeductAmount'
        || v_factor_rows ||
        '      AND (b.IndexType IS DISTINCT FROM 3 OR $15)'
        '    GROUP BY 1, 2) fb ON fb.RefDRecNo = d.DRecNo'
           ELSE '' END
        || ' WHERE h.Company = $1 AND h.DocumentDate COLLATE "C" BETWEEN $2 AND $3'
        '  AND coalesce(h.IndexStatus, 0) <> 3'
        '  AND (h.RefProcess IS NULL OR h.RefProcess <> ALL ($4))'
        '  AND ($5 IS NULL OR CASE WHEN coalesce(d.KindOfService, 1) = 1 THEN coalesce(d.RNCellar, h.RefCellar) END IS NULL'
        '       OR coalesce(d.RNCellar, h.RefCellar) = ANY ($5))'
        '  AND ($14 OR fm.IndexSpecial IN (2, 3))'
        '  AND ($10 = 0 OR coalesce(h.IndexSell, 1) = 1)'
        '  AND ($11 = 0 OR ($11 = 1 AND fs.Taxed) OR ($11 = 2 AND fs.Untaxed))) m0'
        || CASE WHEN p_cost THEN
        ') m0'
        -- The cost of each activity's accounts in the fiscal year of the period's end.
        '  LEFT JOIN (SELECT l.RNProject, sum(l.Debtor - l.Creditor) AS Cost FROM Tbl_Acc_DetailDocumentAccounting l'
        '  JOIN Tbl_Acc_HeadDocumentAccounting a ON a.Company = l.Company AND a.RecNo = l.RefRecNo'
        '  JOIN Tbl_Acc_DefineMoein mo ON mo.Company = l.Company AND mo.RecNo = l.RNMoein'
        '  WHERE $12 AND $13 AND l.Company = $1 AND mo.COG = 1 AND coalesce(a.DocumentStateNo, 0) <> 1'
        '   AND coalesce(a.CodeDocumentSpecies, 0) NOT IN (101, 102) AND left(a.FiscalYear, 4) = left($3, 4)'
        '   AND l.RNProject IS NOT NULL GROUP BY 1) ac ON ac.RNProject = m0.Project AND m0.Kind = 2 AND m0.Project <> 0'
           ELSE '' END
        || ') m WHERE true' || v_where;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SaleReviewMoves(text[], boolean, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SaleReviewMoves(text[], boolean, boolean, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SaleReviewMoves IS
    'The text of the rows the sales reports read, with their level keys, amounts and cost. Called by Sal.SP_SalePerusal and Sal.SP_SaleCircuit.';
