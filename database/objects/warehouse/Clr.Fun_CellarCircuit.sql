-- The turnover behind a stock review row: the rows of the review's path and source in the period, in date
-- order, each with the running receipts, issues and balance, after an opening line that carries the
-- review's own balance brought forward (the same rows the review counts before the period), so that the
-- lines add up to the review's row; each line with its row's reference number, production and expiry
-- dates, its actual price's invoice number and date, the document's tracking number and date and the
-- item's national code. Not p_detail: one line per document, its receipts' and issues' amounts summed and
-- no quantities. p_opening: the year's opening document rows brought forward are lines of their own, and
-- the opening line carries the rest brought forward, shown only when there is any. Rights and limits as
-- the review's.
DROP FUNCTION IF EXISTS Clr.Fun_CellarCircuit(Clr.Typ_ReviewFilter, varchar, varchar, integer, boolean, boolean,
                                              integer, integer);
DROP FUNCTION IF EXISTS Clr.Fun_CellarCircuit(Clr.Typ_ReviewFilter, varchar, varchar, integer, boolean, boolean,
                                              integer, integer, boolean, boolean);
CREATE FUNCTION Clr.Fun_CellarCircuit(p_filter Clr.Typ_ReviewFilter, p_start varchar, p_end varchar,
                                      p_source integer, p_balance boolean, p_close boolean,
                                      p_lenkind integer DEFAULT 0, p_company integer DEFAULT NULL,
                                      p_detail boolean DEFAULT true, p_opening boolean DEFAULT false)
RETURNS TABLE (Seq bigint, RecNo integer, DRecNo integer, "Row" integer, IndexDocument integer,
               FiscalYear varchar, NameDocument varchar, DocumentNo integer, DocumentDate varchar, DayNo integer,
               NameCellar varchar, CodeObject varchar, NameObject varchar, TechnicalSpecs varchar,
               PriNameScruple varchar, ForNameScruple varchar, Status varchar, ImportPriValue numeric,
               ImportForValue numeric, ImportPrice numeric, ExportPriValue numeric, ExportForValue numeric,
               ExportPrice numeric, LImportPriValue numeric, LImportForValue numeric, LImportPrice numeric,
               LExportPriValue numeric, LExportForValue numeric, LExportPrice numeric, DebrisPriValue numeric,
               DebrisForValue numeric, DebrisPrice numeric, NameFormal varchar, NameProject varchar,
               NameEmployee varchar, Plaque varchar, ManifestNo varchar, Des varchar, AdvertNo bigint,
               PrDate varchar, ExDate varchar, NoDetection varchar, DateDetection varchar,
               NationalCode varchar, FactorNo varchar, FactorDate varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, p_close, 1368, p_company);
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_qty boolean := v_installation OR Main.Fun_HasRight(1356);
    v_amount boolean := v_installation OR Main.Fun_HasRight(1357);
