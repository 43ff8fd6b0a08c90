-- The default rows of the session's company for the defaults window (menu item 3149), with the names of
-- what they name; the customer's name only while it is active. In key order.
CREATE OR REPLACE FUNCTION Sal.Fun_DefaultUserInfoList(p_company integer)
RETURNS TABLE (Company integer, RecNo integer, RefUser integer, RefForm integer, RefProcess integer,
               RefSaleCenter integer, RefSaleMethod integer, RefDeliverySite integer, IndexRcptMethod smallint,
               CellarCode varchar, RefCustomer integer, IsPreTot smallint, IsAutoStock smallint,
               FormName varchar, ProcessName varchar, SaleCenterName varchar, MethodName varchar,
               SiteName varchar, CustomerCode varchar, CustomerName varchar, NameCellar varchar,
               UserName varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3149);
    RETURN QUERY
    SELECT d.Company, d.RecNo, d.RefUser, d.RefForm, d.RefProcess, d.RefSaleCenter, d.RefSaleMethod,
           d.RefDeliverySite, d.IndexRcptMethod, d.CellarCode, d.RefCustomer, d.IsPreTot, d.IsAutoStock,
           f.FormName::varchar,
           (CASE WHEN d.RefProcess = 0 THEN 'تمام فرآيندها' ELSE p.ProcessName END)::varchar,
           s.SaleCenterName::varchar, m.MethodName::varchar, t.SiteName::varchar, c.CustomerCode::varchar,
           (CASE WHEN c.IsActive = 1 THEN c.CustomerName END)::varchar, w.NameCellar::varchar,
           u.UserName::varchar
      FROM Sal.Tbl_DefaultUserInfo d
      LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = d.Company AND f.RecNo = d.RefForm
      LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = d.Company AND p.RecNo = d.RefProcess
      LEFT JOIN Sal.View_DefineSaleCenter s ON s.Company = d.Company AND s.RecNo = d.RefSaleCenter
      LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = d.Company AND m.RecNo = d.RefSaleMethod
      LEFT JOIN Sal.Tbl_DefineDeliverySite t ON t.Company = d.Company AND t.RecNo = d.RefDeliverySite
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = d.Company AND c.RecNo = d.RefCustomer
      LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = d.Company AND w.CodeCellar = d.CellarCode
      LEFT JOIN Tbl_Main_DefineUser u ON u.Company = d.Company AND u.UserID = d.RefUser
     WHERE d.Company = v_company
     ORDER BY d.RecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DefaultUserInfoList(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DefaultUserInfoList(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DefaultUserInfoList IS
    'The company''s default rows of sale documents with their names (menu item 3149). Called by the defaults window (TForm_Sal_DefaultUserInfo).';
