-- Derives the production forecast of a period, cost centre, budget kind and branch from the sales forecast:
-- every goods item sold in the period's sales rows of that kind and branch (any revenue centre) that has an
-- active product tree gets a production row (the first one of the item and unit kept, or a new one with the
-- item's opening stock), and each working day's sales quantity becomes the day's QtySale; a day whose
-- production followed its sales (or had none) produces what it sells. Then the days' stock is recomputed. One transaction, set-based,
-- with the caller's rights. Returns the number of production rows derived.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_AllSalObjectToProObject(p_company integer, p_period integer,
                                                             p_centre integer, p_kind integer, p_arm integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, 0, p_arm);
    CREATE TEMP TABLE IF NOT EXISTS pg_temp.tbud_salesdays
        (RNObject integer, RNScruple integer, RNCalendar integer, Qty numeric, RecNo integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tbud_salesdays');
    DELETE FROM pg_temp.tbud_salesdays;
    INSERT INTO pg_temp.tbud_salesdays (RNObject, RNScruple, RNCalendar, Qty)
    SELECT s.RNObject, s.RNScruple, d.RNCalendar, sum(coalesce(d.Qty, 0))
      FROM dbo.Tbl_Bud_SalObject s
      JOIN dbo.Tbl_Bud_SalObjectDetail d ON d.Company = s.Company AND d.RNSalObject = s.RecNo
     WHERE s.Company = p_company AND s.RefMaster = p_period AND s.BudgetKind = p_kind AND s.KindOfService = 1
       AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0) AND dbo.Fun_Bud_ItemMethod(p_company, s.RNObject) IS NOT NULL
     GROUP BY 1, 2, 3;

    INSERT INTO dbo.Tbl_Bud_ProObject (Company, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, RNObject,
                                       MethodsCode, RNScruple, PeriodStart)
    SELECT p_company,
           coalesce((SELECT max(p.Row) FROM dbo.Tbl_Bud_ProObject p
                      WHERE p.Company = p_company AND p.RefMaster = p_period AND p.RNCostCenter = p_centre
                        AND p.BudgetKind = p_kind AND coalesce(p.RNArm, 0) = coalesce(p_arm, 0)), 0)
             + row_number() OVER (ORDER BY o.CodeObject, n.RNObject),
           p_period, p_centre, p_kind, nullif(p_arm, 0), n.RNObject, dbo.Fun_Bud_ItemMethod(p_company, n.RNObject),
           n.RNScruple, dbo.Fun_Bud_OpeningStock(p_company, n.RNObject, p_period)
      FROM (SELECT DISTINCT RNObject, RNScruple FROM pg_temp.tbud_salesdays) n
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = n.RNObject
     WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_ProObject p
                        WHERE p.Company = p_company AND p.RefMaster = p_period AND p.RNCostCenter = p_centre
                          AND p.BudgetKind = p_kind AND coalesce(p.RNArm, 0) = coalesce(p_arm, 0)
                          AND p.RNObject = n.RNObject AND p.RNScruple = n.RNScruple);

    UPDATE pg_temp.tbud_salesdays t
       SET RecNo = (SELECT min(p.RecNo) FROM dbo.Tbl_Bud_ProObject p
                     WHERE p.Company = p_company AND p.RefMaster = p_period AND p.RNCostCenter = p_centre
                       AND p.BudgetKind = p_kind AND coalesce(p.RNArm, 0) = coalesce(p_arm, 0)
                       AND p.RNObject = t.RNObject AND p.RNScruple = t.RNScruple);
    INSERT INTO dbo.Tbl_Bud_ProObjectDetail (Company, RNProObject, RNCalendar)
    SELECT p_company, r.RecNo, c.Id
      FROM (SELECT DISTINCT RecNo FROM pg_temp.tbud_salesdays) r
      JOIN dbo.Tbl_Cos_Calendar c ON c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0
    ON CONFLICT (Company, RNProObject, RNCalendar) DO NOTHING;
    UPDATE dbo.Tbl_Bud_ProObjectDetail d
       SET QtySale = t.Qty,
           ProObject = CASE WHEN d.ProObject IS NULL OR d.ProObject = d.QtySale THEN t.Qty ELSE d.ProObject END
      FROM pg_temp.tbud_salesdays t
     WHERE d.Company = p_company AND d.RNProObject = t.RecNo AND d.RNCalendar = t.RNCalendar;
    PERFORM dbo.SP_Bud_ProObjectStock(p_company, p_period);
    SELECT count(DISTINCT RecNo) INTO v_count FROM pg_temp.tbud_salesdays;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_AllSalObjectToProObject(integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_AllSalObjectToProObject IS
    'Derives the production forecast from the sales forecast. Called by TForm_Bud_ProObject.';
