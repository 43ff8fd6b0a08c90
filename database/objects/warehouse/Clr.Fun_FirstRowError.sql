-- The first failing row check of a warehouse document's rows (pg_temp.Tmp_Clr_Lines, Clr.SP_LoadLines): the
-- row, the check's code and its message; no row when every row passes. Tests in the order of the row
-- procedure: item, physical place (when the company keeps places), unit, the inspection quantities and
-- confirmation date of kind 1162, the quantity of other kinds (a negative one too), production and expiry
-- dates, the receipt number of specific identification, the unit scale, and the row account's code.
CREATE OR REPLACE FUNCTION Clr.Fun_FirstRowError(p_company integer, p_kind integer, p_document_date text,
                                                 p_auto_price integer, p_index_base integer)
RETURNS TABLE (Line integer, Code integer, Message text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_places boolean := coalesce((SELECT s.UpdateReplication FROM Main.Tbl_System s WHERE s.Company = p_company), 0) = 1;
    v_set Tbl_Clr_SetupDocuments%ROWTYPE;
BEGIN
    SELECT * INTO v_set FROM Tbl_Clr_SetupDocuments s WHERE s.Company = p_company AND s.IndexKind = p_kind;
    RETURN QUERY SELECT r.Line, r.Code, r.Message
      FROM (SELECT l.Line,
                   CASE WHEN l.RNObject IS NULL OR (l.KindOfService <> 2 AND o.RecNo IS NULL) THEN 101
                        WHEN v_places AND l.RNPhysical IS NULL AND p_kind NOT IN (1167, 1168, 1169, 1170) THEN 108
                        WHEN l.RNScruple IS NULL OR (l.KindOfService <> 2
                             AND l.RNScruple IS DISTINCT FROM o.RNScruple AND l.RNScruple IS DISTINCT FROM o.RNSecScruple) THEN 1011
                        WHEN p_kind = 1162 AND l.ValueTotal <= 0 THEN 102
                        WHEN p_kind = 1162 AND l.ConfDate IS NOT NULL AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(l.ConfDate), false) THEN 103
                        WHEN p_kind = 1162 AND l.ConfDate IS NOT NULL AND l.ConfDate < p_document_date THEN 1031
                        WHEN p_kind = 1162 AND l.ConfDate IS NOT NULL AND l.Value <= 0 THEN 104
                        WHEN p_kind = 1162 AND l.ConfDate IS NULL AND l.Value > 0 THEN 1032
                        WHEN p_kind = 1162 AND l.Value > l.ValueTotal THEN 1033
                        WHEN p_kind <> 1162 AND l.Value <= 0 THEN 1041
                        WHEN l.KindOfService <> 2 AND l.WeightNo = 0 AND coalesce(v_set.PrDate, 0) = 1
                             AND o.ActivePrDate = 1 AND l.PrDate IS NULL THEN 105
                        WHEN l.KindOfService <> 2 AND l.WeightNo = 0 AND coalesce(v_set.ExDate, 0) = 1
                             AND o.ActiveExDate = 1 AND l.ExDate IS NULL THEN 1051
                        WHEN l.KindOfService <> 2 AND l.WeightNo = 0 AND coalesce(v_set.PrDate, 0) = 1
                             AND coalesce(v_set.ExDate, 0) = 1 AND o.ActivePrDate = 1 AND o.ActiveExDate = 1
                             AND l.PrDate > l.ExDate THEN 1052
                        WHEN p_kind <= 1160 AND p_kind <> 1012 AND CASE WHEN coalesce(l.StylePrice, 0) < 1 THEN o.StylePrice ELSE l.StylePrice END = 3
                             AND coalesce(p_auto_price, 0) = 1
                             AND (coalesce(p_index_base, 0) <= 1000 OR p_index_base >= 1161)
                             AND coalesce(l.NoReceipt, 0) < 1 THEN 106
                        WHEN l.KindOfService <> 2 AND l.PriValue = 0 THEN 1061
                        WHEN l.CodeMoein IS NOT NULL AND l.AccRNMoein IS NULL THEN 109
                   END AS Code, o.NameObject, l.CodeMoein
              FROM pg_temp.Tmp_Clr_Lines l
              LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = l.RNObject
                                              AND l.KindOfService <> 2 AND o.Active = 1) q
     CROSS JOIN LATERAL (SELECT q.Line, q.Code / (CASE WHEN q.Code > 1000 THEN 10 ELSE 1 END) AS Code,
                                CASE q.Code
                                    WHEN 101 THEN 'کد کالا را وارد کنید'
                                    WHEN 1011 THEN 'واحد سنجش را وارد کنید'
                                    WHEN 108 THEN 'محل فیزیکی را وارد کنید'
                                    WHEN 102 THEN 'مقدار کل را وارد کنید.'
                                    WHEN 103 THEN 'تاریخ تایید را وارد کنید.'
                                    WHEN 1031 THEN 'تاریخ تایید نمی تواند کوچکتر از تاریخ سند باشد.'
                                    WHEN 104 THEN 'مقدار تایید شده را وارد کنید.'
                                    WHEN 1032 THEN 'نمی توانید بدون تاریخ تایید مقدار را وارد کنید.'
                                    WHEN 1033 THEN 'مقدار تایید نمی تواند بیشتر از مقدار کل باشد.'
                                    WHEN 1041 THEN 'مقدار کالا را وارد کنید'
                                    WHEN 105 THEN 'تاریخ تولید را وارد کنید.'
                                    WHEN 1051 THEN 'تاریخ انقضاء را وارد کنید.'
                                    WHEN 1052 THEN 'تاریخ تولید نمی تواند بزرگتر از تاریخ انقضاء باشد.'
                                    WHEN 106 THEN 'شماره رسید کالایی که نوع قیمت گذاری آنها شناسایی ویژه است باید مشخص شود.'
                                    WHEN 1061 THEN ' اشکالی در ثبت مقیاس کالا بوجود آمده است - ' || coalesce(q.NameObject, '')
                                    WHEN 109 THEN 'کد معین "' || q.CodeMoein || '" تعریف نشده است.'
                                END AS Message) r
     WHERE q.Code IS NOT NULL
     ORDER BY q.Line LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_FirstRowError(integer, integer, text, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_FirstRowError IS
    'The first failing row check of a warehouse document''s rows. Called by dbo.SP_Clr_SaveDocument and Clr.SP_ControlerSaveDocumentsRow.';
