-- The loan (p_kind 0) or insurance (1) instalments due from p_from to p_to with the keys of the review's
-- nine levels (the request's employment record, member, kind and status), inside the filters: each an
-- array of the level's keys (NULL: none), never SQL. Read with the caller's rights, so a user sees only the
-- session's company. The review sums these lines; its turnover lists their requests.
-- The employment records' reader (dbo.View_Loan_PersonnelEmploymentHistory) is made after this file: the
-- body is checked when run.
SET LOCAL check_function_bodies = off;
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_InstalmentLines(
    p_company integer, p_kind integer, p_from varchar, p_to varchar,
    p_costcenters integer[] DEFAULT NULL, p_provinces text[] DEFAULT NULL, p_cities text[] DEFAULT NULL,
    p_personnel integer[] DEFAULT NULL, p_kinds integer[] DEFAULT NULL, p_statuses integer[] DEFAULT NULL,
    p_units integer[] DEFAULT NULL, p_posts integer[] DEFAULT NULL, p_employees integer[] DEFAULT NULL)
RETURNS TABLE (Id_Request integer, Id_Payment integer, Usance_Date varchar, RecNoPersona integer, Kind integer,
               Status integer, RNCostCenter integer, Province varchar, City varchar, Unit integer, Post integer,
               EmployeeCode integer, PersonelCode varchar, PersonName varchar, Amount numeric, Profit numeric,
               Paid numeric, Surcharge numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH lines AS (
        SELECT r.Id AS Id_Request, p.Id AS Id_Payment, p.Usance_Date, r.Company, r.RecNoPersona, r.Id_Loan AS Kind,
               r.RequestStatus_Index AS Status, r.Id_PersonnelEmployment, p.Amount, p.ProfitAmount AS Profit,
               coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0) AS Paid,
               coalesce(p.PayDelaySurchargeAmount, 0) AS Surcharge
          FROM Tbl_Loan_RequestLoan r
          JOIN Tbl_Loan_PaymentLoan p ON p.Company = r.Company AND p.Id_RequestLoan = r.Id
         WHERE p_kind = 0 AND r.Company = p_company AND p.Usance_Date BETWEEN p_from AND p_to
        UNION ALL
        SELECT r.Id, p.Id, p.Usance_Date, r.Company, r.RecNoPersona, r.Id_Insurance, r.RequestStatus_Index,
               r.Id_PersonnelEmployment, p.Amount, p.TaxAndTollAmount,
               CASE WHEN p.Status_Index = 2 THEN p.Amount + p.TaxAndTollAmount ELSE 0 END, 0
          FROM Tbl_Loan_RequestInsurance r
          JOIN Tbl_Loan_PaymentInsurance p ON p.Company = r.Company AND p.Id_RequestInsurance = r.Id
         WHERE p_kind = 1 AND r.Company = p_company AND p.Usance_Date BETWEEN p_from AND p_to)
    SELECT l.Id_Request, l.Id_Payment, l.Usance_Date::varchar, l.RecNoPersona, l.Kind, l.Status::integer,
           e.RNCostCenter, e.Province::varchar, e.City::varchar, e.Id_Organization_Unit, e.Id_Organization_Post,
           e.EmployeeCode, m.PersonelCode::varchar,
           btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, ''))::varchar,
           l.Amount, l.Profit, l.Paid, l.Surcharge
      FROM lines l
      JOIN Tbl_Loan_DefinePersonnel m ON m.Company = l.Company AND m.RecNoPersona = l.RecNoPersona
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = l.Company AND a.RecNo = l.RecNoPersona
      LEFT JOIN View_Loan_PersonnelEmploymentHistory e ON e.Company = l.Company AND e.Id = l.Id_PersonnelEmployment
     WHERE (p_costcenters IS NULL OR e.RNCostCenter = ANY (p_costcenters))
       AND (p_provinces IS NULL OR e.Province = ANY (p_provinces))
       AND (p_cities IS NULL OR e.City = ANY (p_cities))
       AND (p_personnel IS NULL OR l.RecNoPersona = ANY (p_personnel))
       AND (p_kinds IS NULL OR l.Kind = ANY (p_kinds))
       AND (p_statuses IS NULL OR l.Status = ANY (p_statuses))
       AND (p_units IS NULL OR e.Id_Organization_Unit = ANY (p_units))
       AND (p_posts IS NULL OR e.Id_Organization_Post = ANY (p_posts))
       AND (p_employees IS NULL OR e.EmployeeCode = ANY (p_employees))
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Loan_InstalmentLines(integer, integer, varchar, varchar, integer[], text[], text[],
                                                       integer[], integer[], integer[], integer[], integer[], integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Loan_InstalmentLines IS
    'A period''s loan or insurance instalments with the review''s level keys, the filters as arrays. Read by dbo.Fun_Loan_Perusal and the review''s turnover.';
