-- The per-item "columns" of a table as the company's items give them, with the initial value that a row
-- not stored reads as: p_table 'FiatMaster' (decree and draft decree values), 'MonthInfo' (work records)
-- or 'MonthFee' (payslips). A decree item has its amount in all three, a computed item on the payslip, a
-- monthly item in the work record and the payslip (an hours-and-minutes item as HP and SP), a personnel-file
-- item on the payslip (a score item in decrees too); a cumulative display adds PA on the payslip. Loan kinds
-- add L (and LD on the payslip), complementary insurance kinds C.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ItemColumns(p_company integer, p_table text)
RETURNS TABLE (ItemName varchar, Initial jsonb) LANGUAGE sql STABLE AS $$
    SELECT c.ItemName, c.Initial
      FROM Tbl_Fee_BehoofMaster m
     CROSS JOIN LATERAL (
         SELECT n.ItemName::varchar, n.Initial
           FROM (VALUES
                  (CASE WHEN m.BehoofTypeIndex = 2 AND m.INTypeIndex = 4 AND m.BehoofCode NOT IN (122, 123)
                        THEN 'HP' ELSE 'P' END || m.BehoofCode,
                   CASE WHEN m.BehoofTypeIndex = 2 AND m.INTypeIndex = 5 AND m.BehoofCode NOT IN (122, 123)
                        THEN to_jsonb('000 : 000 : 000'::text) ELSE to_jsonb(0) END),
                  ('SP' || m.BehoofCode, to_jsonb(0))) AS n(ItemName, Initial)
          WHERE n.ItemName NOT LIKE 'SP%'
             OR (m.BehoofTypeIndex = 2 AND m.INTypeIndex = 4 AND m.BehoofCode NOT IN (122, 123))) c
     WHERE m.Company = p_company
       AND CASE p_table
               WHEN 'FiatMaster' THEN m.BehoofTypeIndex = 0 OR (m.BehoofTypeIndex = 3 AND m.INTypeIndex = 11)
               WHEN 'MonthInfo' THEN m.BehoofTypeIndex = 2
               WHEN 'MonthFee' THEN m.BehoofTypeIndex IN (0, 1, 2)
                                    OR (m.BehoofTypeIndex = 3 AND (m.INTypeIndex < 8 OR m.INTypeIndex = 11))
               ELSE false END
    UNION ALL
    -- A leave type's taken leave, in days, hours and minutes; leave types of one kind share their code.
    SELECT DISTINCT v.LatinVacation::varchar, to_jsonb('00 : 00 : 00'::text)
      FROM Tbl_Fee_DefineVacation v
     WHERE v.Company = p_company AND p_table IN ('MonthInfo', 'MonthFee')
    UNION ALL
    SELECT ('PA' || d.BehoofCode)::varchar, to_jsonb(''::text)
      FROM (SELECT DISTINCT BehoofCode FROM Tbl_Fee_BehoofDetail
             WHERE Company = p_company AND Aggregation = 1) d
     WHERE p_table = 'MonthFee'
    UNION ALL
    -- A loan kind's instalments in the work record and its deduction on the payslip, with the payslip's
    -- progress text; a complementary insurance kind's premium in both.
    SELECT n.ItemName::varchar, n.Initial
      FROM Tbl_Fee_DefineLoan l
     CROSS JOIN LATERAL (VALUES (l.LatinLoan, to_jsonb(0)), ('LD' || l.CodeLoan, to_jsonb(''::text))) n(ItemName, Initial)
     WHERE l.Company = p_company AND (p_table = 'MonthFee' OR (p_table = 'MonthInfo' AND n.ItemName = l.LatinLoan))
    UNION ALL
    SELECT c.LatinComIns::varchar, to_jsonb(0)
      FROM Tbl_Fee_DefineComIns c
     WHERE c.Company = p_company AND p_table IN ('MonthInfo', 'MonthFee')
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_ItemColumns IS
    'The per-item names of a table for a company''s items with their initial values. Read by the wide-layout functions dbo.Fun_Fee_DecreeItems, dbo.Fun_Fee_MonthInfoItems and dbo.Fun_Fee_PayslipItems.';
