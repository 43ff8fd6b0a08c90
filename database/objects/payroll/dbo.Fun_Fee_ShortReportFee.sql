-- The detailed payroll report's rows: a row a person (p_by_month: a person and month; p_summary: one
-- row, or one a month, without the person) over the regular payslips, the paid bonus, the years and leave
-- buy-backs (those of a month without a payslip, whose payslip already carries them) and reserves of the
-- year's months p_from_month to p_to_month, of one employment type and insurance (both null: all), of the
-- persons given (null: all). The items come as three arrays of item names (information, benefits,
-- deductions) and the row's figures as arrays in the order of their concatenation: Amounts the item's sum
-- in whole rials (null for a time item, whose sum is the text in Texts, and for a name the caller may not
-- see or the company does not have: dbo.Fun_Fee_ShortReportItems). MyAdd totals the benefits and MyUnder
-- the deductions; a negative buy-back or reserve (P131, P132, P135, P136) adds nothing to its group and
-- its size to MyUnder. More than 99 items are refused. Each source is read only under its work's right:
-- the payslips 698, the bonus 736, the reserves and buy-backs theirs (dbo.Fun_Fee_ReserveRight); the
-- report needs its own (641) in the company asked. Read as the caller, so row security keeps the reader
-- to the company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ShortReportFee(p_company integer, p_employee integer, p_insurance integer, p_year integer,
                                                     p_from_month integer, p_to_month integer,
                                                     p_by_month boolean, p_summary boolean,
                                                     p_persons varchar[], p_info varchar[], p_add varchar[],
                                                     p_under varchar[])
