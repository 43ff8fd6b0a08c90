-- The figures of the user's reconciliation: the account's balance in the books (its opening amount and its
-- book movements up to the date, the opening book items left out) and at the bank (brought forward and the
-- chosen statement's lines), the open items of each side by direction, and the two adjusted balances:
-- RSum the books' balance with the bank's open items, LSum the bank's with the books' open items. The open
-- items of both sides explain the difference of the two balances exactly when RSum equals LSum.
CREATE OR REPLACE FUNCTION Exr.Fun_BankVarianceBalances(p_company integer)
RETURNS TABLE (DebrisBook numeric, DebrisBank numeric, RSumTop numeric, LSumTop numeric, RSumBottom numeric,
               LSumBottom numeric, RSum numeric, LSum numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    w Exr.Tbl_VarianceWork%ROWTYPE;
    v_book numeric := 0;
    v_bank numeric := 0;
BEGIN
    SELECT * INTO w FROM Exr.Tbl_VarianceWork x WHERE x.Company = p_company AND x.UserID = v_user;
    IF v_user <> 0 AND w.RNAccountBank = ANY (dbo.Fun_Acc_HiddenAccountsBank()) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF FOUND AND w.RNAccountBank IS NOT NULL THEN
        v_book := Exr.Fun_OpeningBalance(p_company, 1::smallint, w.RNAccountBank, NULL)
                + coalesce((SELECT sum(b.Debtor - b.Creditor)
                              FROM dbo.Fun_Exr_BankBookItems(p_company, w.RNAccountBank, w.DocumentDate) b
                             WHERE b.IndexDocument <> 301), 0);
        v_bank := Exr.Fun_InvoiceBroughtForward(p_company, w.RNAccountBank, w.DocumentDate)
                + coalesce((SELECT sum(l.Creditor - l.Debtor) FROM Tbl_Exr_DetailInvoice l
                              JOIN Tbl_Exr_HeadInvoice i ON i.Company = l.Company AND i.RecNo = l.RefRecNo
                             WHERE l.Company = p_company AND l.RefRecNo = w.RNInvoice AND i.IndexState = 2), 0);
    END IF;
    RETURN QUERY
    SELECT v_book, v_bank, s.rt, s.lt, s.rb, s.lb, v_book + s.rt - s.rb, v_bank + s.lt - s.lb
      FROM (SELECT coalesce(sum(t.RCreditor) FILTER (WHERE t.AdvertRow = 0 AND t.RDebtor = 0), 0) AS rt,
                   coalesce(sum(t.RDebtor) FILTER (WHERE t.AdvertRow = 1 AND t.RCreditor = 0), 0) AS lt,
                   coalesce(sum(t.RDebtor) FILTER (WHERE t.AdvertRow = 0 AND t.RCreditor = 0), 0) AS rb,
                   coalesce(sum(t.RCreditor) FILTER (WHERE t.AdvertRow = 1 AND t.RDebtor = 0), 0) AS lb
              FROM Exr.Tbl_VarianceWorkItem t
             WHERE t.Company = p_company AND t.UserID = v_user AND t.Relation = 0) s;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_BankVarianceBalances(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_BankVarianceBalances(integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_BankVarianceBalances IS
    'The balances and open-item sums of the user''s reconciliation. Called by TForm_Exr_BankVariance.';