BEGIN
    IF p_source NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'نوع گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF (p_source < 3 AND NOT v_qty) OR NOT (v_qty OR v_amount) THEN
        RAISE EXCEPTION 'دسترسی مقدار یا ریالی به گزارش وجود ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY EXECUTE format(
        'WITH m AS (%s),'
        ' o AS (SELECT coalesce(sum(m.Sign * m.PriValue), 0) AS P, coalesce(sum(m.Sign * m.ForValue), 0) AS F,'
        '   coalesce(sum(m.Sign * m.Tot), 0) AS T FROM m'
        '  WHERE m.Part = ''S'' AND NOT ($13 AND m.DIndexDocument = 1001) AND $9),'
        ' e AS (SELECT m.*, m.Part = ''E'' AS Issue FROM m'
        '  WHERE m.Part IN (''I'', ''E'') OR $13 AND m.Part = ''S'' AND m.DIndexDocument = 1001),'
        ' l AS (SELECT e.RefRecNo, CASE WHEN $12 THEN e.DRecNo END AS DRecNo, CASE WHEN $12 THEN e.Row END AS Row,'
        '   e.DIndexDocument, e.DFiscalYear, e.DDocumentDate, e.DDayNo, e.DRNCellar,'
        '   CASE WHEN $12 THEN e.RNObject END AS RNObject, CASE WHEN $12 THEN e.RNDFormal END AS RNDFormal,'
        '   CASE WHEN $12 THEN e.RNDProject END AS RNDProject, CASE WHEN $12 THEN e.Des END AS Des,'
        '   sum(CASE WHEN NOT e.Issue THEN e.PriValue ELSE 0 END) AS IP,'
        '   sum(CASE WHEN NOT e.Issue THEN e.ForValue ELSE 0 END) AS IF_,'
        '   sum(CASE WHEN NOT e.Issue THEN e.Tot ELSE 0 END) AS IT,'
        '   sum(CASE WHEN e.Issue THEN e.PriValue ELSE 0 END) AS EP,'
        '   sum(CASE WHEN e.Issue THEN e.ForValue ELSE 0 END) AS EF, sum(CASE WHEN e.Issue THEN e.Tot ELSE 0 END) AS ET'
        '  FROM e GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12),'
        ' r AS (SELECT l.*, row_number() OVER w AS N, sum(l.IP) OVER w AS SIP, sum(l.IF_) OVER w AS SIF, sum(l.IT) OVER w AS SIT,'
        '   sum(l.EP) OVER w AS SEP, sum(l.EF) OVER w AS SEF, sum(l.ET) OVER w AS SET_ FROM l'
        '  WINDOW w AS (ORDER BY l.DDocumentDate, l.DDayNo, l.RefRecNo, l.Row, l.DRecNo))'
        ' SELECT 0::bigint, NULL::integer, NULL::integer, NULL::integer, NULL::integer, NULL::varchar, ''ابتدای دوره''::varchar,'
        '   NULL::integer, NULL::varchar, NULL::integer, NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar,'
        '   NULL::varchar, NULL::varchar, NULL::varchar, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric,'
        '   NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric,'
        '   NULL::numeric, CASE WHEN $10 THEN nullif(o.P, 0) END, CASE WHEN $10 THEN nullif(o.F, 0) END,'
        '   CASE WHEN $11 THEN nullif(o.T, 0) END, NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar,'
        '   NULL::varchar, ''ابتدای دوره''::varchar, NULL::bigint, NULL::varchar, NULL::varchar, NULL::varchar,'
        '   NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar FROM o'
        '  WHERE $9 AND NOT ($13 AND o.P = 0 AND o.F = 0 AND o.T = 0)'
        ' UNION ALL'
        ' SELECT r.N, r.RefRecNo, r.DRecNo, r.Row, r.DIndexDocument, r.DFiscalYear::varchar,'
        '   coalesce((SELECT s.NameKind FROM Tbl_Clr_SetupDocuments s WHERE s.Company = $5 AND s.IndexKind = r.DIndexDocument'
        '     LIMIT 1), Clr.Fun_DefaultKindName(r.DIndexDocument))::varchar, h.DocumentNo, r.DDocumentDate::varchar, r.DDayNo,'
        '   x.NameCellar::varchar, b.CodeObject::varchar, b.NameObject::varchar, b.TechnicalSpecs::varchar,'
        '   u1.NameScruple::varchar, u2.NameScruple::varchar,'
        '   (CASE h.IndexState WHEN 1 THEN ''موقت'' WHEN 2 THEN ''تاييد'' WHEN 3 THEN ''قيمت گذاري'''
        '     WHEN 4 THEN ''سند تکميل نشده'' WHEN 5 THEN ''سند حسابداري'' END)::varchar,'
        '   CASE WHEN $10 THEN nullif(r.IP, 0) END, CASE WHEN $10 THEN nullif(r.IF_, 0) END, CASE WHEN $11 THEN nullif(r.IT, 0) END,'
        '   CASE WHEN $10 THEN nullif(r.EP, 0) END, CASE WHEN $10 THEN nullif(r.EF, 0) END, CASE WHEN $11 THEN nullif(r.ET, 0) END,'
        '   CASE WHEN $10 THEN nullif(r.SIP, 0) END, CASE WHEN $10 THEN nullif(r.SIF, 0) END, CASE WHEN $11 THEN nullif(r.SIT, 0) END,'
        '   CASE WHEN $10 THEN nullif(r.SEP, 0) END, CASE WHEN $10 THEN nullif(r.SEF, 0) END, CASE WHEN $11 THEN nullif(r.SET_, 0) END,'
        '   CASE WHEN $10 THEN nullif(o.P + r.SIP - r.SEP, 0) END, CASE WHEN $10 THEN nullif(o.F + r.SIF - r.SEF, 0) END,'
        '   CASE WHEN $11 THEN nullif(o.T + r.SIT - r.SET_, 0) END,'
        '   f.NameFormal::varchar, p.NameProject::varchar,'
        '   c.NameEmployee::varchar, c.Plaque::varchar, c.ManifestNo::varchar, r.Des::varchar,'
        '   nullif(d.AdvertNo, 0), d.PrDate::varchar, d.ExDate::varchar, h.NoDetection::varchar,'
        '   h.DateDetection::varchar, b.NationalCode::varchar, pf.FactorNo::varchar, pf.FactorDate::varchar'
        '  FROM r CROSS JOIN o'
        '  LEFT JOIN Tbl_Clr_DetailDocument d ON d.Company = $5 AND d.DRecNo = r.DRecNo'
        '  LEFT JOIN LATERAL (SELECT pr.FactorNo, pr.FactorDate FROM Tbl_Clr_DetailPrice pr'
        '    WHERE pr.Company = $5 AND pr.RefRecNo = r.DRecNo AND pr.IndexKind = 2 ORDER BY pr.RecNo LIMIT 1) pf ON true'
        '  JOIN Tbl_Clr_HeadDocument h ON h.Company = $5 AND h.RecNo = r.RefRecNo'
        '  LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = $5 AND x.RecNo = r.DRNCellar'
        '  LEFT JOIN Tbl_Clr_DefineObject b ON b.Company = $5 AND b.RecNo = r.RNObject'
        '  LEFT JOIN Tbl_Clr_DefineScruple u1 ON u1.Company = $5 AND u1.RecNo = b.RNScruple'
        '  LEFT JOIN Tbl_Clr_DefineScruple u2 ON u2.Company = $5 AND u2.RecNo = b.RNSecScruple'
        '  LEFT JOIN View_Acc_ListFormal f ON f.Company = $5 AND f.RecNo = coalesce(r.RNDFormal, h.RNFormal)'
        '  LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = $5 AND p.RecNo = r.RNDProject'
        '  LEFT JOIN LATERAL (SELECT i.NameEmployee, i.Plaque, i.ManifestNo FROM Tbl_Clr_InfoCarry i'
        '    WHERE i.Company = $5 AND i.IndexType = 1 AND i.RefRecNo = r.RefRecNo LIMIT 1) c ON true'
        ' ORDER BY 1',
        Clr.Fun_ReviewMoves(p_filter, p_source))
      USING p_filter, p_start, p_end, v_ctx.YearStart, v_ctx.Company, v_ctx.Cellars, v_ctx.CodeEnd,
            coalesce(p_lenkind, 0), p_balance, v_qty AND coalesce(p_detail, true), v_amount,
            coalesce(p_detail, true), coalesce(p_opening, false);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CellarCircuit(Clr.Typ_ReviewFilter, varchar, varchar, integer, boolean, boolean,
                                             integer, integer, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CellarCircuit(Clr.Typ_ReviewFilter, varchar, varchar, integer, boolean, boolean,
                                                integer, integer, boolean, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CellarCircuit IS
    'The turnover lines behind a stock review row with running balances. Called by TForm_Clr_CellarCircuit (warehouse/reports).';
