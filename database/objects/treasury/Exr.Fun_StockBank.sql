-- The lowest balance of a bank account, in its currency, from p_date on when p_num goes in on that date
-- (p_typestock 1) or out (any other), the stored line p_drecno (when above 0: the line changed or deleted)
-- left out; rounded to 3 decimals. An account the session's user may not use is refused.
CREATE OR REPLACE FUNCTION Exr.Fun_StockBank(p_company integer, p_date varchar, p_rnaccountbank integer,
                                             p_num numeric, p_typestock integer, p_drecno integer)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_valuta integer;
BEGIN
    -- The account table's row security hides the accounts the user may not use.
    SELECT coalesce(b.RNValuta, dbo.Fun_Acc_BaseValuta(p_company)) INTO v_valuta
      FROM Tbl_Acc_DefineAccountBank b WHERE b.Company = p_company AND b.RecNo = p_rnaccountbank;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN round(Exr.Fun_StockLowest(p_company, 1::smallint, p_rnaccountbank, v_valuta, p_date,
                                     CASE WHEN p_typestock = 1 THEN p_num ELSE -p_num END, p_drecno), 3);
END $$;
GRANT EXECUTE ON FUNCTION Exr.Fun_StockBank(integer, varchar, integer, numeric, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_StockBank IS
    'The lowest balance of a bank account from a date on with a pending change. Called by fExrErrorStock.';
