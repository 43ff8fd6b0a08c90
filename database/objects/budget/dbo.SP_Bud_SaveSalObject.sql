-- Saves the session's sales forecast list (its temporary table Tbl_Bud_TempSalObject) as the rows of one
-- period, revenue centre, budget kind and branch: a row without a key becomes a new row, the others change
-- their row; every row then has a day row for each working day of the period. Runs with the caller's rights
-- (402 new, 403 change, held by the tables). Every row needs an item and a unit; a row in use (its item's
-- production forecast keeps stock, or a day is booked) keeps its item, unit and counterparty. The making
-- method is the item's active root's, whatever the list says.
-- p_version: the version of the period's forecasts of this kind ('bud.salesforecast') the window read with its
-- list; a forecast changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveSalObject(integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveSalObject(p_company integer, p_centre integer, p_period integer,
                                                   p_kind integer, p_arm integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_count integer;
    v_bad text;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, 1, p_arm);
    PERFORM Main.SP_CheckRecordVersion('bud.salesforecast', p_company, ARRAY[p_period::text], p_version);
    IF EXISTS (SELECT 1 FROM pg_temp.Tbl_Bud_TempSalObject t
                WHERE t.Company = p_company AND (t.RNScruple IS NULL OR t.RNScruple = 0)) THEN
        RAISE EXCEPTION 'لطفا واحدسنجش  را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tbl_Bud_TempSalObject t
                WHERE t.Company = p_company
                  AND NOT CASE WHEN t.KindOfService = 2
                               THEN EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s
                                             WHERE s.Company = p_company AND s.RecNo = t.RNObject)
                               ELSE EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineObject o
                                             WHERE o.Company = p_company AND o.RecNo = t.RNObject) END) THEN
        RAISE EXCEPTION 'لطفا محصول/خدمات را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT dbo.Fun_Bud_SalObjectInUse(p_company, s.RecNo) INTO v_bad
      FROM pg_temp.Tbl_Bud_TempSalObject t
      JOIN dbo.Tbl_Bud_SalObject s ON s.Company = p_company AND s.RecNo = t.RecNo
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) <> 0
       AND (s.KindOfService, s.RNObject, s.RNScruple, coalesce(s.RNFormal, 0))
           IS DISTINCT FROM (coalesce(t.KindOfService, 1)::smallint, t.RNObject, t.RNScruple, coalesce(t.RNFormal, 0))
       AND dbo.Fun_Bud_SalObjectInUse(p_company, s.RecNo) IS NOT NULL
     LIMIT 1;
    IF v_bad IS NOT NULL THEN
        RAISE EXCEPTION '%', v_bad USING ERRCODE = 'check_violation';
    END IF;

    UPDATE dbo.Tbl_Bud_SalObject s
       SET Row = t.Row, KindOfService = coalesce(t.KindOfService, 1), RNObject = t.RNObject,
           MethodsCode = CASE WHEN coalesce(t.KindOfService, 1) = 1 THEN dbo.Fun_Bud_ItemMethod(p_company, t.RNObject) END,
           RNScruple = t.RNScruple, RNFormal = nullif(t.RNFormal, 0), StateFormal = t.StateFormal, Des = t.Des
      FROM pg_temp.Tbl_Bud_TempSalObject t
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) <> 0 AND s.Company = p_company AND s.RecNo = t.RecNo
       AND s.RefMaster = p_period AND s.RNCostCenter = p_centre AND s.BudgetKind = p_kind
       AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM dbo.SP_Bud_ForecastListKeys('Sal', p_company, v_count);

    INSERT INTO dbo.Tbl_Bud_SalObject (Company, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, KindOfService,
                                       RNObject, MethodsCode, RNScruple, RNFormal, StateFormal, Des)
    SELECT p_company, t.Row, p_period, p_centre, p_kind, nullif(p_arm, 0), coalesce(t.KindOfService, 1), t.RNObject,
           CASE WHEN coalesce(t.KindOfService, 1) = 1 THEN dbo.Fun_Bud_ItemMethod(p_company, t.RNObject) END,
           t.RNScruple, nullif(t.RNFormal, 0), t.StateFormal, t.Des
      FROM pg_temp.Tbl_Bud_TempSalObject t
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) = 0
     ORDER BY t.Row, t.AutoNumber;
    GET DIAGNOSTICS v_count = ROW_COUNT;

    PERFORM dbo.SP_Bud_ForecastWorkingDays('Sal', p_company, p_period, p_centre, p_kind, p_arm);
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveSalObject(integer, integer, integer, integer, integer, bigint) TO
    tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveSalObject IS
    'Saves the session''s sales forecast list with its working days. Called by TForm_Bud_SalObject.';
