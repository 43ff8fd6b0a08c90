-- The payroll analytic report's time-sheet area (pivot report 7577): a row per share of the session
-- company's project time sheets of the period, with the person, the cost kind, the item (the fixed items'
-- shared row as such), the year and month label, the cost centre and activity with their detail-account
-- groups and the person's detail-account group; the share's percent, hours, minutes and amount summed. Needs the report's right (757) and the
-- time sheets' (726). Read as the caller.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PivotCostProject(varchar, varchar);
CREATE FUNCTION dbo.Fun_Fee_PivotCostProject(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, PersonelName text, CostType text, Mazaya text, Year text, Month text,
               GcfName varchar, CodeCostCenter varchar, NameCostCenter varchar, GpfName varchar,
               CodeProject varchar, NameProject varchar, Cent numeric, Hour numeric, Minute numeric,
               Amount numeric, GfName varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from integer;
    v_to integer;
BEGIN
    SELECT p.FromMonth, p.ToMonth INTO v_from, v_to FROM dbo.Fun_Fee_PivotPeriod(p_start, p_end, 726) p;
    RETURN QUERY
    SELECT h.PersonelCode, btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, '')),
           CASE h.IndexKind WHEN 1 THEN 'هزینه حقوق' WHEN 2 THEN 'هزینه عیدی' WHEN 3 THEN 'هزینه سنوات'
                ELSE 'هزینه مرخصی' END,
           CASE WHEN h.BehoofCode = 0 THEN 'عوامل ثابت' ELSE coalesce(m.FarsiBehoof::text, 'P' || h.BehoofCode) END,
           h.Year::text, dbo.Fun_Fee_PivotMonthLabel(h.Month::integer), gc.Name::varchar,
           cc.CodeCostCenter::varchar, cc.NameCostCenter::varchar, gp.Name::varchar, pr.CodeProject::varchar,
           pr.NameProject::varchar, d.Cent::numeric, d.Hour::numeric, d.Minute::numeric, d.Amount::numeric, gf.Name::varchar
      FROM Tbl_Fee_HeadCostProject h
      JOIN Tbl_Fee_DetailCostProject d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Tbl_Fee_BehoofMaster m ON m.Company = h.Company AND m.BehoofCode = h.BehoofCode
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = h.Company AND p.PersonelCode = h.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN Tbl_Acc_DefineGroupFormal gf
        ON gf.Company = h.Company AND gf.RecNo = coalesce(p.RNGroupFormal, a.RNGroupFormal)
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.RNProject
      LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = d.Company AND gc.RecNo = d.RNGroupCostFormal
      LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = d.Company AND gp.RecNo = d.RNGroupProjectFormal
     WHERE h.Company = Main.Fun_SessionCompany()
       AND h.Year * 100 + h.Month BETWEEN v_from AND v_to;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotCostProject(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotCostProject(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotCostProject IS
    'The project time sheets'' shares of a period, the source of the payroll analytic report''s time-sheet area (pivot report 7577). Called by Main.Fun_PivotSums.';
