-- An insurance request with what its window shows: the member, kind and contract, the claimed coverage
-- row, the titles of its codes and of the applicant's status and the totals of its instalments (paid: the settled ones with their tax;
-- remaining: the others). Read with the caller's rights.
CREATE OR REPLACE VIEW dbo.View_Loan_RequestInsurance WITH (security_invoker = true) AS
SELECT r.*, k.Code, k.Name, k.InsuranceTypeIndex, t.Code AS TreatyCode, t.Title AS TreatyTitle, d.Title AS DTitle,
       m.PersonelCode, m.Id AS Id_Personnel, m.PersonelName AS NameFormal, m.NationalCode,
       coalesce(r.RequestDate, r.StartDate)::varchar AS RequestDateShown,
       (ARRAY['متقاضی', 'عدم نیاز', 'اعلام خسارت'])[r.RequestType_Index + 1]::varchar AS RequestType_Title,
       (ARRAY['در دست بررسی', 'تایید شده', 'تایید نشده', 'تسویه شده'])[r.RequestStatus_Index + 1]::varchar
           AS RequestStatus_Title,
       (ARRAY['ثبت شده توسط کاربر', 'ثبت شده در اکسل', 'ثبت شده در صفحه وب'])[r.RequestInsertMethod_Index + 1]::varchar
           AS RequestInsertMethod_Title,
       dr.Title AS DeclineReason,
       coalesce(s.SumPayAmount, 0) AS SumPayAmount, coalesce(s.SumDebrisAmount, 0) AS SumDebrisAmount,
       (dbo.Fun_Loan_PersonStatuses())[r.PersonStatus_Index + 1]::varchar AS PersonStatus_Title
  FROM Tbl_Loan_RequestInsurance r
  JOIN Tbl_Loan_DefineInsurance k ON k.Company = r.Company AND k.Id = r.Id_Insurance
  JOIN Tbl_Loan_InsuranceTreaty t ON t.Company = r.Company AND t.Id = r.Id_InsuranceTreaty
  JOIN dbo.View_Loan_Personnel m ON m.Company = r.Company AND m.RecNoPersona = r.RecNoPersona
  LEFT JOIN Tbl_Loan_InsuranceTreatyDetails d ON d.Company = r.Company AND d.Id = r.Id_InsuranceTreatyDetails
  LEFT JOIN Tbl_Loan_InsuranceDeclineReason dr ON dr.Company = r.Company AND dr.Id = r.Id_DeclineReason
  LEFT JOIN LATERAL (
      SELECT sum(p.Amount + p.TaxAndTollAmount) FILTER (WHERE p.Status_Index = 2) AS SumPayAmount,
             sum(p.Amount + p.TaxAndTollAmount) FILTER (WHERE p.Status_Index <> 2) AS SumDebrisAmount
        FROM Tbl_Loan_PaymentInsurance p WHERE p.Company = r.Company AND p.Id_RequestInsurance = r.Id) s ON true;
GRANT SELECT ON dbo.View_Loan_RequestInsurance TO tarvanel_user;

COMMENT ON VIEW dbo.View_Loan_RequestInsurance IS
    'An insurance request with its member, kind, contract, titles and instalment totals. Read by the insurance request window.';
