-- The rows of confirmed daily reports (4002) a warehouse document of kind p_kind may take by hand, dated on
-- or before p_date (any date when empty): to a product receipt or an inspection (Clr.Fun_BaseReportProducts)
-- the product rows with their confirmed quantity, to any other kind the consumption rows. Debris is what is
-- still open of a row in its own unit: the quantity less what warehouse rows of the same side took of it
-- (Clr.Fun_BaseTakes). A consumption row is closed once its product's receipt has a consumption issue on it
-- (the report's own issue names the receipt, not the consumption row). RNCellar is the warehouse the row
-- belongs to: the production warehouse of a product, the consumption or service consumption warehouse of a
-- consumption row, and only rows of warehouses whose documents the user views are given. A user's role asks
-- for its own company only. (PL/pgSQL: the warehouse's count is
-- installed after this file.)
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ReportBaseRows(p_company integer, p_kind integer, p_date text)
RETURNS TABLE (DRecNo integer, RefRecNo integer, DocumentNo text, DocumentDate text, Status integer,
               RNCellar integer, RNObject integer, CodeObject text, NameObject text, TechnicalSpecs text,
               RNScruple integer, NameScruple text, InMain boolean, MethodsCode integer, Des text,
               Value numeric, Debris numeric, PriDebris numeric, ForDebris numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH rows AS (
        SELECT p.DRecNo, h.RecNo, h.ReportNo, h.ReportDate, h.Status, h.RNCellarpro AS RNCellar, p.RNObject,
               p.RNScruple, p.MethodsCode, p.Des, p.ConfirmedValue AS Value, false AS Closed, h.Company
          FROM Tbl_Por_ProductionObject p
          JOIN Tbl_Por_DailyReport h ON h.Company = p.Company AND h.RecNo = p.RefRecNo
         WHERE Clr.Fun_BaseReportProducts(p_kind) AND p.RNObject IS NOT NULL
           AND h.Company = dbo.Fun_Por_Company(p_company) AND h.IndexDocument = 4002
        UNION ALL
        SELECT w.RowID, h.RecNo, h.ReportNo, h.ReportDate, h.Status,
               CASE WHEN w.Selected = 1 THEN h.RNCellarService ELSE h.RNCellarUse END, w.RNObject, w.RNScruple,
               p.MethodsCode, w.Des, w.Value,
               EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument rc
                         JOIN Tbl_Clr_DetailDocument c
                           ON c.Company = rc.Company AND c.RecNoAdvert = rc.DRecNo AND c.IndexAdvert = rc.DIndexDocument
                        WHERE rc.Company = w.Company AND rc.IndexAdvert = 4002 AND coalesce(rc.RecNoAdvert, 0) > 0
                          AND coalesce(rc.RecNoAdvert, 0) = p.DRecNo
                          AND rc.DIndexDocument IN (1004, 1005, 1006) AND c.DIndexDocument IN (1121, 1085, 1136)),
               h.Company
          FROM Tbl_Por_WasterObject w
          JOIN Tbl_Por_ProductionObject p ON p.Company = w.Company AND p.DRecNo = w.RefDRecNo
          JOIN Tbl_Por_DailyReport h ON h.Company = p.Company AND h.RecNo = p.RefRecNo
         WHERE NOT Clr.Fun_BaseReportProducts(p_kind)
           AND h.Company = dbo.Fun_Por_Company(p_company) AND h.IndexDocument = 4002)
    SELECT r.DRecNo, r.RecNo, r.ReportNo::text, r.ReportDate::text, CASE WHEN r.Closed THEN 1 ELSE r.Status END,
           r.RNCellar, r.RNObject, o.CodeObject::text, o.NameObject::text, o.TechnicalSpecs::text, r.RNScruple,
           u.NameScruple::text, r.RNScruple IS NULL OR r.RNScruple = o.RNScruple, r.MethodsCode, r.Des::text,
           r.Value, d.Debris,
           CASE WHEN r.RNScruple IS NULL OR r.RNScruple = o.RNScruple THEN d.Debris END,
           CASE WHEN r.RNScruple IS NOT NULL AND r.RNScruple <> o.RNScruple THEN d.Debris END
      FROM rows r
      JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = r.Company AND u.RecNo = r.RNScruple
      CROSS JOIN LATERAL (
          SELECT CASE WHEN r.Closed THEN 0
                      ELSE round(r.Value - coalesce(sum(CASE WHEN r.RNScruple IS NULL OR r.RNScruple = o.RNScruple
                                                             THEN b.Pri ELSE b.Sec END), 0), 3) END AS Debris
            FROM Clr.Fun_BaseTakes(r.Company, 4002, r.DRecNo, r.RNObject, false, p_kind) b) d
     WHERE (coalesce(p_date, '') = '' OR r.ReportDate COLLATE "C" <= p_date COLLATE "C")
       AND r.RNCellar IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument', p_company) u)
     ORDER BY r.ReportDate, r.RecNo, r.DRecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ReportBaseRows(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_ReportBaseRows(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_ReportBaseRows IS
    'The daily reports'' product or consumption rows with what is open of each as a warehouse document''s base. Read by the warehouse''s daily report base and Clr.SP_CheckBaseTakes.';
