-- The items that hold a person's employment type and insurance in the personnel forms: on the forms the
-- settings name (FeeEmployeeForm, FeeInsuranceForm), the item that leads to decrees and has no parent.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TypeItems(p_company integer)
RETURNS TABLE (BehoofEmployee integer, BehoofInsurance integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT (SELECT min(i.RefBehoof) FROM Main.Tbl_FormItems i
             WHERE i.Company = s.Company AND i.RefForm = s.FeeEmployeeForm AND i.fLeadToFiat = 1
               AND coalesce(i.RefParent, 0) = 0),
           (SELECT min(i.RefBehoof) FROM Main.Tbl_FormItems i
             WHERE i.Company = s.Company AND i.RefForm = s.FeeInsuranceForm AND i.fLeadToFiat = 1
               AND coalesce(i.RefParent, 0) = 0)
      FROM Main.Tbl_SystemManager s
     WHERE s.Company = p_company
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TypeItems(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TypeItems(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TypeItems IS
    'The personnel-form items of a person''s employment type and insurance. Read by dbo.Fun_Fee_PersonelScores and the personnel scores view.';
