-- What one stored treasury document moves in bank accounts (IsBank 1) and cash boxes (0), per currency: the
-- sum of its lines' movements (Exr.Fun_DocumentLineMovements).
CREATE OR REPLACE FUNCTION Exr.Fun_DocumentMovements(p_company integer, p_recno integer)
RETURNS TABLE (IsBank smallint, RefAccount integer, RefValuta integer, Amount numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT m.IsBank, m.RefAccount, m.RefValuta, sum(m.Amount)
      FROM Exr.Fun_DocumentLineMovements(p_company, p_recno) m
     GROUP BY m.IsBank, m.RefAccount, m.RefValuta
$$;

COMMENT ON FUNCTION Exr.Fun_DocumentMovements IS
    'The bank and cash movements of one stored treasury document. Called by Exr.SP_SaveDocument, Exr.SP_DeleteDocument, Exr.SP_SaveAccounting and Exr.Fun_RecomputeBalances.';
