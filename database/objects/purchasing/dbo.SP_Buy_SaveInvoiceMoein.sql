-- The accounts of a purchase invoice's rows as typed, in the caller's transaction (right 2151; another
-- issuer's invoice by the group right to edit that issuer's): p_rows as dbo.Fun_Buy_TypedMoein reads them,
-- each account an active subsidiary account of the company. Refused for a posted invoice (5), for a row not of
-- the invoice, and for a changed row a voucher carries (4, 5). Only AccRNMoein and AccDes change.
-- p_version: the version of the invoice ('clr.document', its rows included) the accounts window read; one changed
-- since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveInvoiceMoein(integer, jsonb);
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveInvoiceMoein(integer, jsonb, bigint);
CREATE FUNCTION dbo.SP_Buy_SaveInvoiceMoein(p_recno integer, p_rows jsonb, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_head record;
    v_bad integer;
BEGIN
    PERFORM Clr.SP_RequireRight(2151);
    SELECT d.IndexState, d.IssuantID INTO v_head FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = v_company AND d.RecNo = p_recno AND d.IndexDocument = 1169 FOR NO KEY UPDATE;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, v_head.IssuantID, 'Edit') THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('clr.document', v_company, ARRAY[p_recno::text], p_version);
    CREATE TEMP TABLE Tmp_Buy_InvoiceMoein ON COMMIT DROP AS
    SELECT t.*, d.DRecNo IS NOT NULL AS Own,
           d.DIndexState >= 4 AND (d.AccRNMoein, d.AccDes) IS DISTINCT FROM (t.RNMoein, t.AccDes) AS Posted
      FROM dbo.Fun_Buy_TypedMoein(v_company, p_rows) t
      LEFT JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.DRecNo = t.DRecNo AND d.RefRecNo = p_recno;
    IF v_head.IndexState = 5 OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_InvoiceMoein t WHERE t.Posted) THEN
        RAISE EXCEPTION '%', 'به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.Line INTO v_bad FROM pg_temp.Tmp_Buy_InvoiceMoein t WHERE NOT t.Own ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.',
            DETAIL = v_bad::text, HINT = '7';
    END IF;
    SELECT t.Line INTO v_bad FROM pg_temp.Tmp_Buy_InvoiceMoein t WHERE NOT t.Valid ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'حساب معین ردیف معتبر نیست.', DETAIL = v_bad::text,
            HINT = '0';
    END IF;
    PERFORM Main.SP_SwitchRule('Buy.InvoiceMoein', true);
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    UPDATE Tbl_Clr_DetailDocument d SET AccRNMoein = t.RNMoein, AccDes = left(t.AccDes, 500)
      FROM pg_temp.Tmp_Buy_InvoiceMoein t
     WHERE d.Company = v_company AND d.DRecNo = t.DRecNo AND d.RefRecNo = p_recno
       AND (d.AccRNMoein, d.AccDes) IS DISTINCT FROM (t.RNMoein, left(t.AccDes, 500));
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    PERFORM Main.SP_SwitchRule('Buy.InvoiceMoein', false);
    DROP TABLE pg_temp.Tmp_Buy_InvoiceMoein;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveInvoiceMoein(integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveInvoiceMoein(integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveInvoiceMoein IS
    'Writes the accounts of a purchase invoice''s rows as typed (right 2151). Called by BuyInvoiceMoeinData::pSave.';
