-- Changes one gift of an older shop sale by hand, as the cashier does in the quantity factor window: the
-- gift row p_gift_radif takes the warehouse, item, unit and quantity given, and the sale's gifts are valued
-- again (Sal.SP_StoreSal_SaveQtyAvamel_Post) with the change as the user's choice, so the evaluation holds
-- the warehouse and item to those a gift may give. The change stays when the gifts are valued again, and
-- the gift row becomes a sure gift that stays in the sale when its factor no longer gives it or is taken off.
-- A definite factor's gift changes only its warehouse; a mandatory and definite one not at all. p_rate: the
-- price typed for a new gift item no declaration prices (else the gift keeps its price while its item
-- stays). Rights 3390 and 3120; an open sale only. Company and user from the session; the installation role
-- names the company. p_version: the sale's version (sal.storesal) as its window read it, checked under the
-- sale's lock (SQLSTATE TV001 for a sale changed or deleted since). Result: the number of gifts stored.
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_ChangeGift(integer, integer, integer, integer, integer, numeric, numeric,
                                                   integer);
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_ChangeGift(p_recno integer, p_gift_radif integer, p_cellar integer,
                                                      p_object integer, p_scruple integer, p_qty numeric,
                                                      p_rate numeric DEFAULT NULL, p_company integer DEFAULT NULL,
                                                      p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_stat integer;
    v_gift record;
BEGIN
    IF v_actor.UserID <> 0 AND NOT (Main.Fun_HasRight(3390) AND Main.Fun_HasRight(3120)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT s.Stat INTO v_stat FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فروش انتخابی موجود نمی باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.storesal', v_company, ARRAY[p_recno::text], p_version);
    IF coalesce(v_stat, 0) <> 1 THEN
        RAISE EXCEPTION '%', 'برای این فروش قبض صادر شده و قابل تغییر نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT q.ID, q.RefObject, q.RefScruple, q.Qty, q.RateGift, l.ItemKind, b.IndexAmountType, b.IndexDocumentUse
      INTO v_gift
      FROM Sal.Tbl_StoreSal_DetailQtyBelong q
      JOIN Sal.Tbl_StoreSal_List l ON l.Company = q.Company AND l.RefRecNo = q.RefRecNo AND l.Radif = q.GiftRadif
      JOIN Sal.Tbl_DefineBelong b ON b.Company = q.Company AND b.RecNo = q.RefBelong
     WHERE q.Company = v_company AND q.RefRecNo = p_recno AND q.GiftRadif = p_gift_radif
       FOR UPDATE OF q;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'اشانتیون انتخابی در این فروش نیست.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_gift.IndexAmountType = 1 AND v_gift.IndexDocumentUse = 1 THEN
        RAISE EXCEPTION '%', 'عامل انتخابی اجباری و قطعی می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_object IS NULL OR p_cellar IS NULL OR coalesce(p_qty, 0) <= 0 THEN
        RAISE EXCEPTION '%', 'انبار، کالا و مقدار اشانتیون را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_gift.IndexAmountType = 1
       AND (p_object, p_scruple, p_qty) IS DISTINCT FROM (v_gift.RefObject, v_gift.RefScruple, v_gift.Qty) THEN
        RAISE EXCEPTION '%', 'عامل انتخابی قطعی می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_rate IS NOT NULL AND p_rate <= 0 THEN
        RAISE EXCEPTION '%', 'قیمت اشانتیون باید بیشتر از صفر باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- The unit is one of the gift item's own.
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineObject o
                    WHERE v_gift.ItemKind = 0 AND o.Company = v_company AND o.RecNo = p_object
                      AND p_scruple IN (o.RNScruple, o.RNSecScruple)
                   UNION ALL
                   SELECT 1 FROM Sal.Tbl_DefineService v
                    WHERE v_gift.ItemKind = 1 AND v.Company = v_company AND v.RecNo = p_object
                      AND p_scruple = v.RNScruple) THEN
        RAISE EXCEPTION '%', 'واحد سنجش انتخابی برای اشانتیون مجاز نیست.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Sal.Tbl_StoreSal_DetailQtyBelong q
       SET RefCellar = p_cellar, RefObject = p_object, RefScruple = p_scruple, Qty = p_qty, IsChange = 1,
           RateGift = coalesce(p_rate, CASE WHEN p_object = v_gift.RefObject THEN v_gift.RateGift ELSE 0 END)
     WHERE q.ID = v_gift.ID;
    -- The gifts valued again as Sal.SP_StoreSal_SaveQtyAvamel_Post does, the sale held and checked above.
    RETURN Sal.SP_StoreSal_StoreGifts(v_company, p_recno,
                                      Sal.Fun_StoreSal_GiftLines(v_company, p_recno, NULL, false, '[]'));
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_ChangeGift(integer, integer, integer, integer, integer, numeric, numeric,
                                                  integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_ChangeGift(integer, integer, integer, integer, integer, numeric, numeric,
                                                     integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_ChangeGift IS
    'Changes one gift of an older shop sale by hand and values the sale''s gifts again. Called by the sale''s quantity factor window.';
