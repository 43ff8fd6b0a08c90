-- Moves the kept balances by the rows of pg_temp.Tmp_Exr_Movements (IsBank, RefAccount, RefValuta, Amount),
-- each under its row's lock, in key order so that two savers never wait for each other in a circle. A
-- balance that would fall below zero by this change is refused, and the caller's transaction with it;
-- a saver who waited for another's lock sees the balance that one left.
CREATE OR REPLACE FUNCTION Exr.SP_ApplyMovements(p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_move record;
    v_movement numeric;
    v_name text;
BEGIN
    FOR v_move IN
        SELECT t.IsBank, t.RefAccount, t.RefValuta, sum(t.Amount) AS Amount
          FROM pg_temp.Tmp_Exr_Movements t
         GROUP BY t.IsBank, t.RefAccount, t.RefValuta
        HAVING sum(t.Amount) <> 0
         ORDER BY t.IsBank, t.RefAccount, t.RefValuta
    LOOP
        INSERT INTO Exr.Tbl_KeptBalance AS k (Company, IsBank, RefAccount, RefValuta, Movement)
        VALUES (p_company, v_move.IsBank, v_move.RefAccount, v_move.RefValuta, v_move.Amount)
        ON CONFLICT (Company, IsBank, RefAccount, RefValuta) DO UPDATE SET Movement = k.Movement + EXCLUDED.Movement
        RETURNING k.Movement INTO v_movement;
        IF v_move.Amount < 0
           AND v_movement + Exr.Fun_OpeningBalance(p_company, v_move.IsBank, v_move.RefAccount, v_move.RefValuta) < 0 THEN
            IF v_move.IsBank = 1 THEN
                SELECT b.CodeAccount INTO v_name FROM Tbl_Acc_DefineAccountBank b
                 WHERE b.Company = p_company AND b.RecNo = v_move.RefAccount;
                RAISE EXCEPTION 'موجودی حساب بانکی % کافی نیست', coalesce(v_name, v_move.RefAccount::text)
                    USING ERRCODE = 'check_violation';
            END IF;
            SELECT c.CodeCash INTO v_name FROM Tbl_Acc_DefineCash c
             WHERE c.Company = p_company AND c.RecNo = v_move.RefAccount;
            RAISE EXCEPTION 'موجودی صندوق % کافی نیست', coalesce(v_name, v_move.RefAccount::text)
                USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    DELETE FROM pg_temp.Tmp_Exr_Movements;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_ApplyMovements(integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_ApplyMovements IS
    'Applies a saving transaction''s bank and cash movements to the kept balances, refusing a negative one. Called by Exr.SP_SaveDocument, Exr.SP_DeleteDocument and Exr.SP_SaveAccounting.';
