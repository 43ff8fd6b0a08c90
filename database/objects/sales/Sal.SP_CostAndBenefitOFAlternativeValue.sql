-- Profit and loss adjusted to the replacement value, per goods item sold in a period: the net quantity and
-- amount of the sale invoices less the return invoices (p_process 0 all processes, p_customer 0 all
-- customers), the item's replacement price (its last purchase rate, Sal.Fun_LastPurchaseRate, which needs
-- right 3194) and the value of the quantity at it, and the amount less that value. p_have_amount keeps the
-- items that have a replacement price. Void documents and rows and gift rows never count.
-- What the session's user may see only (Sal.Fun_SaleReviewContext, rights 3229 or 3228): its company, no
-- document of a process it may not view, rows of warehouses whose documents it may view; every amount and
-- price empty without right 3341.
DROP FUNCTION IF EXISTS Sal.SP_CostAndBenefitOFAlternativeValue(varchar, varchar, integer, integer, boolean);
CREATE FUNCTION Sal.SP_CostAndBenefitOFAlternativeValue(p_start varchar, p_end varchar, p_process integer,
                                                        p_customer integer, p_have_amount boolean)
RETURNS TABLE ("Row" bigint, RNObject integer, CodeObject varchar, NameObject varchar, ProcessName varchar,
               Qty numeric, Rate numeric, Amount numeric, AlternativeRate numeric, AlternativeAmount numeric,
               CostAndBenefit numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3229, 3228], false, '{}'::integer[]);
    RETURN QUERY
    WITH r AS (
        SELECT d.RNObject AS Obj, CASE WHEN f.IndexSpecial = 3 THEN -1 ELSE 1 END AS Sign,
               coalesce(d.PriQty, d.Qty) AS Qty, round(d.Qty * d.Rate, 0) AS Amount
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm AND f.IndexSpecial IN (2, 3)
         WHERE h.Company = v_ctx.Company AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND coalesce(h.IndexStatus, 0) <> 3 AND coalesce(d.DIndexStatus, 0) <> 3
           AND coalesce(d.KindOfService, 1) = 1 AND coalesce(d.IsGift, 0) <> 1
           AND (coalesce(p_process, 0) = 0 OR h.RefProcess = p_process)
           AND (coalesce(p_customer, 0) = 0 OR h.RefCustomer = p_customer)
           AND coalesce(h.RefProcess <> ALL (v_ctx.Hidden), true)
           AND (Main.Fun_IsInstallationRole() OR coalesce(d.RNCellar, h.RefCellar) IS NULL
                OR coalesce(d.RNCellar, h.RefCellar) = ANY (v_ctx.Cellars))),
    g AS (
        SELECT r.Obj, sum(r.Sign * r.Qty) AS Qty, sum(r.Sign * r.Amount) AS Amount,
               CASE WHEN v_ctx.Amounts THEN Sal.Fun_LastPurchaseRate(r.Obj, true) END AS Alt
          FROM r GROUP BY r.Obj)
    SELECT row_number() OVER (ORDER BY o.CodeObject, g.Obj), g.Obj, o.CodeObject::varchar, o.NameObject::varchar,
           (SELECT p.ProcessName FROM Sal.Tbl_DefineProcess p
             WHERE p.Company = v_ctx.Company AND p.RecNo = p_process)::varchar,
           g.Qty,
           CASE WHEN v_ctx.Amounts AND g.Qty <> 0 THEN round(g.Amount / g.Qty, 2) END,
           CASE WHEN v_ctx.Amounts THEN g.Amount END,
           g.Alt,
           CASE WHEN v_ctx.Amounts THEN round(g.Qty * coalesce(g.Alt, 0), 0) END,
           CASE WHEN v_ctx.Amounts THEN g.Amount - round(g.Qty * coalesce(g.Alt, 0), 0) END
      FROM g
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_ctx.Company AND o.RecNo = g.Obj
     WHERE NOT coalesce(p_have_amount, false) OR coalesce(g.Alt, 0) <> 0
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CostAndBenefitOFAlternativeValue(varchar, varchar, integer, integer, boolean)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CostAndBenefitOFAlternativeValue(varchar, varchar, integer, integer, boolean)
    TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_CostAndBenefitOFAlternativeValue(varchar, varchar, integer, integer, boolean) IS
    'Profit and loss adjusted to the replacement value per item sold. Called by TForm_Sal_CostAndBenefitOFAlternativeValue (sales/reports).';
