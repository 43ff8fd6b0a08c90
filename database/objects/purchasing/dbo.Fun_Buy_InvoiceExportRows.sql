-- The stored rows of a purchase invoice of the session's company as its window exports them: the row, its
-- kind, reference, item or service with the row's unit, quantity, accounts, and the sums of its price rows. Read
-- as the user, of a warehouse whose documents the user may view; the rows' and price rows' own policies
-- decide the rest: without the prices right the amounts are empty. Unsaved rows of an invoice being entered are not here.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoiceExportRows(p_recno integer)
RETURNS TABLE (DRecNo integer, "Row" integer, NameKindOf varchar, AdvertNo bigint, Des varchar,
               NoDetection varchar, BarCode varchar, CodeObject varchar, NameObject varchar,
               NameScruple varchar, Value numeric, vCodeFormal varchar, NameFormal varchar,
               CodeCostCenter varchar, NameCostCenter varchar, CodeProject varchar, NameProject varchar,
               RialDiscount numeric, Other numeric, SumTot numeric, RialTax numeric, SumTotTot numeric,
               Rate numeric, TotFactor numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo, d.Row,
           (CASE WHEN d.RNObject IS NULL AND d.RNService IS NOT NULL THEN 'خدمات' ELSE 'کالا' END)::varchar,
           d.AdvertNo, d.Des::varchar, h.NoDetection::varchar, b.BarCode::varchar, o.CodeObject::varchar,
           o.NameObject::varchar, coalesce(u.NameScruple, o.NameScruple)::varchar, d.Value, f.CodeFormal::varchar,
           f.NameFormal::varchar, c.CodeCostCenter::varchar, c.NameCostCenter::varchar,
           pr.CodeProject::varchar, pr.NameProject::varchar, p.RialDiscount, p.Other, p.SumTot, p.RialTax,
           p.SumTot + p.RialTax, p.Rate, p.TotFactor
      FROM Tbl_Clr_HeadDocument h
      JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Sal.View_ObjectsAndServicesNew o
        ON o.Company = d.Company
       AND ((d.RNObject IS NOT NULL AND o.KindOfService = 1 AND o.RecNo = d.RNObject)
         OR (d.RNObject IS NULL AND o.KindOfService = 2 AND o.RecNo = d.RNService))
      -- The unit the row is in, not the item's main one.
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
      LEFT JOIN LATERAL (SELECT l.CodeFormal, l.NameFormal FROM View_Acc_ListFormal l
                          WHERE l.Company = d.Company AND l.RecNo = d.RNDFormal LIMIT 1) f ON true
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNDCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.RNDProject
      LEFT JOIN LATERAL (
          SELECT sum(coalesce(x.RialCentDiscount, 0) + coalesce(x.RialDiscount, 0)) AS RialDiscount,
                 sum(x.Other) AS Other, sum(x.SumTot) AS SumTot,
                 sum(coalesce(x.RialTax, 0) + coalesce(x.RialToll, 0)) AS RialTax,
                 max(x.RateFactor) AS Rate, sum(x.TotFactor) AS TotFactor
            FROM Tbl_Clr_DetailPrice x
           WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo
      ) p ON true
     WHERE h.Company = Main.Fun_SessionCompany() AND h.RecNo = p_recno AND h.IndexDocument = 1169
       AND h.RNCellar IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument') u)
     ORDER BY d.Row, d.DRecNo
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_InvoiceExportRows(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_InvoiceExportRows(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_InvoiceExportRows IS
    'A stored purchase invoice''s rows with their price sums, read as the session user (amounts only through the price rows'' policies). Called by the invoice window''s export.';
