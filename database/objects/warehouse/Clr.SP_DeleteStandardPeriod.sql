-- Deletes a standard period of the session's company (right 1318) unless it is in use, together with its
-- standard, actual and real rates and its calendar, in one transaction.
CREATE OR REPLACE FUNCTION Clr.SP_DeleteStandardPeriod(p_recno integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(1318);
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_standardperiod'));
    PERFORM 1 FROM Tbl_Clr_StandardPeriod p WHERE p.Company = v_actor.Company AND p.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دوره پیدا نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF Clr.Fun_StandardPeriodInUse(v_actor.Company, p_recno) THEN
        RAISE EXCEPTION 'از دوره انتخابی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- Rates of a period not in use are all zero: its actual and real rate rows go with the standard ones.
    DELETE FROM Tbl_Clr_StandardRate r WHERE r.Company = v_actor.Company AND r.RNPeriod = p_recno;
    DELETE FROM Tbl_Clr_ActualRate r WHERE r.Company = v_actor.Company AND r.RNPeriod = p_recno;
    DELETE FROM Tbl_Clr_RealRate r WHERE r.Company = v_actor.Company AND r.RNPeriod = p_recno;
    DELETE FROM Tbl_Cos_Calendar c WHERE c.Company = v_actor.Company AND c.RNPeriod = p_recno;
    DELETE FROM Tbl_Clr_StandardPeriod p WHERE p.Company = v_actor.Company AND p.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteStandardPeriod(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteStandardPeriod(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteStandardPeriod IS
    'Deletes a standard period with its rates of every family and its calendar. Called by TForm_Clr_StandardPeriod.';
