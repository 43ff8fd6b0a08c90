-- Moves one weighing ticket along a state change: 1 confirm (3 to 4, right 15011), 2 take the confirmation
-- back (4 to 3, 15012; not once a warehouse document took one of its rows), 3 close (4 to 6, 15013),
-- 4 take the closing back (6 to 4, 15014). The ticket keeps who changed it last. A ticket of the company
-- in another state is passed over: the result is false.
CREATE OR REPLACE FUNCTION Clr.SP_SetWeightState(p_recno integer, p_action integer, p_company integer DEFAULT NULL)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_from integer := (ARRAY[3, 4, 4, 6])[p_action];
    v_to integer := (ARRAY[4, 3, 6, 4])[p_action];
    v_state integer;
BEGIN
    IF v_from IS NULL THEN
        RAISE EXCEPTION 'عملیات نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Clr.SP_RequireRight(15010 + p_action);
    SELECT w.IndexStatus INTO v_state FROM Clr.Tbl_HeadWeight w
     WHERE w.Company = v_actor.Company AND w.RecNo = p_recno FOR UPDATE;
    IF v_state IS DISTINCT FROM v_from THEN
        RETURN false;
    END IF;
    IF p_action = 2 AND EXISTS (SELECT 1 FROM Clr.Tbl_DetailWeight d
                                  JOIN Tbl_Clr_DetailDocument w ON w.Company = d.Company AND w.RefWeight = d.DRecNo
                                 WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno) THEN
        RAISE EXCEPTION 'سند توزین انتخابی در انبار استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- The steps back are this function's own, with their rights asked above.
    PERFORM Main.SP_SwitchRule('Clr.WeightStateBack', p_action IN (2, 4));
    UPDATE Clr.Tbl_HeadWeight w SET IndexStatus = v_to, RefSeconder = v_actor.UserID
     WHERE w.Company = v_actor.Company AND w.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('Clr.WeightStateBack', false);
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetWeightState(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetWeightState(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SetWeightState IS
    'Confirms, closes or takes back one weighing ticket under the action''s right; false when the ticket is not in the state the action starts from. Called by the ticket window (WeightData::fSetState).';
