-- The carriage analysis behind a review row: each goods row of the path's documents of the given kinds in
-- the period, with the quantity and amount received and the carriage data of its document (carrier,
-- driver, vehicle, licence, waybill, cost). The stock and purchase reviews open it; rights and limits as
-- the stock review's (the amount needs 1357 and the price view of the row's warehouse, the quantities 1356).
DROP FUNCTION IF EXISTS Clr.Fun_CarryAnalyze(Clr.Typ_ReviewFilter, integer[], varchar, varchar, integer, integer);
CREATE FUNCTION Clr.Fun_CarryAnalyze(p_filter Clr.Typ_ReviewFilter, p_kinds integer[], p_start varchar,
                                     p_end varchar, p_lenkind integer DEFAULT 0, p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, "Row" integer, FiscalYear varchar, IndexDocument integer,
               NameDocument varchar, DocumentNo integer, DocumentDate varchar, DayNo integer, NameCellar varchar,
               NameFormal varchar, CodeObject varchar, NameObject varchar, NameScruple varchar,
               SecNameScruple varchar, PriQty numeric, ForQty numeric, Amount numeric, NameCompany varchar,
               NameEmployee varchar, Plaque varchar, CertificateNo varchar, ManifestNo varchar,
               ManifestDate varchar, CostCarry numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, NULL, p_company);
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_qty boolean := v_installation OR Main.Fun_HasRight(1356);
    v_amount boolean := v_installation OR Main.Fun_HasRight(1357);
BEGIN
    IF NOT v_installation AND NOT (Main.Fun_HasRight(1368) OR Main.Fun_HasRight(1354)) THEN
        RAISE EXCEPTION 'دسترسی به این گزارش وجود ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY EXECUTE format(
        'WITH m AS (%s)'
        ' SELECT row_number() OVER (ORDER BY m.DDocumentDate, m.DDayNo, m.RefRecNo, m.Row), m.RefRecNo, m.Row,'
        '   m.DFiscalYear::varchar, m.DIndexDocument,'
        '   coalesce((SELECT s.NameKind FROM Tbl_Clr_SetupDocuments s WHERE s.Company = $5 AND s.IndexKind = m.DIndexDocument'
        '     LIMIT 1), Clr.Fun_DefaultKindName(m.DIndexDocument))::varchar, h.DocumentNo, m.DDocumentDate::varchar,'
        '   m.DDayNo, x.NameCellar::varchar, f.NameFormal::varchar, b.CodeObject::varchar, b.NameObject::varchar,'
        '   u1.NameScruple::varchar, u2.NameScruple::varchar, CASE WHEN $9 THEN m.PriValue END,'
        '   CASE WHEN $9 THEN m.ForValue END, CASE WHEN $10 THEN (SELECT sum(k.Tot) FROM Tbl_Clr_CardexObject k'
        '     WHERE k.Company = $5 AND k.RefDRecNo = m.DRecNo AND k.IsPrice = 1'
        '       AND k.RNCellar IN (SELECT p.RecNo FROM Clr.Fun_UserCellars(''Show_Pricing'', $5) p)) END,'
        '   coalesce(c.NameCompany, fc.NameFormal)::varchar, c.NameEmployee::varchar, c.Plaque::varchar,'
        '   c.CertificateNo::varchar, c.ManifestNo::varchar, c.ManifestDate::varchar, c.CostCarry'
        '  FROM m'
        '  JOIN Tbl_Clr_HeadDocument h ON h.Company = $5 AND h.RecNo = m.RefRecNo'
        '  LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = $5 AND x.RecNo = m.DRNCellar'
        '  LEFT JOIN Tbl_Clr_DefineObject b ON b.Company = $5 AND b.RecNo = m.RNObject'
        '  LEFT JOIN Tbl_Clr_DefineScruple u1 ON u1.Company = $5 AND u1.RecNo = b.RNScruple'
        '  LEFT JOIN Tbl_Clr_DefineScruple u2 ON u2.Company = $5 AND u2.RecNo = b.RNSecScruple'
        '  LEFT JOIN View_Acc_ListFormal f ON f.Company = $5 AND f.RecNo = coalesce(m.RNDFormal, h.RNFormal)'
        '  LEFT JOIN LATERAL (SELECT i.* FROM Tbl_Clr_InfoCarry i'
        '    WHERE i.Company = $5 AND i.IndexType = 1 AND i.RefRecNo = m.RefRecNo ORDER BY i.DRecNo LIMIT 1) c ON true'
        '  LEFT JOIN View_Acc_ListFormal fc ON fc.Company = $5 AND fc.RecNo = nullif(c.RNCompany, 0)'
        ' WHERE m.DDocumentDate >= $2 AND m.DIndexDocument = ANY ($11)'
        ' ORDER BY 1',
        Clr.Fun_ReviewMoves(p_filter, 1))
      USING p_filter, p_start, p_end, v_ctx.YearStart, v_ctx.Company, v_ctx.Cellars, 1160,
            coalesce(p_lenkind, 0), v_qty, v_amount, coalesce(p_kinds, ARRAY(SELECT generate_series(1001, 1160)));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CarryAnalyze(Clr.Typ_ReviewFilter, integer[], varchar, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CarryAnalyze(Clr.Typ_ReviewFilter, integer[], varchar, varchar, integer, integer)
    TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CarryAnalyze IS
    'The carriage analysis of the documents behind a review row. Called by TForm_Clr_CarryAnalyze (warehouse/reports).';
