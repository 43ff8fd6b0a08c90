-- What remains to be received of each production order row: its confirmed quantity less what the warehouse
-- rows of its product of base kind 4001 naming it received (receipts less returns) and the product receipts
-- on the product rows of daily reports standing on it, rounded to 3 decimals, worked out from the documents
-- themselves (the order row keeps the same figure as ReceivedValue). Every order appears, a header without
-- rows once with empty row columns. Only rows of the session's company are seen.
DROP VIEW IF EXISTS dbo.View_Por_DebrisRequest;
CREATE VIEW dbo.View_Por_DebrisRequest WITH (security_invoker = true) AS
SELECT h.RecNo, h.Company, h.FiscalYear, h.RequestNo AS DocumentNo, h.RequestDate AS DocumentDate, 1 AS DayNo,
       4001 AS IndexDocument, 4001 AS DIndexDocument, h.IndexAdvert AS IndexBase, h.IndexAdvert,
       h.Status AS IndexState, h.Status AS DIndexState, h.Description AS Des, h.Description AS FullDes,
       h.RequestTitle, d.DRecNo, d.RefRecNo, d.RecNoAdvert, d.AdvertNo, d.MethodsCode, d.RNScruple,
       d.KindOfService, d.ConfirmedValue AS Value, d.ConfirmedValue AS ValueTotal, d.ConfirmedDate AS ConfDate,
       d.RNObject, d.CodeObject, i.NameObject, i.TechnicalSpecs, i.Each, i.Equal,
       coalesce(r.Received, 0) AS Received,
       round(d.ConfirmedValue - coalesce(r.Received, 0), 3) AS ForDebris
  FROM Tbl_Por_HeadRequest h
  LEFT JOIN Tbl_Por_DetailRequest d ON d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.Status = 3
  LEFT JOIN Sal.View_ObjectsAndServicesNew i ON i.Company = d.Company AND i.RecNo = d.RNObject
                                            AND i.KindOfService = d.KindOfService
  LEFT JOIN LATERAL (SELECT sum(Clr.Fun_KindDirection(w.DIndexDocument) * w.PriValue) AS Received
                       FROM Tbl_Clr_DetailDocument w
                      WHERE w.Company = d.Company AND w.RNObject = d.RNObject AND d.KindOfService = 1
                        AND ((w.IndexAdvert = 4001 AND w.RecNoAdvert = d.DRecNo)
                             OR (w.IndexAdvert = 4002 AND w.DIndexDocument IN (1004, 1005, 1006)
                                 AND w.RecNoAdvert IN (SELECT p.DRecNo FROM Tbl_Por_ProductionObject p
                                                        WHERE p.Company = d.Company AND p.RecNoAdvert = d.DRecNo)))) r
    ON true;
GRANT SELECT ON dbo.View_Por_DebrisRequest TO tarvanel_user;

COMMENT ON VIEW dbo.View_Por_DebrisRequest IS
    'Remaining quantities of the confirmed production order rows. Read by the warehouse''s and work reports'' order pickers and the tests that compare it with the kept figure.';
