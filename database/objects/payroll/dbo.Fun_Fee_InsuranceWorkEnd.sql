-- A person's end of work on a month's insurance list of the session's company (the latest, when several),
-- as the income-tax files carry it. Reads the insurance lists as its owner (they are held to the insurance
-- reports' right) for the tax reports' rights (712, 741, 742), and tells no amount.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InsuranceWorkEnd(p_company integer, p_person varchar, p_year integer,
                                                       p_month integer)
RETURNS varchar LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_end varchar;
BEGIN
    -- The month's lists, then the person in each by the lists' key, as the payslip save finds a listed
    -- person: by the month index it read every row of the month's lists once a person (2 s for the tax
    -- files of 5,000). A list's rows carry its own month (its build alone writes them), so the month is
    -- asked of the list. PL/pgSQL keeps the plan for the session: the tax files call it once a person.
    SELECT max(r.WorkEnd)::varchar INTO v_end
      FROM Tbl_Fee_InsuranceReportHeads h
      JOIN Tbl_Fee_InsuranceReports r ON r.Company = h.Company AND r.ReportNumber = h.ReportNumber
     WHERE h.Company = p_company AND h.Year = p_year AND h.Month = p_month AND r.PersonelCode = p_person
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND Main.Fun_RequireAnyRight('{712, 741, 742}', false);
    RETURN v_end;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_InsuranceWorkEnd(integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_InsuranceWorkEnd(integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_InsuranceWorkEnd IS
    'A person''s end of work on a month''s insurance list, no amount. Read by dbo.Fun_Fee_TaxFileRows.';
