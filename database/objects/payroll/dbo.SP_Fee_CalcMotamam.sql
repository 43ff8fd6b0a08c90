-- Stores a person's supplementary payslip of issue month p_year/p_month (M) made by
-- dbo.SP_Fee_DifferenceMonthFee, in the caller's transaction, from the new payslips of its months as the
-- server reckoned them with the supplement's decree. Internal: only dbo.SP_Fee_CalculateSupplement (and the
-- installation's role) calls it, so no user stores figures of their own through it.
--   p_new [{year, month, sumAdd, sumUnder, pay, sumIncome, items {itemname: amount}, texts {itemname: text},
--           steps {itemname: [[formula token or note, value, value so far], ...]}}]
--         one per month of the supplement, no other; steps are kept as the new payslip's formula steps
--         (Tbl_Fee_SupplementSteps, numbered from 1 in the order given).
-- The caller has checked right 706 and the session's company and holds the person's lock; a regular
-- payslip of the issue month or a later month of its year refuses it. Each month's new payslip is stored (OrderCode M + 100); its difference
-- (OrderCode M, month m) is, item by item and for the sums, the new amount less the regular payslip's and
-- less the differences earlier supplements paid for that month; the total (OrderCode M, month M) sums the
-- differences, so the regular payslip of month M takes it over. Every row is then calculated (ISFee 1)
-- and no longer held by a session. Items whose difference is 0 keep no row.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CalcMotamam(p_company integer, p_year integer, p_month integer,
                                                 p_person varchar, p_fiat integer, p_new jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_total record;
    v_bad text;
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode = 0 AND f.Year = p_year
                  AND f.Month >= p_month) THEN
        RAISE EXCEPTION '%', 'برای ماه ' || dbo.Fun_Fee_MonthName(p_month) || ' فیش حقوق صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT * INTO v_total FROM Tbl_Fee_MonthFee f
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = p_year AND f.Month = p_month
       AND f.OrderCode = p_month AND f.FiatCode = p_fiat;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'برای پرسنل ' || p_person || ' فیش متمم این ماه ساخته نشده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE Tmp_Fee_NewPayslips ON COMMIT DROP AS
    SELECT (n ->> 'year')::integer AS Year, (n ->> 'month')::integer AS Month,
           coalesce((n ->> 'sumAdd')::numeric, 0) AS SumAdd, coalesce((n ->> 'sumUnder')::numeric, 0) AS SumUnder,
           coalesce((n ->> 'pay')::numeric, 0) AS Pay, coalesce((n ->> 'sumIncome')::numeric, 0) AS SumIncome,
           coalesce(n -> 'items', '{}'::jsonb) AS Items, coalesce(n -> 'texts', '{}'::jsonb) AS Texts,
           coalesce(n -> 'steps', '{}'::jsonb) AS Steps
      FROM jsonb_array_elements(coalesce(p_new, '[]'::jsonb)) n;
    -- The months sent are the supplement's months, each once.
    SELECT coalesce(string_agg(x.Year || '/' || x.Month, ', '), '') INTO v_bad
      FROM (SELECT f.Year, f.Month FROM Tbl_Fee_MonthFee f
             WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.OrderCode = p_month + 100
               AND f.FiscalYear = v_total.FiscalYear
            EXCEPT ALL SELECT n.Year, n.Month FROM Tmp_Fee_NewPayslips n) x;
    IF v_bad <> '' OR (SELECT count(*) FROM Tmp_Fee_NewPayslips)
                      <> (SELECT count(*) FROM Tbl_Fee_MonthFee f
                           WHERE f.Company = p_company AND f.PersonelCode = p_person
                             AND f.OrderCode = p_month + 100 AND f.FiscalYear = v_total.FiscalYear) THEN
        RAISE EXCEPTION '%', 'ماههای محاسبه شده با ماههای فیش متمم پرسنل ' || p_person || ' یکی نیست.'
            USING ERRCODE = 'check_violation';
    END IF;

    -- The new payslips.
    DELETE FROM Tbl_Fee_MonthFeeItems i
     WHERE i.Company = p_company AND i.PersonelCode = p_person AND i.OrderCode IN (p_month, p_month + 100)
       AND (i.Year, i.Month) IN (SELECT n.Year, n.Month FROM Tmp_Fee_NewPayslips n
                                 UNION SELECT p_year, p_month);
    UPDATE Tbl_Fee_MonthFee f
       SET SumAdd = n.SumAdd, SumUnder = n.SumUnder, Pay = n.Pay, SumIncome = n.SumIncome, ISFee = 1,
           DraftSession = NULL
      FROM Tmp_Fee_NewPayslips n
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = n.Year AND f.Month = n.Month
       AND f.OrderCode = p_month + 100;
    INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount, TextValue)
    SELECT p_company, p_person, n.Year, n.Month, p_month + 100, e.key, e.value::numeric, NULL
      FROM Tmp_Fee_NewPayslips n, jsonb_each_text(n.Items) e
    UNION ALL
    SELECT p_company, p_person, n.Year, n.Month, p_month + 100, e.key, NULL, e.value
      FROM Tmp_Fee_NewPayslips n, jsonb_each_text(n.Texts) e;
    DELETE FROM Tbl_Fee_SupplementSteps s
     WHERE s.Company = p_company AND s.PersonelCode = p_person AND s.OrderCode = p_month + 100
       AND (s.Year, s.Month) IN (SELECT n.Year, n.Month FROM Tmp_Fee_NewPayslips n);
    INSERT INTO Tbl_Fee_SupplementSteps (Company, PersonelCode, Year, Month, OrderCode, ItemName, Step, Formul,
                                         Val, Val1)
    SELECT p_company, p_person, n.Year, n.Month, p_month + 100, e.key, r.Step, left(r.Row ->> 0, 255),
           (r.Row ->> 1)::numeric, (r.Row ->> 2)::numeric
      FROM Tmp_Fee_NewPayslips n, jsonb_each(n.Steps) e, jsonb_array_elements(e.value) WITH ORDINALITY r(Row, Step);

    -- The differences of each month: new less the regular payslip less what earlier supplements paid.
    CREATE TEMP TABLE Tmp_Fee_Differences ON COMMIT DROP AS
    SELECT d.Year, d.Month, d.ItemName, sum(d.Amount) AS Amount
      FROM (SELECT n.Year, n.Month, e.key AS ItemName, e.value::numeric AS Amount
              FROM Tmp_Fee_NewPayslips n, jsonb_each_text(n.Items) e
            UNION ALL
            SELECT i.Year, i.Month, i.ItemName, -i.Amount
              FROM Tbl_Fee_MonthFeeItems i
              JOIN Tbl_Fee_MonthFee f ON f.Company = i.Company AND f.PersonelCode = i.PersonelCode
                                     AND f.Year = i.Year AND f.Month = i.Month AND f.OrderCode = i.OrderCode
             WHERE i.Company = p_company AND i.PersonelCode = p_person AND i.Amount IS NOT NULL
               AND (i.Year, i.Month) IN (SELECT n.Year, n.Month FROM Tmp_Fee_NewPayslips n)
               AND (i.OrderCode = 0 OR (i.OrderCode BETWEEN 1 AND 12 AND i.OrderCode <> p_month
                                        AND i.OrderCode <> i.Month AND f.ISFee = 1))) d
     GROUP BY d.Year, d.Month, d.ItemName
    HAVING sum(d.Amount) <> 0;
    INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount)
    SELECT p_company, p_person, d.Year, d.Month, p_month, d.ItemName, d.Amount FROM Tmp_Fee_Differences d
    UNION ALL
    SELECT p_company, p_person, p_year, p_month, p_month, d.ItemName, sum(d.Amount)
      FROM Tmp_Fee_Differences d GROUP BY d.ItemName HAVING sum(d.Amount) <> 0;
    UPDATE Tbl_Fee_MonthFee f
       SET SumAdd = n.SumAdd - o.SumAdd, SumUnder = n.SumUnder - o.SumUnder, Pay = n.Pay - o.Pay,
           SumIncome = n.SumIncome - o.SumIncome, ISFee = 1, DraftSession = NULL
      FROM Tmp_Fee_NewPayslips n
      CROSS JOIN LATERAL (SELECT coalesce(sum(g.SumAdd), 0) AS SumAdd, coalesce(sum(g.SumUnder), 0) AS SumUnder,
                                 coalesce(sum(g.Pay), 0) AS Pay, coalesce(sum(g.SumIncome), 0) AS SumIncome
                            FROM Tbl_Fee_MonthFee g
                           WHERE g.Company = p_company AND g.PersonelCode = p_person AND g.Year = n.Year
                             AND g.Month = n.Month
                             AND (g.OrderCode = 0 OR (g.OrderCode BETWEEN 1 AND 12 AND g.OrderCode <> p_month
                                                      AND g.OrderCode <> g.Month AND g.ISFee = 1))) o
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = n.Year AND f.Month = n.Month
       AND f.OrderCode = p_month;
    UPDATE Tbl_Fee_MonthFee f
       SET (SumAdd, SumUnder, Pay, SumIncome) =
               (SELECT coalesce(sum(g.SumAdd), 0), coalesce(sum(g.SumUnder), 0), coalesce(sum(g.Pay), 0),
                       coalesce(sum(g.SumIncome), 0)
                  FROM Tbl_Fee_MonthFee g
                 WHERE g.Company = p_company AND g.PersonelCode = p_person AND g.OrderCode = p_month
                   AND g.FiscalYear = v_total.FiscalYear AND NOT (g.Year = p_year AND g.Month = p_month)),
           ISFee = 1, DraftSession = NULL
     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = p_year AND f.Month = p_month
       AND f.OrderCode = p_month;
    DROP TABLE Tmp_Fee_NewPayslips;
    DROP TABLE Tmp_Fee_Differences;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CalcMotamam(integer, integer, integer, varchar, integer, jsonb) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.SP_Fee_CalcMotamam(integer, integer, integer, varchar, integer, jsonb) FROM tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_CalcMotamam IS
    'Calculates a person''s supplementary payslip of a month from its new payslips. Called by dbo.SP_Fee_CalculateSupplement.';
