-- The people of a payroll month's time sheets of a cost kind (1 salary, 2 bonus, 3 years of service, 4 leave):
-- those staffed on some activity in the month (for the kinds other than salary, in any month of the year up
-- to it), for salary only those whose payslip of the month has the employment type and insurance given (0:
-- any). p_default_only: only the people staffed on exactly one activity in the month. p_entered: 1 only
-- those whose sheet of the month and kind is stored, 0 only those without one, null everyone. Entered is
-- "بله" for a stored sheet. In personnel-code order.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_TimeSheetListPersonels(p_company integer, p_insurance integer,
                                                             p_employee integer, p_month integer, p_year integer,
                                                             p_default_only boolean, p_kind integer,
                                                             p_entered integer DEFAULT NULL)
RETURNS TABLE (PersonelCode varchar, PersonelName text, CodeFormal varchar, Entered text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH people AS (
        SELECT pp.PersonelCode, count(*) FILTER (WHERE pp.Month = p_month) AS Activities
          FROM Tbl_Fee_ProjectPersons pp
         WHERE pp.Company = p_company AND pp.Year = p_year
           AND (pp.Month = p_month OR (p_kind > 1 AND pp.Month < p_month))
         GROUP BY pp.PersonelCode)
    SELECT p.PersonelCode::varchar, n.PersonelName::text, n.CodeFormal::varchar,
           CASE WHEN s.Stored THEN 'بله' ELSE '' END
      FROM people p
      LEFT JOIN View_Fee_PersonelName n ON n.Company = p_company AND n.PersonelCode = p.PersonelCode
     CROSS JOIN LATERAL (SELECT EXISTS (SELECT 1 FROM Tbl_Fee_HeadCostProject h
                                         WHERE h.Company = p_company AND h.PersonelCode = p.PersonelCode
                                           AND h.Year = p_year AND h.Month = p_month AND h.IndexKind = p_kind)
                                AS Stored) s
     WHERE (NOT p_default_only OR p.Activities = 1)
       AND (p_entered IS NULL OR s.Stored = (p_entered = 1))
       AND (p_kind <> 1 OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                                    WHERE f.Company = p_company AND f.PersonelCode = p.PersonelCode
                                      AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0
                                      AND (coalesce(p_employee, 0) = 0 OR f.EmployeeCode = p_employee)
                                      AND (coalesce(p_insurance, 0) = 0 OR f.CodeInsurance = p_insurance)))
     ORDER BY p.PersonelCode;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_TimeSheetListPersonels(integer, integer, integer, integer, integer, boolean,
                                                          integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_TimeSheetListPersonels(integer, integer, integer, integer, integer, boolean,
                                                             integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_TimeSheetListPersonels IS
    'The people of a month''s time sheets of a kind, with the window''s filters. Read by the time-sheet window.';
