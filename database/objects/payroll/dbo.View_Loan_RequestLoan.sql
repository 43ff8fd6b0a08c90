-- A loan request with what its windows show: the member, kind, group, contract and fund, the titles of
-- its codes and the applicant's status, its users and the totals of its instalments (the remaining balance counts the whole interest
-- of an instalment settled early). Read with the caller's rights.
CREATE OR REPLACE VIEW dbo.View_Loan_RequestLoan WITH (security_invoker = true) AS
SELECT r.*, k.Code, k.Name, g.GroupName, t.Title, t.MaxCredit, t.MaxLoan, t.HasProfit, t.ProfitRate, t.PayMentIndex,
       t.DelaySurchargeRate, m.PersonelCode, m.Id AS Id_Personnel, m.PersonelName AS NameFormal, m.NationalCode,
       btrim(coalesce(rl.Name, '') || ' ' || coalesce(rl.Family, ''))::varchar AS NameRelatives, d.NameDepository,
       (ARRAY['در دست بررسی', 'تایید شده', 'باطل شده', 'پرداخت شده', 'تسویه شده'])[r.RequestStatus_Index + 1]::varchar
           AS RequestStatus_Title,
       (ARRAY['ثبت شده توسط کاربر', 'ثبت شده در اکسل', 'ثبت شده در صفحه وب'])[r.RequestInsertMethod_Index + 1]::varchar
           AS RequestInsertMethod_Title,
       ui.UserName AS Issuant, uu.UserName AS Seconder,
       s.TotalPayAmount, s.SumDebrisAmount,
       (dbo.Fun_Loan_PersonStatuses())[r.PersonStatus_Index + 1]::varchar AS PersonStatus_Title
  FROM Tbl_Loan_RequestLoan r
  JOIN Tbl_Loan_DefineLoan k ON k.Company = r.Company AND k.Id = r.Id_Loan
  JOIN Tbl_Loan_GroupLoan g ON g.Company = r.Company AND g.Id = r.Id_GroupLoan
  JOIN Tbl_Loan_DefineLoanTreaty t ON t.Company = r.Company AND t.Id = r.Id_TreatyLoan
  JOIN dbo.View_Loan_Personnel m ON m.Company = r.Company AND m.RecNoPersona = r.RecNoPersona
  LEFT JOIN Tbl_Loan_PersonnelRelatives rl ON rl.Company = r.Company AND rl.Id = r.Id_PersonnelRelatives
  LEFT JOIN Tbl_Loan_DefineDepositoryCash d ON d.Company = r.Company AND d.Id = r.Id_DepositoryCash
  LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = r.Company AND ui.UserID = r.InsertUserId
  LEFT JOIN Tbl_Main_DefineUser uu ON uu.Company = r.Company AND uu.UserID = r.UpdateUserId
  LEFT JOIN LATERAL (
      SELECT sum(coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0)) AS TotalPayAmount,
             sum(p.Amount + p.ProfitAmount
                 - CASE p.Status_Index WHEN 2 THEN coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0)
                                       WHEN 3 THEN coalesce(p.PayAmount, 0) + p.ProfitAmount ELSE 0 END) AS SumDebrisAmount
        FROM Tbl_Loan_PaymentLoan p WHERE p.Company = r.Company AND p.Id_RequestLoan = r.Id) s ON true;
GRANT SELECT ON dbo.View_Loan_RequestLoan TO tarvanel_user;

COMMENT ON VIEW dbo.View_Loan_RequestLoan IS
    'A loan request with its names, titles and instalment totals. Read by the loan request window.';
