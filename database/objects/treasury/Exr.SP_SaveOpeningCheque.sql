-- Saves one opening received cheque (Exr.Fun_OpeningCheques) in the caller's transaction through the one
-- opening save (Exr.SP_SaveOpening, kind 207): its receipt (Established, no articles) dated before the first
-- fiscal year and, for a cheque with a bank (IndexNow 3) or a lawyer (4), its opening hand-over (208), under
-- the cheque's lock; the cheque's own rules are Exr.Fun_OpeningReceiptCheque's. p_row: the row's columns by
-- their lower-case names (RecNo and DRecNo of a stored row, 0 or missing for a new one).
-- Result: the receipt document and its line.
DROP FUNCTION IF EXISTS Exr.SP_SaveOpeningCheque(integer, jsonb);
CREATE FUNCTION Exr.SP_SaveOpeningCheque(p_company integer, p_row jsonb)
RETURNS TABLE (RecNo integer, DRecNo integer)
LANGUAGE sql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT s.RecNo, s.DRecNo FROM Exr.SP_SaveOpening(p_company, 207, p_row) s
$$;
REVOKE ALL ON FUNCTION Exr.SP_SaveOpeningCheque(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveOpeningCheque(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveOpeningCheque IS
    'Saves an opening received cheque with its opening hand-over, in the caller''s transaction; the contract is in the file''s head. Called by the opening cheques window.';
