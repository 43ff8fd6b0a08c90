-- The item-attribute report of an item group: the document rows of the period (in one warehouse when
-- p_cellar is above 0, and only warehouses whose documents the user may view) whose attribute set belongs
-- to the group, each with its quantity in or out and its count (the sum of its count attributes, kind 7;
-- empty when it has none). Not p_circuit: the summary, one row per item and attribute text (Specials) with
-- the quantities and counts in, out and left, and the group's first ten other attributes' values in
-- Special1 to Special10 (the highest where a set holds several). p_circuit: the documents of an item
-- (p_code) and/or an attribute text (p_specials), null meaning no condition, one row per document with its
-- movement and the balance after it (EffectSpecialValue: of the counts, or of the quantities where the
-- item has no count), running per warehouse, item and attribute set, receipts before issues of a day. Seq
-- numbers the rows in their order. Right 1384 (or 3196 of the sales menu); company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_SpecialReport(integer, integer, varchar, varchar, boolean, varchar, varchar, integer);
CREATE FUNCTION Clr.Fun_SpecialReport(p_group integer, p_cellar integer, p_start varchar, p_end varchar,
                                      p_circuit boolean, p_code varchar, p_specials varchar,
                                      p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, NameDocument varchar, Effect varchar, DocumentNo integer, DocumentDate varchar,
               RecNo integer, CodeCellar varchar, NameCellar varchar, CodeObject varchar, TechnicalSpecs varchar,
               NameObject varchar, AllSpecials varchar, Specials varchar, PriValue numeric, ValueIn numeric,
               ValueOut numeric, EffectValue numeric, SpecialValueIn numeric, SpecialValueOut numeric,
               SumSpecialValue numeric, EffectSpecialValue numeric, Special1 varchar, Special2 varchar,
               Special3 varchar, Special4 varchar, Special5 varchar, Special6 varchar, Special7 varchar,
               Special8 varchar, Special9 varchar, Special10 varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT (Main.Fun_HasRight(1384) OR Main.Fun_HasRight(3196)) THEN
        RAISE EXCEPTION 'دسترسی به این گزارش وجود ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_ctx := Clr.Fun_ReviewContext(p_start, p_end, true, NULL, p_company);
    IF NOT EXISTS (SELECT 1 FROM Clr.Fun_SpecialReportColumns(p_group, v_ctx.Company)) THEN
        RAISE EXCEPTION 'برای زیرشاخه انتخابی ویژگی (جدید) تعریف نشده است!' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    WITH a AS (SELECT * FROM Clr.Fun_SpecialReportColumns(p_group, v_ctx.Company)),
    d AS (
        SELECT d.DRecNo, h.RecNo, h.DocumentNo, h.DocumentDate, d.DRNCellar, d.RNObject, d.PriValue,
               Clr.Fun_KindDirection(d.DIndexDocument) AS EffectNo, h.IndexDocument, s.RecNo AS SetNo,
               btrim(coalesce(d.SerialObject, '')) AS RowText
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN Clr.Tbl_DetailDocumentSpecial s ON s.Company = d.Company AND s.TagSystem = 1
                                              AND s.RefDRecNo = d.DRecNo AND s.RNGroup = p_group
         WHERE d.Company = v_ctx.Company AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND d.DRNCellar = ANY (v_ctx.Cellars) AND (coalesce(p_cellar, 0) <= 0 OR d.DRNCellar = p_cellar)
           AND Clr.Fun_KindDirection(d.DIndexDocument) <> 0),
    v AS (
        SELECT d.DRecNo, max(x.Value) FILTER (WHERE a.Place = 1) AS Special1,
               max(x.Value) FILTER (WHERE a.Place = 2) AS Special2,
               max(x.Value) FILTER (WHERE a.Place = 3) AS Special3,
               max(x.Value) FILTER (WHERE a.Place = 4) AS Special4,
               max(x.Value) FILTER (WHERE a.Place = 5) AS Special5,
               max(x.Value) FILTER (WHERE a.Place = 6) AS Special6,
               max(x.Value) FILTER (WHERE a.Place = 7) AS Special7,
               max(x.Value) FILTER (WHERE a.Place = 8) AS Special8,
               max(x.Value) FILTER (WHERE a.Place = 9) AS Special9,
               max(x.Value) FILTER (WHERE a.Place = 10) AS Special10,
               string_agg(a.SpecialName || ': ' || x.Value, ' - ' ORDER BY a.Place)
                   FILTER (WHERE a.Place IS NOT NULL) AS AllText,
               sum(Clr.Fun_Number(x.Value)) FILTER (WHERE a.Place IS NULL) AS Counted
          FROM d
          JOIN LATERAL (SELECT w.SpecialID, max(w.SpecialValue) AS Value
                          FROM Clr.Tbl_DetailDocumentSpecialAndValue w
                         WHERE w.Company = v_ctx.Company AND w.refRecNo = d.SetNo
                         GROUP BY w.SpecialID) x ON true
          JOIN a ON a.RNSpecial = x.SpecialID
         GROUP BY d.DRecNo),
    r AS (
        SELECT d.*, coalesce(v.AllText, '')::varchar AS AllSpecials,
               coalesce(nullif(d.RowText, ''), v.AllText, '')::varchar AS Specials, v.Special1, v.Special2,
               v.Special3, v.Special4, v.Special5, v.Special6, v.Special7, v.Special8, v.Special9, v.Special10,
               o.CodeObject, o.TechnicalSpecs, o.NameObject, c.CodeCellar, c.NameCellar,
               coalesce(nullif(k.NameDocument, ''), Clr.Fun_DefaultKindName(d.IndexDocument)) AS NameDocument,
               round(CASE WHEN d.EffectNo = 1 THEN d.PriValue ELSE 0 END, 3) AS ValueIn,
               round(CASE WHEN d.EffectNo = -1 THEN d.PriValue ELSE 0 END, 3) AS ValueOut,
               round(CASE WHEN d.EffectNo = 1 THEN v.Counted ELSE 0 END, 3) AS CountIn,
               round(CASE WHEN d.EffectNo = -1 THEN v.Counted ELSE 0 END, 3) AS CountOut, v.Counted
          FROM d
          LEFT JOIN v ON v.DRecNo = d.DRecNo
          JOIN Tbl_Clr_DefineObject o ON o.Company = v_ctx.Company AND o.RecNo = d.RNObject
          JOIN Tbl_Clr_DefineCellar c ON c.Company = v_ctx.Company AND c.RecNo = d.DRNCellar
          LEFT JOIN Tbl_Main_TableDocument k ON k.Company = v_ctx.Company AND k.IndexDocument = d.IndexDocument),
    m0 AS (
        SELECT max(r.NameDocument) AS NameDocument, max(r.EffectNo) AS EffectNo, r.DocumentNo,
               max(r.DocumentDate) AS DocumentDate, r.RecNo, r.CodeCellar, max(r.NameCellar) AS NameCellar,
               r.CodeObject, max(r.TechnicalSpecs) AS TechnicalSpecs, max(r.NameObject) AS NameObject,
               max(r.AllSpecials) AS AllSpecials, r.Specials, sum(r.PriValue) AS PriValue, sum(r.ValueIn) AS ValueIn,
               sum(r.ValueOut) AS ValueOut, round(sum(r.ValueIn - r.ValueOut), 3) AS EffectValue,
               sum(r.CountIn) AS CountIn, sum(r.CountOut) AS CountOut,
               round(sum(r.CountIn - r.CountOut), 3) AS CountLeft,
               max(r.Special1) AS Special1, max(r.Special2) AS Special2, max(r.Special3) AS Special3,
               max(r.Special4) AS Special4, max(r.Special5) AS Special5, max(r.Special6) AS Special6,
               max(r.Special7) AS Special7, max(r.Special8) AS Special8, max(r.Special9) AS Special9,
               max(r.Special10) AS Special10
          FROM r
         GROUP BY r.RecNo, r.DocumentNo, r.CodeCellar, r.CodeObject, r.Specials),
    s AS (
        SELECT m0.CodeObject, max(m0.TechnicalSpecs) AS TechnicalSpecs, max(m0.NameObject) AS NameObject,
               max(m0.AllSpecials) AS AllSpecials, m0.Specials, sum(m0.PriValue) AS PriValue,
               sum(m0.ValueIn) AS ValueIn, sum(m0.ValueOut) AS ValueOut, sum(m0.EffectValue) AS EffectValue,
               sum(m0.CountIn) AS CountIn, sum(m0.CountOut) AS CountOut, sum(m0.CountLeft) AS CountLeft,
               max(m0.Special1) AS Special1, max(m0.Special2) AS Special2, max(m0.Special3) AS Special3,
               max(m0.Special4) AS Special4, max(m0.Special5) AS Special5, max(m0.Special6) AS Special6,
               max(m0.Special7) AS Special7, max(m0.Special8) AS Special8, max(m0.Special9) AS Special9,
               max(m0.Special10) AS Special10
          FROM m0 WHERE NOT p_circuit
         GROUP BY m0.CodeObject, m0.Specials),
    m AS (
        SELECT m0.* FROM m0
         WHERE p_circuit AND (p_code IS NULL OR m0.CodeObject = p_code)
           AND (p_specials IS NULL OR m0.Specials = p_specials))
    SELECT row_number() OVER (ORDER BY s.CodeObject, s.Specials), NULL::varchar, NULL::varchar, NULL::integer,
           NULL::varchar, NULL::integer, NULL::varchar, NULL::varchar, s.CodeObject::varchar,
           s.TechnicalSpecs::varchar,
           s.NameObject::varchar, s.AllSpecials::varchar, s.Specials::varchar, s.PriValue, s.ValueIn, s.ValueOut,
           s.EffectValue,
           s.CountIn, s.CountOut, s.CountLeft, s.CountLeft, s.Special1::varchar, s.Special2::varchar,
           s.Special3::varchar, s.Special4::varchar, s.Special5::varchar, s.Special6::varchar,
           s.Special7::varchar, s.Special8::varchar, s.Special9::varchar, s.Special10::varchar
      FROM s
    UNION ALL
    SELECT row_number() OVER w, m.NameDocument::varchar,
           (CASE m.EffectNo WHEN 1 THEN 'وارده' ELSE 'صادره' END)::varchar, m.DocumentNo, m.DocumentDate::varchar,
           m.RecNo, m.CodeCellar::varchar, m.NameCellar::varchar, m.CodeObject::varchar, m.TechnicalSpecs::varchar,
           m.NameObject::varchar, m.AllSpecials::varchar, m.Specials::varchar, m.PriValue, m.ValueIn, m.ValueOut,
           m.EffectValue,
           m.CountIn, m.CountOut, m.CountLeft,
           sum(coalesce(m.CountLeft, m.EffectValue)) OVER (PARTITION BY m.CodeCellar, m.CodeObject, m.AllSpecials
                                                          ORDER BY m.DocumentDate COLLATE "C", m.EffectNo DESC,
                                                                   m.DocumentNo, m.RecNo),
           m.Special1::varchar, m.Special2::varchar, m.Special3::varchar, m.Special4::varchar,
           m.Special5::varchar, m.Special6::varchar, m.Special7::varchar, m.Special8::varchar,
           m.Special9::varchar, m.Special10::varchar
      FROM m
    WINDOW w AS (ORDER BY m.CodeCellar, m.CodeObject, m.AllSpecials, m.DocumentDate COLLATE "C", m.EffectNo DESC,
                 m.DocumentNo, m.RecNo)
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_SpecialReport(integer, integer, varchar, varchar, boolean, varchar, varchar, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_SpecialReport(integer, integer, varchar, varchar, boolean, varchar, varchar,
integer)
    TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_SpecialReport IS
    'The item-attribute report of an item group: its summary or its documents. Called by TFrmSpecial_ReportPivot (warehouse/reports).';
