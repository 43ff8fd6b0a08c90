-- The first refused row of a service purchase document's rows (pg_temp.Tmp_Clr_Lines and
-- pg_temp.Tmp_Buy_ServiceLines, dbo.SP_Buy_LoadLines), its code and message; no row when all pass:
-- - a service of the company, active when the row is new or names another one; a quantity not below 0;
-- - a stored row (DRecNo) of this document (7);
-- - the invoice rate and amount numbers not below 0 and a tax percentage from 0 to 100, the amount the rate
--   times the quantity (to whole units or three places) or the rate the amount over it (three places);
--   without a quantity a rate of 0 (121), but for a row held below;
-- - a stored row that a later document took, or whose amount pricing changed, keeps all but its party, cost
--   centre and activity, its invoice amount (the amount sent, or the rate times the quantity) too (120);
-- - a row taken from a base row (dbo.Fun_Buy_BaseRow): a service purchase request row (122), a warehouse
--   document's service line, a sale document's or a production order's service row (119), of the same service, that may be taken,
--   dated (a request or order row by its confirmation) on or before the document's date, with enough left for the rows
--   that take it here and in every other document, checked where the rows take more than the stored rows
--   did. The save locks the base rows first.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_FirstRowError(p_company integer, p_kind integer, p_recno integer,
                                                     p_date text)
