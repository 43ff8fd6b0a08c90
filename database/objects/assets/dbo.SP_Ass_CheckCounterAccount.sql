-- Refuses a counter account of an asset document (p: AccRNMoein, AccRNOther, AccRNPersona, AccRNCompany,
-- AccRNAccountBank, AccRNCellar, AccRNCostCenter, AccRNProject) that a voucher line could not carry: an
-- inactive or unknown subsidiary account, detail levels it does not take or misses, a detail account of
-- another kind than its column's. p_caption starts the message (the account box's caption).
CREATE OR REPLACE FUNCTION dbo.SP_Ass_CheckCounterAccount(p_company integer, p jsonb, p_caption text)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_error text;
BEGIN
    IF (p ->> 'AccRNMoein') IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = p_company AND m.RecNo = (p ->> 'AccRNMoein')::integer
              AND m.Active = 1) THEN
        RAISE EXCEPTION '%', 'حساب معین وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (p ->> 'AccRNMoein') IS NULL AND coalesce(p ->> 'AccRNOther', p ->> 'AccRNPersona', p ->> 'AccRNCompany',
            p ->> 'AccRNAccountBank', p ->> 'AccRNCellar', p ->> 'AccRNCostCenter', p ->> 'AccRNProject') IS NULL THEN
        RETURN;
    END IF;
    -- The rule of voucher lines (currency aside: an asset's counter account carries none).
    v_error := dbo.Fun_Acc_CheckVoucherLine(
        (SELECT m.Formal FROM Tbl_Acc_DefineMoein m WHERE m.Company = p_company AND m.RecNo = (p ->> 'AccRNMoein')::integer),
        (p ->> 'AccRNMoein') IS NOT NULL, 116, 'x',
        (p ->> 'AccRNOther')::integer, (p ->> 'AccRNPersona')::integer, (p ->> 'AccRNCompany')::integer,
        NULL, (p ->> 'AccRNAccountBank')::integer, (p ->> 'AccRNCellar')::integer, NULL, NULL, NULL, NULL,
        (p ->> 'AccRNCostCenter')::integer, (p ->> 'AccRNProject')::integer, NULL, 1, 0, 0, 0, 0);
    IF v_error IS NULL AND EXISTS (
           SELECT 1 FROM (VALUES (1, p ->> 'AccRNOther'), (2, p ->> 'AccRNPersona'), (3, p ->> 'AccRNCompany'),
                                 (7, p ->> 'AccRNAccountBank'), (9, p ->> 'AccRNCellar'), (4, p ->> 'AccRNCostCenter'),
                                 (5, p ->> 'AccRNProject')) AS x (kind, rec)
            WHERE x.rec IS NOT NULL AND NOT EXISTS (
                  SELECT 1 FROM View_Acc_ListFormal f
                   WHERE f.Company = p_company AND f.StateFormal = x.kind AND f.RecNo = x.rec::integer)) THEN
        v_error := ' کد تفضیلی  نامعتبر است';
    END IF;
    IF v_error IS NOT NULL THEN
        RAISE EXCEPTION '%', p_caption || ':' || v_error USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_CheckCounterAccount(integer, jsonb, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Ass_CheckCounterAccount IS
    'Refuses a counter account of an asset document that a voucher line could not carry. Called by the saves of the asset account window.';
