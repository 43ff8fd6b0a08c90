-- One level of the payroll ledger review: the review of the ledger (dbo.SP_Acc_AccountPerusal) over the
-- vouchers payroll posted only, with the ledger's own rules of what the session's user may see (the Moeins
-- and branches the user reports on, the company's own vouchers). p_level is Group, Total, Moein, Formal,
-- CostCenter or Project; the restrictions are record numbers of the drill path (null for none); the period
-- is the dates p_start .. p_end; p_balance keeps only the accounts with a balance. At the cost-centre and
-- activity levels a row has its person-hours too: the salary time sheets' hours of the period's months on
-- that cost centre or activity, within the drill path's cost centres and activities (a person's month
-- counted once however many items its time sheets have); H and M are the hours and minutes, Hour the text
-- "H:MM". With p_start_no and p_end_no the vouchers are those numbered so within the fiscal year p_year
-- instead (the dates then only bound the time sheets' months). Needs right 717 and the session's own company.
-- Read as the caller.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SalaryFeePerusal(integer, text, varchar, varchar, integer[], integer[], integer[],
                                                    integer[], integer[], integer[], boolean);
DROP FUNCTION IF EXISTS dbo.SP_Fee_SalaryFeePerusal(integer, text, varchar, varchar, integer[], integer[], integer[],
                                                    integer[], integer[], integer[], boolean, varchar, integer,
                                                    integer);
CREATE FUNCTION dbo.SP_Fee_SalaryFeePerusal(p_company integer, p_level text, p_start varchar,
                                                       p_end varchar, p_groups integer[] DEFAULT NULL,
                                                       p_totals integer[] DEFAULT NULL,
                                                       p_moeins integer[] DEFAULT NULL,
                                                       p_formals integer[] DEFAULT NULL,
                                                       p_cost_centres integer[] DEFAULT NULL,
                                                       p_projects integer[] DEFAULT NULL,
                                                       p_balance boolean DEFAULT false,
                                                       p_year varchar DEFAULT NULL,
                                                       p_start_no integer DEFAULT NULL,
                                                       p_end_no integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, PerusalDebtor numeric, PerusalCreditor numeric,
               DebrisDebtor numeric, DebrisCreditor numeric, H integer, M integer, Hour varchar)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(717)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_level NOT IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project') THEN
        RAISE EXCEPTION 'سطح مرور نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    WITH sheet AS (
        SELECT CASE p_level WHEN 'CostCenter' THEN s.RNCostCenter ELSE s.RNProject END AS Key, sum(s.Minutes) AS Minutes
          FROM (SELECT d.RNCostCenter, d.RNProject, max(d.Hour * 60 + d.Minute) AS Minutes
                  FROM Tbl_Fee_HeadCostProject h
                  JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo = h.RecNo
                 WHERE h.Company = p_company AND h.IndexKind = 1 AND p_level IN ('CostCenter', 'Project')
                   AND h.Year * 100 + h.Month BETWEEN replace(left(p_start, 7), '/', '')::integer
                                                  AND replace(left(p_end, 7), '/', '')::integer
                   AND (p_cost_centres IS NULL OR d.RNCostCenter = ANY (p_cost_centres))
                   AND (p_projects IS NULL OR d.RNProject = ANY (p_projects))
                 GROUP BY h.PersonelCode, h.Year, h.Month, d.RNCostCenter, d.RNProject) s
         GROUP BY 1)
    SELECT r.RecNo, r.Code, r.Name, r.PerusalDebtor, r.PerusalCreditor, r.DebrisDebtor, r.DebrisCreditor,
           (t.Minutes / 60)::integer, (t.Minutes % 60)::integer,
           (t.Minutes / 60 || ':' || lpad((t.Minutes % 60)::text, 2, '0'))::varchar
      FROM dbo.SP_Acc_AccountPerusal(p_company, p_level, p_start_no IS NULL, p_start, p_end, p_year, p_start_no,
                                     p_end_no, p_groups, p_totals,
                                     p_moeins, p_formals, p_cost_centres, p_projects, NULL, NULL, p_balance,
                                     p_payroll => true) r
      LEFT JOIN sheet t ON t.Key = r.RecNo
     ORDER BY r.Code;
END $$;

COMMENT ON FUNCTION dbo.SP_Fee_SalaryFeePerusal IS
    'One level of the payroll ledger review over payroll''s vouchers. For the payroll review window.';
