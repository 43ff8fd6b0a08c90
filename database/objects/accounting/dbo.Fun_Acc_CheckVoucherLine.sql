-- The check of one voucher line against its Moein's tokens ({n}: detail-account kind n; {4} cost centre,
-- {5} project, {8} currency), shared by the voucher save and the posting interface. The ten detail
-- references come in kind order 1, 2, 3, 6, 7, 9, 10, 11, 12, 13, each its own argument: inlined, a column
-- is read where an array's element was taken apart again at each test (5,000 lines: the detail tests 1.7
-- against 0.9 ms). Returns the line's message (to follow "در ردیف(n)"), or null for a good line. A detail
-- account of a kind the Moein does not list is refused for all ten kinds. One expression, so that a
-- statement checks all of a voucher's lines at once; each test reads the line's own values before it looks
-- its tokens up, so that most lines look up few.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_CheckVoucherLine(text, boolean, integer, text, integer[], integer, integer,
                                                     integer, numeric, numeric, numeric, numeric, numeric);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CheckVoucherLine(
    p_formal text, p_has_moein boolean, p_species integer, p_des text,
    p_other integer, p_persona integer, p_company integer, p_credibility integer, p_accountbank integer,
    p_cellar integer, p_asset integer, p_cash integer, p_salegroupobject integer, p_salegroupcustomer integer,
    p_costcenter integer, p_project integer, p_valuta integer, p_debtor numeric, p_creditor numeric,
    p_vdebtor numeric, p_vcreditor numeric, p_rate numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        -- dbo.Fun_Acc_OneSided's rule, written out: this file is installed before that one.
        WHEN coalesce(p_debtor, 0) < 0 OR coalesce(p_creditor, 0) < 0 OR coalesce(p_vdebtor, 0) < 0
             OR coalesce(p_vcreditor, 0) < 0 OR coalesce(p_debtor, 0) > 0 AND coalesce(p_creditor, 0) > 0
             OR coalesce(p_vdebtor, 0) > 0 AND coalesce(p_vcreditor, 0) > 0
            THEN ' مبلغ منفی یا همزمان بدهکار و بستانکار است'
        WHEN coalesce(p_other, 0) = 0
                 AND coalesce(p_persona, 0) = 0
                 AND coalesce(p_company, 0) = 0
                 AND coalesce(p_credibility, 0) = 0
                 AND coalesce(p_accountbank, 0) = 0
                 AND coalesce(p_cellar, 0) = 0
                 AND coalesce(p_asset, 0) = 0
                 AND coalesce(p_cash, 0) = 0
                 AND coalesce(p_salegroupobject, 0) = 0
                 AND coalesce(p_salegroupcustomer, 0) = 0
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
        WHEN coalesce(p_other, 0) <> 0 AND position('{1}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_persona, 0) <> 0 AND position('{2}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_company, 0) <> 0 AND position('{3}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_credibility, 0) <> 0 AND position('{6}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_accountbank, 0) <> 0 AND position('{7}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_cellar, 0) <> 0 AND position('{9}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_asset, 0) <> 0 AND position('{10}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_cash, 0) <> 0 AND position('{11}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_salegroupobject, 0) <> 0 AND position('{12}' IN coalesce(p_formal, '')) = 0
              OR coalesce(p_salegroupcustomer, 0) <> 0 AND position('{13}' IN coalesce(p_formal, '')) = 0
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
