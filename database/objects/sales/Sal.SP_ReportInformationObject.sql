-- The goods status list: one row per goods item of the company with its codes, names, units, first two
-- barcodes, warehouse and sale groups, physical places, its stock over the warehouses whose documents the
-- user may view (PriValue) and over those it may issue from (CellarPriValue), both from the fiscal year's
-- start p_year to p_end, the last declared sale price on p_end (empty without right 3341) and the last
-- purchase rate (Sal.Fun_LastPurchaseRate, empty without right 3194). Each list given narrows the items:
-- p_kinds inventory kinds (by code prefix), p_groups sale goods groups, p_objects items, p_barcodes barcodes.
-- Right 3088; the company, warehouses and amounts right from the session (Sal.Fun_SaleReviewContext).
DROP FUNCTION IF EXISTS Sal.SP_ReportInformationObject(varchar, varchar, varchar, integer[], integer[], integer[],
                                                       integer[]);
CREATE FUNCTION Sal.SP_ReportInformationObject(p_year varchar, p_start varchar, p_end varchar, p_kinds integer[],
                                               p_groups integer[], p_objects integer[], p_barcodes integer[])
RETURNS TABLE (Radif bigint, RNObject integer, CodeObject varchar, NameObject varchar, LatinNameObject varchar,
               NamePhysical varchar, TechnicalSpecs varchar, NameScruple varchar, NameSecondScruple varchar,
               BarCode varchar, SecBarCode varchar, SActive varchar, GroupObjectCellar varchar,
               GroupObjectSale varchar, PriValue numeric, Rate numeric, CellarPriValue numeric,
               LastbuyRate numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Sal.Fun_SaleReviewContext(p_year, p_end, ARRAY[3088], false, '{}'::integer[]);
    v_company constant integer := v_ctx.Company;
    v_viewed constant integer[] := v_ctx.Cellars;
    v_issued integer[];
    v_shown constant boolean := v_ctx.Amounts;
BEGIN
    v_issued := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('InsertDocument', v_company) c
                       WHERE c.RecNo = ANY (v_viewed));
    RETURN QUERY
    WITH o AS (
        SELECT x.* FROM Tbl_Clr_DefineObject x
         WHERE x.Company = v_company
           AND (p_objects IS NULL OR x.RecNo = ANY (p_objects))
           AND (p_kinds IS NULL OR EXISTS (
                   SELECT 1 FROM Tbl_Clr_DefineCellarKind k
                    WHERE k.Company = x.Company AND k.RecNo = ANY (p_kinds)
                      AND left(x.CodeObject, length(k.CodeKind)) = k.CodeKind))
           AND (p_groups IS NULL OR EXISTS (
                   SELECT 1 FROM Sal.Tbl_GroupObjectDetail g
                    WHERE g.Company = x.Company AND g.RefObject = x.RecNo AND g.RefGroup = ANY (p_groups)))
           AND (p_barcodes IS NULL OR EXISTS (
                   SELECT 1 FROM Tbl_Clr_ObjectBarCode b
                    WHERE b.Company = x.Company AND b.RNObject = x.RecNo AND b.RecNo = ANY (p_barcodes)))),
    m AS (
        SELECT d.RNObject,
               sum(Clr.Fun_CardexDirection(d.DIndexDocument) * d.PriValue) AS Viewed,
               sum(Clr.Fun_CardexDirection(d.DIndexDocument) * d.PriValue)
                   FILTER (WHERE d.DRNCellar = ANY (v_issued)) AS Issued
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RNObject IN (SELECT o.RecNo FROM o)
           AND d.DDocumentDate BETWEEN p_year AND p_end AND d.DIndexDocument BETWEEN 1001 AND 1159
           AND d.DRNCellar = ANY (v_viewed) AND (d.KindOfService IS NULL OR d.KindOfService = 1)
         GROUP BY d.RNObject)
    SELECT row_number() OVER (ORDER BY o.CodeObject, o.RecNo), o.RecNo, o.CodeObject::varchar,
           o.NameObject::varchar, o.LatinNameObject::varchar,
           (SELECT string_agg(p.NamePhysical, '، ' ORDER BY p.NamePhysical)
              FROM Tbl_Clr_PhysicalPlaceObject q
              JOIN Tbl_Clr_PhysicalPlace p ON p.Company = q.Company AND p.RecNo = q.RNPhysical
             WHERE q.Company = v_company AND q.RNObject = o.RecNo AND p.RNCellar = ANY (v_viewed))::varchar,
           o.TechnicalSpecs::varchar, u1.NameScruple::varchar, u2.NameScruple::varchar,
           (SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = v_company AND b.RNObject = o.RecNo
             ORDER BY b.Priority, b.RecNo LIMIT 1)::varchar,
           (SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = v_company AND b.RNObject = o.RecNo
             ORDER BY b.Priority, b.RecNo OFFSET 1 LIMIT 1)::varchar,
           (CASE WHEN o.Active = 1 THEN 'فعال' ELSE 'غیرفعال' END)::varchar,
           (SELECT g.NameGroup FROM Tbl_Clr_GroupObject x
              JOIN Tbl_Clr_DefineGroupObject g ON g.Company = x.Company AND g.RecNo = x.RNGroup
             WHERE x.Company = v_company AND x.RNObject = o.RecNo ORDER BY x.RNGroup LIMIT 1)::varchar,
           (SELECT g.GroupName FROM Sal.Tbl_GroupObjectDetail x
              JOIN Sal.Tbl_GroupObject g ON g.Company = x.Company AND g.RecNo = x.RefGroup
             WHERE x.Company = v_company AND x.RefObject = o.RecNo LIMIT 1)::varchar,
           coalesce(m.Viewed, 0),
           CASE WHEN v_shown THEN (SELECT l.Rate FROM Sal.Fun_LastSalePrice(1, o.RecNo, o.RNScruple, NULL, p_end,
                                                                            false, NULL, v_company) l LIMIT 1) END,
           coalesce(m.Issued, 0),
           Sal.Fun_LastPurchaseRate(o.RecNo, true)
      FROM o
      LEFT JOIN m ON m.RNObject = o.RecNo
      LEFT JOIN Tbl_Clr_DefineScruple u1 ON u1.Company = v_company AND u1.RecNo = o.RNScruple
      LEFT JOIN Tbl_Clr_DefineScruple u2 ON u2.Company = v_company AND u2.RecNo = o.RNSecScruple
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ReportInformationObject(varchar, varchar, varchar, integer[], integer[], integer[],
                                                      integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ReportInformationObject(varchar, varchar, varchar, integer[], integer[], integer[],
                                                         integer[]) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_ReportInformationObject(varchar, varchar, varchar, integer[], integer[], integer[],
                                                   integer[]) IS
    'The goods status list. Called by TForm_Sal_ReportInformationObject (sales/reports).';
