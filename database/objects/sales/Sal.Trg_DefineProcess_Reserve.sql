-- A sale process whose reserving form or reserving status changes moves what its documents' rows hold in
-- reserve (Sal.SP_KeepReservedStock), for every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_DefineProcess_Reserve()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Sal.SP_KeepReservedStock(NEW.Company, ARRAY(
        SELECT d.DRecNo FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
         WHERE h.Company = NEW.Company AND h.RefProcess = NEW.RecNo ORDER BY d.DRecNo));
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DefineProcess_Reserve() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DefineProcess_Reserve AFTER UPDATE ON Sal.Tbl_DefineProcess
    FOR EACH ROW WHEN ((OLD.RefFormRsv, OLD.ReserveStatus) IS DISTINCT FROM (NEW.RefFormRsv, NEW.ReserveStatus))
    EXECUTE FUNCTION Sal.Trg_DefineProcess_Reserve();

COMMENT ON FUNCTION Sal.Trg_DefineProcess_Reserve IS
    'Moves the kept reserved stock of a process''s documents when its reservation rule changes. Trigger function of Trg_DefineProcess_Reserve.';
COMMENT ON TRIGGER Trg_DefineProcess_Reserve ON Sal.Tbl_DefineProcess IS
    'Moves the kept reserved stock of the process''s documents (Sal.Trg_DefineProcess_Reserve).';
