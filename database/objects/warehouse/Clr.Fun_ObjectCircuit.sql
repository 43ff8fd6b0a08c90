-- The item turnover of a period in one fiscal year, one line per warehouse and item: by warehouse the
-- opening (1001), receipts (1002-1080), issues (1081-1159, or to 1160 with the period-end document) and the
-- balance in the chosen unit; by document kind the quantity and priced value of each listed kind, and the
-- balance over every kind (a kind without a column of its own counts too). Rows of every state; chosen
-- warehouses, items and kinds narrow it (none chosen, none narrowed); only warehouses the user may view,
-- and values only of those whose prices it may see.
-- Needs right 1274; company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_ObjectCircuit(varchar, varchar, integer[], integer[], integer[], boolean, boolean,
                                              integer);
CREATE FUNCTION Clr.Fun_ObjectCircuit(p_start varchar, p_end varchar, p_cellars integer[], p_objects integer[],
                                      p_documents integer[], p_second boolean, p_close boolean,
                                      p_lenkind integer DEFAULT 0)
RETURNS TABLE (Seq bigint, CodeCellar varchar, NameCellar varchar, CodeObject varchar, NameObject varchar,
               TechnicalSpecs varchar, NameScruple varchar, NameKind varchar, StartValue numeric,
               ImportValue numeric, ExportValue numeric, DebrisValue numeric, DebrisPrice numeric,
               ImStart numeric, ImStart_R numeric,
               ImInBuy numeric, ImInBuy_R numeric,
               ImExBuy numeric, ImExBuy_R numeric,
               ImRcptHPro numeric, ImRcptHPro_R numeric,
               ImRcptPro numeric, ImRcptPro_R numeric,
               ImRcptTrust numeric, ImRcptTrust_R numeric,
               ImShfCellar numeric, ImShfCellar_R numeric,
               ImChgObject numeric, ImChgObject_R numeric,
               ImWastagePro numeric, ImWastagePro_R numeric,
               ImWastageClr numeric, ImWastageClr_R numeric,
               ImExcessClr numeric, ImExcessClr_R numeric,
               ExWasterPro numeric, ExWasterPro_R numeric,
               ExWasterPub numeric, ExWasterPub_R numeric,
               ExSendHPro numeric, ExSendHPro_R numeric,
               ExSell numeric, ExSell_R numeric,
               ExSendTrust numeric, ExSendTrust_R numeric,
               ExShfCellar numeric, ExShfCellar_R numeric,
               ExChgObject numeric, ExChgObject_R numeric,
               ExWastage numeric, ExWastage_R numeric,
               ExSlWastage numeric, ExSlWastage_R numeric,
               ExReWastage numeric, ExReWastage_R numeric,
               ExAsset numeric, ExAsset_R numeric,
               ExLackClr numeric, ExLackClr_R numeric,
               ReImInBuy numeric, ReImInBuy_R numeric,
               ReImExBuy numeric, ReImExBuy_R numeric,
               ReImRcptHPro numeric, ReImRcptHPro_R numeric,
               ReImRcptPro numeric, ReImRcptPro_R numeric,
               ReImRcptTrust numeric, ReImRcptTrust_R numeric,
               ReExWasterPro numeric, ReExWasterPro_R numeric,
               ReExWasterPub numeric, ReExWasterPub_R numeric,
               ReExSendHPro numeric, ReExSendHPro_R numeric,
               ReExSell numeric, ReExSell_R numeric,
               ReExSendTrust numeric, ReExSendTrust_R numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, p_close, 1274, NULL);
    v_end integer := CASE WHEN p_close THEN 1160 ELSE 1159 END;
