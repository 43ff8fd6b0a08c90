-- Why a person may not be deleted nor change code or detail account: a decree or draft, or a loan-fund
-- membership.
-- Tables of subsystems not installed yet are passed over.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PersonelUses(p_company integer, p_code varchar)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_found boolean;
BEGIN
    IF to_regclass('dbo.tbl_fee_fiatmaster') IS NOT NULL THEN
        EXECUTE 'SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Fee_FiatMaster WHERE Company = $1 AND PersonelCode = $2)'
            INTO v_found USING p_company, p_code;
        IF v_found THEN
            RETURN 'برای پرسنل حکم صادر شده است.';
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Fee_TempFiatMaster WHERE Company = p_company AND PersonelCode = p_code) THEN
        RETURN 'برای پرسنل پیش نویس حکم ثبت شده است.';
    END IF;
    IF to_regclass('dbo.tbl_fee_detailextendedpay') IS NOT NULL THEN
        EXECUTE 'SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Fee_DetailExtendedPay WHERE Company = $1 AND PersonelCode = $2)'
            INTO v_found USING p_company, p_code;
        IF v_found THEN
            RETURN 'پرسنل انتخابی در صندوق ثبت نام شده است.';
        END IF;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PersonelUses(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PersonelUses(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PersonelUses IS
    'The reason a person is in use (a decree, a loan-fund membership), or null. Called by the personnel save and delete and the personnel window.';
