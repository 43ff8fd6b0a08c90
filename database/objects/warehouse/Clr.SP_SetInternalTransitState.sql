-- Moves one internal transit permit along a state change, with the weighing tickets' rights of the action
-- (15011-15014): 1 confirm (3 to 4), 2 back from confirmation (4 to 3), 3 close (4 to 6), 4 back from
-- closing (6 to 4). A permit in another state is passed over: the result is false.
CREATE OR REPLACE FUNCTION Clr.SP_SetInternalTransitState(p_id bigint, p_action integer, p_company integer DEFAULT NULL)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_from integer := (ARRAY[3, 4, 4, 6])[p_action];
    v_to integer := (ARRAY[4, 3, 6, 4])[p_action];
    v_found boolean;
BEGIN
    IF v_from IS NULL THEN
        RAISE EXCEPTION 'عملیات نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Clr.SP_RequireRight(15010 + p_action);
    -- The steps back are this function's own, with their rights asked above.
    PERFORM Main.SP_SwitchRule('Clr.InternalTransitBack', p_action IN (2, 4));
    UPDATE Tbl_Clr_HeadInternalTransit t SET IndexState = v_to, RefSeconder = v_actor.UserID
     WHERE t.Company = v_actor.Company AND t.HeadInternalTransitId = p_id AND t.IndexState = v_from;
    v_found := FOUND;
    PERFORM Main.SP_SwitchRule('Clr.InternalTransitBack', false);
    RETURN v_found;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetInternalTransitState(bigint, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetInternalTransitState(bigint, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SetInternalTransitState IS
    'Confirms, closes or takes back one internal transit permit under the action''s right. Called by the permit window.';
