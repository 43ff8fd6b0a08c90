-- Saves the declaration the session's user has on screen: a new one (p_recno 0, right 3116) numbered under
-- the numbering lock as the highest number of the fiscal year plus one, or a temporary one changed (right
-- 3117). Its rows become the session's scratch rows (Sal.Tbl_TempSalePrice) in their order: a scratch row with
-- DRecNo 0 is added under a new key, one with a DRecNo keeps it, a stored row missing from them goes. A group
-- or customer of 0 is stored as none; a row without a price type takes 2. Each scratch row is checked before
-- anything is written; a refusal names the row and column in its detail ("row N column Name"). What the
-- state triggers refuse (a row a sale row names, later sales and declarations, overlapping ranges) refuses
-- the save with their message. Returns the key and the number.
-- With p_store the declaration is the shop's (IsStore): in the base currency, for every sale centre and
-- process, not following a foreign currency, its rows' LowQty and HighQty the discount and tax percentages
-- (0 to 100, none as 0); a declaration is saved only as the kind it was made.
-- A change carries p_version, the record version of 'sal.pricelist' its window read with it
-- (Main.Fun_RecordVersion): a declaration changed since (its rows by a bulk change, another user's save, a
-- status step) is refused.
DROP FUNCTION IF EXISTS Sal.SP_SaveSalePrice(integer, varchar, varchar, integer, integer, integer, integer,
                                             smallint, integer, varchar, numeric, text, integer);
DROP FUNCTION IF EXISTS Sal.SP_SaveSalePrice(integer, varchar, varchar, integer, integer, integer, integer,
                                             smallint, integer, varchar, numeric, text, integer, boolean);
CREATE OR REPLACE FUNCTION Sal.SP_SaveSalePrice(p_recno integer, p_fiscal_year varchar, p_start varchar,
                                                p_valuta integer, p_center integer, p_method integer,
                                                p_process integer, p_change_valuta smallint, p_rn_valuta integer,
                                                p_name_valuta varchar, p_rate_s numeric, p_des text,
                                                p_company integer DEFAULT NULL, p_store boolean DEFAULT false,
                                                p_version bigint DEFAULT NULL)
