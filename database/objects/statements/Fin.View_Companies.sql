-- Every company of the holding under its key: a subsidiary by its RecNo, a main company by 10000000 plus
-- its RecNo.
CREATE OR REPLACE VIEW Fin.View_Companies AS
SELECT m.RecNo, m.CompanyName, m.StartFiscalYearMonth, false AS isParent
  FROM Fin.Tbl_MainCompanies m
UNION ALL
SELECT 10000000 + s.RecNo, s.CompanyName, s.StartFiscalYearMonth, true
  FROM Fin.Tbl_ShareHolderCompanies s
 WHERE s.isParentCompany = 1;
GRANT SELECT ON Fin.View_Companies TO tarvanel_user;
COMMENT ON VIEW Fin.View_Companies IS 'The companies of the holding under their holding company keys.';
