-- The warehouse documents of a period as the pivot report's source (report 14): one row per goods row of the
-- warehouses the user may view (its priced value summed from the stock card, so a row counts once whatever
-- its price rows, and 0 where the user may not see the warehouse's prices), with the names it may be grouped
-- by (its document's number, its reference and base kind, the users who issued, confirmed and priced it, its
-- cost centre and activity, tracking, production and expiry dates) and its signed quantities, value and
-- toll, invoice amount, other costs, carriage and currency amount with the card's currency, its rate («في
-- سند»: the card value over the row's quantity, 0 unless the card holds a quantity), the item's average rate
-- of the row's fiscal year (value in less value out over quantity in less out, 0 unless that quantity is
-- above 1) and last purchase rate there (the card value over the quantity of its purchases on its latest
-- purchase date), and the standard period holding its date with the item's standard rates in it. Needs
-- right 1384; company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_PivotMovements(varchar, varchar);
CREATE FUNCTION Clr.Fun_PivotMovements(p_start varchar, p_end varchar)
RETURNS TABLE (NameKind varchar, NameCellar varchar, NameGroup varchar, NameObject varchar,
               CodeObject varchar, NameDocument varchar, NameFormal varchar, Month varchar, Season varchar,
               DocumentDate varchar, Direction varchar, ImportPriValue numeric, ExportPriValue numeric,
               NetPriValue numeric, ImportForValue numeric, ExportForValue numeric, Amount numeric,
               NetAmount numeric, Rows integer, DocumentNo integer, AdvertNo bigint, NameAdvert varchar,
               Issuant varchar, Seconder varchar, Pricer varchar, CodeCostCenter varchar,
               NameCostCenter varchar, CodeProject varchar, NameProject varchar, NoDetection varchar,
               DateDetection varchar, PrDate varchar, ExDate varchar, Toll numeric, DocumentRate numeric,
               NameStandard varchar, StandardStart varchar, StandardEnd varchar, PriStandardRate numeric,
               ForStandardRate numeric, TotFactor numeric, CostOther numeric, CostCarry numeric,
               TotValuta numeric, NameValuta varchar, AverageRate numeric, LastBuyRate numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, 1384, Main.Fun_SessionCompany());
    v_lenkind integer := coalesce((SELECT s.ClrLenKind FROM Main.Tbl_SystemManager s WHERE s.Company = v_ctx.Company), 0);
