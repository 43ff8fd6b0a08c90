-- The handed-over cheques whose outcome of kind p_kind (209, 210 bank; 211 third party; 212, 213 lawyer; 218,
-- 219 debt buyer) a document dated p_date may record: handed over that way to p_party (null: to anyone),
-- document p_recno left out. The rule: Exr.Fun_ChequeStepFault.
CREATE OR REPLACE FUNCTION Exr.Fun_OutcomeCheques(p_company integer, p_kind integer, p_party integer, p_date varchar, p_recno integer DEFAULT 0)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT c.* FROM Exr.Fun_ChequeCandidates(p_company, p_kind, p_party, p_date, p_recno) c
$$;
REVOKE ALL ON FUNCTION Exr.Fun_OutcomeCheques(integer, integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_OutcomeCheques(integer, integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_OutcomeCheques IS
    'The handed-over cheques whose outcome a document may record. Called by the outcome window.';
