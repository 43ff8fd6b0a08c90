-- Who reads a statement's balances of a company for a period: refused for another company than the
-- session's and for a user without the statements right (552), and for a period without both ends. Returns
-- the session's user, whose branches and hidden details the balances then leave out (null for the
-- installation's role, which sees everything).
CREATE OR REPLACE FUNCTION dbo.Fun_Fin_BalanceReader(p_company integer, p_start_date varchar, p_end_date varchar)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        NULL;
    ELSIF p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    ELSIF NOT Main.Fun_HasRight(552) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به صورت هاي مالي را ندارید.' USING ERRCODE = '42501';
    END IF;
    IF p_start_date IS NULL OR p_end_date IS NULL OR p_start_date > p_end_date THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;
    RETURN CASE WHEN Main.Fun_IsInstallationRole() THEN NULL
                ELSE COALESCE(Main.Fun_SessionUserID(p_company), -1) END;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fin_BalanceReader(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fin_BalanceReader(integer, varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Fin_BalanceReader IS
    'Checks who reads a statement''s balances and returns the user they are read for. Called by dbo.SP_Fin_AccountPerusal and dbo.SP_Fin_CostProjectPerusal.';
