-- The session's row buffer of the sale document window (Sal.Tbl_TempExportation), by the window's tags:
-- "{DelTemp}" empties the session's rows (and those a closed session of the same user left); "{Fetch}"
-- copies the rows of a stored document the user may view into it, with the display columns the grid shows,
-- UseRecNo (a later sale document's row is built on it) and EditRate, EditCurRate (the price may be typed:
-- no declared price, a declaration that allows it, or a currency row). Returns the rows fetched.
CREATE OR REPLACE FUNCTION Sal.SP_DetailDocument(p_recno integer, p_operation text, p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_count integer := 0;
    v_declared boolean := Sal.Fun_ColumnExists('sal.tbl_detailsaleprice', 'indextypeprice');
BEGIN
    IF strpos(coalesce(p_operation, ''), '{DelTemp}') > 0 THEN
        DELETE FROM Sal.Tbl_TempExportation t
         WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID
           AND (t.SessionPid = pg_backend_pid()
                OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = t.SessionPid));
    END IF;
    IF strpos(coalesce(p_operation, ''), '{Fetch}') = 0 THEN
        RETURN 0;
    END IF;
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
    IF NOT FOUND OR NOT Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'view') THEN
        RETURN 0;
    END IF;
    INSERT INTO Sal.Tbl_TempExportation (
        Company, UserID, SessionPid, Row, Status, DIndexStatus, DRecNo, RecNoAdvert, IndexAdvert, AdvertNo, UseRecNo,
        DRefServiceName, ServiceName, RNObject, CodeObject, NameObject, RNBarCode, BarCode, RNCellar, CodeCellar,
        NameCellar, RNScruple, NameScruple, PriScruple, ForScruple, Each, Equal, Qty, PriQty, ForQty, ToleranceQty,
        PriTlcQty, ForTlcQty, Rate, Amount, RNValuta, NameValuta, CurRate, CurAmount, CurEqualRate, EditRate,
        EditCurRate, RefSalePrice, IsGift, IsGiftForDRecNo, IsChange, SaveRecord, DRefSaleMethod, SaleMethodName,
        DRefDeliverySite, DeliverySiteName, DIndexRcptMethod, RcptMethodName, DRefSaleCenter, DCodeSaleCenter,
        DRefProject, DCodeProject, DRefSeller, DRNGroupProjectFormal, DRNGroupCostFormal, Des, SerialObject,
        MasterRNObject, MasterAmount)
    SELECT h.Company, v_actor.UserID, pg_backend_pid(), d.Row,
           CASE d.DIndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تاييد' WHEN 3 THEN 'ابطال' WHEN 4 THEN 'اختتام' END,
           coalesce(d.DIndexStatus, 1), d.DRecNo, d.RecNoAdvert, d.IndexAdvert,
           CASE WHEN d.IndexAdvert BETWEEN 1000 AND 1163
                THEN (SELECT w.DocumentNo::text FROM Tbl_Clr_DetailDocument x
                        JOIN Tbl_Clr_HeadDocument w ON w.Company = x.Company AND w.RecNo = x.RefRecNo
                       WHERE x.Company = d.Company AND x.DRecNo = d.RecNoAdvert)
                WHEN d.RecNoAdvert IS NOT NULL
                THEN (SELECT b.FinalNo FROM Sal.Tbl_DetailDocument x
                        JOIN Sal.Tbl_HeadDocument b ON b.Company = x.Company AND b.RecNo = x.RefRecNo
                       WHERE x.Company = d.Company AND x.DRecNo = d.RecNoAdvert) END,
           CASE WHEN EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument x
                              WHERE x.Company = d.Company AND x.RecNoAdvert = d.DRecNo
                                AND x.IndexAdvert BETWEEN 3000 AND 3499) THEN 1 ELSE 0 END,
           d.KindOfService, CASE d.KindOfService WHEN 1 THEN 'کالا' WHEN 2 THEN 'خدمات' WHEN 3 THEN 'دارایی ثابت' END,
           d.RNObject, coalesce(o.CodeObject, s.ServiceCode), coalesce(o.NameObject, s.ServiceName), d.RNBarCode,
           bc.BarCode, d.RNCellar, c.CodeCellar, c.NameCellar, d.RNScruple, sc.NameScruple,
           CASE WHEN d.KindOfService = 1 THEN o.RNScruple ELSE d.RNScruple END,
           CASE WHEN d.KindOfService = 1 THEN o.RNSecScruple END,
           d.Each, d.Equal, d.Qty, d.PriQty, d.ForQty, d.ToleranceQty, d.PriTlcQty, d.ForTlcQty, d.Rate,
           round(d.Qty * coalesce(d.Rate, 0), 0), d.RNValuta, v.NameValuta, d.CurRate,
           round(d.Qty * coalesce(d.CurRate, 0), 4), d.CurEqualRate, 1, 1, d.RefSalePrice, d.IsGift,
           d.IsGiftForDRecNo, 0, 0, d.DRefSaleMethod, m.MethodName, d.DRefDeliverySite, ds.SiteName,
           d.DIndexRcptMethod, CASE d.DIndexRcptMethod WHEN 1 THEN 'نقدي' WHEN 2 THEN 'موقت' WHEN 3 THEN 'دائمي' END,
           d.DRefSaleCenter, ce.SaleCenterCode, d.DRefProject, coalesce(pr.CodeProject, d.DCodeProject), d.DRefSeller,
           d.DRNGroupProjectFormal, d.DRNGroupCostFormal, d.Des, d.SerialObject, d.MasterRNObject, d.MasterAmount
      FROM Sal.Tbl_DetailDocument d
      LEFT JOIN Tbl_Clr_DefineObject o ON d.KindOfService = 1 AND o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Sal.Tbl_DefineService s ON d.KindOfService = 2 AND s.Company = d.Company AND s.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_ObjectBarCode bc ON bc.Company = d.Company AND bc.RecNo = d.RNBarCode
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.RNCellar
      LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = d.Company AND sc.RecNo = d.RNScruple
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta
      LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = d.Company AND m.RecNo = d.DRefSaleMethod
      LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = d.Company AND ds.RecNo = d.DRefDeliverySite
      LEFT JOIN Sal.Tbl_DefineSaleCenter ce ON ce.Company = d.Company AND ce.RecNo = d.DRefSaleCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.DRefProject
     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
     ORDER BY d.Row, d.DRecNo;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    -- A declared price may be typed over only where its declaration allows it (kind 2); a currency row's
    -- rial price always follows its currency price.
    IF v_declared THEN
        EXECUTE 'UPDATE Sal.Tbl_TempExportation t
                    SET EditRate = CASE WHEN p.IndexTypePrice = 2 OR t.RNValuta IS NOT NULL THEN 1 ELSE 0 END,
                        EditCurRate = CASE WHEN p.IndexTypePrice = 2 THEN 1 ELSE 0 END
                   FROM Sal.Tbl_DetailSalePrice p
                  WHERE t.Company = $1 AND t.UserID = $2 AND t.SessionPid = pg_backend_pid()
                    AND p.Company = t.Company AND p.DRecNo = t.RefSalePrice AND p.IndexTypePrice IS NOT NULL'
          USING h.Company, v_actor.UserID;
    END IF;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DetailDocument(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DetailDocument(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DetailDocument IS
    'Empties the session''s sale row buffer and fills it with a stored document''s rows. Called by SaleDocumentsData::fLoad and pClearBuffer.';
