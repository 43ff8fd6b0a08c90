-- The schedule a loan request (p_loan) or an insurance enrolment is saved with, in the temporary table
-- Tmp_Fee_RequestSchedule (Year, Month, Amount, Second, Status; dropped at commit): the caller's months
-- ([{DebitYear, DebitMonth, DebitPrice, Status}] for a loan, whose Second is 0; [{Year, Month,
-- EmployeePrice, MasterPrice, Status}] for an enrolment, Amount the employee's share), checked as a
-- schedule, one row a month, whole rials not below 0, status 0 to 2; then the months the work record took
-- (status 1) stay as stored, whatever the caller sent, and no other row keeps status 1. Returns the rows'
-- totals (the amounts, the enrolment's second shares, the months), which the caller holds against the
-- request's; it writes them with dbo.SP_Fee_WriteRequestSchedule.
DROP FUNCTION IF EXISTS dbo.SP_Fee_ReadRequestSchedule(boolean, integer, varchar, integer, boolean, jsonb);
CREATE FUNCTION dbo.SP_Fee_ReadRequestSchedule(p_loan boolean, p_company integer, p_person varchar,
                                               p_request integer, p_new boolean, p_schedule jsonb)
RETURNS TABLE (Amount numeric, Second numeric, Months bigint)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_bad text;
BEGIN
    CREATE TEMP TABLE Tmp_Fee_RequestSchedule ON COMMIT DROP AS
    SELECT CASE WHEN p_loan THEN s.DebitYear ELSE s.Year END AS Year,
           CASE WHEN p_loan THEN s.DebitMonth ELSE s.Month END AS Month,
           CASE WHEN p_loan THEN s.DebitPrice ELSE s.EmployeePrice END AS Amount,
           CASE WHEN p_loan THEN 0 ELSE s.MasterPrice END AS Second, s.Status
      FROM jsonb_to_recordset(dbo.Fun_Fee_LowerKeys(p_schedule))
           AS s(DebitYear integer, DebitMonth integer, DebitPrice numeric, Year integer, Month integer,
                EmployeePrice numeric, MasterPrice numeric, Status integer);
    SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_RequestSchedule
                              WHERE Year IS NULL OR Year NOT BETWEEN 1300 AND 1700 OR Month IS NULL
                                 OR Month NOT BETWEEN 1 AND 12 OR Amount IS NULL OR Second IS NULL OR Amount < 0
                                 OR Second < 0 OR Amount <> trunc(Amount) OR Second <> trunc(Second)
                                 OR coalesce(Status, 0) NOT IN (0, 1, 2))
                THEN 'جدول اقساط نامعتبر می باشد .'
                WHEN EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_RequestSchedule GROUP BY Year, Month HAVING count(*) > 1)
                THEN 'جدول اقساط در یک ماه دو قسط دارد .' END INTO v_bad;
    IF v_bad IS NOT NULL THEN
        RAISE EXCEPTION '%', v_bad USING ERRCODE = 'check_violation';
    END IF;
    IF NOT p_new THEN
        CREATE TEMP TABLE Tmp_Fee_TakenMonths ON COMMIT DROP AS
        SELECT d.DebitYear AS Year, d.DebitMonth AS Month, d.DebitPrice AS Amount, 0::numeric AS Second
          FROM Tbl_Fee_Debit d
         WHERE p_loan AND d.Company = p_company AND d.PersonelCode = p_person AND d.RequestNO = p_request
           AND d.Status = 1
        UNION ALL
        SELECT d.Year, d.Month, d.EmployeePrice, d.MasterPrice
          FROM Tbl_Fee_PaymentComIns d
         WHERE NOT p_loan AND d.Company = p_company AND d.PersonelCode = p_person AND d.RequestNO = p_request
           AND d.Status = 1;
        DELETE FROM pg_temp.Tmp_Fee_RequestSchedule s
         WHERE EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_TakenMonths d WHERE d.Year = s.Year AND d.Month = s.Month);
    END IF;
    UPDATE pg_temp.Tmp_Fee_RequestSchedule SET Status = 0 WHERE coalesce(Status, 0) = 1;
    IF NOT p_new THEN
        INSERT INTO pg_temp.Tmp_Fee_RequestSchedule SELECT d.Year, d.Month, d.Amount, d.Second, 1
          FROM pg_temp.Tmp_Fee_TakenMonths d;
        DROP TABLE pg_temp.Tmp_Fee_TakenMonths;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_RequestSchedule');
    RETURN QUERY SELECT coalesce(sum(s.Amount), 0), coalesce(sum(s.Second), 0), count(*)
                   FROM pg_temp.Tmp_Fee_RequestSchedule s;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ReadRequestSchedule(boolean, integer, varchar, integer, boolean, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_ReadRequestSchedule IS
    'Reads and checks the schedule a request is saved with. Called by dbo.SP_Fee_SaveRequestLoan and dbo.SP_Fee_SaveRequestComIns.';
