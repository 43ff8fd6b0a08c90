-- The right a save of an asset document kind asks: the kind's new right for a new document, its edit
-- right otherwise; a kind without rights is a caller's error, not a user's.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_RequireKindRight(p_right_new integer, p_right_edit integer, p_new boolean,
                                                       p_what text, p_kind integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_right_new IS NULL THEN
        RAISE EXCEPTION '% kind %', p_what, p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE WHEN p_new THEN p_right_new ELSE p_right_edit END);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_RequireKindRight(integer, integer, boolean, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Ass_RequireKindRight IS
    'Requires the new or edit right of an asset document kind. Called by the acquisition and exit saves.';
