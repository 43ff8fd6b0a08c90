-- Sets the main-unit and second-unit rates of one kind (1 standard, 2 actual) of a rate row of the session's
-- company, right 1287; refused for a negative rate or rates the stock card already uses. p_version: the
-- version of the rate row ('clr.standardrate') its window read; one changed since is refused (SQLSTATE
-- TV001).
DROP FUNCTION IF EXISTS Clr.SP_SaveStandardRate(integer, integer, text, text, integer);
CREATE OR REPLACE FUNCTION Clr.SP_SaveStandardRate(p_recno integer, p_kind integer, p_pri text, p_for text,
                                                   p_company integer DEFAULT NULL, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_rate record;
    v_pri numeric := Clr.Fun_RateNumber(p_pri);
    v_for numeric := Clr.Fun_RateNumber(p_for);
BEGIN
    PERFORM Clr.SP_RequireRight(1287);
    IF p_kind NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع نرخ نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_pri IS NULL OR v_for IS NULL OR v_pri < 0 OR v_for < 0 THEN
        RAISE EXCEPTION 'نرخ نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT r.* INTO v_rate FROM Tbl_Clr_StandardRate r
     WHERE r.Company = v_actor.Company AND r.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'نرخ پیدا نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('clr.standardrate', v_actor.Company, ARRAY[p_recno::text], p_version);
    IF Clr.Fun_StandardRateLocked(v_actor.Company, v_rate.RNPeriod, v_rate.RNObject, p_kind) THEN
        RAISE EXCEPTION 'نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Clr_StandardRate r
       SET PriStandardRate = CASE WHEN p_kind = 1 THEN round(v_pri, 3) ELSE r.PriStandardRate END,
           ForStandardRate = CASE WHEN p_kind = 1 THEN round(v_for, 3) ELSE r.ForStandardRate END,
           PriActualRate = CASE WHEN p_kind = 2 THEN round(v_pri, 3) ELSE r.PriActualRate END,
           ForActualRate = CASE WHEN p_kind = 2 THEN round(v_for, 3) ELSE r.ForActualRate END
     WHERE r.Company = v_actor.Company AND r.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveStandardRate(integer, integer, text, text, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveStandardRate(integer, integer, text, text, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveStandardRate IS
    'Sets one kind of rates of a rate row unless the stock card uses them or it changed since read. Called by TForm_Clr_StandardRate.';
