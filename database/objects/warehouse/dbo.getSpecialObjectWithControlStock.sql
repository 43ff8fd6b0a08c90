-- The attribute text of a user's scratch set of special values (Clr.Tbl_DetailTempSpecial.AutoNumber):
-- each value trimmed between "<<" and ">>", in the order of the group's per-row specials. p_check 1: the
-- stock key, only the specials whose stock is kept (ControlStock); 0: every per-row special. Specials of the
-- unit-of-measure kind (7) carry quantities, not attributes, and are left out. Empty when none.
CREATE OR REPLACE FUNCTION dbo.getSpecialObjectWithControlStock(p_autonumber integer, p_check integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(string_agg('<<' || btrim(v.SpecialValue) || '>>', '' ORDER BY g.Priority, g.RNSpecial), '')
      FROM Clr.Tbl_DetailTempSpecial t
      JOIN Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber
      JOIN Clr.Tbl_DefineGroupObjectSpec g ON g.Company = t.Company AND g.RNGroup = t.RNGroup AND g.SpecType = 2
                                          AND g.RNSpecial = v.SpecialID
      JOIN Clr.Tbl_NewDefineSpecial s ON s.Company = t.Company AND s.RecNo = v.SpecialID
     WHERE t.AutoNumber = p_autonumber AND s.IndexKind <> 7 AND (p_check = 0 OR g.ControlStock = 1)
$$;
GRANT EXECUTE ON FUNCTION dbo.getSpecialObjectWithControlStock(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.getSpecialObjectWithControlStock IS
    'The attribute text (stock key) of a scratch set of special values. Called by Clr.SP_PostDocumentSpecial, Clr.SP_RowSpecialKeys and the row specials window.';
