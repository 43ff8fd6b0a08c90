-- The breakdown of a stock review's groups by another dimension: per group of the review's level and path
-- and per key of the column dimension (inventory kind, warehouse, item, counterparty, document kind, day or
-- month), the receipts and issues of the period in quantity and rials, summed by the server; the window lays
-- the keys out as columns. Limits and rights as the review's.
DROP FUNCTION IF EXISTS Clr.Fun_Severance(text, Clr.Typ_ReviewFilter, varchar, varchar, integer, text, integer);
CREATE FUNCTION Clr.Fun_Severance(p_level text, p_filter Clr.Typ_ReviewFilter, p_start varchar, p_end varchar,
                                  p_source integer, p_column text, p_lenkind integer DEFAULT 0)
RETURNS TABLE (RecNo text, Code text, Name text, NameScruple text, ColKey text, ColTitle text,
               ImportValue numeric, ImportPrice numeric, ExportValue numeric, ExportPrice numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, false, 1368, NULL);
    v_level record := Clr.Fun_ReviewLevel(p_level);
    v_column text;
    v_title text;
BEGIN
    IF p_source NOT IN (1, 2, 3) OR (p_source < 3 AND NOT Main.Fun_HasRight(1356))
       OR (p_source = 3 AND NOT Main.Fun_HasRight(1357)) THEN
        RAISE EXCEPTION 'دسترسی مقدار یا ریالی به گزارش وجود ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    CASE p_column
    WHEN 'Kind' THEN
        v_column := '(SELECT left(o.CodeObject, $8) FROM Tbl_Clr_DefineObject o WHERE o.Company = $5 AND o.RecNo = m.RNObject)';
        v_title := '(SELECT k.NameKind::text FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = $5 AND k.CodeKind = g.C LIMIT 1)';
    WHEN 'Cellar' THEN
        v_column := 'm.DRNCellar::text';
        v_title := '(SELECT x.NameCellar::text FROM Tbl_Clr_DefineCellar x WHERE x.Company = $5 AND x.RecNo = g.C::integer)';
    WHEN 'Object' THEN
        v_column := 'm.RNObject::text';
        v_title := '(SELECT x.NameObject::text FROM Tbl_Clr_DefineObject x WHERE x.Company = $5 AND x.RecNo = g.C::integer)';
    WHEN 'Formal' THEN
        v_column := 'm.RNDFormal::text';
        v_title := '(SELECT x.NameFormal::text FROM View_Acc_ListFormal x WHERE x.Company = $5 AND x.RecNo = g.C::integer)';
    WHEN 'Document' THEN
        v_column := 'm.DIndexDocument::text';
        v_title := 'coalesce((SELECT s.NameKind::text FROM Tbl_Clr_SetupDocuments s WHERE s.Company = $5'
                   ' AND s.IndexKind = g.C::integer LIMIT 1), Clr.Fun_DefaultKindName(g.C::integer))';
    WHEN 'Day' THEN
        v_column := 'm.DDocumentDate::text';
        v_title := 'substr(g.C, 9, 2) || (ARRAY[''فروردین'', ''اردیبهشت'', ''خرداد'', ''تیر'', ''مرداد'', ''شهریور'','
                   ' ''مهر'', ''آبان'', ''آذر'', ''دی'', ''بهمن'', ''اسفند''])[substr(g.C, 6, 2)::integer] || left(g.C, 4)';
    WHEN 'Month' THEN
        v_column := 'left(m.DDocumentDate, 7)';
        v_title := '(ARRAY[''فروردین'', ''اردیبهشت'', ''خرداد'', ''تیر'', ''مرداد'', ''شهریور'', ''مهر'', ''آبان'','
                   ' ''آذر'', ''دی'', ''بهمن'', ''اسفند''])[substr(g.C, 6, 2)::integer] || '' '' || left(g.C, 4)';
    ELSE
        RAISE EXCEPTION 'ستون % شناخته نیست', p_column USING ERRCODE = 'invalid_parameter_value';
    END CASE;
    RETURN QUERY EXECUTE format(
        'WITH m AS (%s),'
        ' g AS (SELECT %s AS K, %s AS C,'
        '   round(coalesce(sum(m.PriValue) FILTER (WHERE m.DIndexDocument <= 1080), 0), 3) AS IV,'
        '   round(coalesce(sum(m.Tot) FILTER (WHERE m.DIndexDocument <= 1080), 0), 3) AS IT,'
        '   round(coalesce(sum(m.PriValue) FILTER (WHERE m.DIndexDocument > 1080), 0), 3) AS EV,'
        '   round(coalesce(sum(m.Tot) FILTER (WHERE m.DIndexDocument > 1080), 0), 3) AS ET'
        '  FROM m %s WHERE m.DDocumentDate >= $2 AND %s IS NOT NULL GROUP BY 1, 2)'
        ' SELECT z.K, z.Code, z.Name, z.U1, z.C, z.T, z.IV, z.IT, z.EV, z.ET FROM'
        ' (SELECT g.K::text, g.C, g.IV, g.IT, g.EV, g.ET, %s, %s) z(K, C, IV, IT, EV, ET, T, Code, Name, TS, U1, U2)'
        ' ORDER BY z.Code, z.K, z.C',
        Clr.Fun_ReviewMoves(p_filter, p_source), v_level.KeyText, v_column, v_level.Joins, v_level.KeyText, v_title,
        v_level.Naming)
      USING p_filter, p_start, p_end, v_ctx.YearStart, v_ctx.Company, v_ctx.Cellars, v_ctx.CodeEnd,
            coalesce(p_lenkind, 0);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_Severance(text, Clr.Typ_ReviewFilter, varchar, varchar, integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_Severance(text, Clr.Typ_ReviewFilter, varchar, varchar, integer, text, integer)
    TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_Severance IS
    'The breakdown of a stock review''s groups by a column dimension. Called by TForm_Clr_Severance (warehouse/reports).';
