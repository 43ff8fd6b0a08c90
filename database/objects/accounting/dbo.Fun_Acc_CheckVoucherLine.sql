-- The check of one voucher line against its Moein's tokens ({n}: detail-account kind n; {4} cost centre,
-- {5} project, {8} currency), shared by the voucher save and the posting interface. p_details holds the ten
-- detail references in kind order 1, 2, 3, 6, 7, 9, 10, 11, 12, 13. Returns the line's message (to follow
-- "در ردیف(n)"), or null for a good line. A detail account of a kind the Moein does not list is refused for
-- all ten kinds. One expression, so that a statement checks all of a voucher's lines at once; each test
-- reads the line's own values before it looks its tokens up, so that most lines look up few.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CheckVoucherLine(
    p_formal text, p_has_moein boolean, p_species integer, p_des text, p_details integer[],
    p_costcenter integer, p_project integer, p_valuta integer, p_debtor numeric, p_creditor numeric,
    p_vdebtor numeric, p_vcreditor numeric, p_rate numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        -- dbo.Fun_Acc_OneSided's rule, written out: this file is installed before that one.
        WHEN coalesce(p_debtor, 0) < 0 OR coalesce(p_creditor, 0) < 0 OR coalesce(p_vdebtor, 0) < 0
             OR coalesce(p_vcreditor, 0) < 0 OR coalesce(p_debtor, 0) > 0 AND coalesce(p_creditor, 0) > 0
             OR coalesce(p_vdebtor, 0) > 0 AND coalesce(p_vcreditor, 0) > 0
            THEN ' مبلغ منفی یا همزمان بدهکار و بستانکار است'
        WHEN coalesce(p_details[1], 0) = 0
                 AND coalesce(p_details[2], 0) = 0
                 AND coalesce(p_details[3], 0) = 0
                 AND coalesce(p_details[4], 0) = 0
                 AND coalesce(p_details[5], 0) = 0
                 AND coalesce(p_details[6], 0) = 0
                 AND coalesce(p_details[7], 0) = 0
                 AND coalesce(p_details[8], 0) = 0
                 AND coalesce(p_details[9], 0) = 0
                 AND coalesce(p_details[10], 0) = 0
             AND (position('{1}' IN coalesce(p_formal, '')) > 0
                 OR position('{2}' IN coalesce(p_formal, '')) > 0
                 OR position('{3}' IN coalesce(p_formal, '')) > 0
                 OR position('{6}' IN coalesce(p_formal, '')) > 0
                 OR position('{7}' IN coalesce(p_formal, '')) > 0
                 OR position('{9}' IN coalesce(p_formal, '')) > 0
                 OR position('{10}' IN coalesce(p_formal, '')) > 0
                 OR position('{11}' IN coalesce(p_formal, '')) > 0
                 OR position('{12}' IN coalesce(p_formal, '')) > 0
                 OR position('{13}' IN coalesce(p_formal, '')) > 0)
            THEN ' کد تفضیلی وارد نشده یا نامعتبر است'
        WHEN coalesce(p_details[1], 0) <> 0 AND position('{1}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[2], 0) <> 0 AND position('{2}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[3], 0) <> 0 AND position('{3}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[4], 0) <> 0 AND position('{6}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[5], 0) <> 0 AND position('{7}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[6], 0) <> 0 AND position('{9}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[7], 0) <> 0 AND position('{10}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[8], 0) <> 0 AND position('{11}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[9], 0) <> 0 AND position('{12}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_details[10], 0) <> 0 AND position('{13}' IN coalesce(p_formal, '')) = 0
            THEN ' کد تفضیلی  نامعتبر است'
        WHEN coalesce(p_costcenter, 0) = 0 AND position('{4}' IN coalesce(p_formal, '')) > 0 THEN ' کد مرکز مسئولیت وارد نشده یا نامعتبر است'
        WHEN coalesce(p_costcenter, 0) <> 0 AND position('{4}' IN coalesce(p_formal, '')) = 0 THEN ' کد مرکز مسئولیت  نامعتبر است'
        WHEN coalesce(p_project, 0) = 0 AND position('{5}' IN coalesce(p_formal, '')) > 0 THEN ' کد فعالیت وارد نشده یا نامعتبر است'
        WHEN coalesce(p_project, 0) <> 0 AND position('{5}' IN coalesce(p_formal, '')) = 0 THEN ' کد فعالیت  نامعتبر است'
        WHEN coalesce(p_valuta, 0) = 0 AND coalesce(p_species, 0) <> 116 AND position('{8}' IN coalesce(p_formal, '')) > 0
            THEN ' کد ارز وارد نشده یا نامعتبر است'
        WHEN coalesce(p_valuta, 0) <> 0 AND coalesce(p_species, 0) <> 116 AND position('{8}' IN coalesce(p_formal, '')) = 0
            THEN ' کد ارز نامعتبر است'
        WHEN coalesce(p_debtor, 0) = 0 AND coalesce(p_creditor, 0) = 0
             OR coalesce(p_vdebtor, 0) = 0 AND coalesce(p_vcreditor, 0) = 0 AND coalesce(p_species, 0) <> 116
                AND position('{8}' IN coalesce(p_formal, '')) > 0
            THEN ' مبلغ بدهکار یا بستانکار وارد نشده است'
        WHEN coalesce(p_rate, 0) = 0 AND coalesce(p_species, 0) <> 116 AND position('{8}' IN coalesce(p_formal, '')) > 0 THEN 'نرخ برابری ارز وارد نشده است'
        WHEN NOT p_has_moein THEN ' حساب معین وارد نشده یا نامعتبر است'
        WHEN coalesce(btrim(p_des), '') = '' THEN ' شرح وارد نشده یا نامعتبر است'
    END
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_CheckVoucherLine IS
    'The message of a voucher line that breaks its Moein''s tokens, or null; used by SP_Acc_SaveDocument and the posting interface.';
