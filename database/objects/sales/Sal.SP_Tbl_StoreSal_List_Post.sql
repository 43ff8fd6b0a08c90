-- The one writer of the older shop's sales, in the caller's transaction; p_mychang picks the operation:
--   "0" add a row (the header made first, open and numbered, when the sale has none), "1" change the row
--   p_myradif, "3" delete that row, "4" delete the sale, "10" store the header without a row (right 3390);
--   "2" temporary payment, "5" payment (3391); "6" return of the whole paid sale (3392).
-- Company and user come from the session: the user arguments are not read. The header is locked first, so
-- two cashiers on one sale queue and the second sees the first's rows and state; the state triggers
-- (Sal.Trg_StoreSal_State, Sal.Trg_StoreSal_Parts_State) hold the same rules for every other writer.
-- A payment is refused when the stock does not cover the sale (Sal.SpSal_RemainObjectForSal): then only a
-- temporary payment is taken. The payment issues the sale's warehouse delivery (kind 1124), the return the
-- matching return note (1044), one a warehouse, through the warehouse's own save with the user's rights
-- there; the stock moves under its rows' locks, so two sales taking the last unit at once cannot both pay.
-- Every change of the rows values the quantity factors' gifts again (Sal.SP_StoreSal_GiftsFollowRows), and
-- a payment refuses a gift still without a price. Amounts of a row: OrganFee the organisation's share (Per2 per cent) of Qty x Rate in whole rials, CustomerFee
-- the rest with the row's additions and less its deductions. p_version: the sale's version (sal.storesal)
-- as the till read it, null for a sale the till started and has not stored yet; checked under the sale's
-- lock, so a step on a sale another cashier changed since is refused (SQLSTATE TV001). Result: the sale's
-- number (no).
DROP FUNCTION IF EXISTS Sal.SP_Tbl_StoreSal_List_Post(integer, integer, integer, integer, integer, numeric, numeric,
    integer, integer, integer, varchar, varchar, varchar, varchar, integer, integer, integer, integer, integer,
    varchar, varchar, integer, integer, integer, varchar, varchar, varchar, varchar, integer, integer, integer,
    integer);
