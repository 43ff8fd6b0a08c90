-- The insurer kinds a company's insurance kinds choose from (Tbl_Fee_DefineInsurance.IndexKind): the codes
-- of the user coding the company setting FeeInsuranceTypes names, each with its title; codes 0 to 4, which
-- kinds stored before the coding keep (0 the social-security organisation, whose lists and files have
-- fixed layouts), are named by the coding where it has them and by their old names where it has not. Read
-- as the caller: row security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InsuranceKinds(p_company integer)
RETURNS TABLE (Code integer, Title varchar) LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH coded AS (
        SELECT DISTINCT ON (c.cCode) c.cCode, c.cTitle
          FROM Main.Tbl_SystemManager s
          JOIN Main.Tbl_Codings c ON c.Company = s.Company AND c.cType = s.FeeInsuranceTypes
         WHERE s.Company = p_company AND c.cCode IS NOT NULL
         ORDER BY c.cCode, c.ID)
    SELECT k.Code, k.Title::varchar FROM (
        SELECT cCode AS Code, cTitle AS Title FROM coded
        UNION ALL
        SELECT d.Code, d.Title
          FROM (VALUES (0, 'بيمه تامين اجتماعي'), (1, 'بيمه سازمان بازنشستگي'), (2, 'بيمه جهاد كشاورزي'),
                       (3, 'بيمه مس'), (4, 'بيمه فولاد')) d(Code, Title)
         WHERE NOT EXISTS (SELECT 1 FROM coded WHERE coded.cCode = d.Code)) k
     ORDER BY k.Code
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_InsuranceKinds(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_InsuranceKinds(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_InsuranceKinds IS
    'The insurer kinds of a company: the FeeInsuranceTypes coding''s codes, and 0-4 by their old names where it lacks them. Read by the insurance kinds window and the payroll data module.';