BEGIN
    RETURN QUERY
    -- The card lines of the items the period moves, with their document rows' fiscal years.
    WITH cl AS (
        SELECT c.RNObject, d.DFiscalYear, c.IndexDocument, c.DocumentDate, c.PriValue, c.Tot
          FROM Tbl_Clr_CardexObject c
          JOIN Tbl_Clr_DetailDocument d ON d.Company = c.Company AND d.DRecNo = c.RefDRecNo AND d.RNObject = c.RNObject
         WHERE c.Company = v_ctx.Company AND c.RNCellar = ANY (v_ctx.PricedCellars)
           AND c.RNObject IN (SELECT m.RNObject FROM Tbl_Clr_DetailDocument m
                               WHERE m.Company = v_ctx.Company AND m.DDocumentDate BETWEEN p_start AND p_end)),
    ar AS (
        SELECT a.RNObject, a.DFiscalYear, CASE WHEN a.Q > 1 THEN round(a.V / a.Q, 0) ELSE 0 END AS Rate
          FROM (SELECT cl.RNObject, cl.DFiscalYear,
                       round(coalesce(sum(cl.PriValue) FILTER (WHERE cl.IndexDocument BETWEEN 1002 AND 1080), 0), 3)
                       - round(coalesce(sum(cl.PriValue) FILTER (WHERE cl.IndexDocument BETWEEN 1081 AND 1133), 0), 3) AS Q,
                       round(coalesce(sum(cl.Tot) FILTER (WHERE cl.IndexDocument BETWEEN 1002 AND 1080), 0), 0)
                       - round(coalesce(sum(cl.Tot) FILTER (WHERE cl.IndexDocument BETWEEN 1081 AND 1133), 0), 0) AS V
                  FROM cl GROUP BY cl.RNObject, cl.DFiscalYear) a),
    buy AS (
        SELECT DISTINCT ON (cl.RNObject, cl.DFiscalYear) cl.RNObject, cl.DFiscalYear,
               CASE WHEN sum(cl.PriValue) <> 0 THEN round(sum(cl.Tot) / sum(cl.PriValue), 0) ELSE 0 END AS Rate
          FROM cl WHERE cl.IndexDocument IN (1002, 1003)
         GROUP BY cl.RNObject, cl.DFiscalYear, cl.DocumentDate
         ORDER BY cl.RNObject, cl.DFiscalYear, cl.DocumentDate COLLATE "C" DESC)
    SELECT k.NameKind::varchar, x.NameCellar::varchar, gr.NameGroup::varchar, o.NameObject::varchar,
           o.CodeObject::varchar, coalesce(s.NameKind, Clr.Fun_DefaultKindName(d.DIndexDocument))::varchar,
           f.NameFormal::varchar,
           (substr(d.DDocumentDate, 6, 2) || '-' || (ARRAY['فروردین', 'اردیبهشت', 'خرداد', 'تیر', 'مرداد', 'شهریور',
               'مهر', 'آبان', 'آذر', 'دی', 'بهمن', 'اسفند'])[substr(d.DDocumentDate, 6, 2)::integer])::varchar,
           (CASE WHEN substr(d.DDocumentDate, 6, 2) <= '03' THEN 'بهار' WHEN substr(d.DDocumentDate, 6, 2) <= '06'
                 THEN 'تابستان' WHEN substr(d.DDocumentDate, 6, 2) <= '09' THEN 'پاییز' ELSE 'زمستان' END)::varchar,
           d.DDocumentDate::varchar,
           (CASE WHEN d.DIndexDocument <= 1080 THEN 'ورودی' ELSE 'خروجی' END)::varchar,
           CASE WHEN d.DIndexDocument <= 1080 THEN d.PriValue ELSE 0 END,
           CASE WHEN d.DIndexDocument > 1080 THEN d.PriValue ELSE 0 END,
           Clr.Fun_CardexDirection(d.DIndexDocument) * d.PriValue,
           CASE WHEN d.DIndexDocument <= 1080 THEN d.ForValue ELSE 0 END,
           CASE WHEN d.DIndexDocument > 1080 THEN d.ForValue ELSE 0 END, coalesce(v.Tot, 0),
           Clr.Fun_CardexDirection(d.DIndexDocument) * coalesce(v.Tot, 0), 1, h.DocumentNo, nullif(d.AdvertNo, 0),
           (CASE WHEN d.IndexAdvert IS NOT NULL
                 THEN coalesce((SELECT t.NameKind FROM Tbl_Clr_SetupDocuments t
                                 WHERE t.Company = d.Company AND t.IndexKind = d.IndexAdvert LIMIT 1),
                               Clr.Fun_DefaultKindName(d.IndexAdvert)) END)::varchar,
           iu.UserName::varchar, su.UserName::varchar, pu.UserName::varchar, cc.CodeCostCenter::varchar,
           cc.NameCostCenter::varchar, pj.CodeProject::varchar, pj.NameProject::varchar, h.NoDetection::varchar,
           h.DateDetection::varchar, d.PrDate::varchar, d.ExDate::varchar, coalesce(pr.Toll, 0),
           CASE WHEN v.Qty > 0 AND d.PriValue <> 0 THEN round(v.Tot / d.PriValue, 0) ELSE 0 END,
           sr.Name::varchar, sr.StartDate::varchar, sr.EndDate::varchar, sr.PriStandardRate, sr.ForStandardRate,
           coalesce(pr.TotFactor, 0), coalesce(pr.Other, 0), coalesce(pr.Carry, 0), coalesce(v.TotValuta, 0),
           cv.NameValuta::varchar, coalesce(ar.Rate, 0), coalesce(buy.Rate, 0)
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = d.Company AND x.RecNo = d.DRNCellar
      LEFT JOIN Tbl_Clr_DefineCellarKind k ON k.Company = d.Company AND k.CodeKind = left(o.CodeObject, v_lenkind)
      LEFT JOIN Tbl_Clr_GroupObject g ON g.Company = d.Company AND g.RNObject = d.RNObject
      LEFT JOIN Tbl_Clr_DefineGroupObject gr ON gr.Company = g.Company AND gr.RecNo = g.RNGroup
      LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNDFormal
      LEFT JOIN LATERAL (SELECT sum(p.RialToll) AS Toll, sum(p.TotFactor) AS TotFactor, sum(p.Other) AS Other,
                                sum(p.CostCarry) AS Carry FROM Tbl_Clr_DetailPrice p
                          WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo
                            AND d.DRNCellar = ANY (v_ctx.PricedCellars)) pr ON true
      LEFT JOIN LATERAL (SELECT round(sum(c.Tot), 0) AS Tot, sum(c.PriValue) AS Qty,
                                round(sum(c.TotValuta), 0) AS TotValuta, max(c.RefValuta) AS RefValuta
                           FROM Tbl_Clr_CardexObject c
                          WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo AND c.IsPrice = 1
                            AND c.RNCellar = ANY (v_ctx.PricedCellars)) v ON true
      LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.IssuantID
      LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.SeconderID
      LEFT JOIN Tbl_Main_DefineUser pu ON pu.Company = h.Company AND pu.UserID = h.PricerID
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNDCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pj ON pj.Company = d.Company AND pj.RecNo = d.RNDProject
      LEFT JOIN LATERAL (SELECT t.NameKind FROM Tbl_Clr_SetupDocuments t
                          WHERE t.Company = d.Company AND t.IndexKind = d.DIndexDocument LIMIT 1) s ON true
      LEFT JOIN LATERAL (SELECT sp.Name, sp.StartDate, sp.EndDate, r.PriStandardRate, r.ForStandardRate
                           FROM Tbl_Clr_StandardRate r
                           JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = r.Company AND sp.RecNo = r.RNPeriod
                          WHERE r.Company = d.Company AND r.RNObject = d.RNObject
                            AND d.DDocumentDate BETWEEN sp.StartDate AND sp.EndDate
                          ORDER BY sp.StartDate DESC LIMIT 1) sr ON true
      LEFT JOIN Tbl_Acc_DefineValuta cv ON cv.Company = d.Company AND cv.RecNo = v.RefValuta
      LEFT JOIN ar ON ar.RNObject = d.RNObject AND ar.DFiscalYear = d.DFiscalYear
      LEFT JOIN buy ON buy.RNObject = d.RNObject AND buy.DFiscalYear = d.DFiscalYear
     WHERE d.Company = v_ctx.Company AND d.DDocumentDate BETWEEN p_start AND p_end
       AND d.DIndexDocument BETWEEN 1001 AND 1160 AND coalesce(d.KindOfService, 1) = 1 AND d.DIndexState >= 1
       AND d.DRNCellar = ANY (v_ctx.Cellars);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PivotMovements(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PivotMovements(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PivotMovements IS
    'Warehouse documents of a period as the source of pivot report 14. Called by Main.Fun_PivotSums.';