CREATE OR REPLACE FUNCTION Sal.SP_Tbl_StoreSal_List_Post(
    p_refrecno integer, p_company integer, p_rncellar integer, p_rnobject integer, p_rnscruple integer,
    p_qty numeric, p_rate numeric, p_rnbarcode integer, p_userid integer, p_rncustomer integer,
    p_cumtomby varchar, p_fiscalyear varchar, p_mydate varchar, p_mychang varchar, p_myradif integer,
    p_rnsaltype integer, p_per1 integer, p_per2 integer, p_itemkind integer, p_mycomment varchar,
    p_saltime varchar, p_isreject integer, p_rejectuser integer, p_paieduser integer, p_paiedtime varchar,
    p_paieddate varchar, p_rejecttime varchar, p_rejectdate varchar, p_refprocess integer,
    p_refsalecenter integer, p_refsalemethod integer, p_refdeliverysite integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer;
    v_op text := btrim(coalesce(p_mychang, ''));
    h Sal.Tbl_StoreSal%ROWTYPE;
    v_found boolean;
    v_right integer;
    v_radif integer;
    v_qty numeric := p_qty;
    v_per1 integer := coalesce(p_per1, 100);
    v_cellar integer := nullif(p_rncellar, 0);
    v_object integer := p_rnobject;
    v_scruple integer := nullif(p_rnscruple, 0);
    v_barcode integer := nullif(p_rnbarcode, 0);
    v_row Sal.Tbl_StoreSal_List%ROWTYPE;
    v_check record;
    v_date varchar;
BEGIN
    v_company := v_actor.Company;
    v_right := CASE WHEN v_op IN ('0', '1', '3', '4', '10') THEN 3390 WHEN v_op IN ('2', '5') THEN 3391
                    WHEN v_op = '6' THEN 3392 END;
    IF v_right IS NULL THEN
        RAISE EXCEPTION 'operation % of a shop sale', p_mychang USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(v_right) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;

    SELECT * INTO h FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_refrecno FOR UPDATE;
    v_found := FOUND;
    -- A sale the till read as stored is held to its version, gone as well; a new one has none yet.
    IF v_found OR p_version IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('sal.storesal', v_company, ARRAY[p_refrecno::text], p_version, v_op = '4');
    END IF;

    IF v_op IN ('0', '10') AND NOT v_found OR v_op = '10' THEN
        -- The header: a date in the fiscal year, an active customer, a sale type of the user's.
        IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                        WHERE y.Company = v_company AND y.StartFiscalYear = p_fiscalyear
                          AND p_mydate COLLATE "C" BETWEEN (y.StartFiscalYear COLLATE "C") AND (y.EndFiscalYear COLLATE "C")) THEN
            RAISE EXCEPTION '%', 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        PERFORM 1 FROM Sal.Tbl_DefineCustomer c
         WHERE c.Company = v_company AND c.RecNo = p_rncustomer AND c.IsActive = 1 FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'مشتری را انتخاب کنید' USING ERRCODE = 'check_violation';
        END IF;
        PERFORM 1 FROM Sal.Tbl_salType t
         WHERE t.Company = v_company AND t.RecNo = p_rnsaltype
           AND (Main.Fun_IsInstallationRole()
                OR EXISTS (SELECT 1 FROM Sal.Tbl_salType_User u
                            WHERE u.Company = t.Company AND u.refrecno = t.RecNo AND u.userid = v_actor.UserID))
           FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'شما به نوع فروش دسترسی ندارید' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT v_found THEN
            PERFORM Main.SP_LockNumberSeries(v_company, 'Sal.Tbl_StoreSal.no', p_fiscalyear);
            INSERT INTO Sal.Tbl_StoreSal (Company, RecNo, no, FiscalYear, MyDate, SalTime, UserId, CustomCode,
                                          CumtomBy, RNSalType, CellarCode, Stat, RefSaleCenter, RefSaleMethod,
                                          RefDeliverySite)
            VALUES (v_company, p_refrecno,
                    coalesce((SELECT max(s.no) FROM Sal.Tbl_StoreSal s
                               WHERE s.Company = v_company AND s.FiscalYear = p_fiscalyear), 0) + 1,
                    p_fiscalyear, p_mydate, p_saltime, v_actor.UserID, p_rncustomer::text, p_cumtomby,
                    p_rnsaltype, nullif(p_rncellar, 0)::text, 1, nullif(p_refsalecenter, 0),
                    nullif(p_refsalemethod, 0), nullif(p_refdeliverysite, 0))
            RETURNING * INTO h;
        ELSE
            UPDATE Sal.Tbl_StoreSal s SET CustomCode = p_rncustomer::text, RNSalType = p_rnsaltype,
                                          CumtomBy = p_cumtomby
             WHERE s.Company = v_company AND s.RecNo = p_refrecno
            RETURNING * INTO h;
        END IF;
        IF v_op = '10' THEN
            RETURN h.no;
        END IF;
    ELSIF NOT v_found THEN
        RAISE EXCEPTION '%', 'مشکلی در ثبت بوجود آمده است' USING ERRCODE = 'no_data_found',
            DETAIL = format('shop sale %s', p_refrecno);
    END IF;

    IF v_op IN ('0', '1') THEN
        IF h.Stat IS DISTINCT FROM 1 THEN
            RAISE EXCEPTION '%', 'برای این فروش قبض صادر شده و قابل تغییر نمی باشد' USING ERRCODE = 'check_violation';
        END IF;
        IF p_itemkind = 1 THEN
            -- A service: one of it, wholly the customer's, from no warehouse.
            PERFORM 1 FROM Sal.Tbl_DefineService s WHERE s.Company = v_company AND s.RecNo = p_rnobject AND s.Active = 1;
            IF NOT FOUND THEN
                RAISE EXCEPTION '%', 'خدمات را انتخاب کنید' USING ERRCODE = 'check_violation';
            END IF;
            v_qty := 1;
            v_per1 := 100;
            v_cellar := 0;
            v_scruple := 0;
            v_barcode := 0;
        ELSIF p_itemkind = 0 THEN
            PERFORM 1 FROM Tbl_Clr_DefineCellar c
             WHERE c.Company = v_company AND c.RecNo = v_cellar AND c.Active = 1
               AND (Main.Fun_IsInstallationRole()
                    OR EXISTS (SELECT 1 FROM Tbl_Clr_PermissionCellar p
                                WHERE p.Company = c.Company AND p.RNCellar = c.RecNo AND p.UserID = v_actor.UserID
                                  AND p.Active = 1 AND p.InsertDocument = 1));
            IF NOT FOUND THEN
                RAISE EXCEPTION '%', 'انبار را انتخاب کنید' USING ERRCODE = 'check_violation';
            END IF;
            PERFORM 1 FROM Tbl_Clr_DefineObject o
             WHERE o.Company = v_company AND o.RecNo = p_rnobject AND o.Active = 1
               AND v_scruple IN (o.RNScruple, o.RNSecScruple)
               AND (v_barcode IS NULL OR EXISTS (SELECT 1 FROM Tbl_Clr_ObjectBarCode b
                                                  WHERE b.Company = o.Company AND b.RecNo = v_barcode
                                                    AND b.RNObject = o.RecNo));
            IF NOT FOUND THEN
                RAISE EXCEPTION '%', 'کالا، واحد سنجش یا بارکد معتبر نیست' USING ERRCODE = 'check_violation';
            END IF;
        ELSE
            RAISE EXCEPTION 'item kind % of a shop sale row', p_itemkind USING ERRCODE = 'invalid_parameter_value';
        END IF;
        IF coalesce(v_qty, 0) <= 0 THEN
            RAISE EXCEPTION '%', 'مقدار را وارد کنید' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(p_rate, 0) <= 0 THEN
            RAISE EXCEPTION '%', 'مبلغ فروش را وارد کنید' USING ERRCODE = 'check_violation';
        END IF;
        IF v_per1 NOT BETWEEN 0 AND 100 THEN
            RAISE EXCEPTION '%', 'درصد مشتری باید بین 0 و 100 باشد' USING ERRCODE = 'check_violation';
        END IF;
        IF v_op = '0' THEN
            SELECT coalesce(max(l.Radif), 0) + 1 INTO v_radif FROM Sal.Tbl_StoreSal_List l
             WHERE l.Company = v_company AND l.RefRecNo = h.RecNo;
            INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNCellar, RNObject, RNScruple, Qty, Rate,
                                               RNBarCode, Per1, Per2, ItemKind, MyComment)
            VALUES (h.RecNo, v_company, v_radif, coalesce(v_cellar, 0), v_object, coalesce(v_scruple, 0), v_qty,
                    p_rate, coalesce(v_barcode, 0), v_per1, 100 - v_per1, p_itemkind, nullif(p_mycomment, ''));
        ELSE
            v_radif := p_myradif;
            UPDATE Sal.Tbl_StoreSal_List l
               SET RNCellar = coalesce(v_cellar, 0), RNObject = v_object, RNScruple = coalesce(v_scruple, 0),
                   Qty = v_qty, Rate = p_rate, RNBarCode = coalesce(v_barcode, 0), Per1 = v_per1,
                   Per2 = 100 - v_per1, ItemKind = p_itemkind, MyComment = nullif(p_mycomment, '')
             WHERE l.Company = v_company AND l.RefRecNo = h.RecNo AND l.Radif = p_myradif;
            IF NOT FOUND THEN
                RAISE EXCEPTION '%', 'ردیف انتخاب شده در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
            END IF;
        END IF;
        PERFORM Sal.SP_StoreSal_RowAmounts(v_company, h.RecNo, v_radif);
        PERFORM Sal.SP_StoreSal_GiftsFollowRows(v_company, h.RecNo, false);
        RETURN h.no;
    END IF;

    IF v_op = '3' THEN
        SELECT * INTO v_row FROM Sal.Tbl_StoreSal_List l
         WHERE l.Company = v_company AND l.RefRecNo = h.RecNo AND l.Radif = p_myradif;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'ردیف انتخاب شده در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        IF h.Stat IS DISTINCT FROM 1 THEN
            RAISE EXCEPTION '%', 'برای این فروش قبض صادر شده و قابل حذف نمی باشد' USING ERRCODE = 'check_violation';
        END IF;
        -- A gift goes only with its factor; a sure gift its factor no longer holds is the cashier's to delete.
        IF v_row.IsGift AND NOT (v_row.IsSureGift
                                 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_DetailQtyBelong q
                                                  WHERE q.Company = v_company AND q.RefRecNo = h.RecNo
                                                    AND q.GiftRadif = p_myradif)) THEN
            RAISE EXCEPTION '%', 'کالای انتخابی عامل مقداری می باشد، امکان حذف ندارد!' USING ERRCODE = 'check_violation';
        END IF;
        DELETE FROM Sal.Tbl_StoreSal_Avamel a WHERE a.Company = v_company AND a.RefRecNo = h.RecNo AND a.Radif = p_myradif;
        DELETE FROM Sal.Tbl_StoreSal_List l WHERE l.Company = v_company AND l.RefRecNo = h.RecNo AND l.Radif = p_myradif;
        PERFORM Sal.SP_StoreSal_GiftsFollowRows(v_company, h.RecNo, false);
        RETURN h.no;
    END IF;

    IF v_op = '4' THEN
        IF h.Stat IS DISTINCT FROM 1 THEN
            RAISE EXCEPTION '%', CASE h.Stat WHEN 3 THEN 'وجه فاکتور پرداخت شده است و قابل حذف نمی باشد'
                                             WHEN 2 THEN 'وجه فاکتور پرداخت موقت شده است و قابل حذف نمی باشد'
                                             ELSE 'برای این فروش قبض صادر شده و قابل حذف نمی باشد' END
                USING ERRCODE = 'check_violation';
        END IF;
        DELETE FROM Sal.Tbl_StoreSal_Avamel a WHERE a.Company = v_company AND a.RefRecNo = h.RecNo;
        DELETE FROM Sal.Tbl_StoreSal_paramValues v WHERE v.Company = v_company AND v.RecNo = h.RecNo;
        DELETE FROM Sal.Tbl_StoreSal_List l WHERE l.Company = v_company AND l.RefRecNo = h.RecNo;
        DELETE FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = h.RecNo;
        RETURN h.no;
    END IF;

    IF v_op IN ('2', '5') THEN
        IF h.Stat = 3 THEN
            RAISE EXCEPTION '%', 'وجه فاکتور پرداخت شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF h.Stat IS DISTINCT FROM 1 AND NOT (v_op = '5' AND h.Stat = 2) THEN
            RAISE EXCEPTION '%', CASE WHEN h.Stat = 2 THEN 'وجه فاکتور پرداخت موقت شده است.'
                                      ELSE 'وضعیت فروش به این صورت قابل تغییر نمی باشد.' END
                USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_List l WHERE l.Company = v_company AND l.RefRecNo = h.RecNo) THEN
            RAISE EXCEPTION '%', 'فاکتور فاقد کالا یا خدمات می باشد.' USING ERRCODE = 'check_violation';
        END IF;
        -- What is paid carries the gifts of the rows as they are, each with its price.
        IF h.Stat = 1 THEN
            PERFORM Sal.SP_StoreSal_GiftsFollowRows(v_company, h.RecNo, true);
        END IF;
        PERFORM Sal.SP_StoreSal_RequireProcess(v_company, v_actor.UserID, p_refprocess, 1);
        v_date := p_paieddate;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                        WHERE y.Company = v_company AND y.StartFiscalYear = h.FiscalYear
                          AND v_date COLLATE "C" BETWEEN (y.StartFiscalYear COLLATE "C") AND (y.EndFiscalYear COLLATE "C")) THEN
            RAISE EXCEPTION '%', 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_op = '5' THEN
            v_check := Sal.SpSal_RemainObjectForSal(h.RecNo, v_company, h.FiscalYear);
            IF v_check.OutNumber = '-1' THEN
                RAISE EXCEPTION '%', v_check.OutMessage USING ERRCODE = 'check_violation', HINT = 'StockShort';
            END IF;
        END IF;
        PERFORM Main.SP_SwitchRule('Sal.StoreSalPay', true);
        UPDATE Sal.Tbl_StoreSal s
           SET Stat = CASE WHEN v_op = '5' THEN 3 ELSE 2 END, PaiedUser = v_actor.UserID, PaiedDate = v_date,
               PaiedTime = p_paiedtime, RefProcess = p_refprocess, RefSaleCenter = nullif(p_refsalecenter, 0),
               RefSaleMethod = nullif(p_refsalemethod, 0), RefDeliverySite = nullif(p_refdeliverysite, 0)
         WHERE s.Company = v_company AND s.RecNo = h.RecNo;
        PERFORM Main.SP_SwitchRule('Sal.StoreSalPay', false);
        IF v_op = '5' THEN
            PERFORM Sal.SP_StoreSal_IssueCellarNotes(v_company, h.RecNo, 1124, v_date);
        END IF;
        RETURN h.no;
    END IF;

    -- "6": the return of the whole paid sale.
    IF h.isReject = 1 THEN
        RAISE EXCEPTION '%', 'این فاکتور از قبل برگشت خورده است و قابل برگشت مجدد نمی باشد'
            USING ERRCODE = 'check_violation';
    END IF;
    IF h.Stat IS DISTINCT FROM 3 THEN
        RAISE EXCEPTION '%', 'تنها فاکتور پرداخت شده قابل برگشت می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_refprocess, 0) = 0 THEN
        RAISE EXCEPTION '%', 'فرآیند برگشت خرید مشخص نیست' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Sal.SP_StoreSal_RequireProcess(v_company, v_actor.UserID, p_refprocess, 2);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                    WHERE y.Company = v_company AND y.StartFiscalYear = h.FiscalYear
                      AND p_rejectdate COLLATE "C" BETWEEN (y.StartFiscalYear COLLATE "C") AND (y.EndFiscalYear COLLATE "C")) THEN
        RAISE EXCEPTION '%', 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('Sal.StoreSalReturn', true);
    UPDATE Sal.Tbl_StoreSal s
       SET isReject = 1, RejectUser = v_actor.UserID, RejectDate = p_rejectdate, RejectTime = p_rejecttime,
           RefRejectProcess = p_refprocess
     WHERE s.Company = v_company AND s.RecNo = h.RecNo;
    PERFORM Main.SP_SwitchRule('Sal.StoreSalReturn', false);
    PERFORM Sal.SP_StoreSal_IssueCellarNotes(v_company, h.RecNo, 1044, p_rejectdate);
    RETURN h.no;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Tbl_StoreSal_List_Post(integer, integer, integer, integer, integer, numeric, numeric,
    integer, integer, integer, varchar, varchar, varchar, varchar, integer, integer, integer, integer, integer,
    varchar, varchar, integer, integer, integer, varchar, varchar, varchar, varchar, integer, integer, integer,
    integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Tbl_StoreSal_List_Post(integer, integer, integer, integer, integer, numeric, numeric,
    integer, integer, integer, varchar, varchar, varchar, varchar, integer, integer, integer, integer, integer,
    varchar, varchar, integer, integer, integer, varchar, varchar, varchar, varchar, integer, integer, integer,
    integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Tbl_StoreSal_List_Post IS
    'The one writer of older shop sales: rows, header, deletion, temporary payment, payment with its warehouse delivery and return with its return note. Called by StoreSalData::fPost.';
