-- Closes a warehouse for a fiscal year (right 1301) in one transaction: a closing document (1160) dated on
-- the year's last day, saved through the warehouse save in the user's name, with one row per item, place and
-- attribute text holding a positive balance of the year, which empties the warehouse; then confirmed and
-- marked as the system's. Refused unless the warehouse's status is 1, and for a warehouse whose documents
-- the user may not view.
DROP FUNCTION IF EXISTS dbo.SP_Clr_CloseYear(text, integer, integer);
CREATE FUNCTION dbo.SP_Clr_CloseYear(p_fiscal_year text, p_cellar integer, p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_cellar Tbl_Clr_DefineCellar%ROWTYPE;
    v_end text;
    v_status text;
    v_lines jsonb;
    v_recno integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1301);
    -- The balances it empties the warehouse of are those the user may see.
    PERFORM Clr.SP_RequireCellarRight(p_cellar, 'ViewDocument');
    SELECT * INTO v_cellar FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = p_cellar FOR UPDATE;
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = p_fiscal_year;
    IF v_cellar.RecNo IS NULL OR v_end IS NULL THEN
        RAISE EXCEPTION 'انبار یا سال مالی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF Clr.Fun_Clr_GetStatuseCloseDocument(v_company, v_cellar.CodeCellar, p_fiscal_year, 0) <> '1' THEN
        RAISE EXCEPTION '%', 'به دلیل ' || Clr.Fun_Clr_GetStatuseCloseDocument(v_company, v_cellar.CodeCellar, p_fiscal_year, 1)
            || ' امکان صدور سند پایان دوره وجود ندارد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT jsonb_agg(jsonb_build_object('RNObject', b.RNObject, 'RNScruple', o.RNScruple, 'Value', b.Remain,
                                        'RNPhysical', b.RNPhysical, 'SerialObject', nullif(b.SerialObject, ''),
                                        'Des', 'بستن سال مالی') ORDER BY o.CodeObject, b.RNPhysical, b.SerialObject)
      INTO v_lines
      FROM Clr.Fun_CellarYearBalances(v_company, p_cellar, p_fiscal_year) b
      JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = b.RNObject
     WHERE b.Remain > 0;
    IF v_lines IS NULL THEN
        RAISE EXCEPTION 'کالایی دارای مانده در این انبار وجود ندارد' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.CloseYear', true);
    v_recno := dbo.SP_Clr_SaveDocument(
        jsonb_build_object('Company', v_company, 'IndexDocument', 1160, 'FiscalYear', p_fiscal_year,
                           'DocumentDate', v_end, 'RNCellar', p_cellar, 'IndexBase', 1000, 'AutoPrice', 1,
                           'SumPrice', 0, 'System', 1, 'DateDetection', '    /  /  '),
        v_lines);
    PERFORM Main.SP_SwitchRule('Clr.CloseYear', false);
    UPDATE Tbl_Clr_DetailDocument d SET DIndexState = 2 WHERE d.Company = v_company AND d.RefRecNo = v_recno;
    UPDATE Tbl_Clr_HeadDocument h SET IndexState = 2, SeconderID = v_actor.UserID, System = 1
     WHERE h.Company = v_company AND h.RecNo = v_recno;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_CloseYear(text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_CloseYear(text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_CloseYear IS
    'Issues the closing document of a warehouse for a fiscal year; returns its RecNo. Called by the year closing window.';
