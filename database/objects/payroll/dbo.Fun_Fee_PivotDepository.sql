-- The payroll analytic report's savings-fund area (pivot report 7573): a row per contribution of the
-- session company's fund memberships in the period, with the person, the fund, the membership's start
-- and end (year and month label) and whether it is settled, the contribution's year and month label; the
-- employee's and the employer's contributions summed; the membership's opening count and amount, fixed
-- shares and the fund's loan ceiling; FormulDesList the employee's share formula for the person's latest
-- decree's employment type (the latest of its dates). Needs the report's right (757) and the fund
-- report's (752). Read as the caller.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PivotDepository(varchar, varchar);
CREATE FUNCTION dbo.Fun_Fee_PivotDepository(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, NamePersona varchar, FamilyPersona varchar, NameDepository varchar,
               StartYear text, Spo text, EndYear text, EPO text, DPO text, Year text, po text,
               PayAmountEmployee numeric, PayAmountMaster numeric, CountStart text, pay text,
               FormulDesList text, AmountStart text, EnAmountMaster text, ENAmountEmployee text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from integer;
    v_to integer;
BEGIN
    SELECT p.FromMonth, p.ToMonth INTO v_from, v_to FROM dbo.Fun_Fee_PivotPeriod(p_start, p_end, 752) p;
    RETURN QUERY
    SELECT e.PersonelCode, a.NamePersona::varchar, a.FamilyPersona::varchar, d.NameDepository,
           e.StartYear::text, dbo.Fun_Fee_PivotMonthLabel(e.StartMonth::integer), e.EndYear::text,
           CASE WHEN e.EndMonth IS NOT NULL THEN dbo.Fun_Fee_PivotMonthLabel(e.EndMonth::integer) END,
           CASE e.Defray WHEN 1 THEN 'تسويه' ELSE 'عدم تسويه' END, c.Year::text,
           dbo.Fun_Fee_PivotMonthLabel(c.Month::integer), c.AmountEmployee, c.AmountMaster, e.CountStart::text,
           trim_scale(d.Pay)::text,
           (SELECT x.FormulDesList FROM Tbl_Fee_DetailDepository x
             WHERE x.Company = e.Company AND x.RefDepository = e.RefDepository AND x.IndexStatus = 1
               AND x.EmployeeCode = (SELECT f.EmployeeCode FROM Tbl_Fee_FiatMaster f
                                      WHERE f.Company = e.Company AND f.PersonelCode = e.PersonelCode
                                      ORDER BY f.ExecuteDate DESC, f.FiatCode DESC LIMIT 1)
             ORDER BY x.FromDate DESC LIMIT 1)::text,
           trim_scale(e.AmountStart)::text, trim_scale(e.AmountMaster)::text, trim_scale(e.AmountEmployee)::text
      FROM Tbl_Fee_PaymentDepository c
      JOIN Tbl_Fee_EnrolDepository e ON e.Company = c.Company AND e.RecNo = c.RefEnrol
      JOIN Tbl_Fee_DefineDepository d ON d.Company = e.Company AND d.RecNo = e.RefDepository
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = e.Company AND p.PersonelCode = e.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
     WHERE c.Company = Main.Fun_SessionCompany() AND c.IsPrice = 1
       AND c.Year * 100 + c.Month BETWEEN v_from AND v_to;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotDepository(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotDepository(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotDepository IS
    'The savings funds'' contributions of a period, the source of the payroll analytic report''s fund area (pivot report 7573). Called by Main.Fun_PivotSums.';
