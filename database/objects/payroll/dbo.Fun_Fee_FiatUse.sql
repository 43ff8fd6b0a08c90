-- Why a decree may no longer change in substance (its dates, employment type, unit, post, cost centre and
-- children) nor be deleted: a draft from which a decree was issued, or a decree that a monthly work record
-- or a payslip uses. Null when none. The work records' table is passed over until it is there.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FiatUse(p_company integer, p_draft boolean, p_person varchar,
                                               p_fiat integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_found boolean;
BEGIN
    IF p_draft THEN
        IF EXISTS (SELECT 1 FROM Tbl_Fee_FiatMaster
                    WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = p_fiat) THEN
            RETURN 'پیرو این پیش نویس حکم صادر شده است';
        END IF;
        RETURN NULL;
    END IF;
    IF to_regclass('dbo.tbl_fee_monthinfo') IS NOT NULL THEN
        EXECUTE 'SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Fee_MonthInfo WHERE Company = $1 AND PersonelCode = $2'
                ' AND FiatCode = $3)' INTO v_found USING p_company, p_person, p_fiat;
        IF v_found THEN
            RETURN 'با استفاده از حکم انتخابی کارکرد ماهانه وارد شده است.';
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee
                WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = p_fiat) THEN
        RETURN 'با حکم انتخابی محاسبه حقوق انجام شده است.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FiatUse(integer, boolean, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FiatUse(integer, boolean, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FiatUse IS
    'Why a decree or draft is frozen (issued draft, decree of a work record or payslip), or null. Called by the decree functions and the decree list.';
