-- A bank account or cash box that a save or delete of a treasury document takes money from (a change of
-- pg_temp.Tmp_Exr_Movements that is out, before Exr.SP_ApplyMovements applies them: also an edit that only
-- moves a payment to an earlier date, whose changes cancel out in the total) may not fall below zero
-- on any day from p_date on, up to the year's end, though its total stays above zero: a back-dated payment,
-- cheque or note cannot spend money that came in later. A total that falls below zero is left to
-- Exr.SP_ApplyMovements' refusal. Documents entered in date order pass without the dated reckoning: with
-- no other document dated from p_date on, the lowest balance from then on is the total. p_recno: the
-- document saved or deleted; p_word: what is done ("ذخیره" or "حذف"), for the message.
DROP FUNCTION IF EXISTS Exr.SP_CheckCashFromDate(integer, varchar, text);
CREATE OR REPLACE FUNCTION Exr.SP_CheckStockFromDate(p_company integer, p_recno integer, p_date varchar,
                                                      p_word text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_move record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument d
                    WHERE d.Company = p_company AND d.DocumentDate >= p_date AND d.RecNo <> p_recno) THEN
        RETURN;
    END IF;
    FOR v_move IN
        SELECT t.IsBank, t.RefAccount, t.RefValuta, sum(t.Amount) AS Amount
          FROM pg_temp.Tmp_Exr_Movements t
         GROUP BY t.IsBank, t.RefAccount, t.RefValuta
        HAVING bool_or(t.Amount < 0)
         ORDER BY t.IsBank, t.RefAccount, t.RefValuta
    LOOP
        IF coalesce((SELECT k.Movement FROM Exr.Tbl_KeptBalance k
                      WHERE k.Company = p_company AND k.IsBank = v_move.IsBank
                        AND k.RefAccount = v_move.RefAccount AND k.RefValuta = v_move.RefValuta), 0)
           + v_move.Amount
           + Exr.Fun_OpeningBalance(p_company, v_move.IsBank, v_move.RefAccount, v_move.RefValuta) >= 0
           AND Exr.Fun_StockLowest(p_company, v_move.IsBank, v_move.RefAccount, v_move.RefValuta, p_date, 0, 0) < 0 THEN
            RAISE EXCEPTION '%', 'با ' || p_word || CASE WHEN v_move.IsBank = 1
                                                        THEN ' این رکورد موجودی بانک منفی می شود.'
                                                        ELSE ' این رکورد موجودی صندوق منفی می شود.' END
                USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckStockFromDate(integer, integer, varchar, text) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckStockFromDate IS
    'Refuses a treasury document''s save or delete that takes a bank account or cash box below zero on a day from the date on. Called by Exr.SP_SaveDocument and Exr.SP_DeleteDocument.';
