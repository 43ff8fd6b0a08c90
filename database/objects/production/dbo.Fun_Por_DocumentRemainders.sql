-- The rows of the fiscal year's warehouse documents of kind p_kind whose item has an active goods tree,
-- dated on or before p_date (any date when empty), as the bases of their materials' issue. FilterIndex is 1
-- while some material of the row is still to be issued, else 2. Read as the user: rows of warehouses the
-- user may not see are not offered. The row's counterpart, cost centre and project are the header's where
-- the row names none.
DROP FUNCTION IF EXISTS dbo.Fun_Por_DocumentRemainders(integer, text, text, integer);
CREATE FUNCTION dbo.Fun_Por_DocumentRemainders(p_company integer, p_fiscal text, p_date text,
                                                          p_kind integer)
RETURNS TABLE (DRecNo integer, DocumentNo text, DocumentDate text, RNObject integer, CodeObject text,
               NameObject text, TechnicalSpecs text, RNScruple integer, NameScruple text, MethodsCode integer,
               Value numeric, FilterIndex integer, NameFormal text, NameCostCenter text, NameProject text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo, h.DocumentNo::text, h.DocumentDate::text, d.RNObject, o.CodeObject::text, o.NameObject::text,
           o.TechnicalSpecs::text, d.RNScruple, u.NameScruple::text, d.MethodsCode, d.PriValue,
           CASE WHEN EXISTS (SELECT 1 FROM dbo.Fun_Por_DocumentMaterials(d.Company, p_kind, d.DRecNo) m
                              WHERE m.Debris > 0) THEN 1 ELSE 2 END,
           (SELECT f.NameFormal::text FROM View_Acc_ListFormal f
             WHERE f.Company = d.Company AND f.RecNo = coalesce(d.RNDFormal, h.RNFormal) LIMIT 1),
           cc.NameCostCenter::text, pr.NameProject::text
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company
                                           AND cc.RecNo = coalesce(d.RNDCostCenter, h.RNCostCenter)
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = coalesce(d.RNDProject, h.RNProject)
     WHERE d.Company = dbo.Fun_Por_Company(p_company) AND d.DIndexDocument = p_kind AND h.FiscalYear = p_fiscal
       AND (coalesce(p_date, '') = '' OR h.DocumentDate::text COLLATE "C" <= p_date COLLATE "C")
       AND EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree r
                    WHERE r.Company = d.Company AND r.Parent = 0 AND r.RNObject = d.RNObject AND r.KindOfService = 1
                      AND r.ProductStatus = 1 AND (coalesce(d.MethodsCode, 0) = 0 OR r.MethodsCode = d.MethodsCode))
     ORDER BY h.DocumentDate, h.DocumentNo, d.Row
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_DocumentRemainders(integer, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_DocumentRemainders(integer, text, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_DocumentRemainders IS
    'The product documents'' rows whose materials may be issued. Read by the production order remainder window (TForm_Clr_RemindOFProduct) in formula mode.';
