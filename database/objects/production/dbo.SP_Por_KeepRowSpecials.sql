-- A daily report's consumption rows are written anew on every save: before the old rows go, their stored
-- attributes (tag 6) and serials (tag 3) move to the new keys of the rows sent in their place
-- (pg_temp.Tmp_Por_Waster of dbo.SP_Por_SaveDocument: OldRowID the stored key the row was loaded with,
-- NewKey its new key). Only the report's own stored rows are taken, whatever key a caller sends.
CREATE OR REPLACE FUNCTION dbo.SP_Por_KeepRowSpecials(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- A new report's rows, or rows added since it was loaded, carry nothing to move.
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Waster WHERE OldRowID > 0) THEN
        RETURN;
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Por_KeptRows (OldRowID integer PRIMARY KEY, NewKey integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_KeptRows');
    TRUNCATE pg_temp.Tmp_Por_KeptRows;
    INSERT INTO pg_temp.Tmp_Por_KeptRows
    SELECT DISTINCT ON (w.OldRowID) w.OldRowID, w.NewKey
      FROM pg_temp.Tmp_Por_Waster w
     WHERE w.OldRowID > 0
       AND EXISTS (SELECT 1 FROM Tbl_Por_WasterObject o
                     JOIN Tbl_Por_ProductionObject p ON p.Company = o.Company AND p.DRecNo = o.RefDRecNo
                    WHERE o.Company = p_company AND o.RowID = w.OldRowID AND p.RefRecNo = p_recno)
     ORDER BY w.OldRowID, w.Product, w.Pos;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    UPDATE Clr.Tbl_DetailDocumentSpecial s SET RefWasterObject = k.NewKey
      FROM pg_temp.Tmp_Por_KeptRows k
     WHERE s.Company = p_company AND s.TagSystem = 6 AND s.RefWasterObject = k.OldRowID;
    UPDATE Tbl_Clr_SerialObject s SET RefDRecNoClr = k.NewKey
      FROM pg_temp.Tmp_Por_KeptRows k
     WHERE s.Company = p_company AND s.TagSystem = 3 AND s.RefDRecNoClr = k.OldRowID;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_KeepRowSpecials(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Por_KeepRowSpecials IS
    'Moves the stored attributes and serials of a daily report''s consumption rows to the keys they are saved under anew. Called by dbo.SP_Por_SaveDocument.';
