-- The purchase turnover behind a purchase review row: each priced purchase or return row of the path, with
-- its quantity, value, discount, costs and taxes as the review counts them, its invoice, rate and total,
-- the supplier's codes, telephone and address, and with p_valuta its currency figures, in date order. A
-- purchase row gives a line of its real value («واقعی», Price_IndexKind 2) and, when it was corrected, one
-- of the correction («اصلاحی», 3: no quantity, its amounts, taxes and total, and its rate less the real
-- one), so that the lines add up to the review's. Limits as the purchase review's.
DROP FUNCTION IF EXISTS Clr.Fun_BuyCircuit(Clr.Typ_ReviewFilter, integer[], varchar, varchar, boolean, boolean,
                                           boolean, boolean, boolean, integer, integer);
CREATE FUNCTION Clr.Fun_BuyCircuit(p_filter Clr.Typ_ReviewFilter, p_kinds integer[], p_start varchar,
                                   p_end varchar, p_selected boolean, p_unselected boolean, p_tax boolean,
                                   p_notax boolean, p_valuta boolean, p_lenkind integer DEFAULT 0,
                                   p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, "Row" integer, IndexDocument integer, FiscalYear varchar,
               NameDocument varchar, DocumentNo integer, DocumentDate varchar, NameCellar varchar,
               CodeObject varchar, NameObject varchar, PriNameScruple varchar, ForNameScruple varchar,
               PriQty numeric, ForQty numeric, Amount numeric, Discount numeric, CostOther numeric,
               CostCarry numeric, Tax numeric, Toll numeric, RePriQty numeric, ReForQty numeric,
               ReAmount numeric, NameFormal varchar, CodeFormal varchar, EconomicCode varchar, Tel varchar,
               Address varchar, FactorNo varchar, FactorDate varchar, AdvertNo bigint, NameProject varchar,
               Des varchar, Rate numeric, Total numeric, RateValuta numeric, TotalValuta numeric,
               Valuta_Rate numeric, ValutaName varchar, Price_IndexKind integer, Price_NameKind varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, NULL, p_company);
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', v_ctx.Company) c);
BEGIN
    RETURN QUERY EXECUTE format(
        'WITH m AS (%s)'
        ' SELECT row_number() OVER (ORDER BY m.DDocumentDate, m.DDayNo, m.RefRecNo, m.Row, k.Kind), m.RefRecNo, m.Row,'
        '   m.DIndexDocument, m.DFiscalYear::varchar,'
        '   coalesce((SELECT s.NameKind FROM Tbl_Clr_SetupDocuments s WHERE s.Company = $5 AND s.IndexKind = m.DIndexDocument'
        '     LIMIT 1), Clr.Fun_DefaultKindName(m.DIndexDocument))::varchar, h.DocumentNo, m.DDocumentDate::varchar,'
        '   x.NameCellar::varchar, b.CodeObject::varchar, b.NameObject::varchar, u1.NameScruple::varchar,'
        '   u2.NameScruple::varchar, CASE WHEN m.Buy AND k.Real THEN m.PriValue END,'
        '   CASE WHEN m.Buy AND k.Real THEN m.ForValue END, CASE WHEN m.Buy THEN k.Tot END,'
        '   CASE WHEN m.Buy AND m.Tot3 IS NULL THEN m.Discount END, CASE WHEN m.Buy AND k.Real THEN m.Other2 END,'
        '   CASE WHEN m.Buy AND k.Real THEN m.Carry2 END,'
        '   CASE WHEN m.Buy THEN coalesce(CASE WHEN k.Real THEN m.Tax2 ELSE m.Tax3 END, 0) END,'
        '   CASE WHEN m.Buy THEN coalesce(CASE WHEN k.Real THEN m.Toll2 ELSE m.Toll3 END, 0) END,'
        '   CASE WHEN NOT m.Buy THEN m.PriValue END, CASE WHEN NOT m.Buy THEN m.ForValue END,'
        '   CASE WHEN NOT m.Buy THEN CASE WHEN m.IndexBase = 1000 THEN m.TotFactor WHEN m.IndexBase IS NOT NULL'
        '     THEN m.Tot2 ELSE 0 END END, f.NameFormal::varchar, f.CodeFormal::varchar,'
        '   (CASE f.StateFormal WHEN 2 THEN ps.NationalCode WHEN 3 THEN co.CodeEconomic END)::varchar,'
        '   (CASE f.StateFormal WHEN 2 THEN ps.Tel WHEN 3 THEN co.Tel END)::varchar,'
        '   (CASE f.StateFormal WHEN 2 THEN ps.Address WHEN 3 THEN co.Address END)::varchar,'
        '   m.FactorNo::varchar, m.FactorDate::varchar, nullif(m.AdvertNo, 0), pr.NameProject::varchar, m.Des::varchar,'
        '   k.Rate, CASE WHEN m.Buy THEN k.Tot END,'
        '   CASE WHEN $12 THEN CASE WHEN coalesce(m.Valuta_Rate, 0) = 0 THEN 0'
        '     ELSE round(k.Rate / m.Valuta_Rate, 4) END END,'
        '   CASE WHEN $12 THEN coalesce(CASE WHEN k.Real THEN m.Valuta2 ELSE m.Valuta3 END, 0) END,'
        '   CASE WHEN $12 THEN m.Valuta_Rate END, CASE WHEN $12 THEN cv.NameValuta END::varchar,'
        '   k.Kind, (CASE WHEN k.Real THEN ''واقعی'' ELSE ''اصلاحی'' END)::varchar'
        '  FROM m'
        '  CROSS JOIN LATERAL (SELECT x.Kind, x.Kind = 2 AS Real,'
        '    CASE WHEN x.Kind = 2 THEN coalesce(m.Tot2, 0) ELSE m.Tot3 END AS Tot,'
        '    CASE WHEN x.Kind = 2 THEN m.RateFactor ELSE coalesce(m.RateFactor3, 0) - coalesce(m.RateFactor, 0) END AS Rate'
        '   FROM (VALUES (2), (3)) x(Kind) WHERE x.Kind = 2 OR m.Buy AND m.Tot3 IS NOT NULL) k'
        '  JOIN Tbl_Clr_HeadDocument h ON h.Company = $5 AND h.RecNo = m.RefRecNo'
        '  LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = $5 AND x.RecNo = m.DRNCellar'
        '  LEFT JOIN Tbl_Clr_DefineObject b ON b.Company = $5 AND b.RecNo = m.RNObject'
        '  LEFT JOIN Tbl_Clr_DefineScruple u1 ON u1.Company = $5 AND u1.RecNo = b.RNScruple'
        '  LEFT JOIN Tbl_Clr_DefineScruple u2 ON u2.Company = $5 AND u2.RecNo = b.RNSecScruple'
        '  LEFT JOIN View_Acc_ListFormal f ON f.Company = $5 AND f.RecNo = coalesce(m.RNDFormal, h.RNFormal)'
        '  LEFT JOIN Tbl_Acc_DefinePersona ps ON f.StateFormal = 2 AND ps.Company = $5 AND ps.RecNo = f.RecNo'
        '  LEFT JOIN Tbl_Acc_DefineCompany co ON f.StateFormal = 3 AND co.Company = $5 AND co.RecNo = f.RecNo'
        '  LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = $5 AND pr.RecNo = m.RNDProject'
        '  LEFT JOIN Tbl_Acc_DefineValuta cv ON cv.Company = $5 AND cv.RecNo = m.RefValuta'
        ' ORDER BY 1',
        Clr.Fun_BuyMoves(p_filter))
      USING p_filter, p_start, p_end, v_ctx.YearStart, v_ctx.Company, v_cellars, p_kinds, coalesce(p_lenkind, 0),
            coalesce(p_selected, false), coalesce(p_unselected, false),
            ARRAY[coalesce(p_tax, false), coalesce(p_notax, false)], coalesce(p_valuta, false);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_BuyCircuit(Clr.Typ_ReviewFilter, integer[], varchar, varchar, boolean, boolean, boolean,
                                          boolean, boolean, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_BuyCircuit(Clr.Typ_ReviewFilter, integer[], varchar, varchar, boolean, boolean,
                                             boolean, boolean, boolean, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_BuyCircuit IS
    'The purchase turnover lines behind a purchase review row. Called by TForm_Clr_ReviewLines (warehouse/reports).';
