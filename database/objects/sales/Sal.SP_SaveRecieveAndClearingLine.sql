-- Saves the columns of one settlement line that its method lets the user write (right 3098, the
-- document at one of the user's boxes), or deletes the line (p_delete). p_line: Id and the line's columns by
-- name in any letter case; a column not sent keeps its value. Always: PayDate, Des, Status_Index; the amount
-- only where the document is settled by a combination of methods or on credit; a cheque's series, branch and
-- account number and bank; a card payment's, cheque's or deposit receipt's serial; a card payment's terminal
-- (its bank account, branch and account number come with it); a deposit receipt's bank account, one the user
-- may read; a return-invoice line's invoice, which sets the amount to the smaller of the invoice's remainder
-- and what the settlement still has to settle, and marks the line settled. An exported line is refused
-- (Sal.Trg_RecieveAndClearingDetails_Rules holds it for every writer, and the return invoice's remainder).
-- RecordVersion in p_line: the version of the settlement ('sal.shopsettlement') the window read; a
-- settlement changed since is refused (SQLSTATE TV001), the delete too.
-- Result: the line's Id.
CREATE OR REPLACE FUNCTION Sal.SP_SaveRecieveAndClearingLine(p_line jsonb, p_delete boolean DEFAULT false,
                                                             p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_l jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_line) e);
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    l Tbl_RecieveAndClearingDetails%ROWTYPE;
    n Tbl_RecieveAndClearingDetails%ROWTYPE;
    s Tbl_RecieveAndClearing%ROWTYPE;
    d Sal.Tbl_Store_HeadDocument%ROWTYPE;
    v_pos record;
    v_remainder numeric;
    v_left numeric;
BEGIN
    IF v_user <> 0 AND NOT Main.Fun_HasRight(3098) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO l FROM Tbl_RecieveAndClearingDetails x
     WHERE x.Company = v_company AND x.Id = nullif(v_l ->> 'id', '')::integer;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'ردیف تسویه یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT * INTO s FROM Tbl_RecieveAndClearing c WHERE c.Company = v_company AND c.Id = l.Id_Head;
    d := Sal.SP_Store_TakeSettledDocument(v_company, v_user, s.Id_StoreHead);
    SELECT * INTO s FROM Tbl_RecieveAndClearing c WHERE c.Company = v_company AND c.Id = l.Id_Head FOR UPDATE;
    SELECT * INTO l FROM Tbl_RecieveAndClearingDetails x WHERE x.Company = v_company AND x.Id = l.Id FOR UPDATE;
    PERFORM Main.SP_CheckRecordVersion('sal.shopsettlement', v_company, ARRAY[s.Id::text],
                                       (v_l ->> 'recordversion')::bigint, p_delete);
    IF l.ExrDocumentNo <> 0 OR l.AdvertExrDRecNo IS NOT NULL THEN
        RAISE EXCEPTION '%', '!برای سند جاری سند خزانه داری صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    IF p_delete THEN
        DELETE FROM Tbl_RecieveAndClearingDetails x WHERE x.Company = v_company AND x.Id = l.Id;
        PERFORM Sal.SP_Store_SetSettledStatus(v_company, v_user, d.Id, NULL, true);
        RETURN l.Id;
    END IF;

    n := jsonb_populate_record(l, v_l - 'id' - 'company' - 'id_head' - 'paymethod_index' - 'advertexrdrecno'
                                  - 'exrdocumentno' - 'exrindexdocument' - 'exrrecno' - 'recordversion');
    IF n.PayDate IS NOT NULL AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(n.PayDate), false) THEN
        RAISE EXCEPTION '%', 'تاریخ تسویه نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF n.Amount IS DISTINCT FROM l.Amount AND l.PayMethod_Index <> 4
       AND s.RecieptMethod <> 2 AND s.PayKindIndex <> 1 THEN
        RAISE EXCEPTION '%', 'مبلغ این ردیف قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF l.PayMethod_Index <> 2 THEN
        n.Series := l.Series;
        n.RecNoBank := l.RecNoBank;
    END IF;
    IF l.PayMethod_Index NOT IN (2, 3) THEN
        n.ArmBnkName := CASE WHEN l.PayMethod_Index = 1 THEN n.ArmBnkName ELSE l.ArmBnkName END;
        n.AccountNumber := CASE WHEN l.PayMethod_Index = 1 THEN n.AccountNumber ELSE l.AccountNumber END;
    END IF;
    IF l.PayMethod_Index NOT IN (1, 2, 3) THEN
        n.Serial := l.Serial;
    END IF;
    IF l.PayMethod_Index <> 1 THEN
        n.POS_Id := l.POS_Id;
    ELSIF n.POS_Id IS DISTINCT FROM l.POS_Id AND n.POS_Id IS NOT NULL THEN
        SELECT p.Id, a.RecNo, a.NumberAccount, r.NameArm INTO v_pos
          FROM Sal.Tbl_Store_POS p
          JOIN Tbl_Acc_DefineAccountBank a ON a.Company = p.Company AND a.RecNo = p.RNAccountBank
          LEFT JOIN Tbl_Acc_DefineArm r ON r.Company = a.Company AND r.RecNo = a.RefArm
         WHERE p.Company = v_company AND p.Id = n.POS_Id FOR KEY SHARE OF p;
        IF NOT FOUND OR (v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(v_company, v_pos.RecNo)) THEN
            RAISE EXCEPTION '%', 'دستگاه کارت خوان نامعتبر است.' USING ERRCODE = 'check_violation';
        END IF;
        n.RecNoAccountBank := v_pos.RecNo;
        n.AccountNumber := v_pos.NumberAccount;
        n.ArmBnkName := v_pos.NameArm;
    END IF;
    IF l.PayMethod_Index = 3 AND n.RecNoAccountBank IS DISTINCT FROM l.RecNoAccountBank AND n.RecNoAccountBank IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineAccountBank a
                        WHERE a.Company = v_company AND a.RecNo = n.RecNoAccountBank AND coalesce(a.Active, 1) = 1)
           OR (v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(v_company, n.RecNoAccountBank)) THEN
            RAISE EXCEPTION '%', 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
        END IF;
    ELSIF l.PayMethod_Index NOT IN (1, 3) THEN
        n.RecNoAccountBank := l.RecNoAccountBank;
    END IF;
    IF l.PayMethod_Index <> 4 THEN
        n.Id_StoreHead := l.Id_StoreHead;
    ELSIF n.Id_StoreHead IS DISTINCT FROM l.Id_StoreHead THEN
        -- The return invoice's credit: its remainder and the settlement's, under their locks (the settlement
        -- is held above; the invoice here), so that the amount is worked from what no other till can spend.
        PERFORM 1 FROM Sal.Tbl_Store_HeadDocument r WHERE r.Company = v_company AND r.Id = n.Id_StoreHead FOR UPDATE;
        SELECT r.SumTot - coalesce((SELECT sum(x.Amount) FROM Tbl_RecieveAndClearingDetails x
                                     WHERE x.Company = v_company AND x.Id_StoreHead = r.Id AND x.Id <> l.Id), 0)
          INTO v_remainder
          FROM Sal.Tbl_Store_HeadDocument r WHERE r.Company = v_company AND r.Id = n.Id_StoreHead;
        SELECT d.SumTot + s.ProfitAmount - coalesce(sum(x.Amount), 0) INTO v_left
          FROM Tbl_RecieveAndClearingDetails x WHERE x.Company = v_company AND x.Id_Head = s.Id AND x.Id <> l.Id;
        IF coalesce(v_remainder, 0) <= 0 THEN
            RAISE EXCEPTION '%', 'فاکتور برگشتی مانده ای ندارد.' USING ERRCODE = 'check_violation';
        END IF;
        n.Amount := greatest(least(v_remainder, v_left), 0);
        n.Status_Index := 1;
    END IF;
    UPDATE Tbl_RecieveAndClearingDetails x
       SET PayDate = n.PayDate, Amount = n.Amount, Series = n.Series, Serial = n.Serial, POS_Id = n.POS_Id,
           RecNoBank = n.RecNoBank, RecNoAccountBank = n.RecNoAccountBank, ArmBnkName = n.ArmBnkName,
           AccountNumber = n.AccountNumber, Id_StoreHead = n.Id_StoreHead, Status_Index = n.Status_Index, Des = n.Des
     WHERE x.Company = v_company AND x.Id = l.Id;
    PERFORM Sal.SP_Store_SetSettledStatus(v_company, v_user, d.Id, NULL, true);
    RETURN l.Id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveRecieveAndClearingLine(jsonb, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveRecieveAndClearingLine(jsonb, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveRecieveAndClearingLine IS
    'Saves or deletes one line of a shop settlement, the columns its method lets the user write. Called by the settlement window''s data layer (ShopSettlementData).';
