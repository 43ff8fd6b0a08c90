-- The turnover of loans: one row per instalment of the given requests (all of the company's when
-- p_requests is null) with its member, organisation, loan and payment, read with the caller's rights.
-- A request not yet paid out gives one row without instalment columns. (PL/pgSQL: the view it reads is
-- installed after it.)
CREATE OR REPLACE FUNCTION dbo.SP_Loan_Circuit(p_company integer, p_requests integer[] DEFAULT NULL)
RETURNS TABLE (Id_RequestLoan integer, PersonelCode varchar, NamePersonel varchar, NamePersonelRelatives varchar,
               CodeCostCenter varchar, NameCostCenter varchar, NameProvince varchar, NameCity varchar,
               UnitName varchar, PostName varchar, CodeLoan varchar, NameLoan varchar, RequestDate varchar,
               ConfirmDate varchar, RequestInsertMethod_Title varchar, RequestStatus_Title varchar,
               Usance_Date varchar, Pay_Date varchar, ConfirmedAmount numeric, Amount numeric, ProfitAmount numeric,
               TaxandToll numeric, TotalAmount numeric, PayAmount numeric, PayProfitAmount numeric,
               PayDelaySurchargeAmount numeric, TotalPayAmount numeric, DebrisAmount numeric,
               DebrisProfitAmount numeric, DelayDays integer, EmployeeName varchar, NameDepository varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT r.Id, r.PersonelCode, r.NameFormal, nullif(r.NameRelatives, '')::varchar, c.CodeCostCenter, c.NameCostCenter,
           e.Province, e.City, u.Name, o.Name, r.Code, r.Name, r.RequestDate, r.ConfirmDate, r.RequestInsertMethod_Title,
           r.RequestStatus_Title, p.Usance_Date, p.Pay_Date, r.ConfirmedAmount, p.Amount, p.ProfitAmount,
           p.Tax + p.Toll, p.Amount + p.ProfitAmount + p.Tax + p.Toll, p.PayAmount, p.PayProfitAmount,
           p.PayDelaySurchargeAmount, coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0),
           p.Amount - coalesce(p.PayAmount, 0), p.ProfitAmount - coalesce(p.PayProfitAmount, 0), p.DelayDays,
           t.EmployeeName, r.NameDepository
      FROM View_Loan_RequestLoan r
      LEFT JOIN View_Loan_PersonnelEmploymentHistory e ON e.Company = r.Company AND e.Id = r.Id_PersonnelEmployment
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = e.Company AND c.RecNo = e.RNCostCenter
      LEFT JOIN Tbl_Loan_Organization u ON u.Company = e.Company AND u.Parent = e.Id_Organization_Unit
      LEFT JOIN Tbl_Loan_Organization o ON o.Company = e.Company AND o.Parent = e.Id_Organization_Post
      LEFT JOIN Tbl_Fee_DefineEmployeeType t ON t.Company = e.Company AND t.EmployeeCode = e.EmployeeCode
      LEFT JOIN Tbl_Loan_PaymentLoan p ON p.Company = r.Company AND p.Id_RequestLoan = r.Id
     WHERE r.Company = p_company AND (p_requests IS NULL OR r.Id = ANY (p_requests))
     ORDER BY r.Id, p.Usance_Date;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_Circuit(integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_Circuit IS
    'The turnover rows of loan requests and their instalments, with the caller''s rights. Read by the turnover window.';
