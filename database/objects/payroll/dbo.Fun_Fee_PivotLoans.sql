-- The payroll analytic report's loan area (pivot report 7572): a row per instalment of the session
-- company's loans falling in the period, with the person, the loan's kind and request, the instalment's
-- year, month label and state, the request's own facts (date, amounts, instalments and their first
-- month, interest, guarantee, bank, fund); DebitPrice the instalment, SumDebit what of it is still due
-- (state 0).
-- Needs the report's right (757) and the loan requests' (676). Read as the caller.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PivotLoans(varchar, varchar);
CREATE FUNCTION dbo.Fun_Fee_PivotLoans(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, NamePersona varchar, FamilyPersona varchar, FarsiLoan varchar,
               RequestNO text, DebitYear text, D_Month text, Status_S text, DebitPrice numeric, SumDebit numeric,
               FirstYear text, F_Month text, RequestDate text, MonthNumber text, LotRate text, STatusLot text,
               Serial text, GuarantyIndex text, CodeSponsor text, NameBank text, NameArmLoan text, DES text,
               RefDepository text, RequestPrice text, PayPrice text, CeilCredit text, CeilPersonel text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from integer;
    v_to integer;
BEGIN
    SELECT p.FromMonth, p.ToMonth INTO v_from, v_to FROM dbo.Fun_Fee_PivotPeriod(p_start, p_end, 676) p;
    RETURN QUERY
    SELECT d.PersonelCode, a.NamePersona::varchar, a.FamilyPersona::varchar, l.FarsiLoan, d.RequestNO::text,
           d.DebitYear::text, dbo.Fun_Fee_PivotMonthLabel(d.DebitMonth::integer),
           CASE d.Status WHEN 0 THEN 'مانده' WHEN 1 THEN 'تسويه شده' ELSE 'تسويه شده توسط کاربر' END,
           d.DebitPrice, CASE WHEN d.Status = 0 THEN d.DebitPrice ELSE 0 END,
           r.FirstYear::text, dbo.Fun_Fee_PivotMonthLabel(r.FirstMonth + 1), r.RequestDate::text,
           r.MonthNumber::text, trim_scale(r.LotRate)::text,
           CASE r.ISLot WHEN 0 THEN 'بدون بهره' ELSE 'با بهره' END, r.Serial::text, r.GuarantyIndex::text,
           r.CodeSponsor::text, r.NameBank::text, r.NameArm::text, r.Des::text, f.NameDepository::text,
           trim_scale(r.RequestPrice)::text, trim_scale(r.PayPrice)::text, trim_scale(l.CeilCredit)::text,
           trim_scale(l.CeilPersonel)::text
      FROM Tbl_Fee_Debit d
      JOIN Tbl_Fee_RequestLoan r ON r.Company = d.Company AND r.RequestNO = d.RequestNO
      LEFT JOIN Tbl_Fee_DefineLoan l ON l.Company = r.Company AND l.CodeLoan = r.CodeLoan
      LEFT JOIN Tbl_Fee_DefineDepository f ON f.Company = r.Company AND f.RecNo = r.RefDepository
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = d.Company AND p.PersonelCode = d.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
     WHERE d.Company = Main.Fun_SessionCompany()
       AND d.DebitYear * 100 + d.DebitMonth BETWEEN v_from AND v_to;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotLoans(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotLoans(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotLoans IS
    'The loan instalments of a period, the source of the payroll analytic report''s loan area (pivot report 7572). Called by Main.Fun_PivotSums.';
