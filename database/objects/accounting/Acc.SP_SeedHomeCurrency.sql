-- A company without any currency gets the home one, the rial (standard number 1, the base currency until
-- the settings name another), as the default currency, so that bank accounts, cash boxes and vouchers
-- have one from the start. Its key comes from the detail accounts' one series, its code is the first of
-- the currency kind's length (6, the settings window's first proposal, while the company has no settings).
-- Only the installation's role calls it, when it makes a company.
CREATE OR REPLACE FUNCTION Acc.SP_SeedHomeCurrency(p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_length integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() THEN
        RAISE EXCEPTION 'only the installation''s role seeds a company''s currency'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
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
REVOKE ALL ON FUNCTION Acc.SP_SeedHomeCurrency(integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_SeedHomeCurrency IS
    'Gives a company without a currency the rial as its default one. Called by Main.SP_DefineFirstAdministrator.';
