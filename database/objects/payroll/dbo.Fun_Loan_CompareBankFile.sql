-- The differences between a loans bank statement of the company and the fund's own loans (read with the
-- caller's rights, so a user sees only the session's company).
-- Kind 0: the confirmed rows (the request each made) whose instalment amount differs from the request's first
-- instalment (the earliest due, then the first entered). Kinds 1 and 2: every instalment due from p_from to
-- p_to, matched with the statement's row of its request (the row's number is the request's key), due date,
-- kind and member, listed when the statement lacks it or its amount differs from the instalment's or from
-- what was settled of it.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_CompareBankFile(p_company integer, p_head integer, p_from varchar, p_to varchar)
RETURNS TABLE (PersonelCode varchar, NationalCode varchar, PnName varchar, PNationalCode varchar, PName varchar,
               Code varchar, Name varchar, Amount_Loan numeric, PaymentAmount_Loan numeric, PaymentNumber_Loan integer,
               MyAmount numeric, MyPayAmount numeric, RemindAmount numeric, RemindPayAmount numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH h AS (SELECT * FROM Tbl_Loan_HeadFiles h WHERE h.Company = p_company AND h.Id = p_head),
    loans AS (
        SELECT r.*, m.PersonelCode, m.NationalCode, btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, ''))
                   AS PnName, rl.NationalCode AS PNationalCode,
               btrim(coalesce(rl.Name, '') || ' ' || coalesce(rl.Family, '')) AS PName, k.Code, k.Name
          FROM Tbl_Loan_RequestLoan r
          JOIN h ON h.Company = r.Company
          JOIN Tbl_Loan_DefinePersonnel m ON m.Company = r.Company AND m.RecNoPersona = r.RecNoPersona
          JOIN Tbl_Acc_DefinePersona a ON a.Company = r.Company AND a.RecNo = r.RecNoPersona
          JOIN Tbl_Loan_DefineLoan k ON k.Company = r.Company AND k.Id = r.Id_Loan
          LEFT JOIN Tbl_Loan_PersonnelRelatives rl ON rl.Company = r.Company AND rl.Id = r.Id_PersonnelRelatives)
    SELECT l.PersonelCode, l.NationalCode, l.PnName::varchar, l.PNationalCode, nullif(l.PName, '')::varchar, l.Code, l.Name,
           d.Amount_Loan, d.PaymentAmount_Loan, d.PaymentNumber_Loan, f.MyAmount, NULL::numeric, NULL::numeric, NULL::numeric
      FROM h
      JOIN Tbl_Loan_DetailFiles d ON d.Company = h.Company AND d.Id_Head = h.Id
      JOIN loans l ON l.Id = d.Id_Payment
      LEFT JOIN LATERAL (SELECT coalesce(p.Amount, 0) + coalesce(p.ProfitAmount, 0) AS MyAmount FROM Tbl_Loan_PaymentLoan p
                          WHERE p.Company = l.Company AND p.Id_RequestLoan = l.Id ORDER BY p.Usance_Date, p.Id LIMIT 1) f ON true
     WHERE h.IndexType = 1 AND h.IndexState = 0 AND d.PaymentAmount_Loan IS DISTINCT FROM f.MyAmount
    UNION ALL
    SELECT l.PersonelCode, l.NationalCode, l.PnName::varchar, l.PNationalCode, nullif(l.PName, '')::varchar, l.Code, l.Name,
           NULL, d.PaymentAmount_Loan, NULL, c.MyAmount, c.MyPayAmount,
           d.PaymentAmount_Loan - c.MyAmount, d.PaymentAmount_Loan - c.MyPayAmount
      FROM h
      JOIN loans l ON true
      JOIN Tbl_Loan_PaymentLoan p ON p.Company = l.Company AND p.Id_RequestLoan = l.Id AND p.Usance_Date BETWEEN p_from AND p_to
      CROSS JOIN LATERAL (SELECT coalesce(p.Amount, 0) + coalesce(p.ProfitAmount, 0) AS MyAmount,
                                 coalesce(p.PayAmount, 0) + coalesce(p.PayProfitAmount, 0) AS MyPayAmount) c
      LEFT JOIN LATERAL (SELECT sum(x.PaymentAmount_Loan) AS PaymentAmount_Loan FROM Tbl_Loan_DetailFiles x
                          WHERE x.Company = h.Company AND x.Id_Head = h.Id AND x.RequestNo = l.Id::text
                            AND x.ConfirmDate_Loan = p.Usance_Date AND x.RecNoPersona = l.RecNoPersona
                            AND (x.Id_Loan IS NULL OR ltrim(x.Id_Loan, '0') = ltrim(l.Code, '0'))) d ON true
     WHERE h.IndexType = 1 AND h.IndexState IN (1, 2)
       AND (coalesce(d.PaymentAmount_Loan, 0) = 0 OR d.PaymentAmount_Loan <> c.MyAmount OR d.PaymentAmount_Loan <> c.MyPayAmount)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Loan_CompareBankFile(integer, integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Loan_CompareBankFile IS
    'The differences between a loans bank statement and the fund''s requests and instalments, in a fixed order of instalments. Read by the loans statement window.';
