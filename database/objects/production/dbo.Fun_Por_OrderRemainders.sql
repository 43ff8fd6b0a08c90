-- The confirmed production order rows of a fiscal year as bases of a warehouse document of kind p_kind,
-- confirmed on or before p_date (any date when empty). Debris is what is still to be received of the
-- product (its confirmed quantity less what product receipts based on it, or on the product rows of daily
-- reports standing on it, took, in the order row's unit: Clr.Fun_BaseTakes);
-- a product receipt (1004, 1005) is offered only rows with some of it left, and only goods. FilterIndex is
-- 1 while some material of the row still has something to issue, else 2. A user's role asks for its own
-- company only.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_OrderRemainders(p_company integer, p_fiscal text, p_date text,
                                                       p_kind integer)
RETURNS TABLE (DRecNo integer, RequestNo text, ConfirmedDate text, KindOfService integer, ServiceName text,
               RNObject integer, CodeObject text, NameObject text, TechnicalSpecs text, RNScruple integer,
               NameScruple text, MethodsCode integer, ConfirmedValue numeric, Received numeric, Debris numeric,
               FilterIndex integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo, h.RequestNo::text, d.ConfirmedDate::text, d.KindOfService, v.ServiceName::text, d.RNObject,
           d.CodeObject::text, v.NameObject::text, v.TechnicalSpecs::text, d.RNScruple, u.NameScruple::text,
           d.MethodsCode, d.ConfirmedValue, r.Received, round(d.ConfirmedValue - r.Received, 3),
           CASE WHEN EXISTS (SELECT 1 FROM dbo.Fun_Por_OrderMaterials(d.Company, d.DRecNo) m WHERE m.Debris > 0)
                THEN 1 ELSE 2 END
      FROM Tbl_Por_DetailRequest d
      JOIN Tbl_Por_HeadRequest h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = d.Company AND v.RecNo = d.RNObject
                                                AND v.KindOfService = d.KindOfService
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Clr_DefineObject i ON i.Company = d.Company AND i.RecNo = d.RNObject AND d.KindOfService = 1
      CROSS JOIN LATERAL (
          SELECT coalesce(sum(CASE WHEN d.RNScruple IS NULL OR d.RNScruple = i.RNScruple THEN b.Pri ELSE b.Sec END), 0)
                     AS Received
            FROM Clr.Fun_BaseTakes(d.Company, 4001, d.DRecNo, d.RNObject, false, 1005) b
           WHERE d.KindOfService = 1) r
     WHERE d.Company = dbo.Fun_Por_Company(p_company) AND d.Status = 3 AND h.FiscalYear = p_fiscal
       AND (coalesce(p_date, '') = '' OR d.ConfirmedDate COLLATE "C" <= p_date COLLATE "C")
       AND (p_kind NOT IN (1004, 1005) OR (d.KindOfService = 1 AND d.ConfirmedValue - r.Received > 0))
     ORDER BY h.RecNo, d.DRecNo
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_OrderRemainders(integer, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_OrderRemainders(integer, text, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_OrderRemainders IS
    'The confirmed production order rows with what is left to receive and whether materials are left to issue. Read by the production order remainder window (TForm_Clr_RemindOFProduct) and the warehouse''s production order base.';
