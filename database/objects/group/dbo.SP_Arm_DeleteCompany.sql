-- Deletes a company of the session's group tree (right 11006) with its base data. The session's own
-- company, a company with members, users, vouchers of either ledger or fiscal years is kept: its rows would
-- be left without their company.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_DeleteCompany(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11006);
    IF p_company = Main.Fun_SessionCompany()
       OR EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany c WHERE c.Parent = p_company AND c.CompanyID <> p_company)
       OR EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u WHERE u.Company = p_company)
       OR EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company)
       OR EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h WHERE h.Company = p_company)
       OR EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = p_company) THEN
        RAISE EXCEPTION 'این شرکت دارای اطلاعات وابسته است و قابل حذف نیست' USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    PERFORM dbo.SP_Arm_ManageCompanyBaseData(p_company, NULL, 2);
    DELETE FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = p_company;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_DeleteCompany(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_DeleteCompany(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_DeleteCompany IS
    'Deletes an unused company of the group tree. Called by the company tree window.';
