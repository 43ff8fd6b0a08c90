-- The attribute text of the rows of a document being saved (pg_temp.Tmp_Clr_Lines) that have the user's
-- scratch sets of special values attached: the stock key of the first of them, worked out here from the
-- values, so that a row's attribute always says what its values are. Rows without attached sets keep theirs.
-- Runs inside dbo.SP_Clr_SaveDocument before the row checks.
CREATE OR REPLACE FUNCTION Clr.SP_RowSpecialKeys(p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    UPDATE pg_temp.Tmp_Clr_Lines l SET SerialObject = nullif(k.SerialObject, '')
      FROM (SELECT DISTINCT ON (t.RefDRecNo) t.RefDRecNo, t.RNObject,
                   dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1) AS SerialObject
              FROM Clr.Tbl_DetailTempSpecial t
             WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1 AND t.RefDRecNo > 0
               AND t.Selected = 1
             ORDER BY t.RefDRecNo, t.Row, t.AutoNumber) k
     WHERE k.RefDRecNo = l.AutoNumber AND k.RNObject = l.RNObject;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RowSpecialKeys(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_RowSpecialKeys IS
    'Sets the attribute text of the rows being saved from their attached special values. Called by dbo.SP_Clr_SaveDocument.';
