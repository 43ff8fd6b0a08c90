-- A record sent to other servers stays as it was sent where the current server's rule for its form
-- forbids a change after sending: a change here would part this server's copy from theirs. Applied
-- changes do not fire it (a subscription applies as a replica); a row held back has not been sent.
CREATE OR REPLACE FUNCTION Rep.Trg_ChangeAfterSend()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT (Rep.Fun_FormRule(OLD.Company, Rep.Fun_FormFamily(TG_TABLE_SCHEMA, TG_TABLE_NAME))).ChangeSend
       AND coalesce((to_jsonb(OLD) ->> 'statussend')::integer, 0) <> 2
       AND NOT Main.Fun_RuleSwitchedOff('rep.sendstatus')
       AND Rep.Fun_TableSent(OLD.Company, TG_TABLE_SCHEMA, TG_TABLE_NAME) THEN
        RAISE EXCEPTION '%', 'این اطلاعات برای دیگر شعب ارسال شده امکان تغییر نیست'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_ChangeAfterSend() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend BEFORE UPDATE OR DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend BEFORE UPDATE OR DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend BEFORE UPDATE OR DELETE ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend BEFORE UPDATE OR DELETE ON Sal.Tbl_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend BEFORE UPDATE OR DELETE ON Tbl_Acc_HeadDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
CREATE OR REPLACE TRIGGER Trg_Rep_ChangeAfterSend BEFORE UPDATE OR DELETE ON Tbl_Acc_DetailDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_ChangeAfterSend();
COMMENT ON FUNCTION Rep.Trg_ChangeAfterSend IS
    'Refuses a change of a sent record whose form''s server-access rule forbids a change after sending. Trigger of the warehouse, sale and voucher document tables.';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Tbl_Clr_HeadDocument IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Tbl_Clr_DetailDocument IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Sal.Tbl_HeadDocument IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Sal.Tbl_DetailDocument IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Tbl_Acc_HeadDocumentAccounting IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
COMMENT ON TRIGGER Trg_Rep_ChangeAfterSend ON Tbl_Acc_DetailDocumentAccounting IS 'No change after sending (Rep.Trg_ChangeAfterSend).';
