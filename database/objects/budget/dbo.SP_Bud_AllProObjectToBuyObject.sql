-- Derives the purchase forecast of a period, centre, budget kind and branch from the production forecast:
-- each day's production of the period's production rows of that kind and branch (any cost centre) is
-- exploded through the product's tree of its making method down to the materials at the bottom (each level
-- its consumption with its normal waste per unit of the level above, a second unit counted in the main
-- unit); every material gets a purchase row in its main unit (the first one of the item kept, or a new one
-- with its opening stock) whose days hold the need as QtyPro, and an unpaid day whose purchase
-- followed its need buys the new need.
-- Days booked into a budget voucher keep their figures. One transaction, set-based, with the caller's
-- rights. Returns the number of purchase rows derived.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_AllProObjectToBuyObject(p_company integer, p_period integer,
                                                             p_centre integer, p_kind integer, p_arm integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, NULL, p_arm);
    CREATE TEMP TABLE IF NOT EXISTS pg_temp.tbud_needs
        (RNObject integer, RNScruple integer, RNCalendar integer, Qty numeric, RecNo integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tbud_needs');
    DELETE FROM pg_temp.tbud_needs;
    INSERT INTO pg_temp.tbud_needs (RNObject, RNScruple, RNCalendar, Qty)
    WITH RECURSIVE x AS (
        SELECT c.id, c.RNObject, c.KindOfService, c.RNScruple, d.RNCalendar,
               coalesce(d.ProObject, 0) * coalesce(c.ConSumption, 0) * (1 + coalesce(c.Overheadtime, 0) / 100.0) AS Qty,
               1 AS depth
          FROM dbo.Tbl_Bud_ProObject p
          JOIN dbo.Tbl_Bud_ProObjectDetail d ON d.Company = p.Company AND d.RNProObject = p.RecNo
                                            AND coalesce(d.ProObject, 0) <> 0
          JOIN dbo.Tbl_Por_NewProductTree r ON r.Company = p.Company AND coalesce(r.Parent, 0) = 0
                                           AND r.RNObject = p.RNObject AND r.KindOfService = 1
                                           AND r.MethodsCode = coalesce(p.MethodsCode,
                                                                        dbo.Fun_Bud_ItemMethod(p.Company, p.RNObject))
          JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = p.Company AND c.Parent = r.id
         WHERE p.Company = p_company AND p.RefMaster = p_period AND p.BudgetKind = p_kind
           AND coalesce(p.RNArm, 0) = coalesce(p_arm, 0)
        UNION ALL
        SELECT c.id, c.RNObject, c.KindOfService, c.RNScruple, x.RNCalendar,
               x.Qty * coalesce(c.ConSumption, 0) * (1 + coalesce(c.Overheadtime, 0) / 100.0), x.depth + 1
          FROM x JOIN dbo.Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = x.id
         WHERE x.depth < 64)
    SELECT x.RNObject, o.RNScruple, x.RNCalendar,
           round(sum(CASE WHEN o.RNSecScruple IS NOT NULL AND x.RNScruple = o.RNSecScruple
                               AND x.RNScruple IS DISTINCT FROM o.RNScruple AND coalesce(o.Equal, 0) <> 0
                          THEN x.Qty / o.Equal * coalesce(o.Each, 1) ELSE x.Qty END), 4)
      FROM x
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = x.RNObject
     WHERE x.KindOfService = 1
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Por_NewProductTree c WHERE c.Company = p_company AND c.Parent = x.id)
     GROUP BY 1, 2, 3;

    INSERT INTO dbo.Tbl_Bud_BuyObject (Company, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, RNObject,
                                       RNScruple, PeriodStart)
    SELECT p_company,
           coalesce((SELECT max(b.Row) FROM dbo.Tbl_Bud_BuyObject b
                      WHERE b.Company = p_company AND b.RefMaster = p_period AND b.RNCostCenter = p_centre
                        AND b.BudgetKind = p_kind AND coalesce(b.RNArm, 0) = coalesce(p_arm, 0)), 0)
             + row_number() OVER (ORDER BY o.CodeObject, n.RNObject),
           p_period, p_centre, p_kind, nullif(p_arm, 0), n.RNObject, n.RNScruple,
           dbo.Fun_Bud_OpeningStock(p_company, n.RNObject, p_period)
      FROM (SELECT DISTINCT RNObject, RNScruple FROM pg_temp.tbud_needs) n
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = n.RNObject
     WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_BuyObject b
                        WHERE b.Company = p_company AND b.RefMaster = p_period AND b.RNCostCenter = p_centre
                          AND b.BudgetKind = p_kind AND coalesce(b.RNArm, 0) = coalesce(p_arm, 0)
                          AND b.RNObject = n.RNObject);
    UPDATE pg_temp.tbud_needs t
       SET RecNo = (SELECT min(b.RecNo) FROM dbo.Tbl_Bud_BuyObject b
                     WHERE b.Company = p_company AND b.RefMaster = p_period AND b.RNCostCenter = p_centre
                       AND b.BudgetKind = p_kind AND coalesce(b.RNArm, 0) = coalesce(p_arm, 0)
                       AND b.RNObject = t.RNObject);
    INSERT INTO dbo.Tbl_Bud_BuyObjectDetail (Company, RNBuyObject, RNCalendar)
    SELECT p_company, r.RecNo, c.Id
      FROM (SELECT DISTINCT RecNo FROM pg_temp.tbud_needs) r
      JOIN dbo.Tbl_Cos_Calendar c ON c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0
    ON CONFLICT (Company, RNBuyObject, RNCalendar) DO NOTHING;
    -- The whole need again: a day whose production went keeps no old need.
    UPDATE dbo.Tbl_Bud_BuyObjectDetail d
       SET QtyPro = t.Qty,
           QtyBuy = CASE WHEN d.Pay IS NULL AND (d.QtyBuy IS NULL OR d.QtyBuy = d.QtyPro) THEN t.Qty ELSE d.QtyBuy END
      FROM (SELECT r.RecNo, c.Id AS RNCalendar, n.Qty
              FROM (SELECT DISTINCT RecNo FROM pg_temp.tbud_needs) r
              CROSS JOIN dbo.Tbl_Cos_Calendar c
              LEFT JOIN pg_temp.tbud_needs n ON n.RecNo = r.RecNo AND n.RNCalendar = c.Id
             WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0) t
     WHERE d.Company = p_company AND d.RNBuyObject = t.RecNo AND d.RNCalendar = t.RNCalendar
       AND d.AdvertNo IS NULL AND d.QtyPro IS DISTINCT FROM t.Qty;
    SELECT count(DISTINCT RecNo) INTO v_count FROM pg_temp.tbud_needs;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_AllProObjectToBuyObject(integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_AllProObjectToBuyObject IS
    'Derives the purchase forecast from the production forecast through the product trees. Called by TForm_Bud_BuyObject.';
