-- The default row a new sale document of (form, process) starts with for the session's own user: the
-- process's own row before the form's row for every process; none when neither exists.
CREATE OR REPLACE FUNCTION Sal.Fun_UserDefaults(p_company integer, p_form integer, p_process integer)
RETURNS TABLE (RecNo integer, RefProcess integer, RefSaleCenter integer, RefSaleMethod integer,
               RefDeliverySite integer, IndexRcptMethod smallint, CellarCode varchar, RefCustomer integer,
               CustomerCode varchar, IsPreTot smallint, IsAutoStock smallint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    RETURN QUERY
    SELECT d.RecNo, d.RefProcess, d.RefSaleCenter, d.RefSaleMethod, d.RefDeliverySite, d.IndexRcptMethod,
           d.CellarCode, d.RefCustomer, c.CustomerCode::varchar, d.IsPreTot, d.IsAutoStock
      FROM Sal.Tbl_DefaultUserInfo d
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = d.Company AND c.RecNo = d.RefCustomer
     WHERE d.Company = v_actor.Company AND d.RefUser = v_actor.UserID AND d.RefForm = p_form
       AND d.RefProcess IN (coalesce(p_process, 0), 0)
     ORDER BY d.RefProcess = 0
     LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_UserDefaults(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_UserDefaults(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_UserDefaults IS
    'The session user''s default header values of a sale form in a process (its own row before every process''s). For the sale document window.';
