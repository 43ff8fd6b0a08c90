-- The creditor accounts of a service purchase document's rows as typed, in the caller's transaction
-- (right 2106; another issuer's document by the group right to edit that issuer's): p_rows an array of
-- {DRecNo, RNMoein, AccDes}, RNMoein 0 or missing for none; each an active subsidiary account of the company.
-- Refused for a posted document (state 5), for a row not of the document, and, by the rows' trigger, for a
-- posted row.
-- p_version: the version of the document ('buy.document', its rows included) the accounts window read; one changed
-- since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveDocumentMoein(integer, jsonb);
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveDocumentMoein(integer, jsonb, bigint);
CREATE FUNCTION dbo.SP_Buy_SaveDocumentMoein(p_recno integer, p_rows jsonb, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_head record;
    v_bad integer;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    SELECT d.IndexState, d.IssuantID INTO v_head FROM Tbl_Buy_HeadDocument d
     WHERE d.Company = v_company AND d.RecNo = p_recno FOR NO KEY UPDATE;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, v_head.IssuantID, 'Edit') THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('buy.document', v_company, ARRAY[p_recno::text], p_version);
    IF v_head.IndexState = 5 THEN
        RAISE EXCEPTION '%', 'به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE Tmp_Buy_Moein ON COMMIT DROP AS
    SELECT * FROM dbo.Fun_Buy_TypedMoein(v_company, p_rows);
    SELECT t.Line INTO v_bad FROM pg_temp.Tmp_Buy_Moein t
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                        WHERE d.Company = v_company AND d.DRecNo = t.DRecNo AND d.RefRecNo = p_recno)
     ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.',
            DETAIL = v_bad::text, HINT = '7';
    END IF;
    SELECT t.Line INTO v_bad FROM pg_temp.Tmp_Buy_Moein t WHERE NOT t.Valid ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'حساب معین ردیف معتبر نیست.', DETAIL = v_bad::text,
            HINT = '0';
    END IF;
    UPDATE Tbl_Buy_DetailDocument d SET AccRNMoein = t.RNMoein, AccDes = t.AccDes
      FROM pg_temp.Tmp_Buy_Moein t
     WHERE d.Company = v_company AND d.DRecNo = t.DRecNo AND d.RefRecNo = p_recno
       AND (d.AccRNMoein, d.AccDes) IS DISTINCT FROM (t.RNMoein, t.AccDes);
    DROP TABLE pg_temp.Tmp_Buy_Moein;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveDocumentMoein(integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveDocumentMoein(integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveDocumentMoein IS
    'Writes the creditor accounts of a service purchase document''s rows as typed. Called by BuyDocumentsData::pSaveMoein.';
