-- Every new warehouse document line carries its header's replication hold (none without a header), whoever
-- wrote it: one look-up per header of the statement, so that a writer may give the hold in its own insert
-- and the rows' trigger (Rep.Trg_Clr_SendStatus) is spared.
CREATE OR REPLACE FUNCTION Rep.Trg_Clr_SendStatusCheck()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Each header found by its key alone (OFFSET 0 keeps the company out of the index search), the company
    -- checked on what the key finds, whatever the statistics know of a new company's headers.
    IF EXISTS (SELECT 1
                 FROM (SELECT DISTINCT n.Company, n.RefRecNo, n.StatusSend FROM Rep_New_Lines n) n
                WHERE n.StatusSend IS DISTINCT FROM
                      coalesce((SELECT h.StatusSend
                                  FROM (SELECT h.Company, h.StatusSend FROM Tbl_Clr_HeadDocument h
                                         WHERE h.RecNo = n.RefRecNo OFFSET 0) h
                                 WHERE h.Company = n.Company), 0)) THEN
        RAISE EXCEPTION '%', 'وضعیت ارسال ردیف سند انبار با سرصفحه آن یکی نیست.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Clr_SendStatusCheck() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_SendStatusCheck AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Rep_New_Lines FOR EACH STATEMENT WHEN (NOT Main.Fun_SparedRowRule('Rep.SendStatusCheck'))
    EXECUTE FUNCTION Rep.Trg_Clr_SendStatusCheck();

COMMENT ON FUNCTION Rep.Trg_Clr_SendStatusCheck IS
    'Refuses new warehouse document lines whose replication hold is not their header''s. Trigger of Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Clr_SendStatusCheck ON Tbl_Clr_DetailDocument IS
    'Refuses a line whose replication hold is not its header''s (Rep.Trg_Clr_SendStatusCheck).';
