-- A sale header whose reserve flag, form, kind or process changes moves what its rows hold in reserve
-- (Sal.SP_KeepReservedStock), for every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_HeadDocument_Reserve()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Sal.SP_KeepReservedStock(NEW.Company, ARRAY(SELECT d.DRecNo FROM Sal.Tbl_DetailDocument d
                                                         WHERE d.Company = NEW.Company AND d.RefRecNo = NEW.RecNo
                                                         ORDER BY d.DRecNo));
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadDocument_Reserve() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadDocument_Reserve AFTER UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW WHEN ((OLD.Reserve, OLD.RefForm, OLD.RefProcess, OLD.IndexDocument)
                       IS DISTINCT FROM (NEW.Reserve, NEW.RefForm, NEW.RefProcess, NEW.IndexDocument))
    EXECUTE FUNCTION Sal.Trg_HeadDocument_Reserve();

COMMENT ON FUNCTION Sal.Trg_HeadDocument_Reserve IS
    'Moves the kept reserved stock of a sale document''s rows when its header''s reservation changes. Trigger function of Trg_HeadDocument_Reserve.';
COMMENT ON TRIGGER Trg_HeadDocument_Reserve ON Sal.Tbl_HeadDocument IS
    'Moves the kept reserved stock of the document''s rows (Sal.Trg_HeadDocument_Reserve).';
