-- The comparison report of the loan fund's statements and its own loans, read with the caller's rights (so
-- a user sees only the session's company). The statements are those registered from p_from to p_to; the
-- instalments those due from p_month_from to p_month_to, the whole range when these are empty (a
-- statement row is its request's instalment of its due date). Kinds: 0 the bank's paid-loan statements
-- against each loan made (its first instalment, the earliest due, then the first entered); 1 the system's
-- instalments against the human-resources statements, 2 against the bank's monthly statements; 3 the
-- bank's against the human-resources'; 4 the human-resources' against the system, 5 the bank's against
-- the system, 6 the human-resources' against the bank's; each first side's every row with what the second
-- side holds for it (summed) and the difference. Kind 7 every loan paid out with its instalments' state.
-- Breakdown 0 date, 1 month, 2 year, 3 loan kind, 4 province, 5 city, 6 cost centre sums the rows by that
-- key; 7 lists them.
-- The employment records' reader (dbo.View_Loan_PersonnelEmploymentHistory) is made after this file: the
-- body is checked when run.
SET LOCAL check_function_bodies = off;
CREATE OR REPLACE FUNCTION dbo.SP_Loan_Compare(p_company integer, p_kind integer, p_from varchar, p_to varchar,
                                               p_month_from varchar, p_month_to varchar, p_breakdown integer)
RETURNS TABLE (GroupKey varchar, PersonelCode varchar, PnName varchar, Code varchar, Name varchar,
               RequestNo integer, DueDate varchar, FirstAmount numeric, SecondAmount numeric, Difference numeric,
               SettledAmount numeric, RowCount bigint, ConfirmedAmount numeric, PaymentNumber bigint,
               SettledNumber bigint, TotalAmount numeric, PayAmount numeric, DebrisAmount numeric,
               StatusTitle varchar)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH period AS (
        SELECT coalesce(nullif(p_month_from, ''), p_from) AS MonthFrom, coalesce(nullif(p_month_to, ''), p_to) AS MonthTo),
    statements AS (
        SELECT h.IndexState, d.*, CASE WHEN btrim(d.RequestNo) ~ '^[0-9]{1,9}$' THEN btrim(d.RequestNo)::integer END
                   AS RequestKey
          FROM Tbl_Loan_HeadFiles h
          JOIN Tbl_Loan_DetailFiles d ON d.Company = h.Company AND d.Id_Head = h.Id
         WHERE h.Company = p_company AND h.IndexType = 1 AND h.DocumentDate BETWEEN p_from AND p_to),
    system AS (
        SELECT p.Id_RequestLoan AS RequestKey, p.Usance_Date AS DueDate,
               coalesce(p.Amount, 0) + coalesce(p.ProfitAmount, 0) AS Amount,
               coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0) AS Settled
          FROM Tbl_Loan_PaymentLoan p
          JOIN period t ON p.Usance_Date BETWEEN t.MonthFrom AND t.MonthTo
         WHERE p.Company = p_company),
    monthly AS (
        SELECT s.IndexState AS Side, s.RequestKey, s.ConfirmDate_Loan AS DueDate, s.PaymentAmount_Loan AS Amount,
               NULL::numeric AS Settled
          FROM statements s
          JOIN period t ON s.ConfirmDate_Loan BETWEEN t.MonthFrom AND t.MonthTo
         WHERE s.IndexState IN (1, 2)
        UNION ALL
        SELECT 0, y.RequestKey, y.DueDate, y.Amount, y.Settled FROM system y),
    -- The two sides of a kind: 0 the system, 1 human resources, 2 the bank.
    sides AS (
        SELECT v.first, v.second FROM (VALUES (1, 0, 1), (2, 0, 2), (3, 2, 1), (4, 1, 0), (5, 2, 0), (6, 1, 2))
            AS v(kind, first, second) WHERE v.kind = p_kind),
    compared AS (
        -- Kind 0: a paid-loan row and the loan made from it.
        SELECT r.Id AS RequestKey, s.RecNoPersona, s.ConfirmDate_Loan AS DueDate, s.PaymentAmount_Loan AS FirstAmount,
               f.Amount AS SecondAmount, NULL::numeric AS Settled
          FROM statements s
          LEFT JOIN Tbl_Loan_RequestLoan r ON r.Company = s.Company AND r.Id = s.Id_Payment
          LEFT JOIN LATERAL (SELECT coalesce(p.Amount, 0) + coalesce(p.ProfitAmount, 0) AS Amount
                               FROM Tbl_Loan_PaymentLoan p WHERE p.Company = r.Company AND p.Id_RequestLoan = r.Id
                              ORDER BY p.Usance_Date, p.Id LIMIT 1) f ON true
         WHERE p_kind = 0 AND s.IndexState = 0
        UNION ALL
        SELECT a.RequestKey, NULL::integer, a.DueDate, a.Amount, b.Amount,
               CASE WHEN x.first = 0 THEN a.Settled ELSE b.Settled END
          FROM sides x
          JOIN (SELECT m.Side, m.RequestKey, m.DueDate, sum(m.Amount) AS Amount, sum(m.Settled) AS Settled
                  FROM monthly m GROUP BY 1, 2, 3) a ON a.Side = x.first
          LEFT JOIN (SELECT m.Side, m.RequestKey, m.DueDate, sum(m.Amount) AS Amount, sum(m.Settled) AS Settled
                       FROM monthly m GROUP BY 1, 2, 3) b
                 ON b.Side = x.second AND b.RequestKey IS NOT DISTINCT FROM a.RequestKey AND b.DueDate = a.DueDate),
    loans AS (
        SELECT r.Id, r.Company, r.Id_Loan, r.RecNoPersona, r.Id_PersonnelEmployment, r.ConfirmDate,
               r.ConfirmedAmount, r.RequestStatus_Index
          FROM Tbl_Loan_RequestLoan r WHERE r.Company = p_company),
    lines AS (
        SELECT c.RequestKey, c.RecNoPersona, c.DueDate, c.FirstAmount, c.SecondAmount,
               coalesce(c.FirstAmount, 0) - coalesce(c.SecondAmount, 0) AS Difference, c.Settled,
               NULL::numeric AS ConfirmedAmount, NULL::bigint AS PaymentNumber, NULL::bigint AS SettledNumber,
               NULL::numeric AS TotalAmount, NULL::numeric AS PayAmount, NULL::numeric AS DebrisAmount,
               NULL::integer AS Status
          FROM compared c
        UNION ALL
        SELECT l.Id, l.RecNoPersona, l.ConfirmDate, NULL, NULL, NULL, NULL, l.ConfirmedAmount, i.Number, i.Settled, i.Total, i.Paid,
               i.Total - i.Paid, l.RequestStatus_Index
          FROM loans l
          CROSS JOIN LATERAL (
              SELECT count(*) AS Number, count(*) FILTER (WHERE p.Status_Index IN (2, 3)) AS Settled,
                     coalesce(sum(p.Amount + p.ProfitAmount), 0) AS Total,
                     coalesce(sum(coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0)), 0) AS Paid
                FROM Tbl_Loan_PaymentLoan p WHERE p.Company = l.Company AND p.Id_RequestLoan = l.Id) i
         WHERE p_kind = 7 AND l.RequestStatus_Index IN (3, 4) AND l.ConfirmDate BETWEEN p_from AND p_to),
    described AS (
        SELECT n.*, m.PersonelCode::varchar AS PersonelCode,
               btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, ''))::varchar AS PnName,
               k.Code::varchar AS Code, k.Name::varchar AS Name,
               CASE p_breakdown WHEN 0 THEN n.DueDate WHEN 1 THEN left(n.DueDate, 7) WHEN 2 THEN left(n.DueDate, 4)
                                WHEN 3 THEN k.Code || ' - ' || k.Name WHEN 4 THEN e.Province WHEN 5 THEN e.City
                                WHEN 6 THEN c.CodeCostCenter || ' - ' || c.NameCostCenter END::varchar AS GroupKey
          FROM lines n
          LEFT JOIN loans l ON l.Id = n.RequestKey
          LEFT JOIN Tbl_Loan_DefinePersonnel m ON m.Company = p_company
                AND m.RecNoPersona = coalesce(l.RecNoPersona, n.RecNoPersona)
          LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = m.Company AND a.RecNo = m.RecNoPersona
          LEFT JOIN Tbl_Loan_DefineLoan k ON k.Company = l.Company AND k.Id = l.Id_Loan
          LEFT JOIN View_Loan_PersonnelEmploymentHistory e ON e.Company = l.Company AND e.Id = l.Id_PersonnelEmployment
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = e.Company AND c.RecNo = e.RNCostCenter)
    SELECT d.GroupKey, d.PersonelCode, d.PnName, d.Code, d.Name, d.RequestKey, d.DueDate, d.FirstAmount, d.SecondAmount,
           d.Difference, d.Settled, NULL::bigint, d.ConfirmedAmount, d.PaymentNumber, d.SettledNumber, d.TotalAmount,
           d.PayAmount, d.DebrisAmount,
           (ARRAY['در دست بررسی', 'تایید شده', 'باطل شده', 'پرداخت شده', 'تسویه شده'])[d.Status + 1]::varchar
      FROM described d WHERE p_breakdown NOT BETWEEN 0 AND 6
    UNION ALL
    SELECT d.GroupKey, NULL, NULL, NULL, NULL, NULL, NULL, sum(d.FirstAmount), sum(d.SecondAmount), sum(d.Difference),
           sum(d.Settled), count(*), sum(d.ConfirmedAmount), sum(d.PaymentNumber)::bigint, sum(d.SettledNumber)::bigint,
           sum(d.TotalAmount), sum(d.PayAmount), sum(d.DebrisAmount), NULL
      FROM described d WHERE p_breakdown BETWEEN 0 AND 6 GROUP BY d.GroupKey
     ORDER BY 1, 7, 6
$$;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_Compare(integer, integer, varchar, varchar, varchar, varchar, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_Compare IS
    'The loan fund''s comparison report of its statements and its own loans by kind and breakdown. Read by the comparison report window.';
