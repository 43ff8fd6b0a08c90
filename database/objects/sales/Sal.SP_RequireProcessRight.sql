-- Refuses, as a missing privilege, a session user who holds none of the asked rights on a form of a sale
-- process, with Sal.Fun_ProcessRightRefusal's message.
CREATE OR REPLACE FUNCTION Sal.SP_RequireProcessRight(p_process integer, p_form integer, VARIADIC p_rights text[])
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refusal text := Sal.Fun_ProcessRightRefusal(p_process, p_form, VARIADIC p_rights);
BEGIN
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RequireProcessRight(integer, integer, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_RequireProcessRight(integer, integer, text[]) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_RequireProcessRight IS
    'Raises Sal.Fun_ProcessRightRefusal''s message when the session user holds none of the asked process rights. Called by the sale functions that save, delete or change the state of a document of a process.';
