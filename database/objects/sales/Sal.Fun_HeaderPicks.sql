-- What the header pickers of the sale document window offer for a form of a process, as the session's user:
-- only values the save (Sal.SP_SaveDocument) takes. Nothing at all when the process is inactive or the
-- user may neither enter nor change documents of the form there (Sal.Fun_ProcessRight).
--   customer      active customers of the session company that belong to a customer group
--   costcenter    active cost centres (cost-centre forms)
--   groupcustomer the groups p_customer belongs to
--   seller        the company's sellers
--   cellar        active, not consignment warehouses of the kinds the form sells in which the user may
--                 issue documents (Clr.Fun_UserCellars), on forms that keep a warehouse
--   salecenter, salemethod, deliverysite  the active ones
--   project       the company's active projects (activities)
--   supplier      the company's suppliers, by their person's or company's detail account
-- Company and user come from the session.
CREATE OR REPLACE FUNCTION Sal.Fun_HeaderPicks(p_kind text, p_process integer, p_form integer,
                                               p_customer integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, Code text, Name text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN ('customer', 'costcenter', 'groupcustomer', 'seller', 'cellar',
                                        'salecenter', 'salemethod', 'deliverysite', 'project', 'supplier') THEN
        RAISE EXCEPTION 'unknown picker %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess p
                    WHERE p.Company = v_company AND p.RecNo = p_process AND coalesce(p.IsActive, 1) = 1)
       OR NOT (Sal.Fun_ProcessRight(p_process, p_form, 'insert') OR Sal.Fun_ProcessRight(p_process, p_form, 'edit'))
    THEN
        RETURN;
    END IF;
    IF p_kind = 'customer' THEN
        RETURN QUERY
        SELECT c.RecNo, c.CustomerCode::text, c.CustomerName::text
          FROM Sal.View_DefineCustomer c
         WHERE c.Company = v_company AND coalesce(c.IsActive, 1) = 1
           AND EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomerDetail m
                         JOIN Sal.Tbl_GroupCustomer g ON g.Company = m.Company AND g.RecNo = m.RefGroup
                        WHERE m.Company = c.Company AND m.RefCustomer = c.RecNo)
         ORDER BY c.CustomerCode;
    ELSIF p_kind = 'costcenter' THEN
        RETURN QUERY
        SELECT c.RecNo, c.CodeCostCenter::text, c.NameCostCenter::text
          FROM Tbl_Acc_DefineCostCenter c
         WHERE c.Company = v_company AND c.Active = 1
         ORDER BY c.CodeCostCenter;
    ELSIF p_kind = 'groupcustomer' THEN
        RETURN QUERY
        SELECT g.RecNo, g.GroupCode::text, g.GroupName::text
          FROM Sal.Tbl_GroupCustomerDetail m
          JOIN Sal.Tbl_GroupCustomer g ON g.Company = m.Company AND g.RecNo = m.RefGroup
         WHERE m.Company = v_company AND m.RefCustomer = p_customer
         ORDER BY g.GroupCode;
    ELSIF p_kind = 'seller' THEN
        RETURN QUERY
        SELECT s.RecNo, p.CodePersona::text,
               nullif(trim(coalesce(p.NamePersona, '') || ' ' || coalesce(p.FamilyPersona, '')), '')::text
          FROM Sal.Tbl_DefineSeller s
          LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = s.Company AND p.RecNo = s.RNPersona
         WHERE s.Company = v_company
         ORDER BY p.CodePersona, s.RecNo;
    ELSIF p_kind = 'cellar' THEN
        RETURN QUERY
        SELECT c.RecNo, c.CodeCellar::text, c.NameCellar::text
          FROM Tbl_Clr_DefineCellar c
         WHERE c.Company = v_company AND c.Active = 1 AND coalesce(c.IsAmani, 0) = 0
           AND EXISTS (SELECT 1 FROM Sal.Tbl_DefineForm f WHERE f.Company = v_company AND f.RecNo = p_form
                                                            AND f.Cellar = 1)
           AND (v_actor.UserID = 0 OR c.RecNo IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u))
           AND EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind k
                         JOIN Sal.Tbl_DetailForm d ON d.Company = k.Company AND d.RefCellarKind = k.RefKind
                        WHERE k.Company = c.Company AND k.RefCellar = c.RecNo AND d.RefRecNo = p_form)
         ORDER BY c.CodeCellar;
    ELSIF p_kind = 'salecenter' THEN
        RETURN QUERY
        SELECT c.RecNo, c.SaleCenterCode::text, c.SaleCenterName::text
          FROM Sal.View_DefineSaleCenter c
         WHERE c.Company = v_company AND c.IsActive = 1
         ORDER BY c.SaleCenterCode;
    ELSIF p_kind = 'salemethod' THEN
        RETURN QUERY
        SELECT m.RecNo, m.MethodCode::text, m.MethodName::text
          FROM Sal.Tbl_DefineSaleMethod m
         WHERE m.Company = v_company AND m.IsActive = 1
         ORDER BY m.MethodCode;
    ELSIF p_kind = 'project' THEN
        RETURN QUERY
        SELECT j.RecNo, j.CodeProject::text, j.NameProject::text
          FROM Tbl_Acc_DefineProject j
         WHERE j.Company = v_company AND j.Active = 1
         ORDER BY j.CodeProject;
    ELSIF p_kind = 'supplier' THEN
        RETURN QUERY
        SELECT s.RecNo, f.CodeFormal::text, f.NameFormal::text
          FROM Sal.Tbl_DefineSupplier s
          JOIN View_Acc_ListFormal f ON f.Company = s.Company AND f.RecNo = coalesce(s.RNPersona, s.RNCompany)
                                    AND f.StateFormal IN (2, 3)
         WHERE s.Company = v_company
         ORDER BY f.CodeFormal;
    ELSE
        RETURN QUERY
        SELECT s.RecNo, s.SiteCode::text, s.SiteName::text
          FROM Sal.Tbl_DefineDeliverySite s
         WHERE s.Company = v_company AND s.IsActive = 1
         ORDER BY s.SiteCode;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_HeaderPicks(text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_HeaderPicks(text, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_HeaderPicks IS
    'The values a header picker of the sale document window offers the session user for a form of a process, only what the save takes. Called by the sale document window (sales/documents/Unit_Sal_HeaderPickers).';