BEGIN
    IF (SELECT count(*) FROM Tbl_Main_DefineFiscalYear f WHERE f.Company = v_ctx.Company
          AND p_end BETWEEN f.StartFiscalYear AND f.EndFiscalYear AND f.StartFiscalYear = v_ctx.YearStart) = 0 THEN
        RAISE EXCEPTION 'تاریخ شروع و پایان باید در یک سال مالی باشد.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    WITH m AS (
        SELECT d.DRNCellar, d.RNObject, d.DIndexDocument, CASE WHEN p_second THEN d.ForValue ELSE d.PriValue END AS Qty,
               (SELECT sum(c.Tot) FROM Tbl_Clr_CardexObject c WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo
                   AND c.IsPrice = 1 AND c.RNCellar = ANY (v_ctx.PricedCellars)) AS Tot
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_ctx.Company AND d.DDocumentDate BETWEEN p_start AND p_end
           AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DRNCellar = ANY (v_ctx.Cellars)
           AND (d.KindOfService IS NULL OR d.KindOfService = 1)
           AND (p_cellars IS NULL OR d.DRNCellar = ANY (p_cellars))
           AND (p_objects IS NULL OR d.RNObject = ANY (p_objects))
           AND (p_documents IS NULL OR d.DIndexDocument = ANY (p_documents)))
    SELECT row_number() OVER (ORDER BY x.CodeCellar, o.CodeObject), x.CodeCellar::varchar, x.NameCellar::varchar,
           o.CodeObject::varchar, o.NameObject::varchar, o.TechnicalSpecs::varchar, u.NameScruple::varchar,
           k.NameKind::varchar,
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1001),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument BETWEEN 1002 AND 1080),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument BETWEEN 1081 AND v_end),
           coalesce(sum(m.Qty) FILTER (WHERE m.DIndexDocument <= 1080), 0)
               - coalesce(sum(m.Qty) FILTER (WHERE m.DIndexDocument BETWEEN 1081 AND v_end), 0),
           coalesce(sum(m.Tot) FILTER (WHERE m.DIndexDocument <= 1080), 0)
               - coalesce(sum(m.Tot) FILTER (WHERE m.DIndexDocument BETWEEN 1081 AND v_end), 0),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1001), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1001),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1002), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1002),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1003), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1003),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1004), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1004),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1005), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1005),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1006), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1006),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1007), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1007),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1008), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1008),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1010), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1010),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1011), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1011),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1012), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1012),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1121), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1121),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1122), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1122),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1123), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1123),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1124), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1124),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1125), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1125),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1126), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1126),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1127), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1127),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1129), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1129),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1130), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1130),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1131), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1131),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1132), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1132),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1133), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1133),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1081), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1081),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1082), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1082),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1083), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1083),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1084), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1084),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1085), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1085),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1041), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1041),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1042), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1042),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1043), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1043),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1044), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1044),
           sum(m.Qty) FILTER (WHERE m.DIndexDocument = 1045), sum(m.Tot) FILTER (WHERE m.DIndexDocument = 1045)
      FROM m
      JOIN Tbl_Clr_DefineObject o ON o.Company = v_ctx.Company AND o.RecNo = m.RNObject
      -- The chosen unit; items without it are left out.
      JOIN Tbl_Clr_DefineScruple u ON u.Company = v_ctx.Company
       AND u.RecNo = CASE WHEN p_second THEN o.RNSecScruple ELSE o.RNScruple END
      JOIN Tbl_Clr_DefineCellarKind k ON k.Company = v_ctx.Company AND k.CodeKind = left(o.CodeObject, p_lenkind)
      LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = v_ctx.Company AND x.RecNo = m.DRNCellar
     GROUP BY x.CodeCellar, x.NameCellar, o.CodeObject, o.NameObject, o.TechnicalSpecs, u.NameScruple, k.NameKind
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ObjectCircuit(varchar, varchar, integer[], integer[], integer[], boolean, boolean, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ObjectCircuit(varchar, varchar, integer[], integer[], integer[], boolean, boolean,
                                                integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_ObjectCircuit IS
    'The item turnover by warehouse and by document kind. Called by TForm_Clr_ObjectCircuit (warehouse/reports).';
