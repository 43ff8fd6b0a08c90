-- The goods attributes list: the goods items of item group p_group (and the groups under it) with their
-- main unit, first barcode, last declared sale price (empty without right 3341), the number of confirmed
-- price declaration rows since the fiscal year's start p_year, and their specials values: Titles holds the
-- columns' titles and Vals each item's values in the same order ('' where it has none). With p_multi only
-- items with more than one such price row; p_objects and p_barcodes narrow the items. Right 3088; the
-- company and amounts right from the session (Sal.Fun_SaleReviewContext).
DROP FUNCTION IF EXISTS Sal.SP_ObjectSpecial(integer, varchar, boolean, integer[], integer[]);
CREATE FUNCTION Sal.SP_ObjectSpecial(p_group integer, p_year varchar, p_multi boolean, p_objects integer[],
                                     p_barcodes integer[])
RETURNS TABLE (Seq bigint, RNObject integer, CodeObject varchar, NameObject varchar, TechnicalSpecs varchar,
               NameScruple varchar, BarCode varchar, Rate numeric, PriceCount integer, Titles text[], Vals text[])
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Sal.Fun_SaleReviewContext(p_year, p_year, ARRAY[3088], false, '{}'::integer[]);
    v_company constant integer := v_ctx.Company;
    v_items integer[];
    v_titles text[];
    v_shown constant boolean := v_ctx.Amounts;
BEGIN
    IF coalesce(p_group, 0) <= 0 THEN
        RAISE EXCEPTION 'هیچ گروه کالایی انتخاب نشده !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    CREATE TEMP TABLE Tmp_Sal_SpecialItems ON COMMIT DROP AS
    WITH RECURSIVE g AS (
        SELECT x.RecNo FROM Tbl_Clr_DefineGroupObject x WHERE x.Company = v_company AND x.RecNo = p_group
        UNION
        SELECT x.RecNo FROM Tbl_Clr_DefineGroupObject x JOIN g ON x.RNChild = g.RecNo
         WHERE x.Company = v_company AND x.RecNo <> x.RNChild)
    SELECT o.RecNo, o.CodeObject, o.NameObject, o.TechnicalSpecs, o.RNScruple,
           (SELECT count(*) FROM Sal.Tbl_DetailSalePrice d
              JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
             WHERE d.Company = v_company AND d.RefObject = o.RecNo AND d.KindOfService = 1
               AND d.DIndexStatus = 2 AND h.IndexStatus = 2 AND h.StartDate >= coalesce(p_year, ''))::integer
               AS PriceCount
      FROM Tbl_Clr_DefineObject o
     WHERE o.Company = v_company
       AND EXISTS (SELECT 1 FROM Tbl_Clr_GroupObject m WHERE m.Company = o.Company AND m.RNObject = o.RecNo
                      AND m.RNGroup IN (SELECT g.RecNo FROM g))
       AND (p_objects IS NULL OR o.RecNo = ANY (p_objects))
       AND (p_barcodes IS NULL OR EXISTS (SELECT 1 FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = o.Company
                                             AND b.RNObject = o.RecNo AND b.RecNo = ANY (p_barcodes)));
    DELETE FROM Tmp_Sal_SpecialItems i WHERE coalesce(p_multi, false) AND i.PriceCount <= 1;
    v_items := ARRAY(SELECT i.RecNo FROM Tmp_Sal_SpecialItems i);
    CREATE TEMP TABLE Tmp_Sal_SpecialValues ON COMMIT DROP AS
    SELECT * FROM Sal.Fun_ItemSpecialValues(v_company, v_items);
    v_titles := ARRAY(SELECT DISTINCT ON (s.ColumnNo) s.Title FROM Tmp_Sal_SpecialValues s ORDER BY s.ColumnNo);
    RETURN QUERY
    SELECT row_number() OVER (ORDER BY i.CodeObject, i.RecNo), i.RecNo, i.CodeObject::varchar, i.NameObject::varchar,
           i.TechnicalSpecs::varchar, u.NameScruple::varchar,
           (SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = v_company AND b.RNObject = i.RecNo
             ORDER BY b.Priority, b.RecNo LIMIT 1)::varchar,
           CASE WHEN v_shown THEN (SELECT l.Rate FROM Sal.Fun_LastSalePrice(1, i.RecNo, i.RNScruple, NULL, '9999/99/99',
                                                                            false, NULL, v_company) l LIMIT 1) END,
           i.PriceCount, v_titles,
           ARRAY(SELECT coalesce(s.Value, '') FROM generate_series(1, cardinality(v_titles)) c(n)
                   LEFT JOIN Tmp_Sal_SpecialValues s ON s.ColumnNo = c.n AND s.RNObject = i.RecNo ORDER BY c.n)
      FROM Tmp_Sal_SpecialItems i
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = v_company AND u.RecNo = i.RNScruple
     ORDER BY 1;
    DROP TABLE Tmp_Sal_SpecialItems, Tmp_Sal_SpecialValues;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ObjectSpecial(integer, varchar, boolean, integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ObjectSpecial(integer, varchar, boolean, integer[], integer[]) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_ObjectSpecial(integer, varchar, boolean, integer[], integer[]) IS
    'The goods of an item group with their specials values. Called by TForm_Sal_ReportInformationObject (sales/reports).';
