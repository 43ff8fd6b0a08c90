-- A cash box that a save or delete of a cash document takes money from (the net changes of
-- pg_temp.Tmp_Exr_Movements, before Exr.SP_ApplyMovements applies them) may not fall below zero on any day
-- from p_date on, up to the year's end, though its total stays above zero: a back-dated payment cannot
-- spend money that came in later. A total that falls below zero is left to Exr.SP_ApplyMovements' refusal.
-- p_word: what is done ("ذخیره" or "حذف"), for the message.
CREATE OR REPLACE FUNCTION Exr.SP_CheckCashFromDate(p_company integer, p_date varchar, p_word text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_move record;
BEGIN
    FOR v_move IN
        SELECT t.RefAccount, t.RefValuta, sum(t.Amount) AS Amount
          FROM pg_temp.Tmp_Exr_Movements t
         WHERE t.IsBank = 0
         GROUP BY t.RefAccount, t.RefValuta
        HAVING sum(t.Amount) < 0
         ORDER BY t.RefAccount, t.RefValuta
    LOOP
        IF coalesce((SELECT k.Movement FROM Exr.Tbl_KeptBalance k
                      WHERE k.Company = p_company AND k.IsBank = 0 AND k.RefAccount = v_move.RefAccount
                        AND k.RefValuta = v_move.RefValuta), 0)
           + v_move.Amount + Exr.Fun_OpeningBalance(p_company, 0::smallint, v_move.RefAccount, v_move.RefValuta) >= 0
           AND Exr.Fun_StockLowest(p_company, 0::smallint, v_move.RefAccount, v_move.RefValuta, p_date, 0, 0) < 0 THEN
            RAISE EXCEPTION '%', 'با ' || p_word || ' این رکورد موجودی صندوق منفی می شود.'
                USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckCashFromDate(integer, varchar, text) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckCashFromDate IS
    'Refuses a cash document''s save or delete that takes a box below zero on a day from the date on. Called by Exr.SP_SaveDocument and Exr.SP_DeleteDocument.';
