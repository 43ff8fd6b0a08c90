-- A record sent to other servers stays as it was sent where the current server's rule for its form
-- forbids a change after sending: a change here would part this server's copy from theirs. Applied
-- changes do not fire it (a subscription applies as a replica); a row held back has not been sent.
-- Checked once a statement over its old rows, each company once: a document's save or pricing changes
-- thousands of rows, and a row trigger asked the rule for every one of them.
CREATE OR REPLACE FUNCTION Rep.Trg_ChangeAfterSend()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_held boolean := TG_TABLE_NAME IN ('tbl_clr_headdocument', 'tbl_clr_detaildocument');
BEGIN
    IF Main.Fun_RuleSwitchedOff('rep.sendstatus') THEN
        RETURN NULL;
    END IF;
    FOR v_company IN SELECT DISTINCT o.Company FROM old_rows o LOOP
        IF NOT (Rep.Fun_FormRule(v_company, Rep.Fun_FormFamily(TG_TABLE_SCHEMA, TG_TABLE_NAME))).ChangeSend
           AND Rep.Fun_TableSent(v_company, TG_TABLE_SCHEMA, TG_TABLE_NAME)
           AND (NOT v_held OR EXISTS (SELECT 1 FROM old_rows o WHERE o.Company = v_company
                                         AND coalesce((to_jsonb(o) ->> 'statussend')::integer, 0) <> 2)) THEN
            RAISE EXCEPTION '%', 'این اطلاعات برای دیگر شعب ارسال شده امکان تغییر نیست'
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_ChangeAfterSend() FROM PUBLIC;
DROP TRIGGER IF EXISTS Trg_Rep_ChangeAfterSend ON Tbl_Clr_HeadDocument;
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend AFTER UPDATE ON Tbl_Clr_HeadDocument REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_DeleteAfterSend AFTER DELETE ON Tbl_Clr_HeadDocument REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
DROP TRIGGER IF EXISTS Trg_Rep_ChangeAfterSend ON Tbl_Clr_DetailDocument;
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend AFTER UPDATE ON Tbl_Clr_DetailDocument REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_DeleteAfterSend AFTER DELETE ON Tbl_Clr_DetailDocument REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
DROP TRIGGER IF EXISTS Trg_Rep_ChangeAfterSend ON Sal.Tbl_HeadDocument;
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend AFTER UPDATE ON Sal.Tbl_HeadDocument REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_DeleteAfterSend AFTER DELETE ON Sal.Tbl_HeadDocument REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
DROP TRIGGER IF EXISTS Trg_Rep_ChangeAfterSend ON Sal.Tbl_DetailDocument;
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend AFTER UPDATE ON Sal.Tbl_DetailDocument REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_DeleteAfterSend AFTER DELETE ON Sal.Tbl_DetailDocument REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
DROP TRIGGER IF EXISTS Trg_Rep_ChangeAfterSend ON Tbl_Acc_HeadDocumentAccounting;
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend AFTER UPDATE ON Tbl_Acc_HeadDocumentAccounting REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_DeleteAfterSend AFTER DELETE ON Tbl_Acc_HeadDocumentAccounting REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
DROP TRIGGER IF EXISTS Trg_Rep_ChangeAfterSend ON Tbl_Acc_DetailDocumentAccounting;
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend AFTER UPDATE ON Tbl_Acc_DetailDocumentAccounting REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_DeleteAfterSend AFTER DELETE ON Tbl_Acc_DetailDocumentAccounting REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
COMMENT ON FUNCTION Rep.Trg_ChangeAfterSend IS
    'Refuses a change of a sent record whose form''s server-access rule forbids a change after sending. Trigger of the warehouse, sale and voucher document tables.';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Tbl_Clr_HeadDocument IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Tbl_Clr_DetailDocument IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Sal.Tbl_HeadDocument IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Sal.Tbl_DetailDocument IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Tbl_Acc_HeadDocumentAccounting IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Tbl_Acc_DetailDocumentAccounting IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_DeleteAfterSend ON Tbl_Clr_HeadDocument IS 'No deletion after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_DeleteAfterSend ON Tbl_Clr_DetailDocument IS 'No deletion after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_DeleteAfterSend ON Sal.Tbl_HeadDocument IS 'No deletion after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_DeleteAfterSend ON Sal.Tbl_DetailDocument IS 'No deletion after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_DeleteAfterSend ON Tbl_Acc_HeadDocumentAccounting IS 'No deletion after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_DeleteAfterSend ON Tbl_Acc_DetailDocumentAccounting IS 'No deletion after sending (Rep.Trg_ChangeAfterSend).';