RETURNS TABLE (PersonelCode varchar, CodeFormal varchar, NamePersonel varchar, FamilyPersonel varchar,
               NamePersonelEN varchar, FamilyPersonelEN varchar, NationalCode varchar, NameCostCenter varchar,
               AccountNumber varchar, UnitName varchar, PostName varchar, Year integer, Month integer,
               NameMonth text, Pay numeric, Add1 numeric, Under1 numeric, Amounts numeric[], Texts text[],
               MyAdd numeric, MyUnder numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_items varchar[] := coalesce(p_info, '{}') || coalesce(p_add, '{}') || coalesce(p_under, '{}');
    v_info integer := cardinality(coalesce(p_info, '{}'));
    v_add integer := cardinality(coalesce(p_add, '{}'));
    v_under integer := cardinality(coalesce(p_under, '{}'));
    v_company integer := p_company;
    v_all boolean := Main.Fun_IsInstallationRole();
    v_joins text[];
BEGIN
    IF NOT (v_all OR (Main.Fun_HasRight(641) AND p_company = Main.Fun_SessionCompany())) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF cardinality(v_items) > 99 THEN
        RAISE EXCEPTION '%', 'تعداد عوامل شما بیشتر از 99 مورد می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (SELECT count(DISTINCT u) FROM unnest(v_items) u) < cardinality(v_items) THEN
        RAISE EXCEPTION '%', 'هر عامل تنها در یکی از گروه های مزایا، کسورات و اطلاعاتی می آید.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF p_year IS NULL OR p_from_month IS NULL OR p_to_month IS NULL OR p_from_month NOT BETWEEN 1 AND 12
       OR p_to_month NOT BETWEEN 1 AND 12 OR p_from_month > p_to_month THEN
        RAISE EXCEPTION '%', 'محدوده تاريخ گزارش درست نيست.' USING ERRCODE = 'check_violation';
    END IF;
    -- The report's rows joined by hashing: on a company the statistics have not seen, each read is
    -- reckoned one row, and nested loops matched on the company alone read all its items for every
    -- payslip (18 s for a month of 5,000). The switches hold for this statement only, which writes nothing.
    v_joins := Main.Fun_HashJoinsOnly();
    RETURN QUERY
    WITH catalogue AS (
        SELECT c.ItemName, min(c.INTypeIndex) AS INTypeIndex
          FROM dbo.Fun_Fee_ShortReportItems(p_company, p_employee, p_insurance) c GROUP BY c.ItemName),
    items AS (
        SELECT u.ItemName, u.Pos::integer AS Pos,
               CASE WHEN u.Pos <= v_info THEN 0 WHEN u.Pos <= v_info + v_add THEN 2 ELSE 1 END AS List,
               c.INTypeIndex
          FROM unnest(v_items) WITH ORDINALITY u(ItemName, Pos)
          LEFT JOIN catalogue c ON c.ItemName = u.ItemName),
    -- Every source row of the period: Kind 1 a payslip, 2 the bonus, 3 and 4 a years or leave buy-back,
    -- 5 and 6 a years or leave reserve.
    src AS (
        SELECT f.PersonelCode, f.Year::integer AS Year, f.Month::integer AS Month, f.FiatCode, 1 AS Kind,
               f.Pay, f.SumAdd, f.SumUnder, NULL::numeric AS Price, NULL::numeric AS PriceTax,
               NULL::numeric AS ContainTax
          FROM Tbl_Fee_MonthFee f
         WHERE (v_all OR Main.Fun_HasRight(698)) AND f.Company = v_company AND f.OrderCode = 0
           AND f.Year = p_year AND f.Month BETWEEN p_from_month AND p_to_month
           AND (p_employee IS NULL OR (f.EmployeeCode = p_employee AND f.CodeInsurance = p_insurance))
        UNION ALL
        SELECT b.PersonelCode, b.Year, b.Month, b.FiatCode, 2, b.Pay, 0, 0, b.Price, b.PriceTax, b.ContainTax
          FROM Tbl_Fee_BuyTide b
         WHERE (v_all OR Main.Fun_HasRight(736)) AND b.Company = v_company AND b.CalculateType = 2
           AND b.Year = p_year AND b.Month BETWEEN p_from_month AND p_to_month
           AND (p_employee IS NULL OR (b.EmployeeCode = p_employee AND b.CodeInsurance = p_insurance))
        UNION ALL
        SELECT y.PersonelCode, y.Year, y.Month, y.FiatCode, y.Kind,
               CASE WHEN y.Kind IN (3, 4) THEN y.Pay ELSE 0 END, 0, 0, y.Price,
               CASE WHEN y.Kind IN (3, 4) THEN y.PriceTax ELSE 0 END, 0
          FROM (SELECT t.PersonelCode, t.Year, t.Month, t.FiatCode, t.EmployeeCode, t.CodeInsurance, t.Pay,
                       t.Price, t.PriceTax, CASE t.IndexKind WHEN 3 THEN 3 ELSE 5 END AS Kind,
                       dbo.Fun_Fee_ReserveRight('Years', t.IndexKind) AS RightNo
                  FROM Tbl_Fee_BuyYears t
                 WHERE t.Company = v_company AND t.IndexKind IN (0, 3)
                UNION ALL
                SELECT t.PersonelCode, t.Year, t.Month, t.FiatCode, t.EmployeeCode, t.CodeInsurance, t.Pay,
                       t.Price, t.PriceTax, CASE t.IndexKind WHEN 3 THEN 4 ELSE 6 END,
                       dbo.Fun_Fee_ReserveRight('Vacation', t.IndexKind)
                  FROM Tbl_Fee_BuyVacation t
                 WHERE t.Company = v_company AND t.IndexKind IN (0, 3)) y
         WHERE (v_all OR Main.Fun_HasRight(y.RightNo)) AND y.Year = p_year
           AND y.Month BETWEEN p_from_month AND p_to_month
           AND (p_employee IS NULL OR (y.EmployeeCode = p_employee AND y.CodeInsurance = p_insurance))
           AND (y.Kind IN (5, 6) OR NOT EXISTS (
                   SELECT 1 FROM Tbl_Fee_MonthFee f
                    WHERE f.Company = v_company AND f.PersonelCode = y.PersonelCode AND f.Year = y.Year
                      AND f.Month = y.Month AND f.OrderCode = 0))),
    chosen AS (
        SELECT s.*, CASE WHEN p_summary THEN '' ELSE s.PersonelCode END AS GPerson,
               CASE WHEN p_by_month THEN s.Month ELSE 0 END AS GMonth
          FROM src s
         WHERE p_persons IS NULL OR s.PersonelCode = ANY (p_persons)),
    -- The items' amounts of each source row, by item name (a time item's parts under H and S).
    amount AS (
        SELECT c.GPerson, c.GMonth, i.ItemName, i.Amount, t.D, t.H, t.M
          FROM chosen c
          JOIN Tbl_Fee_MonthFeeItems i
            ON i.Company = v_company AND i.PersonelCode = c.PersonelCode AND i.Year = c.Year
           AND i.Month = c.Month AND i.OrderCode = 0
           -- The payslips' own year and months, so the month index bounds the items read.
           AND i.Year = p_year AND i.Month BETWEEN p_from_month AND p_to_month
          -- A days-hours-minutes text "d : h : m".
          LEFT JOIN LATERAL (SELECT split_part(x.v, ':', 1)::numeric AS D, split_part(x.v, ':', 2)::numeric AS H,
                                    split_part(x.v, ':', 3)::numeric AS M
                               FROM (SELECT regexp_replace(i.TextValue, '\s', '', 'g') AS v) x
                              WHERE x.v ~ '^[0-9]+:[0-9]+:[0-9]+$') t ON true
         WHERE c.Kind = 1
        UNION ALL
        SELECT c.GPerson, c.GMonth, x.ItemName, x.Amount, NULL, NULL, NULL
          FROM chosen c
         CROSS JOIN LATERAL (VALUES ('P255', CASE WHEN c.Kind = 2 THEN c.Price END),
                                    ('P129', CASE WHEN c.Kind = 2 THEN c.ContainTax END),
                                    ('P119', CASE WHEN c.Kind IN (2, 3, 4) THEN c.PriceTax END),
                                    ('P132', CASE WHEN c.Kind = 3 THEN c.Price END),
                                    ('P136', CASE WHEN c.Kind = 4 THEN c.Price END),
                                    ('P131', CASE WHEN c.Kind = 5 THEN c.Price END),
                                    ('P135', CASE WHEN c.Kind = 6 THEN c.Price END)) x(ItemName, Amount)
         WHERE c.Kind > 1 AND x.Amount IS NOT NULL),
    grp AS (
        SELECT c.GPerson, c.GMonth, sum(coalesce(c.Pay, 0)) AS Pay,
               sum(CASE WHEN c.Kind = 1 THEN coalesce(c.SumAdd, 0) END) AS SumAdd,
               sum(CASE WHEN c.Kind = 1 THEN coalesce(c.SumUnder, 0) END) AS SumUnder,
               max(c.FiatCode) FILTER (WHERE c.Kind = 1) AS SlipFiat, max(c.FiatCode) AS AnyFiat
          FROM chosen c GROUP BY c.GPerson, c.GMonth),
    cell AS (
        SELECT g.GPerson, g.GMonth, it.Pos, it.List, it.INTypeIndex, it.ItemName,
               sum(a.Amount) FILTER (WHERE a.ItemName = it.ItemName) AS Amount,
               sum(a.Amount) FILTER (WHERE a.ItemName = 'H' || it.ItemName) AS HPart,
               sum(a.Amount) FILTER (WHERE a.ItemName = 'S' || it.ItemName) AS SPart,
               sum(a.D) FILTER (WHERE a.ItemName = it.ItemName) AS D,
               sum(a.H) FILTER (WHERE a.ItemName = it.ItemName) AS H,
               sum(a.M) FILTER (WHERE a.ItemName = it.ItemName) AS M
          FROM grp g
         CROSS JOIN items it
          LEFT JOIN amount a ON a.GPerson = g.GPerson AND a.GMonth = g.GMonth
                            AND a.ItemName IN (it.ItemName, 'H' || it.ItemName, 'S' || it.ItemName)
         GROUP BY g.GPerson, g.GMonth, it.Pos, it.List, it.INTypeIndex, it.ItemName),
    val AS (
        SELECT c.*,
               CASE WHEN c.INTypeIndex IS NULL OR c.INTypeIndex IN (3, 4, 5) THEN NULL
                    ELSE round(coalesce(c.Amount, 0), 0) END AS Whole,
               CASE c.INTypeIndex WHEN 5 THEN t.D || ':' || t.H || ':' || t.M WHEN 4 THEN t.HP || ':' || t.SP
                                  WHEN 3 THEN t.SP || ':' || t.HP END AS Txt
          FROM cell c
          -- Each part with at least two digits.
         CROSS JOIN LATERAL (SELECT CASE WHEN length(x.D) < 2 THEN '0' || x.D ELSE x.D END AS D,
                                    CASE WHEN length(x.H) < 2 THEN '0' || x.H ELSE x.H END AS H,
                                    CASE WHEN length(x.M) < 2 THEN '0' || x.M ELSE x.M END AS M,
                                    CASE WHEN length(x.HP) < 2 THEN '0' || x.HP ELSE x.HP END AS HP,
                                    CASE WHEN length(x.SP) < 2 THEN '0' || x.SP ELSE x.SP END AS SP
                               FROM (SELECT trunc(coalesce(c.D, 0))::text AS D, trunc(coalesce(c.H, 0))::text AS H,
                                            trunc(coalesce(c.M, 0))::text AS M,
                                            trunc(coalesce(c.HPart, 0))::text AS HP,
                                            trunc(coalesce(c.SPart, 0))::text AS SP) x) t),
    fig AS (
        SELECT v.GPerson, v.GMonth,
               array_agg(v.Whole ORDER BY v.Pos) AS Amounts, array_agg(v.Txt ORDER BY v.Pos) AS Texts,
               sum(CASE WHEN v.List = 2 THEN v.Share END) AS Adds, sum(CASE WHEN v.List = 1 THEN v.Share END) AS Unders,
               sum(CASE WHEN v.ItemName IN ('P131', 'P132', 'P135', 'P136') AND v.Whole < 0 THEN -v.Whole END)
                   AS Correction
          FROM (SELECT v.*, CASE WHEN v.ItemName IN ('P131', 'P132', 'P135', 'P136') THEN greatest(v.Whole, 0)
                                 ELSE v.Whole END AS Share FROM val v) v
         GROUP BY v.GPerson, v.GMonth)
    SELECT g.GPerson::varchar, pa.CodePersona::varchar, pa.NamePersona::varchar, pa.FamilyPersona::varchar,
           pa.LatinNamePersona::varchar, pa.LatinFamilyPersona::varchar, p.NationalCode::varchar,
           cc.NameCostCenter::varchar, acc.AccountNumber::varchar, un.Name::varchar, po.Name::varchar,
           p_year, CASE WHEN p_by_month THEN g.GMonth END,
           CASE WHEN p_by_month THEN dbo.Fun_Fee_MonthName(g.GMonth) END,
           round(g.Pay, 0), round(coalesce(g.SumAdd, 0) + coalesce(s115.Amount, 0), 0),
           round(coalesce(g.SumUnder, 0) + coalesce(s115.Amount, 0), 0),
           coalesce(f.Amounts, '{}'), coalesce(f.Texts, '{}'),
           CASE WHEN v_add > 0 THEN coalesce(f.Adds, 0) END,
           CASE WHEN v_under > 0 THEN coalesce(f.Unders, 0) + coalesce(f.Correction, 0) END
      FROM grp g
      LEFT JOIN fig f ON f.GPerson = g.GPerson AND f.GMonth = g.GMonth
      -- Summed once by group and joined: a sum over the amounts for each group would read them all per group.
      LEFT JOIN (SELECT a.GPerson, a.GMonth, sum(a.Amount) AS Amount FROM amount a WHERE a.ItemName = 'P115'
                  GROUP BY a.GPerson, a.GMonth) s115 ON s115.GPerson = g.GPerson AND s115.GMonth = g.GMonth
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = v_company AND p.PersonelCode = g.GPerson
      LEFT JOIN Tbl_Acc_DefinePersona pa ON pa.Company = p.Company AND pa.RecNo = p.RNFormal
      LEFT JOIN Tbl_Fee_FiatMaster fm ON fm.Company = v_company AND fm.PersonelCode = g.GPerson
                                     AND fm.FiatCode = coalesce(g.SlipFiat, g.AnyFiat)
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = v_company AND cc.RecNo = fm.RNCostCenter
      LEFT JOIN Tbl_Fee_Organization un ON un.Company = v_company AND un.Parent = fm.UnitCode
      LEFT JOIN Tbl_Fee_Organization po ON po.Company = v_company AND po.Parent = fm.PostCode
      LEFT JOIN LATERAL (SELECT a.AccountNumber FROM Tbl_Fee_PersonelAccount a
                          WHERE a.Company = v_company AND a.PersonelCode = g.GPerson AND a.Active = 1
                          ORDER BY a.RowNo LIMIT 1) acc ON true
     ORDER BY CASE WHEN p_by_month THEN g.GMonth END, g.GPerson COLLATE "C";
    PERFORM Main.SP_RestoreJoins(v_joins);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_ShortReportFee(integer, integer, integer, integer, integer, integer, boolean, boolean,
                                                 varchar[], varchar[], varchar[], varchar[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_ShortReportFee(integer, integer, integer, integer, integer, integer, boolean, boolean,
                                                    varchar[], varchar[], varchar[], varchar[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_ShortReportFee IS
    'The detailed payroll report''s rows over chosen items, each item''s sums as arrays in the items'' order. Read by the detailed payroll report window.';
