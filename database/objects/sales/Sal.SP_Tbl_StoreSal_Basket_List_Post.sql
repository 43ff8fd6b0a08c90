-- The one writer of goods baskets' rows (right 3179), p_operation: "0" a new row with the next Radif, the
-- basket made first (name, warehouse, active) when it has no header yet; "1" the row p_radif takes the new
-- item, unit, quantity, price and barcode; "3" that row goes; "4" the basket goes with its rows. On "0" and
-- "1" the basket takes the name and warehouse passed. Only a number the company's counter gave out makes a
-- basket; the warehouse one the user may issue documents in; the item active, the unit one of its own, the
-- barcode one of its; quantity and price above 0. The fiscal year's name and the date are not kept. Company
-- from the session. p_version: the basket's version (sal.basket) as its window read it, null for a basket
-- the window started and has not stored yet; checked under the basket's lock. Result: the Radif written (0
-- for "3" and "4").
DROP FUNCTION IF EXISTS Sal.SP_Tbl_StoreSal_Basket_List_Post(integer, integer, integer, integer, numeric, numeric,
    integer, integer, integer, varchar, varchar, varchar, varchar, integer);
CREATE OR REPLACE FUNCTION Sal.SP_Tbl_StoreSal_Basket_List_Post(
    p_basket integer, p_company integer, p_object integer, p_scruple integer, p_qty numeric, p_rate numeric,
    p_barcode integer, p_cellar integer, p_user integer, p_name varchar, p_fiscal_year_name varchar,
    p_date varchar, p_operation varchar, p_radif integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer;
    v_op text := btrim(coalesce(p_operation, ''));
    v_radif integer;
    v_barcode integer := nullif(p_barcode, 0);
BEGIN
    v_company := v_actor.Company;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3179) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_op NOT IN ('0', '1', '3', '4') THEN
        RAISE EXCEPTION 'operation % of a goods basket', p_operation USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM 1 FROM Sal.Tbl_StoreSal_Basket b WHERE b.Company = v_company AND b.RecNo = p_basket FOR UPDATE;
    -- A basket the window read as stored is held to its version, gone as well; a new one has none yet.
    IF FOUND OR p_version IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('sal.basket', v_company, ARRAY[p_basket::text], p_version, v_op = '4');
    END IF;
    IF v_op = '4' THEN
        DELETE FROM Sal.Tbl_StoreSal_Basket b WHERE b.Company = v_company AND b.RecNo = p_basket;
        RETURN 0;
    END IF;
    IF v_op = '3' THEN
        DELETE FROM Sal.Tbl_StoreSal_Basket_List l
         WHERE l.Company = v_company AND l.RefRecNo = p_basket AND l.Radif = p_radif;
        RETURN 0;
    END IF;

    IF btrim(coalesce(p_name, '')) = '' THEN
        RAISE EXCEPTION '%', 'نام را پر کنید' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM 1 FROM Tbl_Clr_DefineCellar c
     WHERE c.Company = v_company AND c.RecNo = p_cellar AND c.Active = 1
       AND (Main.Fun_IsInstallationRole()
            OR EXISTS (SELECT 1 FROM Tbl_Clr_PermissionCellar p
                        WHERE p.Company = c.Company AND p.RNCellar = c.RecNo AND p.UserID = v_actor.UserID
                          AND p.Active = 1 AND p.InsertDocument = 1));
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'لطفا انبار را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM 1 FROM Tbl_Clr_DefineObject o
     WHERE o.Company = v_company AND o.RecNo = p_object AND o.Active = 1 AND p_scruple IN (o.RNScruple, o.RNSecScruple)
       AND (v_barcode IS NULL OR EXISTS (SELECT 1 FROM Tbl_Clr_ObjectBarCode b
                                          WHERE b.Company = o.Company AND b.RecNo = v_barcode AND b.RNObject = o.RecNo));
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'کالا، واحد سنجش یا بارکد معتبر نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_qty, 0) <= 0 THEN
        RAISE EXCEPTION '%', 'مقدار را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_rate, 0) <= 0 THEN
        RAISE EXCEPTION '%', 'مبلغ را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_Basket_PK k WHERE k.Company = v_company AND k.pk >= p_basket)
       OR coalesce(p_basket, 0) <= 0 THEN
        RAISE EXCEPTION '%', 'شماره سبد معتبر نیست' USING ERRCODE = 'check_violation',
            DETAIL = format('basket %s', p_basket);
    END IF;
    INSERT INTO Sal.Tbl_StoreSal_Basket AS b (Company, RecNo, BasketName, RNCellar, IsActive)
    VALUES (v_company, p_basket, btrim(p_name), p_cellar, 1)
    ON CONFLICT (Company, RecNo) DO UPDATE SET BasketName = EXCLUDED.BasketName, RNCellar = EXCLUDED.RNCellar
     WHERE (b.BasketName, b.RNCellar) IS DISTINCT FROM (EXCLUDED.BasketName, EXCLUDED.RNCellar);
    IF v_op = '0' THEN
        SELECT coalesce(max(l.Radif), 0) + 1 INTO v_radif FROM Sal.Tbl_StoreSal_Basket_List l
         WHERE l.Company = v_company AND l.RefRecNo = p_basket;
        INSERT INTO Sal.Tbl_StoreSal_Basket_List (Company, RefRecNo, Radif, RNObject, RNScruple, Qty, Rate, RNBarCode)
        VALUES (v_company, p_basket, v_radif, p_object, p_scruple, p_qty, p_rate, coalesce(v_barcode, 0));
        RETURN v_radif;
    END IF;
    UPDATE Sal.Tbl_StoreSal_Basket_List l
       SET RNObject = p_object, RNScruple = p_scruple, Qty = p_qty, Rate = p_rate, RNBarCode = coalesce(v_barcode, 0)
     WHERE l.Company = v_company AND l.RefRecNo = p_basket AND l.Radif = p_radif;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'ردیف انتخاب شده در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN p_radif;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Tbl_StoreSal_Basket_List_Post(integer, integer, integer, integer, numeric, numeric,
    integer, integer, integer, varchar, varchar, varchar, varchar, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Tbl_StoreSal_Basket_List_Post(integer, integer, integer, integer, numeric, numeric,
    integer, integer, integer, varchar, varchar, varchar, varchar, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Tbl_StoreSal_Basket_List_Post IS
    'The one writer of goods baskets and their rows. Called by BasketData::fPost.';
