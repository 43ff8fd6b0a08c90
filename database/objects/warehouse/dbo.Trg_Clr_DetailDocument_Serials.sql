-- A document row's serials go with the row. When the row changes its warehouse, kind or quantity, they are
-- written again, so that their row trigger takes the new movement and the serial stock moves by the
-- difference.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DetailDocument_Serials()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM Tbl_Clr_SerialObject s USING Clr_Old_Rows o
         WHERE s.Company = o.Company AND s.TagSystem = 1 AND s.RefDRecNoClr = o.DRecNo;
        RETURN NULL;
    END IF;
    -- The posting's and pricing's marking of states and references moves no warehouse, kind or quantity.
    IF Main.Fun_RuleSwitchedOff('Clr.StateOnly') THEN
        RETURN NULL;
    END IF;
    -- (a change's old rows paired with their rows as the statement left them, each looked up by its key:
    -- linear, and the plan kept for the function serves a statement of any size)
    UPDATE Tbl_Clr_SerialObject s SET RefDRecNoClr = s.RefDRecNoClr
      FROM Clr_Old_Rows o
      JOIN LATERAL (SELECT n.Company, n.DRecNo, n.DRNCellar, n.DIndexDocument, n.PriValue FROM Tbl_Clr_DetailDocument n
                     WHERE n.DRecNo = o.DRecNo OFFSET 0) n ON n.Company = o.Company
     WHERE s.Company = n.Company AND s.TagSystem = 1 AND s.RefDRecNoClr = n.DRecNo
       AND (n.DRNCellar IS DISTINCT FROM o.DRNCellar OR n.DIndexDocument IS DISTINCT FROM o.DIndexDocument
            OR n.PriValue IS DISTINCT FROM o.PriValue);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Clr_DetailDocument_Serials() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_DetailDocument_Serials AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows NEW TABLE AS Clr_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Clr_DetailDocument_Serials();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailDocument_SerialsDelete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Clr_DetailDocument_Serials();

COMMENT ON FUNCTION dbo.Trg_Clr_DetailDocument_Serials IS
    'Deletes the serials of deleted document rows and writes again those of rows whose movement changed. Trigger function of Trg_Clr_DetailDocument_Serials and _SerialsDelete.';
COMMENT ON TRIGGER Trg_Clr_DetailDocument_Serials ON Tbl_Clr_DetailDocument IS
    'Moves the serial stock with the rows'' changes (dbo.Trg_Clr_DetailDocument_Serials).';
COMMENT ON TRIGGER Trg_Clr_DetailDocument_SerialsDelete ON Tbl_Clr_DetailDocument IS
    'Deletes the serials of deleted rows (dbo.Trg_Clr_DetailDocument_Serials).';
