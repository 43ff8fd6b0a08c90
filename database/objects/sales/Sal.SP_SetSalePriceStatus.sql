-- Moves declarations of the session's company (p_keys) a status step, under right 3117: 'confirm' (1 or 0 to
-- 2), 'reconfirm' (2 or 0 to 1), 'void' (1 or 2 to 3), 'resume' (3 or 0 to 1). A declaration not in a from
-- status is passed over; all but the void pass over one that a later sale (Reason 1) or a later declaration
-- (Reason 2) holds (Sal.Fun_SalePriceLaterUse). Returns one row per key: whether it changed and why not.
-- The state trigger holds the same rules for every other writer.
CREATE OR REPLACE FUNCTION Sal.SP_SetSalePriceStatus(p_keys integer[], p_action text, p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, Changed boolean, Reason integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_to smallint;
    v_from smallint[];
    v_head record;
    v_use record;
BEGIN
    PERFORM Clr.SP_RequireRight(3117);
    -- checked one session after the other (the state trigger takes the same lock)
    PERFORM Sal.SP_LockSalePriceItems(v_actor.Company);
    CASE p_action
        WHEN 'confirm' THEN v_to := 2; v_from := ARRAY[1, 0];
        WHEN 'reconfirm' THEN v_to := 1; v_from := ARRAY[2, 0];
        WHEN 'void' THEN v_to := 3; v_from := ARRAY[1, 2];
        WHEN 'resume' THEN v_to := 1; v_from := ARRAY[3, 0];
        ELSE RAISE EXCEPTION 'unknown status step %', p_action USING ERRCODE = 'invalid_parameter_value';
    END CASE;
    FOR v_head IN SELECT h.* FROM Sal.Tbl_HeadSalePrice h
                   WHERE h.Company = v_actor.Company AND h.RecNo = ANY (p_keys)
                   ORDER BY h.RecNo FOR UPDATE
    LOOP
        RecNo := v_head.RecNo;
        Changed := false;
        Reason := NULL;
        IF NOT v_head.IndexStatus = ANY (v_from) THEN
            RETURN NEXT;
            CONTINUE;
        END IF;
        IF v_to <> 3 THEN
            SELECT * INTO v_use FROM Sal.Fun_SalePriceLaterUse(v_head.Company, v_head.RecNo, v_head.StartDate,
                                                               v_head.RefValuta, v_head.RefSaleCenter,
                                                               v_head.RefSaleMethod, v_head.RefProcess);
            IF FOUND THEN
                Reason := v_use.Reason;
                RETURN NEXT;
                CONTINUE;
            END IF;
        END IF;
        UPDATE Sal.Tbl_HeadSalePrice h SET IndexStatus = v_to
         WHERE h.Company = v_head.Company AND h.RecNo = v_head.RecNo;
        Changed := true;
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SetSalePriceStatus(integer[], text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SetSalePriceStatus(integer[], text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SetSalePriceStatus IS
    'Confirms, takes back, voids or resumes declarations, passing over those later use holds. Called by the declaration window.';
