-- The budget detail accounts a voucher line's detail column takes (cost centres, activities and currencies
-- have columns of their own), in the shape the voucher lines read a chart's detail accounts in.
CREATE OR REPLACE VIEW dbo.View_Bud_VoucherFormals WITH (security_invoker = true) AS
SELECT lf.Company, lf.RecNo, lf.CodeFormal, lf.NameFormal, NULL::varchar AS NameFormalEN, lf.StateFormal,
       NULL::integer AS RNGroupFormal, lf.Active, lf.TypeFormal, lf.SActive
  FROM dbo.View_Bud_ListFormal lf
 WHERE lf.StateFormal NOT IN (4, 5, 8);
GRANT SELECT ON dbo.View_Bud_VoucherFormals TO tarvanel_user;
