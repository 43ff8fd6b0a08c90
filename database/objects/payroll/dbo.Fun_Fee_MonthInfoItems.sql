-- A work record's item values in the wide layout (see dbo.Fun_Fee_DecreeItems).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_MonthInfoItems(p_company integer, p_person varchar, p_year integer,
                                                      p_month integer)
RETURNS jsonb LANGUAGE sql STABLE AS $$
    SELECT coalesce(jsonb_object_agg(c.ItemName, coalesce(coalesce(to_jsonb(v.Amount), to_jsonb(v.TextValue)),
                                                          c.Initial)), '{}'::jsonb)
      FROM dbo.Fun_Fee_ItemColumns(p_company, 'MonthInfo') c
      LEFT JOIN Tbl_Fee_MonthInfoItems v
             ON v.Company = p_company AND v.PersonelCode = p_person AND v.Year = p_year AND v.Month = p_month
            AND v.ItemName = c.ItemName
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_MonthInfoItems IS
    'A work record''s item values as one object keyed by item name. For the monthly windows, reports and files.';
