-- The settlement of a shop document, one operation a call, in the caller's transaction, for the session's
-- user (right 3098; the delete 3099) at one of the user's boxes:
-- 1 open: the document's settlement, made when missing; paid now (kind 0) by cash or card alone (p_index 0
--   or 1) it has its one line of that method for the whole amount;
-- 2 confirm: the document takes its method p_index, the settling user and its settled status (2, 3, 4), as
--   its lines pay; a settled document's lines and header then stay as they are (the triggers hold them)
--   until the delete (4) takes the settlement back;
-- 3 new line of method p_index (0-4) as the last line, for what is left to settle (a return-invoice line
--   gets its amount when its invoice is chosen); refused when nothing is left;
-- 4 delete: the settlement goes (not while a line of it is exported) and a settled document is registered again;
-- 5 instalments (kind 1, credit): the lines become the prepayment, by method p_pre_method, and the
--   instalments, by method p_inst_method, from the header's count, interval, first date and interest rate:
--   simple interest of the rate on what is left after the prepayment, spread with the rest in whole rials
--   over the instalments, the last taking what rounding left.
-- Result: the settlement's Id (0 after a delete).
CREATE OR REPLACE FUNCTION Sal.SP_SaveRecieveAndClearing(p_operation integer, p_parent integer, p_index integer DEFAULT 0,
                                                         p_inst_method integer DEFAULT 2, p_pre_method integer DEFAULT 1,
                                                         p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    d Sal.Tbl_Store_HeadDocument%ROWTYPE;
    s Tbl_RecieveAndClearing%ROWTYPE;
    v_paid numeric;
    v_left numeric;
    v_share numeric;
    v_profit numeric;
    k integer;
BEGIN
    IF p_operation NOT BETWEEN 1 AND 5 THEN
        RAISE EXCEPTION '%', 'عملیات تسویه نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_user <> 0 AND NOT Main.Fun_HasRight(CASE WHEN p_operation = 4 THEN 3099 ELSE 3098 END) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    d := Sal.SP_Store_TakeSettledDocument(v_company, v_user, p_parent);
    SELECT * INTO s FROM Tbl_RecieveAndClearing c WHERE c.Company = v_company AND c.Id_StoreHead = d.Id FOR UPDATE;
    IF s.Id IS NULL AND p_operation <> 1 THEN
        RAISE EXCEPTION '%', 'برای سند تسویه حساب ثبت نشده است.' USING ERRCODE = 'no_data_found';
    END IF;
    IF s.Id IS NULL THEN
        INSERT INTO Tbl_RecieveAndClearing (Company, DocumentDate, Id_StoreHead, PayStartDate, IssuantID)
        VALUES (v_company, d.DocumentDate, d.Id, Sal.Fun_SolarAddMonths(d.DocumentDate, 1), nullif(v_user, 0))
        RETURNING * INTO s;
    END IF;
    SELECT coalesce(sum(l.Amount), 0) INTO v_paid FROM Tbl_RecieveAndClearingDetails l
     WHERE l.Company = v_company AND l.Id_Head = s.Id;
    v_left := d.SumTot + s.ProfitAmount - v_paid;

    IF p_operation = 1 THEN
        IF p_index NOT BETWEEN 0 AND 2 THEN
            RAISE EXCEPTION '%', 'روش تسویه نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        IF s.RecieptMethod IS DISTINCT FROM p_index::smallint AND d.IndexStatus < 2 THEN
            UPDATE Tbl_RecieveAndClearing c SET RecieptMethod = p_index WHERE c.Company = v_company AND c.Id = s.Id;
        END IF;
        IF s.PayKindIndex = 0 AND p_index IN (0, 1) AND d.IndexStatus < 2 THEN
            -- Cash or card alone: one line of that method for the whole amount, unless a line is exported.
            IF NOT EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = v_company AND l.Id_Head = s.Id
                              AND (l.ExrDocumentNo <> 0 OR l.AdvertExrDRecNo IS NOT NULL)) THEN
                DELETE FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = v_company AND l.Id_Head = s.Id
                   AND (l.PayMethod_Index <> p_index OR l.Row > 1);
                UPDATE Tbl_RecieveAndClearingDetails l SET Amount = d.SumTot + s.ProfitAmount, Status_Index = 1
                 WHERE l.Company = v_company AND l.Id_Head = s.Id AND l.Amount <> d.SumTot + s.ProfitAmount;
                IF NOT FOUND AND NOT EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l
                                              WHERE l.Company = v_company AND l.Id_Head = s.Id) THEN
                    INSERT INTO Tbl_RecieveAndClearingDetails (Id_Head, Company, Row, PayMethod_Index, PayDate, Amount, Status_Index)
                    VALUES (s.Id, v_company, 1, p_index, s.DocumentDate, d.SumTot + s.ProfitAmount, 1);
                END IF;
            END IF;
        END IF;
    ELSIF p_operation = 2 THEN
        IF p_index NOT BETWEEN 0 AND 2 THEN
            RAISE EXCEPTION '%', 'روش تسویه نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        IF d.IndexStatus >= 2 AND s.RecieptMethod IS DISTINCT FROM p_index::smallint THEN
            RAISE EXCEPTION '%', 'سند تسویه شده و قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tbl_RecieveAndClearing c SET RecieptMethod = p_index
         WHERE c.Company = v_company AND c.Id = s.Id AND c.RecieptMethod IS DISTINCT FROM p_index::smallint;
        PERFORM Sal.SP_Store_SetSettledStatus(v_company, v_user, d.Id, p_index);
    ELSIF p_operation = 3 THEN
        IF p_index NOT BETWEEN 0 AND 4 THEN
            RAISE EXCEPTION '%', 'روش تسویه نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        IF v_left = 0 THEN
            RAISE EXCEPTION '%', 'مبلغی برای تسویه وجود ندارد!' USING ERRCODE = 'check_violation';
        END IF;
        INSERT INTO Tbl_RecieveAndClearingDetails (Id_Head, Company, Row, PayMethod_Index, PayDate, Amount)
        SELECT s.Id, v_company, coalesce(max(l.Row), 0) + 1, p_index, s.DocumentDate,
               CASE WHEN p_index = 4 THEN 0 ELSE greatest(v_left, 0) END
          FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = v_company AND l.Id_Head = s.Id;
        PERFORM Sal.SP_Store_SetSettledStatus(v_company, v_user, d.Id, NULL, true);
    ELSIF p_operation = 4 THEN
        IF EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = v_company AND l.Id_Head = s.Id
                      AND (l.ExrDocumentNo <> 0 OR l.AdvertExrDRecNo IS NOT NULL)) THEN
            RAISE EXCEPTION '%', '!برای سند جاری سند خزانه داری صادر شده است' USING ERRCODE = 'check_violation';
        END IF;
        -- The way back from a settled document: its settlement goes whole and it is registered again.
        PERFORM Main.SP_SwitchRule('Sal.StoreSettle', true);
        DELETE FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = v_company AND l.Id_Head = s.Id;
        DELETE FROM Tbl_RecieveAndClearing c WHERE c.Company = v_company AND c.Id = s.Id;
        IF d.IndexStatus >= 2 THEN
            UPDATE Sal.Tbl_Store_HeadDocument h SET IndexStatus = 1, Id_RecieptMethod = NULL, SeconderID = NULL,
                   ModifyDate = localtimestamp
             WHERE h.Company = v_company AND h.Id = d.Id;
        END IF;
        PERFORM Main.SP_SwitchRule('Sal.StoreSettle', false);
        RETURN 0;
    ELSE
        IF s.PayKindIndex <> 1 THEN
            RAISE EXCEPTION '%', 'اقساط تنها برای فروش اعتباری محاسبه می شود.' USING ERRCODE = 'check_violation';
        END IF;
        IF p_inst_method NOT BETWEEN 0 AND 3 OR p_pre_method NOT BETWEEN 0 AND 3 THEN
            RAISE EXCEPTION '%', 'روش تسویه نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(s.PayStartDate), false) THEN
            RAISE EXCEPTION '%', 'تاریخ اولین قسط نامعتبر است.' USING ERRCODE = 'check_violation';
        END IF;
        IF s.Prepayment > d.SumTot THEN
            RAISE EXCEPTION '%', 'مبلغ پیش دریافت بیش از مبلغ فاکتور است.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = v_company AND l.Id_Head = s.Id
                      AND (l.ExrDocumentNo <> 0 OR l.AdvertExrDRecNo IS NOT NULL)) THEN
            RAISE EXCEPTION '%', '!برای سند جاری سند خزانه داری صادر شده است' USING ERRCODE = 'check_violation';
        END IF;
        DELETE FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = v_company AND l.Id_Head = s.Id;
        v_left := d.SumTot - s.Prepayment;
        v_profit := CASE WHEN s.HasProfit = 1 THEN round(v_left * s.ProfitRate / 100, 0) ELSE 0 END;
        UPDATE Tbl_RecieveAndClearing c SET ProfitAmount = v_profit, ModifyDate = localtimestamp
         WHERE c.Company = v_company AND c.Id = s.Id;
        IF s.Prepayment > 0 THEN
            INSERT INTO Tbl_RecieveAndClearingDetails (Id_Head, Company, Row, PayMethod_Index, PayDate, Amount, Des)
            VALUES (s.Id, v_company, 1, p_pre_method, s.DocumentDate, s.Prepayment, 'پیش دریافت');
        END IF;
        v_share := trunc((v_left + v_profit) / s.PayNumber, 0);
        FOR k IN 1 .. s.PayNumber LOOP
            INSERT INTO Tbl_RecieveAndClearingDetails (Id_Head, Company, Row, PayMethod_Index, PayDate, Amount, Des)
            VALUES (s.Id, v_company, k + CASE WHEN s.Prepayment > 0 THEN 1 ELSE 0 END, p_inst_method,
                    Sal.Fun_SolarAddMonths(s.PayStartDate, (k - 1) * s.PayInterval),
                    CASE WHEN k < s.PayNumber THEN v_share ELSE v_left + v_profit - v_share * (s.PayNumber - 1) END,
                    'قسط ' || k);
        END LOOP;
        PERFORM Sal.SP_Store_SetSettledStatus(v_company, v_user, d.Id, NULL, true);
    END IF;
    RETURN s.Id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveRecieveAndClearing(integer, integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveRecieveAndClearing(integer, integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveRecieveAndClearing IS
    'Opens, confirms, adds a line to, deletes or spreads into instalments the settlement of a shop document. Called by the settlement window''s data layer (ShopSettlementData).';