RETURNS TABLE (Line integer, Code integer, Message text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT e.Line, e.Code, e.Message
      FROM (
        SELECT l.Line, 0 AS Code, 'خدمت ردیف وارد نشده است.' AS Message, 1 AS Step
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s
                            WHERE s.Company = p_company AND s.RecNo = l.RNObject
                              AND (s.Active = 1 OR EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                                                            WHERE d.Company = p_company AND d.DRecNo = l.DRecNo
                                                              AND d.RefRecNo = p_recno AND d.RNService = l.RNObject)))
        UNION ALL
        SELECT l.Line, 0, 'مقدار ردیف نمی تواند منفی باشد.', 2 FROM pg_temp.Tmp_Clr_Lines l WHERE l.Value < 0
        UNION ALL
        SELECT l.Line, 7, 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.', 3
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE l.DRecNo > 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                                             WHERE d.Company = p_company AND d.DRecNo = l.DRecNo AND d.RefRecNo = p_recno)
        UNION ALL
        SELECT l.Line, 121,
               CASE WHEN p.Bad THEN 'نرخ یا مبلغ ردیف عدد نیست.'
                    WHEN p.Rate < 0 OR p.Amount < 0 THEN 'نرخ و مبلغ ردیف نمی تواند منفی باشد.'
                    WHEN p.Tax < 0 OR p.Tax > 100 THEN 'درصد مالیات ردیف باید بین 0 و 100 باشد.'
                    ELSE 'مبلغ ردیف با نرخ و مقدار آن برابر نیست.' END, 4
          FROM pg_temp.Tmp_Clr_Lines l
          JOIN pg_temp.Tmp_Buy_ServiceLines p ON p.Line = l.Line
         WHERE p.Bad OR p.Rate < 0 OR p.Amount < 0 OR p.Tax < 0 OR p.Tax > 100
            OR (coalesce(p.Rate, 0) <> 0 AND p.Amount IS NOT NULL
                AND NOT (p.Amount = round(p.Rate * l.Value, 0) OR p.Amount = round(p.Rate * l.Value, 3)
                         OR (l.Value <> 0 AND p.Rate = round(p.Amount / l.Value, 3)))
                -- A row whose amount pricing changed shows its amount against another rate: it is held below.
                AND NOT (l.DRecNo > 0 AND dbo.Fun_Buy_RowHeldReason(p_company, l.DRecNo, p_kind) IS NOT NULL))
        UNION ALL
        SELECT l.Line, 120, r.Reason, 5
          FROM pg_temp.Tmp_Clr_Lines l
          JOIN Tbl_Buy_DetailDocument d ON d.Company = p_company AND d.DRecNo = l.DRecNo AND d.RefRecNo = p_recno
          JOIN pg_temp.Tmp_Buy_ServiceLines p ON p.Line = l.Line
          CROSS JOIN LATERAL (SELECT dbo.Fun_Buy_RowHeldReason(p_company, d.DRecNo, p_kind) AS Reason) r
         WHERE r.Reason IS NOT NULL
           AND (d.RNService IS DISTINCT FROM l.RNObject OR d.RNScruple IS DISTINCT FROM l.RNScruple
                OR d.Value IS DISTINCT FROM l.Value OR coalesce(d.RecNoAdvert, 0) <> coalesce(l.RecNoAdvert, 0)
                OR coalesce(d.IndexAdvert, 0) <> coalesce(l.IndexAdvert, 0)
                OR coalesce(d.AdvertNo, 0) <> coalesce(l.AdvertNo, 0) OR coalesce(d.RNBarCode, 0) <> coalesce(l.RNBarCode, 0)
                OR coalesce(d.Des, '') <> coalesce(l.Des, '') OR coalesce(d.SerialObject, '') <> coalesce(l.SerialObject, '')
                OR coalesce(d.RecNoReceipt, 0) <> coalesce(l.RecNoReceipt, 0) OR coalesce(d.RefWeight, 0) <> coalesce(l.RefWeight, 0)
                OR coalesce(d.PrDate, '') <> coalesce(l.PrDate, '') OR coalesce(d.ExDate, '') <> coalesce(l.ExDate, '')
                OR ((p.Amount IS NOT NULL OR p.Rate IS NOT NULL)
                    AND coalesce(p.Amount, round(p.Rate * l.Value, 0)) <> coalesce((SELECT sum(x.TotFactor) FROM Tbl_Buy_DetailPrice x
                                               WHERE x.Company = p_company AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2), 0)))
        UNION ALL
        -- A base row, counted once for all the rows that take it, and only where they take more than the
        -- document's stored rows did: what the base gives less what every other document took.
        SELECT t.Line, CASE b.Family WHEN 'request' THEN 122 ELSE 119 END,
               CASE WHEN NOT b.Found OR NOT b.Open OR b.RNService IS DISTINCT FROM t.RNObject OR t.OtherService
                        THEN CASE b.Family WHEN 'request' THEN 'ردیف درخواست خرید خدمات تایید شده نیست.'
                                           WHEN 'sale' THEN 'ردیف سند فروش مبنا در وضعیت تایید نمی باشد.'
                                           WHEN 'production' THEN 'ردیف دستور ساخت تایید شده نیست.'
                                           ELSE 'ردیف سند مبنا یافت نشد.' END
                    WHEN coalesce(b.BaseDate, '') COLLATE "C" > p_date COLLATE "C"
                        THEN CASE b.Family WHEN 'request' THEN 'ردیف درخواست خرید خدمات تایید شده نیست.'
                                           WHEN 'production' THEN 'تاریخ تایید دستور ساخت بعد از تاریخ سند است.'
                                           ELSE 'تاریخ سند مبنا بعد از تاریخ سند است.' END
                    WHEN b.Family = 'request' THEN 'مقدار ردیف از مانده درخواست خرید خدمات بیشتر است.'
                    ELSE 'مقدار خدمت "' || coalesce(s.ServiceName, '') || '" بیشتر از مانده سند مبنا ('
                         || trim_scale(greatest(b.Qty - t.Other, 0))::text || ') است.' END, 6
          FROM (SELECT min(l.Line) AS Line, l.IndexAdvert, l.RecNoAdvert, min(l.RNObject) AS RNObject,
                       count(DISTINCT l.RNObject) > 1 OR bool_or(l.DRecNo > 0 AND NOT EXISTS (
                           SELECT 1 FROM Tbl_Buy_DetailDocument y WHERE y.Company = p_company AND y.DRecNo = l.DRecNo
                              AND y.RNService = l.RNObject AND y.RecNoAdvert = l.RecNoAdvert)) AS OtherService, sum(l.Value) AS Taken,
                       dbo.Fun_Buy_BaseDrawn(p_company, l.IndexAdvert, l.RecNoAdvert, p_recno) AS Other,
                       dbo.Fun_Buy_BaseDrawn(p_company, l.IndexAdvert, l.RecNoAdvert, 0)
                       - dbo.Fun_Buy_BaseDrawn(p_company, l.IndexAdvert, l.RecNoAdvert, p_recno) AS Own
                  FROM pg_temp.Tmp_Clr_Lines l
                 WHERE coalesce(l.IndexAdvert, 1000) NOT IN (0, 1000) AND coalesce(l.RecNoAdvert, 0) > 0
                 GROUP BY l.IndexAdvert, l.RecNoAdvert) t
          -- (a base nothing here counts, a return's service purchase row, is not looked at)
          JOIN LATERAL dbo.Fun_Buy_BaseRow(p_company, t.IndexAdvert, t.RecNoAdvert) b ON true
          LEFT JOIN Sal.Tbl_DefineService s ON s.Company = p_company AND s.RecNo = t.RNObject
         WHERE (t.Taken > t.Own OR t.OtherService)
           AND (NOT b.Found OR NOT b.Open OR b.RNService IS DISTINCT FROM t.RNObject
                OR t.OtherService OR coalesce(b.BaseDate, '') COLLATE "C" > p_date COLLATE "C"
                OR t.Taken + t.Other > b.Qty)
      ) e
     ORDER BY e.Line, e.Step
     LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_FirstRowError(integer, integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_FirstRowError IS
    'The first refused row of a service purchase document''s rows. Called by dbo.SP_Buy_SaveDocument and dbo.SP_Buy_ControlerSaveDocumentsRow.';
