-- What the item of a document row cost and sold for before it, for the pricing window: the unit rate of its
-- last receipt by invoice amount, in currency (with the currency's name) and by final value, its last
-- estimated unit rate and its last issue rate, each from the newest row of its kinds that is priced (state 3
-- or more) and comes before the document (an earlier date, or the same date and a lower day number). The
-- rate is the row's amounts over its quantity in the row's own unit, counted once per row however many price
-- rows it has; 0 when there is no such row or no quantity. And the item's sale price announcement in the
-- row's unit: the rate of the newest confirmed announcement row starting on or before the document's date
-- (null when none, or when the sales module is absent). Reads as the session's user, so only documents and
-- announcements the user may read count.
DROP FUNCTION IF EXISTS Clr.Fun_PriceReference(integer);
CREATE FUNCTION Clr.Fun_PriceReference(p_drecno integer)
RETURNS TABLE (RateBuy numeric, EXRateBuy numeric, ValutaName varchar, RateFinal numeric, RateExport numeric,
               RateSurvey numeric, SalePrice numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v record;
    r record;
    v_qty numeric;
BEGIN
    SELECT d.Company, d.RNObject, coalesce(d.RNScruple, o.RNScruple) AS RNScruple, d.RNScruple = o.RNScruple AS MainUnit, h.DocumentDate, coalesce(h.DayNo, 0) AS DayNo
      INTO v
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
     WHERE d.Company = Main.Fun_SessionCompany() AND d.DRecNo = p_drecno;
    RateBuy := 0; EXRateBuy := 0; RateFinal := 0; RateExport := 0; RateSurvey := 0;
    IF NOT FOUND THEN
        RETURN NEXT;
        RETURN;
    END IF;
    -- The newest earlier priced row of some kinds, with its quantity in the row's unit.
    FOR r IN
        SELECT k.Figure, x.DRecNo, CASE WHEN coalesce(v.MainUnit, true) THEN x.PriValue ELSE x.ForValue END AS Qty
          FROM (VALUES (1, ARRAY[1001, 1002, 1167, 1168, 1169, 1003]), (2, ARRAY[1121, 1122, 1123, 1124, 1125, 1126,
                       1127, 1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142,
                       1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155, 1156, 1157, 1158,
                       1159, 1160]),
                      (3, ARRAY[1002, 1167, 1168, 1169, 1003])) k(Figure, Kinds)
          CROSS JOIN LATERAL (
              SELECT d.DRecNo, d.PriValue, d.ForValue
                FROM Tbl_Clr_DetailDocument d
                JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
               WHERE d.Company = v.Company AND d.RNObject = v.RNObject AND d.DIndexState >= 3
                 AND d.DIndexDocument = ANY (k.Kinds)
                 AND (h.DocumentDate COLLATE "C" < v.DocumentDate COLLATE "C"
                      OR (h.DocumentDate = v.DocumentDate AND coalesce(h.DayNo, 0) < v.DayNo))
                 AND (k.Figure <> 3 OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p
                                                WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 1))
               ORDER BY h.DocumentDate COLLATE "C" DESC, h.DayNo DESC, d.DRecNo DESC LIMIT 1) x
    LOOP
        v_qty := nullif(coalesce(r.Qty, 0), 0);
        IF r.Figure = 1 THEN
            SELECT coalesce(round(sum(p.TotFactor) / v_qty, 3), 0),
                   CASE WHEN sum(p.TotFactor) IS NULL THEN 0 ELSE coalesce(round(sum(p.TotValuta) / v_qty, 3), 0) END,
                   coalesce(round(sum(p.Tot) / v_qty, 3), 0),
                   (SELECT c.NameValuta FROM Tbl_Acc_DefineValuta c WHERE c.Company = v.Company AND c.RecNo = max(p.RefValuta))
              INTO RateBuy, EXRateBuy, RateFinal, ValutaName
              FROM Tbl_Clr_DetailPrice p WHERE p.Company = v.Company AND p.RefRecNo = r.DRecNo;
        ELSIF r.Figure = 2 THEN
            SELECT coalesce(round(sum(c.Tot) / nullif(sum(CASE WHEN coalesce(v.MainUnit, true) THEN c.PriValue
                                                               ELSE c.ForValue END), 0), 3), 0)
              INTO RateExport
              FROM Tbl_Clr_CardexObject c WHERE c.Company = v.Company AND c.RefDRecNo = r.DRecNo;
        ELSE
            SELECT coalesce(round(sum(p.Tot) / v_qty, 3), 0) INTO RateSurvey
              FROM Tbl_Clr_DetailPrice p WHERE p.Company = v.Company AND p.RefRecNo = r.DRecNo AND p.IndexKind = 1;
        END IF;
    END LOOP;
    IF to_regclass('sal.tbl_detailsaleprice') IS NOT NULL THEN
        SELECT p.Rate INTO SalePrice
          FROM Sal.Tbl_HeadSalePrice h
          JOIN Sal.Tbl_DetailSalePrice p ON p.Company = h.Company AND p.RefRecNo = h.RecNo
         WHERE h.Company = v.Company AND p.DIndexStatus = 2 AND p.RefObject = v.RNObject
           AND p.RefScruple = v.RNScruple AND h.StartDate COLLATE "C" <= v.DocumentDate COLLATE "C"
         ORDER BY h.StartDate COLLATE "C" DESC, p.DRecNo DESC LIMIT 1;
    END IF;
    RETURN NEXT;
END $$;
GRANT EXECUTE ON FUNCTION Clr.Fun_PriceReference(integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PriceReference IS
    'The last purchase, currency, final, issue and estimated unit rates and the sale price announcement of a document row''s item. Called by PriceData::fReference (TForm_Clr_Price).';
