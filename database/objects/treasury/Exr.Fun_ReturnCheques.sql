-- The received cheques a return dated p_date may give back to their drawer p_receiver (null: any drawer): in
-- the cash boxes of the user's cashier, document p_recno left out. The rule: Exr.Fun_ChequeStepFault.
CREATE OR REPLACE FUNCTION Exr.Fun_ReturnCheques(p_company integer, p_receiver integer, p_date varchar, p_recno integer DEFAULT 0)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT c.* FROM Exr.Fun_ChequeCandidates(p_company, 215, p_receiver, p_date, p_recno) c
$$;
REVOKE ALL ON FUNCTION Exr.Fun_ReturnCheques(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_ReturnCheques(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_ReturnCheques IS
    'The received cheques a return to their drawer may take. Called by the return window.';
