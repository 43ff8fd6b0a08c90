-- A company without any currency gets the home one (Acc.SP_SeedHomeCurrencyOf). Only the installation's
-- role calls it, when it makes a company.
CREATE OR REPLACE FUNCTION Acc.SP_SeedHomeCurrency(p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() THEN
        RAISE EXCEPTION 'only the installation''s role seeds a company''s currency'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.SP_SeedHomeCurrencyOf(p_company);
END $$;
REVOKE ALL ON FUNCTION Acc.SP_SeedHomeCurrency(integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_SeedHomeCurrency IS
    'Gives a company without a currency the rial as its default one. Called by Main.SP_DefineFirstAdministrator.';
