-- The received cheques a hand-over (208) dated p_date may take, document p_recno left out; with p_valuta only
-- those in that currency (the currency of the bank account they go to). The rule: Exr.Fun_ChequeStepFault.
CREATE OR REPLACE FUNCTION Exr.Fun_HandOverCheques(p_company integer, p_date varchar, p_recno integer DEFAULT 0, p_valuta integer DEFAULT NULL)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT c.* FROM Exr.Fun_ChequeCandidates(p_company, 208, NULL, p_date, p_recno) c
     WHERE p_valuta IS NULL OR c.RNValuta = p_valuta
$$;
REVOKE ALL ON FUNCTION Exr.Fun_HandOverCheques(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_HandOverCheques(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_HandOverCheques IS
    'The received cheques a hand-over may take. Called by the hand-over window.';
