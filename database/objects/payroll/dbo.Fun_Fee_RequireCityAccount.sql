-- Refuses an office's or branch's city (a city of the company's geography, when given) and company
-- account (a company detail account of the company, when given) that the company has not.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_RequireCityAccount(p_company integer, p_city integer, p_account integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_city IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_Geography WHERE Company = p_company AND Parent = p_city) THEN
        RAISE EXCEPTION 'عنوان شهر نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF p_account IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCompany WHERE Company = p_company AND RecNo = p_account) THEN
        RAISE EXCEPTION 'تفصیلی انتخاب شده معتبر نمی باشد' USING ERRCODE = 'foreign_key_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_RequireCityAccount(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_RequireCityAccount IS
    'Refuses a city or company detail account the company has not. Called by the rules triggers of insurance branches, yearly insurance tables and tax offices.';
