-- The received guarantee cheques a document dated p_date may make ordinary (214): in the cash boxes of the
-- user's cashier, nothing done with them since, document p_recno left out. The rule: Exr.Fun_ChequeStepFault.
CREATE OR REPLACE FUNCTION Exr.Fun_GuaranteeCheques(p_company integer, p_date varchar, p_recno integer DEFAULT 0)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT c.* FROM Exr.Fun_ChequeCandidates(p_company, 214, NULL, p_date, p_recno) c
$$;
REVOKE ALL ON FUNCTION Exr.Fun_GuaranteeCheques(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_GuaranteeCheques(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_GuaranteeCheques IS
    'The guarantee cheques a document may make ordinary. Called by the guarantee window.';
