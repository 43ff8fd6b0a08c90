-- The persons of one payment run with how each was paid, for the payment-method report: p_tag 0 the
-- month's regular payslips, 1 the payment outside the work record p_order (year and month not read), 2 the
-- bonus, 3 the years-of-service buy-backs, 4 the leave buy-backs of the month; p_employee and p_insurance 0
-- for all. Each row carries its bank account: with p_default the person's active account first, else the
-- first one entered. IndexKind is what dbo.SP_Fee_PayTypeSet asks for the row (the bonus's calculation type,
-- the buy-back kind). Each run asks its window's right or the one dbo.SP_Fee_PayTypeSet asks of it
-- (payslips 698 or 699, payments 701 or 703, bonus 736, buy-backs 738 and 740). Read with the caller's
-- rights; PL/pgSQL, as the view it reads is installed after it.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayTypeList(p_company integer, p_tag integer, p_year integer,
                                                   p_month integer, p_insurance integer, p_employee integer,
                                                   p_order integer, p_default boolean)
RETURNS TABLE (PersonelCode varchar, FirstName varchar, LastName varchar, Pay numeric, PayType integer,
               NamePayType varchar, IndexKind integer, NameBank varchar, NameArm varchar, Account varchar,
               CodeBank integer, CodeArm varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Main.Fun_RequireAnyRight(CASE p_tag WHEN 0 THEN '{698, 699}' WHEN 1 THEN '{701, 703}' WHEN 2 THEN '{736}'
                                                WHEN 3 THEN '{738}' ELSE '{740}' END::integer[]);
    RETURN QUERY WITH run AS (
        SELECT f.PersonelCode, f.Pay, coalesce(f.PayType, 0) AS PayType, 0 AS IndexKind
          FROM Tbl_Fee_MonthFee f
         WHERE p_tag = 0 AND f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0
           AND (p_employee = 0 OR f.EmployeeCode = p_employee) AND (p_insurance = 0 OR f.CodeInsurance = p_insurance)
        UNION ALL
        SELECT d.PersonelCode, d.Pay, d.PayType, p_order
          FROM Tbl_Fee_DetailExtendedPay d
          JOIN Tbl_Fee_HeaderExtendedPay h ON h.Company = d.Company AND h.OrderCode = d.OrderCode
         WHERE p_tag = 1 AND d.Company = p_company AND d.OrderCode = p_order
           AND (p_employee = 0 OR h.EmployeeCode = p_employee) AND (p_insurance = 0 OR h.CodeInsurance = p_insurance)
        UNION ALL
        SELECT r.PersonelCode, r.Pay, r.PayType, r.IndexKind
          FROM dbo.View_Fee_Reserves r
         WHERE p_tag IN (2, 3, 4) AND r.Company = p_company AND r.Year = p_year AND r.Month = p_month
           AND r.Kind = CASE p_tag WHEN 2 THEN 'Tide' WHEN 3 THEN 'Years' ELSE 'Vacation' END
           AND (p_tag = 2 OR r.IndexKind <> 0)
           AND (p_employee = 0 OR r.EmployeeCode = p_employee) AND (p_insurance = 0 OR r.CodeInsurance = p_insurance)
    )
    SELECT run.PersonelCode::varchar, n.NamePersonel::varchar, n.FamilyPersonel::varchar, run.Pay,
           run.PayType::integer,
           CASE run.PayType WHEN 1 THEN 'پرداخت از طريق بانک' WHEN 2 THEN 'پرداخت از طريق صندوق'
                            WHEN 3 THEN 'حقوق پرداختني' ELSE '' END::varchar,
           run.IndexKind::integer, b.NameBank::varchar, ar.NameArm::varchar, acc.AccountNumber::varchar,
           acc.CodeBank, acc.CodeArm::varchar
      FROM run
      LEFT JOIN dbo.View_Fee_PersonelName n ON n.Company = p_company AND n.PersonelCode = run.PersonelCode
      LEFT JOIN LATERAL (SELECT a.CodeBank, a.CodeArm, a.AccountNumber FROM Tbl_Fee_PersonelAccount a
                          WHERE a.Company = p_company AND a.PersonelCode = run.PersonelCode
                          ORDER BY CASE WHEN p_default AND a.Active = 1 THEN 0 ELSE 1 END, a.RowNo
                          LIMIT 1) acc ON true
      LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = p_company AND b.RecNo = acc.CodeBank
      LEFT JOIN Tbl_Acc_DefineArm ar ON ar.Company = p_company AND ar.RefBank = acc.CodeBank AND ar.CodeArm = acc.CodeArm
     ORDER BY run.PersonelCode;
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_PayTypeList IS
    'The persons of a payment run with their payment method and bank account. For the payment-method report.';
