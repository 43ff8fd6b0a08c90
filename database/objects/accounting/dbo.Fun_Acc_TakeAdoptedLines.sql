-- Whether the voucher save has already brought, in this transaction, the lines of that voucher written
-- before its header into the kept balances (dbo.SP_Acc_AdoptVoucherLines); the save's mark is taken away,
-- so it serves one header. The mark is a rule of this backend's transaction (Main.SP_SwitchRule), which only the
-- installation role's functions set. Called by dbo.Trg_Acc_HeadDocumentInserted.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_TakeAdoptedLines(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rule text := 'voucher lines adopted ' || p_company || ' ' || p_recno;
BEGIN
    IF NOT Main.Fun_RuleSwitchedOff(v_rule) THEN
        RETURN false;
    END IF;
    PERFORM Main.SP_SwitchRule(v_rule, false);
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_TakeAdoptedLines(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Acc_TakeAdoptedLines IS
    'Whether the voucher save already adopted a new voucher''s lines in this transaction, taking its mark away. Called by dbo.Trg_Acc_HeadDocumentInserted.';
