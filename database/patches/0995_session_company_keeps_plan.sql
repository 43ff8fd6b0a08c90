-- The session's company is asked by every read and write of a protected table (its row policies) and by
-- the voucher checks, some of them under the numbering lock. As a SQL function with a search path of its
-- own it was planned again at every call; PL/pgSQL keeps the plan for the session. Same answer: the
-- first row, as the SQL function gave it.
CREATE OR REPLACE FUNCTION Main.Fun_SessionCompany()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
BEGIN
    SELECT Company INTO v_company FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1;
    RETURN v_company;
END $$;