RETURNS TABLE (RecNo integer, DocumentNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_key integer := coalesce(p_recno, 0);
    v_no integer;
    v_old record;
    v_bad record;
    v_first integer;
    v_count integer;
    v_store boolean := coalesce(p_store, false);
    v_valuta integer := p_valuta;
    v_center integer := p_center;
    v_process integer := p_process;
    v_change smallint := p_change_valuta;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_key = 0 THEN 3116 ELSE 3117 END);
    -- the later-use lock before the declaration's row, in the order the status steps take them
    PERFORM Sal.SP_LockSalePriceItems(v_actor.Company);
    IF v_store THEN
        SELECT v.RecNo INTO v_valuta FROM dbo.Tbl_Acc_DefineValuta v
         WHERE v.Company = v_actor.Company AND v.CodeValuta = 1;
        v_center := NULL;
        v_process := NULL;
        v_change := 0;
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_start), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر است.' USING ERRCODE = 'check_violation', DETAIL = 'column StartDate';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineValuta v WHERE v.Company = v_actor.Company AND v.RecNo = v_valuta) THEN
        RAISE EXCEPTION 'لطفا نوع ارز را وارد نمایید.' USING ERRCODE = 'check_violation', DETAIL = 'column RefValuta';
    END IF;
    IF v_key <> 0 THEN
        SELECT h.* INTO v_old FROM Sal.Tbl_HeadSalePrice h
         WHERE h.Company = v_actor.Company AND h.RecNo = v_key FOR UPDATE;
        IF NOT FOUND OR v_old.IsStore <> v_store THEN
            RAISE EXCEPTION 'اعلامیه قیمت یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('sal.pricelist', v_actor.Company, ARRAY[v_key::text], p_version);
        IF v_old.IndexStatus <> 1 THEN
            RAISE EXCEPTION '%', 'اعلامیه قیمت در وضعیت "' || Sal.Fun_StatusName(v_old.IndexStatus)
                || '" می باشد و قابل ویرایش نیست.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- The rows, each checked before anything is written.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Sal_SalePriceRows (
        Row integer, DRecNo integer, KindOfService smallint, RefObject integer, RefScruple integer,
        RNBarCode integer, RefGroup integer, RefCustomer integer, LowQty numeric, HighQty numeric, Rate numeric,
        IndexTypePrice smallint, PricePercent numeric) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Sal_SalePriceRows');
    DELETE FROM Tmp_Sal_SalePriceRows;
    INSERT INTO Tmp_Sal_SalePriceRows
    SELECT row_number() OVER (ORDER BY t.Row, t.AutoNumber), coalesce(t.DRecNo, 0), coalesce(t.KindOfService, 1),
           t.RefObject, t.RefScruple, t.RNBarCode, nullif(t.RefGroup, 0), nullif(t.RefCustomer, 0),
           CASE WHEN v_store THEN coalesce(t.LowQty, 0) ELSE t.LowQty END,
           CASE WHEN v_store THEN coalesce(t.HighQty, 0) ELSE t.HighQty END, t.Rate, coalesce(t.IndexTypePrice, 2), coalesce(t.PricePercent, 0)
      FROM Sal.Tbl_TempSalePrice t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid();
    -- The first failing check of the first failing row, with the column the window shows it in.
    SELECT t.Row, e.Error, e.Col INTO v_bad
      FROM Tmp_Sal_SalePriceRows t
     CROSS JOIN LATERAL (
           SELECT c.Error, c.Col
             FROM (VALUES
                   (1, t.RefObject IS NULL, 'کد کالا را وارد کنید', 'ObjectCode'),
                   (2, t.KindOfService NOT IN (1, 2)
                       OR (t.KindOfService = 1 AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineObject o
                                                                WHERE o.Company = v_actor.Company
                                                                  AND o.RecNo = t.RefObject))
                       OR (t.KindOfService = 2 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s
                                                                WHERE s.Company = v_actor.Company
                                                                  AND s.RecNo = t.RefObject AND s.KindService = 2)),
                    'محصول ردیف یافت نشد.', 'ObjectCode'),
                   (3, t.RefScruple IS NULL, 'واحد سنجش را وارد کنید', 'ScrupleName'),
                   (4, (t.KindOfService = 1 AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineObject o
                                                             WHERE o.Company = v_actor.Company AND o.RecNo = t.RefObject
                                                               AND t.RefScruple IN (o.RNScruple, o.RNSecScruple)))
                       OR (t.KindOfService = 2 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s
                                                                WHERE s.Company = v_actor.Company
                                                                  AND s.RecNo = t.RefObject
                                                                  AND s.RNScruple = t.RefScruple)),
                    'واحد سنجش از واحدهای محصول نیست.', 'ScrupleName'),
                   (5, NOT v_store AND coalesce(t.LowQty, 0) = 0, 'از مقدار را وارد کنید.', 'LowQty'),
                   (6, NOT v_store AND coalesce(t.HighQty, 0) = 0, 'تا مقدار را وارد کنید.', 'HighQty'),
                   (7, NOT v_store AND (t.LowQty < 0 OR t.HighQty < t.LowQty), 'از مقدار بیشتر از تا مقدار است.',
                    'HighQty'),
                   (5, v_store AND NOT t.LowQty BETWEEN 0 AND 100, 'درصد تخفیف باید بین 0 و 100 باشد.', 'LowQty'),
                   (6, v_store AND NOT t.HighQty BETWEEN 0 AND 100, 'درصد مالیات باید بین 0 و 100 باشد.', 'HighQty'),
                   (8, NOT (coalesce(t.Rate, 0) > 0 OR t.PricePercent > 0) OR t.Rate < 0 OR t.PricePercent < 0,
                    'فی را وارد کنید.', 'Rate'),
                   (9, t.IndexTypePrice NOT IN (1, 2), 'نوع قیمت نامعتبر است.', 'TypePrice'),
                   (10, t.RefGroup IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomer g
                                                                WHERE g.Company = v_actor.Company
                                                                  AND g.RecNo = t.RefGroup),
                    'گروه مشتری یافت نشد.', 'GroupName'),
                   (11, t.RefCustomer IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer c
                                                                   WHERE c.Company = v_actor.Company
                                                                     AND c.RecNo = t.RefCustomer),
                    'مشتری یافت نشد.', 'NameCustomer'),
                   (12, t.DRecNo <> 0 AND (v_key = 0 OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice d
                                                                     WHERE d.Company = v_actor.Company
                                                                       AND d.DRecNo = t.DRecNo AND d.RefRecNo = v_key)
                                           OR (SELECT count(*) FROM Tmp_Sal_SalePriceRows u WHERE u.DRecNo = t.DRecNo) > 1),
                    'ردیف اعلامیه قیمت یافت نشد.', 'Row')) AS c(n, Bad, Error, Col)
            WHERE coalesce(c.Bad, false)
            ORDER BY c.n LIMIT 1) e
     ORDER BY t.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', v_bad.Error USING ERRCODE = 'check_violation',
            DETAIL = format('row %s column %s', v_bad.Row, v_bad.Col);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tmp_Sal_SalePriceRows) THEN
        RAISE EXCEPTION 'کد کالا را وارد کنید' USING ERRCODE = 'check_violation', DETAIL = 'row 1 column ObjectCode';
    END IF;

    IF v_key = 0 THEN
        -- Numbers run per fiscal year: only that year's series waits.
        PERFORM Main.SP_LockNumberSeries(v_actor.Company, 'Sal.Tbl_HeadSalePrice.DocumentNo', 'Y' || p_fiscal_year);
        SELECT coalesce(max(h.DocumentNo), 0) + 1 INTO v_no FROM Sal.Tbl_HeadSalePrice h
         WHERE h.Company = v_actor.Company AND h.FiscalYear = p_fiscal_year;
        IF v_no < 1 OR v_no > 1000000000 THEN
            RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        v_key := Main.Fun_TakeKeys(v_actor.Company, 'Sal', 'Tbl_HeadSalePrice', 1);
        INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,
                                           RefSaleCenter, RefSaleMethod, RefProcess, RefIssuant, RefSeconder,
                                           IndexStatus, ChangeValuta, RNValuta, NameValuta, RateS, FullDes,
                                           IsStore)
        VALUES (v_actor.Company, v_key, p_fiscal_year, v_no, p_start, v_valuta, nullif(v_center, 0),
                nullif(p_method, 0), nullif(v_process, 0), v_actor.UserID, NULL, 1, coalesce(v_change, 0),
                CASE WHEN v_change = 1 THEN p_rn_valuta END, CASE WHEN v_change = 1 THEN p_name_valuta END,
                CASE WHEN v_change = 1 THEN p_rate_s END, p_des, v_store);
    ELSE
        v_no := v_old.DocumentNo;
        UPDATE Sal.Tbl_HeadSalePrice h
           SET StartDate = p_start, RefValuta = v_valuta, RefSaleCenter = nullif(v_center, 0),
               RefSaleMethod = nullif(p_method, 0), RefProcess = nullif(v_process, 0),
               ChangeValuta = coalesce(v_change, 0),
               RNValuta = CASE WHEN v_change = 1 THEN p_rn_valuta END,
               NameValuta = CASE WHEN v_change = 1 THEN p_name_valuta END,
               RateS = CASE WHEN v_change = 1 THEN p_rate_s END, FullDes = p_des
         WHERE h.Company = v_actor.Company AND h.RecNo = v_key
           AND (h.StartDate, h.RefValuta, h.RefSaleCenter, h.RefSaleMethod, h.RefProcess, h.ChangeValuta, h.RNValuta,
                h.NameValuta, h.RateS, h.FullDes)
               IS DISTINCT FROM
               (p_start::varchar, v_valuta, nullif(v_center, 0), nullif(p_method, 0), nullif(v_process, 0),
                coalesce(v_change, 0)::smallint, CASE WHEN v_change = 1 THEN p_rn_valuta END,
                (CASE WHEN v_change = 1 THEN p_name_valuta END)::varchar,
                (CASE WHEN v_change = 1 THEN p_rate_s END)::numeric, p_des);
        DELETE FROM Sal.Tbl_DetailSalePrice d
         WHERE d.Company = v_actor.Company AND d.RefRecNo = v_key
           AND NOT EXISTS (SELECT 1 FROM Tmp_Sal_SalePriceRows t WHERE t.DRecNo = d.DRecNo);
        UPDATE Sal.Tbl_DetailSalePrice d
           SET Row = t.Row, KindOfService = t.KindOfService, RefObject = t.RefObject, RefScruple = t.RefScruple,
               RNBarCode = t.RNBarCode, RefGroup = t.RefGroup, RefCustomer = t.RefCustomer, LowQty = t.LowQty,
               HighQty = t.HighQty, Rate = coalesce(t.Rate, 0), IndexTypePrice = t.IndexTypePrice,
               PricePercent = t.PricePercent
          FROM Tmp_Sal_SalePriceRows t
         WHERE d.Company = v_actor.Company AND d.RefRecNo = v_key AND d.DRecNo = t.DRecNo
           AND (d.Row, d.KindOfService, d.RefObject, d.RefScruple, d.RNBarCode, d.RefGroup, d.RefCustomer, d.LowQty,
                d.HighQty, d.Rate, d.IndexTypePrice, d.PricePercent)
               IS DISTINCT FROM
               (t.Row, t.KindOfService, t.RefObject, t.RefScruple, t.RNBarCode, t.RefGroup, t.RefCustomer, t.LowQty,
                t.HighQty, coalesce(t.Rate, 0), t.IndexTypePrice, t.PricePercent);
    END IF;
    SELECT count(*)::integer INTO v_count FROM Tmp_Sal_SalePriceRows t WHERE t.DRecNo = 0;
    IF v_count > 0 THEN
        v_first := Main.Fun_TakeKeys(v_actor.Company, 'Sal', 'Tbl_DetailSalePrice', v_count);
        INSERT INTO Sal.Tbl_DetailSalePrice (DRecNo, RefRecNo, Company, Row, KindOfService, RefObject, RefScruple,
                                             RNBarCode, RefGroup, RefCustomer, LowQty, HighQty, Rate, IndexTypePrice,
                                             DIndexStatus, PricePercent)
        SELECT v_first + row_number() OVER (ORDER BY t.Row) - 1, v_key, v_actor.Company, t.Row, t.KindOfService,
               t.RefObject, t.RefScruple, t.RNBarCode, t.RefGroup, t.RefCustomer, t.LowQty, t.HighQty,
               coalesce(t.Rate, 0), t.IndexTypePrice, 1, t.PricePercent
          FROM Tmp_Sal_SalePriceRows t WHERE t.DRecNo = 0;
    END IF;
    RecNo := v_key;
    DocumentNo := v_no;
    RETURN NEXT;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveSalePrice(integer, varchar, varchar, integer, integer, integer, integer, smallint,
                                            integer, varchar, numeric, text, integer, boolean, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveSalePrice(integer, varchar, varchar, integer, integer, integer, integer,
                                               smallint, integer, varchar, numeric, text, integer, boolean, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveSalePrice IS
    'Saves the session''s declaration on screen (header and scratch rows), new or temporary. Called by the declaration window.';
