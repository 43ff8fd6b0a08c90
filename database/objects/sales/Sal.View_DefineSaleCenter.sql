-- The sale centres with their cost centre's code and names, the detail-account kind of cost centres and
-- the owning server's title. Read with the reader's rights, so each company sees its own centres.
DROP VIEW IF EXISTS Sal.View_DefineSaleCenter;
CREATE VIEW Sal.View_DefineSaleCenter WITH (security_invoker = true) AS
SELECT s.RecNo, s.Company, s.RefFormal, s.SaleCenterCode, s.IsActive, s.ServerCodeOwner,
       c.CodeCostCenter AS FormalCode, c.NameCostCenter AS SaleCenterName, c.NameCostCenterEN AS SaleCenterNameEN,
       4::smallint AS StateFormal, v.ServerDes
  FROM Sal.Tbl_DefineSaleCenter s
  LEFT JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = s.RefFormal
  LEFT JOIN LATERAL (SELECT d.ServerDes FROM Rep.Tbl_DefineServer d
                      WHERE d.Company = s.Company AND d.ServerCode = s.ServerCodeOwner
                      ORDER BY d.RecNo LIMIT 1) v ON true;

GRANT SELECT ON Sal.View_DefineSaleCenter TO tarvanel_user;

COMMENT ON VIEW Sal.View_DefineSaleCenter IS
    'Sale centres with their cost centre''s code and names and the owning server''s title; read by the sale-centre lists (TDM_Sale.CADO_DefineSaleCenter).';
