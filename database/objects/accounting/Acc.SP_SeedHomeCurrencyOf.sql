-- A company without any currency gets the home one, the rial (standard number 1, the base currency until
-- the settings name another), as the default currency, so that bank accounts, cash boxes and vouchers
-- have one from the start. Its key comes from the detail accounts' one series, its code is the first of
-- the currency kind's length (6, the settings window's first proposal, while the company has no settings).
-- No user's role may call it: the installation's role through Acc.SP_SeedHomeCurrency, and the functions
-- that make a company on a user's behalf after their own checks (dbo.SP_Arm_ManageCompanyBaseData).
CREATE OR REPLACE FUNCTION Acc.SP_SeedHomeCurrencyOf(p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_length integer;
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta WHERE Company = p_company) THEN
        RETURN;
    END IF;
    SELECT AccLenValuta INTO v_length FROM Main.Tbl_SystemManager WHERE Company = p_company;
    INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, CodeValuta, NameValuta, NameLatin, Country,
                                      Alpha, Active, DefaultValue, ValutaDecimal)
    SELECT p_company, Main.Fun_TakeKeys(p_company, 'dbo', 'View_Acc_ListFormal', 1),
           lpad('1', coalesce(nullif(v_length, 0), 6), '0'), s.CodeValuta, s.NameValuta, s.NameLatin, s.Country,
           s.Alpha, 1, 1, 0
      FROM dbo.Fun_Acc_StandardValuta(p_company) s
     WHERE s.CodeValuta = 1;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_SeedHomeCurrencyOf(integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_SeedHomeCurrencyOf IS
    'Gives a company without a currency the rial as its default one. Called by Acc.SP_SeedHomeCurrency and dbo.SP_Arm_ManageCompanyBaseData.';
