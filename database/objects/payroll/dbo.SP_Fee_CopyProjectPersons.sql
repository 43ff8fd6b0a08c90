-- Copies one payroll month's staffing into another under the copy right 761, which the table's own insert
-- right (755) does not give: only what the target month lacks, of people still in the company's personnel.
-- With p_groups the rows keep their cost-centre and activity groups (a combination counts with its groups);
-- without, each cost centre, activity and person goes once with no groups (Esfand into the next Farvardin).
-- Returns the rows added.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CopyProjectPersons(p_company integer, p_from_year integer,
                                                         p_from_month integer, p_year integer,
                                                         p_month integer, p_groups boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_added integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 761);
    IF p_month NOT BETWEEN 1 AND 12 OR p_from_month NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_from_year = p_year AND p_from_month = p_month THEN
        RAISE EXCEPTION 'ماه انتخابی با ماه اولیه یکی است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_projectpersons', true);
    INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNGroupCostFormal, RNProject,
                                        RNGroupProjectFormal, PersonelCode)
    SELECT DISTINCT s.Company, p_year, p_month, s.RNCostCenter,
           CASE WHEN p_groups THEN coalesce(s.RNGroupCostFormal, 0) ELSE 0 END, s.RNProject,
           CASE WHEN p_groups THEN coalesce(s.RNGroupProjectFormal, 0) ELSE 0 END, s.PersonelCode
      FROM Tbl_Fee_ProjectPersons s
     WHERE s.Company = p_company AND s.Year = p_from_year AND s.Month = p_from_month
       AND EXISTS (SELECT 1 FROM View_Fee_PersonelName n
                    WHERE n.Company = s.Company AND n.PersonelCode = s.PersonelCode)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_ProjectPersons t
                        WHERE t.Company = s.Company AND t.Year = p_year AND t.Month = p_month
                          AND t.RNCostCenter = s.RNCostCenter AND t.RNProject = s.RNProject
                          AND t.PersonelCode = s.PersonelCode
                          AND (NOT p_groups OR (t.RNGroupCostFormal = coalesce(s.RNGroupCostFormal, 0)
                                                AND t.RNGroupProjectFormal = coalesce(s.RNGroupProjectFormal, 0))));
    GET DIAGNOSTICS v_added = ROW_COUNT;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_projectpersons', false);
    RETURN v_added;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CopyProjectPersons(integer, integer, integer, integer, integer, boolean)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_CopyProjectPersons(integer, integer, integer, integer, integer, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_CopyProjectPersons IS
    'Copies a payroll month''s staffing into another month under right 761, only what the target lacks. Called by the staffing window''s month and year copies.';
