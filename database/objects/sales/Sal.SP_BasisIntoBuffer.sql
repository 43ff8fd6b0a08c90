-- Takes basis rows into the session's row buffer of a new document of a form in a process: each chosen
-- row (p_rows: the basis rows' DRecNo, in the order to add them) that Sal.Fun_BasisRows offers now with the
-- same filter becomes a buffer row after the buffer's last, with its open quantity (the main and second
-- unit quantities in the same proportion), its price (also for a user who is shown no amounts: the row keeps
-- its basis price, as a loaded document's rows keep theirs), currency, per-row choices and project, its link
-- (RecNoAdvert, IndexAdvert, AdvertNo the basis number), and its item attributes and serials as the new
-- row's scratch ones. A chosen row no longer offered refuses the whole take. The save checks every row
-- against its basis again, under the basis rows' locks. Returns the rows added.
CREATE OR REPLACE FUNCTION Sal.SP_BasisIntoBuffer(p_process integer, p_form integer, p_rows integer[],
                                                  p_filter jsonb DEFAULT '{}', p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_row integer;
    v_count integer;
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS tmp_sal_basis (Position integer, IndexAdvert integer, DRecNo integer,
                                                   BasisNo varchar, OpenQty numeric, Quantity numeric)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_basis');
    DELETE FROM pg_temp.tmp_sal_basis;
    INSERT INTO pg_temp.tmp_sal_basis
    SELECT c.n, b.IndexAdvert, b.DRecNo, b.BasisNo, b.OpenQty, b.Quantity
      FROM unnest(p_rows) WITH ORDINALITY c(k, n)
      JOIN Sal.Fun_BasisRows(p_process, p_form, p_filter, p_company) b ON b.DRecNo = c.k;
    IF (SELECT count(*) FROM pg_temp.tmp_sal_basis) <> cardinality(p_rows) THEN
        PERFORM Sal.SP_RaiseDocumentError('ردیف انتخابی در سند مبنا مانده ای ندارد.');
    END IF;
    SELECT coalesce(max(t.Row), 0) INTO v_row FROM Sal.Tbl_TempExportation t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid();

    -- A sale basis row.
    INSERT INTO Sal.Tbl_TempExportation (
        Company, UserID, SessionPid, Row, Status, DIndexStatus, DRecNo, RecNoAdvert, IndexAdvert, AdvertNo,
        DRefServiceName, ServiceName, RNObject, CodeObject, NameObject, RNBarCode, BarCode, RNCellar, CodeCellar,
        NameCellar, RNScruple, NameScruple, PriScruple, ForScruple, Each, Equal, Qty, PriQty, ForQty, Rate, Amount,
        RNValuta, NameValuta, CurRate, CurAmount, CurEqualRate, RefSalePrice, IsGift, IsChange, SaveRecord,
        DRefSaleMethod, SaleMethodName, DRefDeliverySite, DeliverySiteName, DIndexRcptMethod, RcptMethodName,
        DRefSaleCenter, DCodeSaleCenter, DRefProject, DCodeProject, DRefSeller, DRNGroupProjectFormal,
        DRNGroupCostFormal, Des, SerialObject, MasterRNObject, MasterAmount)
    SELECT v_actor.Company, v_actor.UserID, pg_backend_pid(), v_row + x.Position, 'موقت', 1, 0, d.DRecNo,
           x.IndexAdvert, x.BasisNo, d.KindOfService,
           CASE d.KindOfService WHEN 1 THEN 'کالا' WHEN 2 THEN 'خدمات' WHEN 3 THEN 'دارایی ثابت' END,
           d.RNObject, coalesce(o.CodeObject, s.ServiceCode), coalesce(o.NameObject, s.ServiceName), d.RNBarCode,
           bc.BarCode, d.RNCellar, c.CodeCellar, c.NameCellar, d.RNScruple, sc.NameScruple,
           CASE WHEN d.KindOfService = 1 THEN o.RNScruple ELSE d.RNScruple END,
           CASE WHEN d.KindOfService = 1 THEN o.RNSecScruple END, d.Each, d.Equal, x.OpenQty,
           CASE WHEN x.OpenQty = x.Quantity THEN d.PriQty ELSE round(d.PriQty * x.OpenQty / nullif(x.Quantity, 0), 6) END,
           CASE WHEN x.OpenQty = x.Quantity THEN d.ForQty ELSE round(d.ForQty * x.OpenQty / nullif(x.Quantity, 0), 6) END,
           d.Rate, round(x.OpenQty * coalesce(d.Rate, 0), 0),
           d.RNValuta, v.NameValuta, d.CurRate,
           round(x.OpenQty * coalesce(d.CurRate, 0), 0), d.CurEqualRate,
           d.RefSalePrice, 0, 1, 1, d.DRefSaleMethod, m.MethodName, d.DRefDeliverySite, ds.SiteName,
           d.DIndexRcptMethod, CASE d.DIndexRcptMethod WHEN 1 THEN 'نقدي' WHEN 2 THEN 'موقت' WHEN 3 THEN 'دائمي' END,
           d.DRefSaleCenter, ce.SaleCenterCode, d.DRefProject, coalesce(pr.CodeProject, d.DCodeProject), d.DRefSeller,
           d.DRNGroupProjectFormal, d.DRNGroupCostFormal, d.Des, d.SerialObject, d.MasterRNObject, d.MasterAmount
      FROM pg_temp.tmp_sal_basis x
      JOIN Sal.Tbl_DetailDocument d ON d.Company = v_actor.Company AND d.DRecNo = x.DRecNo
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
     WHERE x.IndexAdvert BETWEEN 3000 AND 3499
     ORDER BY x.Position;
    GET DIAGNOSTICS v_count = ROW_COUNT;

    -- A warehouse basis row: its goods at the open quantity, unpriced (the declarations price it).
    INSERT INTO Sal.Tbl_TempExportation (
        Company, UserID, SessionPid, Row, Status, DIndexStatus, DRecNo, RecNoAdvert, IndexAdvert, AdvertNo,
        DRefServiceName, ServiceName, RNObject, CodeObject, NameObject, RNBarCode, BarCode, RNCellar, CodeCellar,
        NameCellar, RNScruple, NameScruple, PriScruple, ForScruple, Each, Equal, Qty, PriQty, ForQty, IsGift, IsChange,
        SaveRecord, DRefProject, DRNGroupProjectFormal, DRNGroupCostFormal, Des, SerialObject)
    SELECT v_actor.Company, v_actor.UserID, pg_backend_pid(), v_row + x.Position, 'موقت', 1, 0, w.DRecNo,
           x.IndexAdvert, x.BasisNo, coalesce(w.KindOfService, 1), 'کالا', w.RNObject, o.CodeObject, o.NameObject,
           w.RNBarCode, bc.BarCode, coalesce(w.DRNCellar, wh.RNCellar), c.CodeCellar, c.NameCellar,
           coalesce(w.RNScruple, o.RNScruple), sc.NameScruple, o.RNScruple, o.RNSecScruple, o.Each, o.Equal, x.OpenQty,
           CASE WHEN x.OpenQty = x.Quantity THEN w.PriValue
                ELSE round(w.PriValue * x.OpenQty / nullif(x.Quantity, 0), 6) END,
           CASE WHEN x.OpenQty = x.Quantity THEN w.ForValue
                ELSE round(w.ForValue * x.OpenQty / nullif(x.Quantity, 0), 6) END,
           0, 1, 1, w.RNDProject, w.DRNGroupProjectFormal, w.DRNGroupCostFormal, w.Des, w.SerialObject
      FROM pg_temp.tmp_sal_basis x
      JOIN Tbl_Clr_DetailDocument w ON w.Company = v_actor.Company AND w.DRecNo = x.DRecNo
      JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = w.Company AND o.RecNo = w.RNObject
      LEFT JOIN Tbl_Clr_ObjectBarCode bc ON bc.Company = w.Company AND bc.RecNo = w.RNBarCode
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = w.Company AND c.RecNo = coalesce(w.DRNCellar, wh.RNCellar)
      LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = w.Company AND sc.RecNo = coalesce(w.RNScruple, o.RNScruple)
     WHERE x.IndexAdvert NOT BETWEEN 3000 AND 3499
     ORDER BY x.Position;
    v_count := v_count + (SELECT count(*) FROM pg_temp.tmp_sal_basis x WHERE x.IndexAdvert NOT BETWEEN 3000 AND 3499);

    -- The basis rows' item attributes and serials become the new rows' scratch ones (by buffer AutoNumber),
    -- which the save stores with the rows: a sale row's (TagSystem 2) or a warehouse row's (TagSystem 1).
    CREATE TEMP TABLE IF NOT EXISTS tmp_sal_basis_rows (AutoNumber integer, IndexAdvert integer, DRecNo integer,
                                                        RNObject integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_basis_rows');
    DELETE FROM pg_temp.tmp_sal_basis_rows;
    INSERT INTO pg_temp.tmp_sal_basis_rows
    SELECT t.AutoNumber, t.IndexAdvert, t.RecNoAdvert, t.RNObject FROM Sal.Tbl_TempExportation t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid()
       AND t.Row > v_row;
    WITH s AS (
        SELECT r.AutoNumber, r.RNObject, r.DRecNo, d.RecNo, d.RNGroup
          FROM pg_temp.tmp_sal_basis_rows r
          JOIN Clr.Tbl_DetailDocumentSpecial d ON d.Company = v_actor.Company AND d.RNObject = r.RNObject
               AND CASE WHEN r.IndexAdvert BETWEEN 3000 AND 3499 THEN d.TagSystem = 2 AND d.RefDRecNoSale = r.DRecNo
                        ELSE d.TagSystem = 1 AND d.RefDRecNo = r.DRecNo END),
    t AS (
        INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, RNGroup, RNObject, RefDRecNoSale, Selected,
                                               SourceDRecNo)
        SELECT v_actor.Company, v_actor.UserID, 2, s.RNGroup, s.RNObject, s.AutoNumber, 1, s.DRecNo FROM s
        RETURNING AutoNumber, RefDRecNoSale)
    INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, SpecialValue)
    SELECT DISTINCT ON (t.AutoNumber, v.SpecialID) v_actor.Company, v_actor.UserID, t.AutoNumber, v.SpecialID,
           coalesce(v.SpecialValue, '')
      FROM t JOIN s ON s.AutoNumber = t.RefDRecNoSale
      JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = v_actor.Company AND v.refRecNo = s.RecNo
     ORDER BY t.AutoNumber, v.SpecialID;
    INSERT INTO Tbl_Clr_TempSerialObject (Company, UserID, TagSystem, RNSerialBarcode, RNObject, RefDRecNo, SerialFix,
                                          SerialCounter, Selected)
    SELECT v_actor.Company, v_actor.UserID, 2, o.RNSerialBarcode, o.RNObject, r.AutoNumber, o.SerialFix,
           o.SerialCounter, 1
      FROM pg_temp.tmp_sal_basis_rows r
      JOIN Tbl_Clr_SerialObject o ON o.Company = v_actor.Company AND o.RNObject = r.RNObject
           AND CASE WHEN r.IndexAdvert BETWEEN 3000 AND 3499 THEN o.TagSystem = 2 AND o.RefDRecNoSale = r.DRecNo
                    ELSE o.TagSystem = 1 AND o.RefDRecNoClr = r.DRecNo END;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_BasisIntoBuffer(integer, integer, integer[], jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_BasisIntoBuffer(integer, integer, integer[], jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_BasisIntoBuffer IS
    'Takes the chosen basis rows with their open quantities into the session''s sale row buffer. Called by SaleBasis::fTakeRows (sales/documents/Unit_Sal_BasisDocuments).';
