-- The warehouse rows of a customer (by code) in one fiscal year (its start) that carry attributes measuring
-- a service, for the list of documents with a basis: the row's document, warehouse and item, its quantity in
-- its unit, the attributes that measure no service (Attributes: special name, its values) and per measured
-- service what is still open (Services: service RecNo, open quantity). Read with the reader's rights, so the
-- rows of warehouses and documents the user may not see are not listed.
CREATE OR REPLACE FUNCTION Sal.Fun_AttributeServiceRows(p_fiscal_year text, p_customer text)
RETURNS TABLE (DRecNo integer, RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate text,
               RNCellar integer, CodeCellar text, NameCellar text, RNObject integer, CodeObject text,
               NameObject text, Value numeric, Issuant text, VoucherState text, NameScruple text,
               Attributes jsonb, Services jsonb)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH r AS (
        SELECT w.*, wh.IndexDocument, wh.DocumentNo, wh.DocumentDate, wh.IndexState, wh.IssuantID,
               coalesce(w.DRNCellar, wh.RNCellar) AS Cellar
          FROM Sal.Tbl_DefineCustomer c
          JOIN Tbl_Clr_HeadDocument wh ON wh.Company = c.Company AND wh.RNFormal = c.RefFormal
          JOIN Tbl_Clr_DetailDocument w ON w.Company = wh.Company AND w.RefRecNo = wh.RecNo
         WHERE c.Company = Main.Fun_SessionCompany() AND c.CustomerCode = p_customer
           AND wh.FiscalYear = p_fiscal_year),
    o AS (SELECT * FROM Sal.Fun_AttributeServiceOpenSeen(ARRAY(SELECT r.DRecNo FROM r)))
    SELECT r.DRecNo, r.RefRecNo, r.IndexDocument, r.DocumentNo, r.DocumentDate::text, r.Cellar,
           ce.CodeCellar::text, ce.NameCellar::text, r.RNObject, ob.CodeObject::text, ob.NameObject::text,
           CASE WHEN r.RNScruple IS NULL OR r.RNScruple = ob.RNScruple THEN r.PriValue ELSE r.ForValue END,
           u.UserName::text,
           CASE r.IndexState WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری'
                WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' ELSE '' END,
           sc.NameScruple::text, coalesce(a.Attributes, '{}'), s.Services
      FROM r
      JOIN LATERAL (SELECT jsonb_object_agg(o.RefService::text, trim_scale(o.OpenQty)) AS Services
                      FROM o WHERE o.DRecNo = r.DRecNo) s ON s.Services IS NOT NULL
      LEFT JOIN Tbl_Clr_DefineCellar ce ON ce.Company = r.Company AND ce.RecNo = r.Cellar
      LEFT JOIN Tbl_Clr_DefineObject ob ON ob.Company = r.Company AND ob.RecNo = r.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = r.Company AND sc.RecNo = coalesce(r.RNScruple, ob.RNScruple)
      LEFT JOIN Tbl_Main_DefineUser u ON u.Company = r.Company AND u.UserID = r.IssuantID
      LEFT JOIN LATERAL (
          SELECT jsonb_object_agg(x.SpecialName, x.Value) AS Attributes
            FROM (SELECT d.SpecialName, string_agg(v.SpecialValue, '، ' ORDER BY v.SpecialValue) AS Value
                    FROM Clr.Tbl_DetailDocumentSpecial t
                    JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = t.Company AND v.refRecNo = t.RecNo
                    JOIN Clr.Tbl_NewDefineSpecial d ON d.Company = v.Company AND d.RecNo = v.SpecialID
                   WHERE t.Company = r.Company AND t.TagSystem = 1 AND t.RefDRecNo = r.DRecNo
                     AND d.RefService IS NULL
                   GROUP BY d.SpecialName) x) a ON true
     ORDER BY r.DocumentDate, r.DocumentNo, r.Row
$$;
REVOKE ALL ON FUNCTION Sal.Fun_AttributeServiceRows(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_AttributeServiceRows(text, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_AttributeServiceRows IS
    'A customer''s warehouse rows of a fiscal year with the services their attributes measure and what is open of each. Called by the list of documents with a basis (sales/documents/Unit_Sal_ListDocBase).';
