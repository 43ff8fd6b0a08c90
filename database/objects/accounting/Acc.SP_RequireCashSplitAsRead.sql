-- Refuses a cash line's split save when the split stored is not the one its window read (p_read: each
-- counterpart line's amount, {"DRecNo": amount}; null or {} none), so that another user's split saved in
-- between is never written over unseen. Its refusal has SQLSTATE TV001, by which the window offers to read
-- the split again. The caller holds the voucher's classification lock.
CREATE OR REPLACE FUNCTION Acc.SP_RequireCashSplitAsRead(p_company integer, p_cash_line integer, p_read jsonb)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS ((SELECT r.DRecNo, sum(r.CashDebtor + r.CashCreditor) FROM Tbl_Acc_CashCircuit r
                 WHERE r.Company = p_company AND r.DRecNoCash = p_cash_line GROUP BY r.DRecNo
                HAVING sum(r.CashDebtor + r.CashCreditor) <> 0)
               EXCEPT
               (SELECT k::integer, v::numeric FROM jsonb_each_text(coalesce(p_read, '{}')) AS e(k, v)
                 WHERE v::numeric <> 0))
       OR EXISTS ((SELECT k::integer, v::numeric FROM jsonb_each_text(coalesce(p_read, '{}')) AS e(k, v)
                    WHERE v::numeric <> 0)
                  EXCEPT
                  (SELECT r.DRecNo, sum(r.CashDebtor + r.CashCreditor) FROM Tbl_Acc_CashCircuit r
                    WHERE r.Company = p_company AND r.DRecNoCash = p_cash_line GROUP BY r.DRecNo)) THEN
        RAISE EXCEPTION 'اطلاعات توسط کاربر دیگری تغییر کرده است' USING ERRCODE = 'TV001';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_RequireCashSplitAsRead(integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_RequireCashSplitAsRead IS
    'Refuses a cash split save whose stored split changed since its window read it. Called by dbo.SP_Acc_SaveCashManagement.';
