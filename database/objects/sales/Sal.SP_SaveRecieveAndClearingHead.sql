-- Saves the credit terms of a shop settlement (right 3098, the document at one of the user's boxes): its kind
-- (0 paid now, 1 credit; changed only while it has no line), prepayment, interest choice and rate, interval
-- and count of instalments, first instalment's date and description. p_values: those columns by name in any
-- letter case; a column not sent keeps its value; RecordVersion the version of the settlement
-- ('sal.shopsettlement', its lines included) the window read: one changed since is refused (SQLSTATE TV001).
-- The instalments themselves are operation 5 of Sal.SP_SaveRecieveAndClearing.
CREATE OR REPLACE FUNCTION Sal.SP_SaveRecieveAndClearingHead(p_id integer, p_values jsonb, p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_v jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_values) e);
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    s Tbl_RecieveAndClearing%ROWTYPE;
    n Tbl_RecieveAndClearing%ROWTYPE;
BEGIN
    IF v_user <> 0 AND NOT Main.Fun_HasRight(3098) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO s FROM Tbl_RecieveAndClearing c WHERE c.Company = v_company AND c.Id = p_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'برای سند تسویه حساب ثبت نشده است.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Sal.SP_Store_TakeSettledDocument(v_company, v_user, s.Id_StoreHead);
    SELECT * INTO s FROM Tbl_RecieveAndClearing c WHERE c.Company = v_company AND c.Id = p_id FOR UPDATE;
    PERFORM Main.SP_CheckRecordVersion('sal.shopsettlement', v_company, ARRAY[p_id::text],
                                       (v_v ->> 'recordversion')::bigint);
    n := jsonb_populate_record(s, v_v - 'id' - 'company' - 'id_storehead' - 'documentdate' - 'profitamount'
                                  - 'issuantid' - 'modifydate' - 'recieptmethod' - 'recordversion');
    IF n.PayKindIndex IS DISTINCT FROM s.PayKindIndex
       AND EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = v_company AND l.Id_Head = p_id) THEN
        RAISE EXCEPTION '%', 'نحوه تسویه تنها پیش از ثبت ردیف ها تغییر می کند.' USING ERRCODE = 'check_violation';
    END IF;
    IF n.PayStartDate IS NOT NULL AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(n.PayStartDate), false) THEN
        RAISE EXCEPTION '%', 'تاریخ اولین قسط نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_RecieveAndClearing c
       SET PayKindIndex = n.PayKindIndex, Prepayment = n.Prepayment, HasProfit = n.HasProfit, ProfitRate = n.ProfitRate,
           PayInterval = n.PayInterval, PayNumber = n.PayNumber, PayStartDate = n.PayStartDate, Des = n.Des,
           ModifyDate = localtimestamp
     WHERE c.Company = v_company AND c.Id = p_id;
    RETURN p_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveRecieveAndClearingHead(integer, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveRecieveAndClearingHead(integer, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveRecieveAndClearingHead IS
    'Saves the credit terms of a shop settlement. Called by the settlement window''s data layer (ShopSettlementData).';
