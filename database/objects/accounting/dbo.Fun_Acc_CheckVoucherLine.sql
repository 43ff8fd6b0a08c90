-- The check of one voucher line against its Moein's tokens ({n}: detail-account kind n; {4} cost centre,
-- {5} project, {8} currency), shared by the voucher save and the posting interface. p_details holds the ten
-- detail references in kind order 1, 2, 3, 6, 7, 9, 10, 11, 12, 13. Returns the line's message (to follow
-- "در ردیف(n)"), or null for a good line. A detail account of a kind the Moein does not list is refused for
-- all ten kinds.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CheckVoucherLine(
    p_formal text, p_has_moein boolean, p_species integer, p_des text, p_details integer[],
    p_costcenter integer, p_project integer, p_valuta integer, p_debtor numeric, p_creditor numeric,
    p_vdebtor numeric, p_vcreditor numeric, p_rate numeric)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_kinds integer[] := ARRAY[1, 2, 3, 6, 7, 9, 10, 11, 12, 13];
    v_formal text := coalesce(p_formal, '');
    v_currency boolean := coalesce(p_species, 0) <> 116;
    v_has_token boolean;
    i integer;
BEGIN
    IF NOT dbo.Fun_Acc_OneSided(p_debtor, p_creditor, p_vdebtor, p_vcreditor) THEN
        RETURN ' مبلغ منفی یا همزمان بدهکار و بستانکار است';
    END IF;
    v_has_token := false;
    FOR i IN 1 .. 10 LOOP
        v_has_token := v_has_token OR position('{' || v_kinds[i] || '}' IN v_formal) > 0;
    END LOOP;
    IF v_has_token AND NOT EXISTS (SELECT 1 FROM unnest(p_details) d WHERE d IS NOT NULL AND d <> 0) THEN
        RETURN ' کد تفضیلی وارد نشده یا نامعتبر است';
    END IF;
    FOR i IN 1 .. 10 LOOP
        IF coalesce(p_details[i], 0) <> 0 AND position('{' || v_kinds[i] || '}' IN v_formal) = 0 THEN
            RETURN ' کد تفضیلی  نامعتبر است';
        END IF;
    END LOOP;
    IF position('{4}' IN v_formal) > 0 AND coalesce(p_costcenter, 0) = 0 THEN
        RETURN ' کد مرکز مسئولیت وارد نشده یا نامعتبر است';
    ELSIF position('{4}' IN v_formal) = 0 AND coalesce(p_costcenter, 0) <> 0 THEN
        RETURN ' کد مرکز مسئولیت  نامعتبر است';
    END IF;
    IF position('{5}' IN v_formal) > 0 AND coalesce(p_project, 0) = 0 THEN
        RETURN ' کد فعالیت وارد نشده یا نامعتبر است';
    ELSIF position('{5}' IN v_formal) = 0 AND coalesce(p_project, 0) <> 0 THEN
        RETURN ' کد فعالیت  نامعتبر است';
    END IF;
    IF v_currency AND position('{8}' IN v_formal) > 0 AND coalesce(p_valuta, 0) = 0 THEN
        RETURN ' کد ارز وارد نشده یا نامعتبر است';
    ELSIF v_currency AND position('{8}' IN v_formal) = 0 AND coalesce(p_valuta, 0) <> 0 THEN
        RETURN ' کد ارز نامعتبر است';
    END IF;
    IF coalesce(p_debtor, 0) = 0 AND coalesce(p_creditor, 0) = 0
       OR v_currency AND position('{8}' IN v_formal) > 0
          AND coalesce(p_vdebtor, 0) = 0 AND coalesce(p_vcreditor, 0) = 0 THEN
        RETURN ' مبلغ بدهکار یا بستانکار وارد نشده است';
    END IF;
    IF v_currency AND position('{8}' IN v_formal) > 0 AND coalesce(p_rate, 0) = 0 THEN
        RETURN 'نرخ برابری ارز وارد نشده است';
    END IF;
    IF NOT p_has_moein THEN
        RETURN ' حساب معین وارد نشده یا نامعتبر است';
    END IF;
    IF coalesce(btrim(p_des), '') = '' THEN
        RETURN ' شرح وارد نشده یا نامعتبر است';
    END IF;
    RETURN NULL;
END $$;

COMMENT ON FUNCTION dbo.Fun_Acc_CheckVoucherLine IS
    'The message of a voucher line that breaks its Moein''s tokens, or null; used by SP_Acc_SaveDocument and the posting interface.';
