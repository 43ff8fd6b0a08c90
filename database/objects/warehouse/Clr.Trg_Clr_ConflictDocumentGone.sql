-- A count tag whose surplus or shortage document goes (deleted, or taken away by setting an older document
-- of the warehouse back to temporary) no longer names it, and is open to be settled again once neither is
-- left: for every writer, since the documents go by several paths.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_ConflictDocumentGone()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Its own step back (Clr.Trg_Clr_CountSettledRules).
    PERFORM Main.SP_SwitchRule('Clr.CountSettledBack', true);
    UPDATE Tbl_Clr_HeadSupplyTag t
       SET RNExcess = CASE WHEN t.RNExcess = OLD.RecNo THEN 0 ELSE t.RNExcess END,
           RNLack = CASE WHEN t.RNLack = OLD.RecNo THEN 0 ELSE t.RNLack END,
           Status = CASE WHEN t.Status = 1 AND (t.RNExcess = OLD.RecNo OR t.RNExcess = 0)
                              AND (t.RNLack = OLD.RecNo OR t.RNLack = 0) THEN 0 ELSE t.Status END
     WHERE t.Company = OLD.Company AND OLD.RecNo IN (t.RNExcess, t.RNLack);
    -- Likewise the documents of the serial count.
    UPDATE Tbl_Clr_HeadSupplyTag t
       SET RNExcess1 = CASE WHEN t.RNExcess1 = OLD.RecNo THEN 0 ELSE t.RNExcess1 END,
           RNLack1 = CASE WHEN t.RNLack1 = OLD.RecNo THEN 0 ELSE t.RNLack1 END,
           Status1 = CASE WHEN (t.RNExcess1 = OLD.RecNo OR t.RNExcess1 = 0)
                               AND (t.RNLack1 = OLD.RecNo OR t.RNLack1 = 0) THEN 0 ELSE t.Status1 END
     WHERE t.Company = OLD.Company AND OLD.RecNo IN (t.RNExcess1, t.RNLack1);
    PERFORM Main.SP_SwitchRule('Clr.CountSettledBack', false);
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_ConflictDocumentGone() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_ConflictDocumentGone ON Tbl_Clr_HeadDocument;
CREATE TRIGGER Trg_Clr_ConflictDocumentGone AFTER DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW WHEN (OLD.IndexDocument IN (1012, 1133)) EXECUTE FUNCTION Clr.Trg_Clr_ConflictDocumentGone();

COMMENT ON FUNCTION Clr.Trg_Clr_ConflictDocumentGone IS
    'Opens a count tag again when its surplus or shortage document goes. Trigger of Tbl_Clr_HeadDocument.';
COMMENT ON TRIGGER Trg_Clr_ConflictDocumentGone ON Tbl_Clr_HeadDocument IS
    'Opens a count tag again when its surplus or shortage document goes.';
