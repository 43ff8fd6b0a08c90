-- Deletes an opening received cheque (Exr.SP_SaveOpeningCheque) in the caller's transaction through the one
-- opening delete (Exr.SP_DeleteOpening, kind 207): its opening hand-over, then its receipt. Needs right 212;
-- refused while another session edits the receipt, and for a cheque a later step took (under its lock).
DROP FUNCTION IF EXISTS Exr.SP_DeleteOpeningCheque(integer, integer);
CREATE FUNCTION Exr.SP_DeleteOpeningCheque(p_company integer, p_recno integer)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT Exr.SP_DeleteOpening(p_company, 207, p_recno)
$$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteOpeningCheque(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteOpeningCheque(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteOpeningCheque IS
    'Deletes an opening received cheque with its opening hand-over, in the caller''s transaction. Called by the opening cheques window.';
