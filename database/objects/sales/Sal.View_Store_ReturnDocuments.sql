-- Registered shop documents of return processes with what of their credit settlement lines have not spent.
CREATE OR REPLACE VIEW Sal.View_Store_ReturnDocuments WITH (security_invoker = true) AS
SELECT d.Id, d.Company, d.DocumentNo, d.DocumentDate, d.RecNo_Customer, d.SumTot, d.IndexStatus,
       (d.SumTot - coalesce((SELECT sum(l.Amount) FROM dbo.View_RecieveAndClearingDetail l
                              WHERE l.Company = d.Company AND l.Id_StoreHead = d.Id), 0))::numeric(19,4) AS Remind
  FROM Sal.View_Store_Head d
  JOIN Sal.Tbl_DefineProcess p ON p.Company = d.Company AND p.RecNo = d.RecNo_Process AND p.IndexTypeProcess = 2
 WHERE d.IndexStatus >= 1;
GRANT SELECT ON Sal.View_Store_ReturnDocuments TO tarvanel_user;

COMMENT ON VIEW Sal.View_Store_ReturnDocuments IS
    'Return invoices of the shop with their unspent credit. Read by the settlement window''s return-invoice list.';
