-- The balance of a bank account at the end of p_date: its opening amount and every document up to that
-- date, in the account's currency (rials for the base currency); p_rnvaluta other than 0 and the account's
-- currency gives 0. An account the session's user may not use is refused; every line is read, also of the
-- documents the user may not, so that a transfer with a hidden account still counts.
CREATE OR REPLACE FUNCTION Exr.SP_Stock(p_company integer, p_date varchar, p_rnaccountbank integer,
                                        p_rnvaluta integer DEFAULT 0)
RETURNS numeric LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_valuta integer;
BEGIN
    PERFORM Exr.SP_CheckBalanceReader(p_company, 1::smallint, p_rnaccountbank);
    SELECT coalesce(b.RNValuta, dbo.Fun_Acc_BaseValuta(p_company)) INTO v_valuta
      FROM Tbl_Acc_DefineAccountBank b WHERE b.Company = p_company AND b.RecNo = p_rnaccountbank;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF coalesce(p_rnvaluta, 0) NOT IN (0, v_valuta) THEN
        RETURN 0;
    END IF;
    RETURN Exr.Fun_OpeningBalance(p_company, 1::smallint, p_rnaccountbank, v_valuta)
           + coalesce((SELECT sum(m.Amount)
                         FROM Tbl_Exr_HeadDocument h
                        CROSS JOIN LATERAL Exr.Fun_DocumentMovements(h.Company, h.RecNo) m
                        WHERE h.Company = p_company
                          AND h.DocumentDate::text COLLATE "C" <= p_date::text COLLATE "C"
                          AND m.IsBank = 1 AND m.RefAccount = p_rnaccountbank), 0);
END $$;
REVOKE ALL ON FUNCTION Exr.SP_Stock(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_Stock(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_Stock IS
    'The balance of a bank account at a date. Called by fExrStockAccount.';
