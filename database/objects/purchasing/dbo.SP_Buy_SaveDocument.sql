-- Saves a service purchase document, header, rows, their actual price rows and the document's goods
-- purchase orders, in the caller's transaction, in one call; any refusal leaves nothing written:
-- - rights: 2102 for a new document, 2103 for a stored one and, for another issuer's, the group right to edit
--   that issuer's documents (system 2500); the stored state read again under the row lock (6);
-- - a System document, and one past priced (4, 5), is not saved; every save leaves the document at 2 (some
--   row has no price row; no pricer) or 3 (every row priced, also a document without rows; the saving user
--   the pricer), its rows at 3 (a price row) or 1, as the state triggers hold for every other writer;
-- - the header checks and the day sequence are the controller's (dbo.SP_Buy_ControlerSaveDocuments): a
--   refusal it returns is a refusal; the number is taken last, once the header and rows are written, under
--   its series' lock (dbo.SP_Buy_NumberDocument);
-- - the row checks (dbo.Fun_Buy_FirstRowError) and repeated rows whatever the base option: one service twice
--   with no base row and no reference number to tell them apart (111: numbering the references mends it),
--   one base row twice (112); a row taken from a request row under that row's lock;
-- - what is never the client's: company, issuer, confirmer, System, RefMaster of a stored document, the
--   automatic pricing flag (by kind and base), the total, the modifier;
-- - kinds 1013 and 1014 (and only with right 1063): each row's invoice rate, amount and tax become its actual
--   price row (kind 2: RateFactor, TotFactor, SumTot, Tax, RialTax; Tot, the change it brings to the row's
--   other price rows, works out by the price rows' trigger); a rate and amount of 0 drop that price row, and
--   nothing else of the row's prices. A row whose amount pricing changed keeps its prices;
-- - the order links: the orders named in the header's "orders" (an array of order keys), else the user's
--   chosen orders (Tbl_Buy_SelectDocumentsBuy), each a confirmed goods purchase order (22), each once;
-- - then the rows' creditor accounts by service group (dbo.SP_Buy_AssignDocumentRows).
-- p_header: Tbl_Buy_HeadDocument's columns by name (RecNo 0 for a new document, DocumentNo 0 for the next
--   number, IndexState the state the window loaded, RecordVersion the version of 'buy.document' it read:
--   a document changed since, its rows, prices and links included, is refused). p_lines: the rows, the buffer's columns by name, in
--   order, with RateActual, TotRepair and RateRepair; null: the session user's buffer rows in Row order,
--   whose keys and states are written back.
-- Refusals: "کد خطا:" + code + two blanks + message for the document; SQLSTATE TL001 with the row's position
-- as DETAIL and a code as HINT for a row.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveDocument(jsonb, jsonb);
CREATE FUNCTION dbo.SP_Buy_SaveDocument(p_header jsonb, p_lines jsonb,
                                        OUT RecNo integer, OUT DocumentNo integer, OUT DayNo integer,
                                        OUT IndexState integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_actor record;
    v_company integer;
    v_user integer;
    v_kind integer := nullif(v_h ->> 'indexdocument', '')::integer;
    v_recno integer := coalesce(nullif(v_h ->> 'recno', '')::integer, 0);
    v_new boolean;
    v_old Tbl_Buy_HeadDocument%ROWTYPE;
    h Tbl_Buy_HeadDocument%ROWTYPE;
    v_staging boolean := p_lines IS NULL OR jsonb_typeof(p_lines) = 'null';
    v_prices boolean;
    v_writes_prices boolean;
    v_ctl record;
    v_asked Tbl_Buy_HeadDocument%ROWTYPE;
    v_bad record;
    v_count integer;
    v_key integer;
    v_orders integer[];
    v_text text;
BEGIN
    v_actor := Clr.Fun_Actor(nullif(v_h ->> 'company', '')::integer);
    v_company := v_actor.Company;
    v_user := v_actor.UserID;
    v_new := v_recno <= 0;
    IF v_kind IS NULL OR v_kind NOT IN (1013, 1014, 1016, 1017, 1091, 1092) THEN
        RAISE EXCEPTION 'نوع سند خرید خدمات نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE WHEN v_new THEN 2102 ELSE 2103 END);
    v_prices := v_user = 0 OR dbo.Fun_Buy_ServicePricesShown();
    v_writes_prices := v_prices AND v_kind IN (1013, 1014);

    h := jsonb_populate_record(NULL::Tbl_Buy_HeadDocument, v_h - 'orders');
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_company AND d.RecNo = v_recno FOR UPDATE;
        IF NOT FOUND OR v_old.IndexDocument <> v_kind THEN
            RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.'
                USING ERRCODE = 'no_data_found';
        END IF;
        IF NOT Clr.Fun_IssuerAllowed(v_company, v_user, v_old.IssuantID, 'Edit') THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF v_old.IndexState IS DISTINCT FROM coalesce(h.IndexState, v_old.IndexState) THEN
            RAISE EXCEPTION '%', 'کد خطا:6  وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد'
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_old.System = 1 THEN
            RAISE EXCEPTION '%', 'این سند توسط سیستم صادر شده است و قابل ویرایش نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_old.IndexState >= 4 THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || dbo.Fun_Buy_StateName(v_old.IndexState) || '" می باشد و قابل ویرایش نیست.'
                USING ERRCODE = 'check_violation';
        END IF;
        -- The rows are replaced by those sent: the document as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('buy.document', v_company, ARRAY[v_recno::text],
                                           (v_h ->> 'recordversion')::bigint);
    END IF;

    -- What the client does not decide.
    h.RecNo := v_recno;
    h.Company := v_company;
    h.IndexDocument := v_kind;
    h.FiscalYear := CASE WHEN v_new THEN h.FiscalYear ELSE v_old.FiscalYear END;
    h.IssuantID := CASE WHEN v_new THEN v_user ELSE v_old.IssuantID END;
    h.SeconderID := CASE WHEN v_new THEN 0 ELSE v_old.SeconderID END;
    h.PricerID := CASE WHEN v_new THEN 0 ELSE v_old.PricerID END;
    h.System := 0;
    h.RefMaster := CASE WHEN v_new THEN h.RefMaster ELSE v_old.RefMaster END;
    h.RegistryKey := CASE WHEN v_new THEN NULL ELSE v_old.RegistryKey END;
    h.IndexBase := coalesce(nullif(h.IndexBase, 0), 1000);
    h.AutoPrice := CASE WHEN dbo.Fun_Buy_AutoPrice(v_kind, h.IndexBase) THEN 1 ELSE 0 END;
    h.Selected := CASE WHEN v_kind IN (1013, 1014, 1091, 1092) THEN coalesce(h.Selected, 0) ELSE 0 END;
    h.TypeBase := coalesce(h.TypeBase, 0);
    h.RefSale := CASE WHEN h.TypeBase = 0 THEN nullif(h.RefSale, 0) END;
    h.RefDocument := CASE WHEN h.TypeBase = 1 THEN nullif(h.RefDocument, 0) END;
    h.RNFormal := nullif(h.RNFormal, 0);
    h.RNCostCenter := nullif(h.RNCostCenter, 0);
    h.RNProject := nullif(h.RNProject, 0);
    h.ModifyUser := session_user;
    h.ModifyDate := localtimestamp;
    -- Once an order or a contract is chosen the basis stays.
    IF NOT v_new AND h.TypeBase <> v_old.TypeBase AND (v_old.RefSale IS NOT NULL OR v_old.RefDocument IS NOT NULL) THEN
        RAISE EXCEPTION '%', 'کد خطا:21  مبنای خرید سند (ثبت سفارش یا قرارداد) قابل تغییر نیست.'
            USING ERRCODE = 'check_violation';
    END IF;

    -- The rows, and their checks.
    PERFORM dbo.SP_Buy_LoadLines(v_company, CASE WHEN v_staging THEN
                                     (SELECT coalesce(jsonb_agg(to_jsonb(t) ORDER BY t.Row, t.AutoNumber), '[]')
                                        FROM Tbl_Clr_TempExportation t
                                       WHERE t.Company = v_company AND t.UserID = v_user)
                                 ELSE p_lines END);
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Lines');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_ServiceLines');
    -- Without right 1063 the rows carry no figures: the stored prices stay as they are.
    IF NOT v_prices THEN
        UPDATE pg_temp.Tmp_Buy_ServiceLines SET Rate = NULL, Amount = NULL, Tax = NULL, Bad = false;
    END IF;
    -- Base rows taken (requests, warehouse service lines, sale and production order service rows): locked in key order before
    -- their open quantity is counted, as the rows' trigger locks them.
    PERFORM 1 FROM Tbl_Buy_DetailOrderBuy o
     WHERE o.Company = v_company
       AND o.DRecNo = ANY (ARRAY(SELECT l.RecNoAdvert FROM pg_temp.Tmp_Clr_Lines l
                                  WHERE l.IndexAdvert = 1171 AND l.RecNoAdvert > 0))
     ORDER BY o.DRecNo FOR UPDATE OF o;
    PERFORM 1 FROM Tbl_Clr_DetailDocument o
     WHERE o.Company = v_company
       AND o.DRecNo = ANY (ARRAY(SELECT l.RecNoAdvert FROM pg_temp.Tmp_Clr_Lines l
                                  WHERE l.IndexAdvert <> 1171 AND Clr.Fun_WarehouseBase(l.IndexAdvert)
                                    AND l.RecNoAdvert > 0))
     ORDER BY o.DRecNo FOR UPDATE OF o;
    PERFORM 1 FROM Sal.Tbl_DetailDocument o
     WHERE o.Company = v_company
       AND o.DRecNo = ANY (ARRAY(SELECT l.RecNoAdvert FROM pg_temp.Tmp_Clr_Lines l
                                  WHERE l.IndexAdvert BETWEEN 3000 AND 3999 AND l.RecNoAdvert > 0))
     ORDER BY o.DRecNo FOR UPDATE OF o;
    PERFORM 1 FROM Tbl_Por_DetailRequest o
     WHERE o.Company = v_company
       AND o.DRecNo = ANY (ARRAY(SELECT l.RecNoAdvert FROM pg_temp.Tmp_Clr_Lines l
                                  WHERE l.IndexAdvert = 4001 AND l.RecNoAdvert > 0))
     ORDER BY o.DRecNo FOR UPDATE OF o;
    -- A row taking a sale row carries that row's attribute values, whatever the caller sent.
    UPDATE pg_temp.Tmp_Clr_Lines l SET SerialObject = d.SerialObject
      FROM Sal.Tbl_DetailDocument d
     WHERE l.IndexAdvert BETWEEN 3000 AND 3999 AND l.RecNoAdvert > 0 AND d.Company = v_company
       AND d.DRecNo = l.RecNoAdvert AND l.SerialObject IS DISTINCT FROM d.SerialObject;
    SELECT * INTO v_bad FROM dbo.Fun_Buy_FirstRowError(v_company, v_kind, v_recno, h.DocumentDate);
    IF v_bad.Line IS NOT NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text,
            HINT = v_bad.Code::text;
    END IF;
    SELECT * INTO v_bad FROM Clr.Fun_FirstRepeatedRow(v_company, v_kind, h.IndexBase);
    IF v_bad.Line IS NOT NULL THEN
        SELECT s.ServiceCode INTO v_text FROM pg_temp.Tmp_Clr_Lines l
          JOIN Sal.Tbl_DefineService s ON s.Company = v_company AND s.RecNo = l.RNObject
         WHERE l.Line = v_bad.Line;
        RAISE EXCEPTION USING ERRCODE = 'TL001', DETAIL = v_bad.Line::text, HINT = v_bad.Code::text,
            MESSAGE = 'کد خطا:' || v_bad.Code || '  کد خدمت"' || coalesce(v_text, '') || '" تکراری می باشد.';
    END IF;
    -- Stored rows that go: not one a later document took or pricing changed (the rows' trigger holds the
    -- same), nor a posted one.
    IF NOT v_new THEN
        PERFORM 1 FROM Tbl_Buy_DetailDocument d WHERE d.Company = v_company AND d.RefRecNo = v_recno
         ORDER BY d.DRecNo FOR UPDATE OF d;
        SELECT dbo.Fun_Buy_RowHeldReason(v_company, d.DRecNo, v_kind) AS Reason INTO v_bad
          FROM Tbl_Buy_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = v_recno
           AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo = d.DRecNo)
           AND dbo.Fun_Buy_RowHeldReason(v_company, d.DRecNo, v_kind) IS NOT NULL
         LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', v_bad.Reason USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- The orders the document carries the costs of.
    IF v_h ? 'orders' THEN
        v_orders := ARRAY(SELECT DISTINCT (o.v #>> '{}')::integer
                            FROM jsonb_array_elements(CASE jsonb_typeof(v_h -> 'orders') WHEN 'array'
                                                           THEN v_h -> 'orders' ELSE '[]' END) o(v));
    ELSE
        v_orders := ARRAY(SELECT DISTINCT s.AdvertRecNo FROM Tbl_Buy_SelectDocumentsBuy s
                           WHERE s.Company = v_company AND s.UserID = v_user AND s.AdvertIndex = 1166);
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_orders) o(RecNo)
                WHERE NOT EXISTS (SELECT 1 FROM Clr.Tbl_HeadOrderBuy b WHERE b.Company = v_company AND b.RecNo = o.RecNo
                                     AND b.IndexDocument = 1166 AND b.IndexStatus = 2)) THEN
        RAISE EXCEPTION '%', 'کد خطا:22  سفارش انتخاب شده تایید شده نیست.' USING ERRCODE = 'check_violation';
    END IF;

    -- Header checks and day sequence: a refusal the controller returns stops the save. The number comes
    -- last (dbo.SP_Buy_NumberDocument): until then a new header has none, a stored one keeps its own.
    SELECT * INTO v_ctl FROM dbo.SP_Buy_ControlerSaveDocuments(to_jsonb(h));
    IF v_ctl.ErrorCode IS NULL OR v_ctl.ErrorCode <> 0 OR coalesce(v_ctl.ErrorMessages, '') <> '' THEN
        RAISE EXCEPTION '%', 'کد خطا:' || coalesce(v_ctl.ErrorCode, 0) || '  '
            || coalesce(nullif(v_ctl.ErrorMessages, ''), 'سند قابل ثبت نیست.') USING ERRCODE = 'check_violation';
    END IF;
    v_asked := h;
    h.DocumentNo := CASE WHEN NOT v_new THEN v_old.DocumentNo END;
    h.DayNo := v_ctl.DayNo;

    -- The header; a new one at 2 until its rows say (a document is never stored at 1).
    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_HeadDocument');
        h.IndexState := 2;
        h.SumPrice := 0;
        INSERT INTO Tbl_Buy_HeadDocument SELECT h.*;
    ELSE
        h.IndexState := v_old.IndexState;
        h.SumPrice := v_old.SumPrice;
        UPDATE Tbl_Buy_HeadDocument d
           SET DayNo = h.DayNo, NoDetection = h.NoDetection, DocumentDate = h.DocumentDate,
               DateDetection = h.DateDetection, IndexBase = h.IndexBase, RNFormal = h.RNFormal,
               RNGroupFormal = h.RNGroupFormal, RNCostCenter = h.RNCostCenter, RNGroupCostFormal = h.RNGroupCostFormal,
               RNProject = h.RNProject, RNGroupProjectFormal = h.RNGroupProjectFormal, TypeBase = h.TypeBase,
               RefSale = h.RefSale, RefDocument = h.RefDocument, AutoPrice = h.AutoPrice, FullDes = h.FullDes,
               Selected = h.Selected, ModifyUser = h.ModifyUser, ModifyDate = h.ModifyDate
         WHERE d.Company = v_company AND d.RecNo = h.RecNo;
    END IF;

    -- Rows: those that went (their price rows go with them), the stored ones, the new ones with new keys.
    IF NOT v_new THEN
        DELETE FROM Tbl_Buy_DetailDocument d
         WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
           AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo = d.DRecNo);
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_Lines l WHERE l.DRecNo = 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_DetailDocument', v_count);
        UPDATE pg_temp.Tmp_Clr_Lines l SET DRecNo = v_key + k.n - 1
          FROM (SELECT t.Line, row_number() OVER (ORDER BY t.Line) AS n FROM pg_temp.Tmp_Clr_Lines t
                 WHERE t.DRecNo = 0) k
         WHERE k.Line = l.Line;
        INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RecNoAdvert, IndexAdvert, AdvertNo,
            RNBarCode, RNService, RNScruple, Value, PriValue, ForValue, ValueTotal, RNDFormal, RNDCostCenter,
            RNDProject, DRNGroupFormal, DRNGroupCostFormal, DRNGroupProjectFormal, RecNoReceipt, IndexReceipt,
            NoReceipt, PrDate, ExDate, ConfDate, Des, DIndexState, RefWeight, SerialObject, DetectNumber,
            MethodsCode, AccRNMoein, DDocumentDate, DDayNo, DFiscalYear, DIndexDocument)
        SELECT l.DRecNo, h.RecNo, v_company, l.Line, l.RecNoAdvert, l.IndexAdvert, l.AdvertNo, l.RNBarCode,
               l.RNObject, l.RNScruple, l.Value, round(l.PriValue, 3), round(l.ForValue, 3), l.ValueTotal,
               l.RNFormal, l.RNCostCenter, l.RNProject, l.DRNGroupFormal, l.DRNGroupCostFormal,
               l.DRNGroupProjectFormal, l.RecNoReceipt, l.IndexReceipt, l.NoReceipt, l.PrDate, l.ExDate, l.ConfDate,
               l.Des, 1, nullif(l.RefWeight, 0), l.SerialObject, l.DetectNumber, l.MethodsCode, l.AccRNMoein,
               h.DocumentDate, h.DayNo, h.FiscalYear, v_kind
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE l.DRecNo >= v_key AND l.DRecNo < v_key + v_count
         ORDER BY l.Line;
    END IF;
    IF NOT v_new THEN
        UPDATE Tbl_Buy_DetailDocument d
           SET Row = l.Line, RecNoAdvert = l.RecNoAdvert, IndexAdvert = l.IndexAdvert, AdvertNo = l.AdvertNo,
               RNBarCode = l.RNBarCode, RNService = l.RNObject, RNScruple = l.RNScruple, Value = l.Value,
               PriValue = round(l.PriValue, 3), ForValue = round(l.ForValue, 3), ValueTotal = l.ValueTotal,
               RNDFormal = l.RNFormal, RNDCostCenter = l.RNCostCenter, RNDProject = l.RNProject,
               DRNGroupFormal = l.DRNGroupFormal, DRNGroupCostFormal = l.DRNGroupCostFormal,
               DRNGroupProjectFormal = l.DRNGroupProjectFormal, RecNoReceipt = l.RecNoReceipt,
               IndexReceipt = l.IndexReceipt, NoReceipt = l.NoReceipt, PrDate = l.PrDate, ExDate = l.ExDate,
               ConfDate = l.ConfDate, Des = l.Des, RefWeight = nullif(l.RefWeight, 0), SerialObject = l.SerialObject,
               DetectNumber = l.DetectNumber, MethodsCode = l.MethodsCode,
               AccRNMoein = coalesce(l.AccRNMoein, d.AccRNMoein), DDocumentDate = h.DocumentDate, DDayNo = h.DayNo,
               DFiscalYear = h.FiscalYear
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE d.Company = v_company AND d.DRecNo = l.DRecNo AND d.RefRecNo = h.RecNo
           AND (v_key IS NULL OR l.DRecNo < v_key OR l.DRecNo >= v_key + v_count)
           AND (d.Row, d.RecNoAdvert, d.IndexAdvert, d.AdvertNo, d.RNBarCode, d.RNService, d.RNScruple, d.Value,
                d.ValueTotal, d.RNDFormal, d.RNDCostCenter, d.RNDProject, d.DRNGroupFormal, d.DRNGroupCostFormal,
                d.DRNGroupProjectFormal, d.RecNoReceipt, d.IndexReceipt, d.NoReceipt, d.PrDate, d.ExDate,
                d.ConfDate, d.Des, d.RefWeight, d.SerialObject, d.DetectNumber, d.MethodsCode, d.DDocumentDate,
                d.DDayNo, d.DFiscalYear)
               IS DISTINCT FROM
               (l.Line, l.RecNoAdvert, l.IndexAdvert, l.AdvertNo, l.RNBarCode, l.RNObject, l.RNScruple, l.Value,
                l.ValueTotal, l.RNFormal, l.RNCostCenter, l.RNProject, l.DRNGroupFormal, l.DRNGroupCostFormal,
                l.DRNGroupProjectFormal, l.RecNoReceipt, l.IndexReceipt, l.NoReceipt, l.PrDate, l.ExDate,
                l.ConfDate, l.Des, nullif(l.RefWeight, 0), l.SerialObject, l.DetectNumber, l.MethodsCode,
                h.DocumentDate, h.DayNo, h.FiscalYear);
    END IF;

    -- Actual price rows of the purchases, from the rows' invoice figures; a row whose amount pricing changed
    -- keeps its prices.
    IF v_writes_prices THEN
        IF to_regclass('pg_temp.tmp_buy_serviceprices') IS NULL THEN
            -- Not the invoice save's Tmp_Buy_Prices, of other columns: one session may call both.
            CREATE TEMP TABLE Tmp_Buy_ServicePrices (DRecNo integer, Rate numeric, Amount numeric, Tax numeric,
                                                     PriceRecNo integer) ON COMMIT DELETE ROWS;
        END IF;
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_ServicePrices');
        DELETE FROM pg_temp.Tmp_Buy_ServicePrices;
        INSERT INTO pg_temp.Tmp_Buy_ServicePrices
        SELECT l.DRecNo, coalesce(p.Rate, 0),
               coalesce(p.Amount, CASE WHEN l.Value <> 0 THEN round(coalesce(p.Rate, 0) * l.Value, 0) ELSE 0 END),
               coalesce(p.Tax, 0),
               (SELECT x.RecNo FROM Tbl_Buy_DetailPrice x
                 WHERE x.Company = v_company AND x.RefRecNo = l.DRecNo AND x.IndexKind = 2 LIMIT 1)
          FROM pg_temp.Tmp_Clr_Lines l
          JOIN pg_temp.Tmp_Buy_ServiceLines p ON p.Line = l.Line
         WHERE dbo.Fun_Buy_RowHeldReason(v_company, l.DRecNo, v_kind) IS NULL
            OR NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice x WHERE x.Company = v_company AND x.RefRecNo = l.DRecNo);
        DELETE FROM Tbl_Buy_DetailPrice x
         USING pg_temp.Tmp_Buy_ServicePrices t
         WHERE x.Company = v_company AND x.RecNo = t.PriceRecNo AND t.Rate = 0 AND t.Amount = 0;
        UPDATE Tbl_Buy_DetailPrice x
           SET Date = h.DocumentDate, FactorDate = h.DocumentDate, RateFactor = t.Rate, TotFactor = t.Amount,
               SumTot = t.Amount, CostCarry = 0, Tax = t.Tax, RialTax = round(t.Amount * t.Tax / 100, 3)
          FROM pg_temp.Tmp_Buy_ServicePrices t
         WHERE x.Company = v_company AND x.RecNo = t.PriceRecNo AND (t.Rate <> 0 OR t.Amount <> 0)
           AND (x.Date, x.FactorDate, x.RateFactor, x.TotFactor, x.SumTot, x.CostCarry, x.Tax, x.RialTax)
               IS DISTINCT FROM (h.DocumentDate, h.DocumentDate, t.Rate, t.Amount, t.Amount, 0::numeric, t.Tax,
                                 round(t.Amount * t.Tax / 100, 3));
        SELECT count(*) INTO v_count FROM pg_temp.Tmp_Buy_ServicePrices t
         WHERE t.PriceRecNo IS NULL AND (t.Rate <> 0 OR t.Amount <> 0);
        IF v_count > 0 THEN
            v_key := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_DetailPrice', v_count);
            INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority, Date, FactorDate,
                                             RateFactor, TotFactor, SumTot, Tax, RialTax, CostCarry)
            SELECT v_key + row_number() OVER (ORDER BY t.DRecNo) - 1, v_company, t.DRecNo, 2, 1, h.DocumentDate,
                   h.DocumentDate, t.Rate, t.Amount, t.Amount, t.Tax, round(t.Amount * t.Tax / 100, 3), 0
              FROM pg_temp.Tmp_Buy_ServicePrices t
             WHERE t.PriceRecNo IS NULL AND (t.Rate <> 0 OR t.Amount <> 0);
        END IF;
    END IF;

    -- Order links, as chosen.
    DELETE FROM Tbl_Buy_DocumentsOrderBuy o
     WHERE o.Company = v_company AND o.RefRecNo = h.RecNo AND NOT (o.AdvertRecNo = ANY (v_orders) AND o.AdvertIndex = 1166);
    INSERT INTO Tbl_Buy_DocumentsOrderBuy (Company, RefRecNo, IndexDocument, AdvertRecNo, AdvertIndex)
    SELECT v_company, h.RecNo, v_kind, o.RecNo, 1166 FROM unnest(v_orders) o(RecNo)
    ON CONFLICT DO NOTHING;

    -- States: a row with a price row is priced (3), else temporary (1); the document priced when every row
    -- is (the saving user its pricer), else confirmed. The total: the rows' invoice amounts. States are
    -- written by the steps alone ('Buy.ServiceStates').
    PERFORM Main.SP_SwitchRule('Buy.ServiceStates', true);
    UPDATE Tbl_Buy_DetailDocument d
       SET DIndexState = CASE WHEN EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company
                                              AND p.RefRecNo = d.DRecNo) THEN 3 ELSE 1 END
     WHERE d.Company = v_company AND d.RefRecNo = h.RecNo
       AND d.DIndexState IS DISTINCT FROM CASE WHEN EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company
                                                              AND p.RefRecNo = d.DRecNo) THEN 3 ELSE 1 END;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                WHERE d.Company = v_company AND d.RefRecNo = h.RecNo AND d.DIndexState <= 2) THEN
        h.IndexState := 2;
        h.PricerID := 0;
    ELSE
        h.IndexState := 3;
        h.PricerID := v_user;
    END IF;
    -- The number last, with the states and total: the series waits only for what is left of this save.
    h.DocumentNo := dbo.SP_Buy_NumberDocument(v_asked, v_new, v_old.DocumentNo);
    UPDATE Tbl_Buy_HeadDocument d
       SET DocumentNo = h.DocumentNo, IndexState = h.IndexState, PricerID = h.PricerID,
           SumPrice = coalesce((SELECT sum(p.TotFactor) FROM Tbl_Buy_DetailDocument r
                                  JOIN Tbl_Buy_DetailPrice p ON p.Company = r.Company AND p.RefRecNo = r.DRecNo
                                                            AND p.IndexKind = 2
                                 WHERE r.Company = v_company AND r.RefRecNo = h.RecNo), 0)
     WHERE d.Company = v_company AND d.RecNo = h.RecNo;
    PERFORM Main.SP_SwitchRule('Buy.ServiceStates', false);
    -- The rows' creditor accounts by service group, after every save, whoever saves.
    PERFORM dbo.SP_Buy_AssignDocumentRows(v_company, h.RecNo);

    -- The buffer: new keys and states written back, nothing left marked as changed.
    IF v_staging THEN
        UPDATE Tbl_Clr_TempExportation t
           SET DRecNo = l.DRecNo, Row = l.Line, SaveRecord = 0, DIndexState = d.DIndexState
          FROM pg_temp.Tmp_Clr_Lines l
          JOIN Tbl_Buy_DetailDocument d ON d.Company = v_company AND d.DRecNo = l.DRecNo
         WHERE t.AutoNumber = l.AutoNumber AND t.Company = v_company AND t.UserID = v_user;
        UPDATE Tbl_Buy_SelectDocumentsBuy s SET RefRecNo = h.RecNo, IndexDocument = v_kind
         WHERE s.Company = v_company AND s.UserID = v_user;
    END IF;
    RecNo := h.RecNo;
    DocumentNo := h.DocumentNo;
    DayNo := h.DayNo;
    IndexState := h.IndexState;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveDocument(jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveDocument(jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveDocument IS
    'Saves a service purchase document with its rows, actual price rows and order links in one call; returns its RecNo, number, day number and state. Called by BuyDocumentsData::fSave.';
