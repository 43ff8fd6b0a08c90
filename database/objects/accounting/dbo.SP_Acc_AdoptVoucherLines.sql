-- What the lines of new vouchers written before their headers could not do without them, done for those
-- headers as written: the lines are held to their voucher's rules (dbo.Fun_Acc_HeadLinesRefusal, as new
-- lines), their amounts go to the kept balances, and with p_mark the vouchers are marked for the balance
-- check at commit. Called by dbo.Trg_Acc_HeadDocumentInserted (the voucher save does the same for its own
-- new voucher in its own statements).
-- One plan for every call (plan_cache_mode): planned for a company the statistics have not seen, the lines'
-- lookup by voucher took any index that begins with the company and read the company's lines for each
-- voucher, so that each save of a new company's vouchers cost more than the last (0.23 ms more a save for
-- every 500 vouchers of five lines in bench runs). It fires no trigger of its own; what it calls looks rows
-- up by key.
DROP FUNCTION IF EXISTS dbo.SP_Acc_AdoptVoucherLines(dbo.Tbl_Acc_HeadDocumentAccounting[], boolean, boolean);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AdoptVoucherLines(dbo.Tbl_Acc_HeadDocumentAccounting[], boolean, boolean,
                                                     boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_AdoptVoucherLines(p_heads dbo.Tbl_Acc_HeadDocumentAccounting[], p_mark boolean)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp
    SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_head Tbl_Acc_HeadDocumentAccounting;
    v_refusal text;
BEGIN
    -- A header at a time, in the order given: its lines are found by key (a join with the unnested headers
    -- costs more than the few lines it finds).
    FOREACH v_head IN ARRAY coalesce(p_heads, '{}') LOOP
        v_refusal := dbo.Fun_Acc_HeadLinesRefusal(v_head, true);
        IF v_refusal IS NOT NULL THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
        PERFORM Acc.SP_Acc_AppendBalanceDeltas(ARRAY(
            SELECT Acc.Fun_Acc_BalanceLine(v_head, d) FROM Tbl_Acc_DetailDocumentAccounting d
             WHERE d.Company = v_head.Company AND d.RefRecNo = v_head.RecNo));
        IF p_mark THEN
            -- A mark the lines left and no check has taken yet is checked at commit, with the header there.
            INSERT INTO Acc.Tbl_VoucherBalanceDue (Company, RecNo)
            SELECT v_head.Company, v_head.RecNo
             WHERE NOT EXISTS (SELECT 1 FROM Acc.Tbl_VoucherBalanceDue m
                                WHERE m.Company = v_head.Company AND m.RecNo = v_head.RecNo);
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AdoptVoucherLines(dbo.Tbl_Acc_HeadDocumentAccounting[], boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Acc_AdoptVoucherLines IS
    'Holds the lines of new vouchers written before their headers to the vouchers'' rules, adds them to the kept balances and marks them for the balance check. Called by dbo.Trg_Acc_HeadDocumentInserted.';
