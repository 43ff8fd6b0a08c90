-- A payslip row's item amounts in the wide layout (see dbo.Fun_Fee_DecreeItems); OrderCode tells a
-- supplementary payslip's row from the month's own. Asks the rights that read the payslips' items
-- (Main.Tbl_ReadRights).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PayslipItems(p_company integer, p_person varchar, p_year integer,
                                                    p_month integer, p_order integer DEFAULT 0)
RETURNS jsonb LANGUAGE sql STABLE AS $$
    SELECT coalesce(jsonb_object_agg(c.ItemName, coalesce(coalesce(to_jsonb(v.Amount), to_jsonb(v.TextValue)),
                                                          c.Initial)), '{}'::jsonb)
      FROM dbo.Fun_Fee_ItemColumns(p_company, 'MonthFee') c
      LEFT JOIN Tbl_Fee_MonthFeeItems v
             ON v.Company = p_company AND v.PersonelCode = p_person AND v.Year = p_year AND v.Month = p_month
            AND v.OrderCode = p_order AND v.ItemName = c.ItemName
     WHERE Main.Fun_RequireAnyRight((SELECT r.Rights FROM Main.Tbl_ReadRights r
                                      WHERE r.SchemaName = 'dbo' AND r.TableName = 'tbl_fee_monthfeeitems'))
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_PayslipItems IS
    'A payslip row''s item amounts as one object keyed by item name. For the payslip windows, reports and files.';
