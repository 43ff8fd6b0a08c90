-- The stock review: per group of one level, the balance brought forward, receipts, issues and closing
-- balance of a period in the main unit, the second unit and rials, in one grouped pass over the movements
-- of the fiscal year up to the period's end, each row where Clr.Fun_ReviewPart puts it. Source 1 counts every row by its quantities, 2 the rows not yet
-- priced, 3 the priced stock card (quantities and amounts; value corrections count in amounts only, and in
-- the quantities brought forward). Every figure is rounded to 3 decimals and a zero reads as null; groups
-- with nothing left are dropped; the four state choices (1 all, 2 has it, 3 lacks it) apply to the opening,
-- receipts, issues and closing figures in that order. Needs right 1368, and 1356 for quantities, 1357 for
-- amounts (a figure the user may not see is null); company and warehouses come from the session.
DROP FUNCTION IF EXISTS Clr.Fun_CellarPerusal(text, Clr.Typ_ReviewFilter, varchar, varchar, integer, boolean,
                                              boolean, integer[], integer, integer);
CREATE FUNCTION Clr.Fun_CellarPerusal(p_level text, p_filter Clr.Typ_ReviewFilter, p_start varchar,
                                      p_end varchar, p_source integer, p_balance boolean, p_close boolean,
                                      p_states integer[], p_lenkind integer DEFAULT 0,
                                      p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo text, Code text, Name text, TechnicalSpecs text, PriNameScruple text, ForNameScruple text,
               StartPriValue numeric, StartForValue numeric, StartPrice numeric, ImportPriValue numeric,
               ImportForValue numeric, ImportPrice numeric, ExportPriValue numeric, ExportForValue numeric,
               ExportPrice numeric, DebrisPriValue numeric, DebrisForValue numeric, DebrisPrice numeric,
               AlternateRate numeric, AlternatePrice numeric, DebrisAlternatePrice numeric, Seq bigint)
-- No JIT: its statement over a year's rows has so many expressions that compiling them costs more than
-- it saves, on a server left at its defaults.
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp SET jit = off AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, p_close, 1368, p_company);
    v_level record := Clr.Fun_ReviewLevel(p_level);
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_qty boolean := v_installation OR Main.Fun_HasRight(1356);
    v_amount boolean := v_installation OR Main.Fun_HasRight(1357);
    v_states integer[] := coalesce(p_states, '{1,1,1,1}');
