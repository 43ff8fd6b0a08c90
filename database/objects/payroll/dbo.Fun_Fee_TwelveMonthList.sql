-- The twelve-month salary summary of a year for the employment types of one tax kind (1 table, 0
-- percentage): a row a month with source rows, the chosen items' sums (the payslips' own, with the
-- bonus, buy-backs and reserves added to P255, P132, P136, P131, P135, P119 and P120, and P129 the bonus's
-- taxable part alone), the month's pay (BAdd), P141, P119 and the bonus tax, and the month's tax summaries
-- of every office together: one row a month, so a month of several offices counts the company once.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TwelveMonthList(p_company integer, p_year integer, p_tax smallint,
                                                      p_items text[])
RETURNS TABLE (Month integer, MonthName text, Items jsonb, BAdd numeric, P141 numeric, P119 numeric,
               NoRegister text, DateRegister text, SerialMoney text, DateMoney text, PayPrice numeric,
               TotalPersonel bigint, DateNews text, PriceTax numeric)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
    v_joins text[];
BEGIN
    -- Joined by hashing: on a company the statistics have not seen, each read is reckoned one row, and
    -- nested loops matched on the company alone read the year's items once a payslip (more than half a
    -- minute for twelve months of 5,000). The switches hold for this statement only, which writes nothing.
    v_joins := Main.Fun_HashJoinsOnly();
    RETURN QUERY
    WITH kind AS (
        SELECT t.EmployeeCode FROM Tbl_Fee_DefineEmployeeType t WHERE t.Company = p_company AND t.Tax = p_tax),
    slip AS (
        SELECT f.PersonelCode, f.Month, coalesce(f.SumAdd, 0) AS SumAdd
          FROM Tbl_Fee_MonthFee f
         WHERE f.Company = p_company AND f.Year = p_year AND f.OrderCode = 0
           AND f.EmployeeCode IN (SELECT EmployeeCode FROM kind)),
    -- Every amount of the year, a row an item: the payslips' items and what the other payments add.
    amount AS (
        SELECT i.Month, i.ItemName, coalesce(i.Amount, 0) AS Amount
          FROM Tbl_Fee_MonthFeeItems i
          JOIN slip s ON s.PersonelCode = i.PersonelCode AND s.Month = i.Month
         WHERE i.Company = p_company AND i.Year = p_year AND i.OrderCode = 0 AND i.ItemName <> 'P129'
        UNION ALL
        SELECT b.Month, x.ItemName, x.Amount
          FROM Tbl_Fee_BuyTide b
         CROSS JOIN LATERAL (VALUES ('P255', b.Price), ('P119+', b.PriceTax), ('P129', b.ContainTax),
                                    ('BAdd', b.Price), ('PriceTax', b.PriceTax)) AS x(ItemName, Amount)
         WHERE b.Company = p_company AND b.Year = p_year AND b.CalculateType = 2
           AND b.EmployeeCode IN (SELECT EmployeeCode FROM kind)
        UNION ALL
        SELECT y.Month, x.ItemName, x.Amount
          FROM (SELECT PersonelCode, Month, IndexKind, EmployeeCode, Price, PriceTax, CentTax, 'P132' AS Item, 'P131' AS Reserve
                  FROM Tbl_Fee_BuyYears WHERE Company = p_company AND Year = p_year
                UNION ALL
                SELECT PersonelCode, Month, IndexKind, EmployeeCode, Price, PriceTax, CentTax, 'P136', 'P135'
                  FROM Tbl_Fee_BuyVacation WHERE Company = p_company AND Year = p_year) y
         CROSS JOIN LATERAL (VALUES (y.Item, y.Price), ('P119+', y.PriceTax), ('P120', y.CentTax), ('BAdd', y.Price))
                         AS x(ItemName, Amount)
         WHERE y.IndexKind = 3 AND y.EmployeeCode IN (SELECT EmployeeCode FROM kind)
           AND NOT EXISTS (SELECT 1 FROM slip s WHERE s.PersonelCode = y.PersonelCode AND s.Month = y.Month)
        UNION ALL
        SELECT y.Month, y.Reserve, y.Price
          FROM (SELECT Month, IndexKind, EmployeeCode, Price, 'P131' AS Reserve
                  FROM Tbl_Fee_BuyYears WHERE Company = p_company AND Year = p_year
                UNION ALL
                SELECT Month, IndexKind, EmployeeCode, Price, 'P135'
                  FROM Tbl_Fee_BuyVacation WHERE Company = p_company AND Year = p_year) y
         WHERE y.IndexKind = 0 AND y.EmployeeCode IN (SELECT EmployeeCode FROM kind)
        UNION ALL
        SELECT s.Month, 'BAdd', s.SumAdd FROM slip s),
    per_item AS (
        SELECT a.Month, a.ItemName, sum(a.Amount) AS Amount FROM amount a GROUP BY a.Month, a.ItemName),
    summary AS (
        SELECT r.Month, string_agg(DISTINCT r.NORegister, '، ') AS NoRegister,
               string_agg(DISTINCT r.DateRegister, '، ') AS DateRegister,
               string_agg(DISTINCT r.SerialMoney, '، ') AS SerialMoney,
               string_agg(DISTINCT r.DateMoney, '، ') AS DateMoney, sum(r.PayPrice) AS PayPrice,
               sum(r.TotalPersonel) AS TotalPersonel, min(r.DateNews) AS DateNews
          FROM Tbl_Fee_ShortReportTaxFee r
         WHERE r.Company = p_company AND r.Year = p_year
         GROUP BY r.Month)
    SELECT m.Month::integer,
           (ARRAY['فروردین', 'اردیبهشت', 'خرداد', 'تیر', 'مرداد', 'شهریور', 'مهر', 'آبان', 'آذر', 'دی', 'بهمن',
                  'اسفند'])[m.Month],
           (SELECT coalesce(jsonb_object_agg(c.Item,
                       coalesce((SELECT p.Amount FROM per_item p WHERE p.Month = m.Month AND p.ItemName = c.Item), 0)
                       + CASE WHEN c.Item = 'P119'
                              THEN coalesce((SELECT p.Amount FROM per_item p WHERE p.Month = m.Month
                                                AND p.ItemName = 'P119+'), 0) ELSE 0 END), '{}'::jsonb)
              FROM unnest(p_items) AS c(Item)),
           coalesce((SELECT p.Amount FROM per_item p WHERE p.Month = m.Month AND p.ItemName = 'BAdd'), 0)
           + CASE WHEN 'P115' = ANY (p_items)
                  THEN coalesce((SELECT p.Amount FROM per_item p WHERE p.Month = m.Month AND p.ItemName = 'P115'), 0)
                  ELSE 0 END,
           coalesce((SELECT p.Amount FROM per_item p WHERE p.Month = m.Month AND p.ItemName = 'P141'), 0),
           coalesce((SELECT p.Amount FROM per_item p WHERE p.Month = m.Month AND p.ItemName = 'P119'), 0),
           s.NoRegister, s.DateRegister, s.SerialMoney, s.DateMoney, s.PayPrice, s.TotalPersonel, s.DateNews,
           coalesce((SELECT p.Amount FROM per_item p WHERE p.Month = m.Month AND p.ItemName = 'PriceTax'), 0)
      FROM (SELECT DISTINCT a.Month FROM amount a) m
      LEFT JOIN summary s ON s.Month = m.Month
     ORDER BY m.Month;
    PERFORM Main.SP_RestoreJoins(v_joins);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TwelveMonthList(integer, integer, smallint, text[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TwelveMonthList IS
    'The twelve-month salary summary of a year and tax kind over chosen items, a row a month. Read by the twelve-month list window.';
