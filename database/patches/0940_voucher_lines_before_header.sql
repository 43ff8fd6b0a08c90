-- A new voucher's header is written once, with its final numbers, after its lines: the numbers are taken
-- last, under the numbering lock, and the header with them. The lines' key to their header may therefore
-- wait to the end of the transaction where a writer asks for it (SET CONSTRAINTS); for every other writer
-- it is checked at each statement, as before. Named here, so that the save can name it.
DO $$
DECLARE
    v_name name;
BEGIN
    SELECT c.conname INTO v_name FROM pg_constraint c
     WHERE c.conrelid = 'dbo.tbl_acc_detaildocumentaccounting'::regclass AND c.contype = 'f'
       AND c.confrelid = 'dbo.tbl_acc_headdocumentaccounting'::regclass;
    IF v_name IS DISTINCT FROM 'tbl_acc_detaildocumentaccounting_voucher' THEN
        EXECUTE format('ALTER TABLE dbo.Tbl_Acc_DetailDocumentAccounting RENAME CONSTRAINT %I TO %I', v_name,
                       'tbl_acc_detaildocumentaccounting_voucher');
    END IF;
END $$;
ALTER TABLE dbo.Tbl_Acc_DetailDocumentAccounting
    ALTER CONSTRAINT Tbl_Acc_DetailDocumentAccounting_Voucher DEFERRABLE INITIALLY IMMEDIATE;