BEGIN
    IF p_source NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'نوع گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF (p_source < 3 AND NOT v_qty) OR NOT (v_qty OR v_amount) THEN
        RAISE EXCEPTION 'دسترسی مقدار یا ریالی به گزارش وجود ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY EXECUTE format(
        'WITH m AS (%s),'
        ' g AS (SELECT %s AS K,'
        '   round(CASE WHEN $9 THEN coalesce(sum(m.Sign * m.PriValue) FILTER (WHERE m.Part = ''S''), 0) ELSE 0 END, 3) AS SP,'
        '   round(CASE WHEN $9 THEN coalesce(sum(m.Sign * m.ForValue) FILTER (WHERE m.Part = ''S''), 0) ELSE 0 END, 3) AS SF,'
        '   %s AS ST,'
        '   round(coalesce(sum(m.PriValue) FILTER (WHERE m.Part = ''I''), 0), 3) AS IP,'
        '   round(coalesce(sum(m.ForValue) FILTER (WHERE m.Part = ''I''), 0), 3) AS IF_,'
        '   %s AS IT,'
        '   round(coalesce(sum(m.PriValue) FILTER (WHERE m.Part = ''E''), 0), 3) AS EP,'
        '   round(coalesce(sum(m.ForValue) FILTER (WHERE m.Part = ''E''), 0), 3) AS EF,'
        '   %s AS ET'
        '  FROM m %s WHERE %s IS NOT NULL GROUP BY 1),'
        ' q AS (SELECT * FROM (SELECT g.K::text, g.SP, g.SF, g.ST, g.IP, g.IF_, g.IT, g.EP, g.EF, g.ET,'
        '   g.SP + g.IP - g.EP, g.SF + g.IF_ - g.EF, g.ST + g.IT - g.ET, %s)'
        '   z(K, SP, SF, ST, IP, IF_, IT, EP, EF, ET, DP, DF, DT, Code, Name, TS, U1, U2)),'
        ' h AS (SELECT q.*, (q.SP <> 0 OR q.SF <> 0 OR ($11 <> 1 AND q.ST <> 0)) AS HS,'
        '   (q.IP <> 0 OR q.IF_ <> 0 OR ($11 <> 1 AND q.IT <> 0)) AS HI,'
        '   (q.EP <> 0 OR q.EF <> 0 OR ($11 <> 1 AND q.ET <> 0)) AS HE,'
        '   (q.DP <> 0 OR q.DF <> 0 OR ($11 <> 1 AND q.DT <> 0)) AS HD FROM q)'
        ' SELECT h.K, h.Code, h.Name, h.TS, h.U1, h.U2,'
        '   CASE WHEN $12 THEN nullif(h.SP, 0) END, CASE WHEN $12 THEN nullif(h.SF, 0) END, CASE WHEN $13 THEN nullif(h.ST, 0) END,'
        '   CASE WHEN $12 THEN nullif(h.IP, 0) END, CASE WHEN $12 THEN nullif(h.IF_, 0) END, CASE WHEN $13 THEN nullif(h.IT, 0) END,'
        '   CASE WHEN $12 THEN nullif(h.EP, 0) END, CASE WHEN $12 THEN nullif(h.EF, 0) END, CASE WHEN $13 THEN nullif(h.ET, 0) END,'
        '   CASE WHEN $12 THEN nullif(h.DP, 0) END, CASE WHEN $12 THEN nullif(h.DF, 0) END, CASE WHEN $13 THEN nullif(h.DT, 0) END,'
        '   %s, row_number() OVER (ORDER BY h.Code, h.K)'
        '  FROM h'
        ' WHERE (h.SP, h.SF, h.ST, h.IP, h.IF_, h.IT, h.EP, h.EF, h.ET, h.DP, h.DF, h.DT)'
        '       IS DISTINCT FROM (0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric,'
        '                         0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric)'
        '   AND ($10[1] <> 2 OR h.HS) AND ($10[1] <> 3 OR NOT h.HS) AND ($10[2] <> 2 OR h.HI) AND ($10[2] <> 3 OR NOT h.HI)'
        '   AND ($10[3] <> 2 OR h.HE) AND ($10[3] <> 3 OR NOT h.HE) AND ($10[4] <> 2 OR h.HD) AND ($10[4] <> 3 OR NOT h.HD)'
        ' ORDER BY h.Code, h.K',
        Clr.Fun_ReviewMoves(p_filter, p_source), v_level.KeyText,
        -- Amounts come only from the priced card: the other sources sum none.
        CASE WHEN p_source < 3 THEN '0::numeric' ELSE 'round(CASE WHEN $9 THEN coalesce(sum(m.Sign * m.Tot)'
             ' FILTER (WHERE m.Part = ''S''), 0) ELSE 0 END, 3)' END,
        CASE WHEN p_source < 3 THEN '0::numeric' ELSE 'round(coalesce(sum(m.Tot) FILTER (WHERE m.Part = ''I''), 0), 3)' END,
        CASE WHEN p_source < 3 THEN '0::numeric' ELSE 'round(coalesce(sum(m.Tot) FILTER (WHERE m.Part = ''E''), 0), 3)' END,
        v_level.Joins, v_level.KeyText,
        v_level.Naming,
        CASE WHEN p_level = 'Object'
             THEN '0::numeric, 0::numeric, CASE WHEN $13 THEN 0 - h.DT END'
             ELSE 'NULL::numeric, NULL::numeric, NULL::numeric' END)
      USING p_filter, p_start, p_end, v_ctx.YearStart, v_ctx.Company, v_ctx.Cellars, v_ctx.CodeEnd,
            coalesce(p_lenkind, 0), p_balance, v_states, p_source, v_qty, v_amount;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CellarPerusal(text, Clr.Typ_ReviewFilter, varchar, varchar, integer, boolean,
                                             boolean, integer[], integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CellarPerusal(text, Clr.Typ_ReviewFilter, varchar, varchar, integer, boolean,
                                                boolean, integer[], integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CellarPerusal IS
    'The stock review of one level for a period and drill-down path. Called by TForm_Clr_CellarPerusal (warehouse/reports).';
