-- Values the gifts of an older shop sale's quantity factors with the sales' factor evaluation (its gift lines,
-- Sal.Fun_SaleFactorGifts) and stores them in place of the sale's earlier gifts: the mandatory factors, those
-- the sale holds, and p_belong added (or, with p_drop, taken off). A gift becomes a row of the sale
-- (IsGift, at no price to the customer, from the tier's warehouse, so that the payment's stock check counts
-- it) and a Sal.Tbl_StoreSal_DetailQtyBelong row keeping the gift's price. Rights 3390 and 3119 to add, 3121
-- to take off; a mandatory factor is not taken off; only an open sale. A gift no declaration prices takes
-- the price typed for it (p_rates, Sal.Fun_StoreSal_GiftLines) or the one it was stored with; one without
-- either is refused. A gift changed by hand (Sal.SP_StoreSal_ChangeGift) keeps its change and is a sure
-- gift: where its factor no longer gives it, or is taken off, its gift row stays in the sale without it.
-- Company and user from the session; the installation role names the company. Result: the number of gifts
-- stored.
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_SaveQtyAvamel_Post(integer, integer, boolean, integer);
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_SaveQtyAvamel_Post(p_recno integer, p_belong integer DEFAULT NULL,
                                                              p_drop boolean DEFAULT false,
                                                              p_company integer DEFAULT NULL,
                                                              p_rates jsonb DEFAULT '[]')
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_sale Sal.Tbl_StoreSal%ROWTYPE;
    v_factor record;
    v_lines jsonb;
    v_next integer;
    v_count integer;
BEGIN
    IF v_actor.UserID <> 0 AND NOT (Main.Fun_HasRight(3390)
                                    AND (p_belong IS NULL OR Main.Fun_HasRight(CASE WHEN p_drop THEN 3121 ELSE 3119 END))) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO v_sale FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فروش انتخابی موجود نمی باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF coalesce(v_sale.Stat, 0) <> 1 THEN
        RAISE EXCEPTION '%', 'برای این فروش قبض صادر شده و قابل تغییر نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF p_belong IS NOT NULL THEN
        SELECT b.BelongName, b.IsActive, b.IndexDocumentUse, g.IndexEffectType INTO v_factor
          FROM Sal.Tbl_DefineBelong b JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup
         WHERE b.Company = v_company AND b.RecNo = p_belong FOR KEY SHARE OF b;
        IF NOT FOUND OR v_factor.IndexEffectType <> 1 THEN
            RAISE EXCEPTION 'عامل انتخابی نامعتبر است.' USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF p_drop AND v_factor.IndexDocumentUse = 1 THEN
            RAISE EXCEPTION '%', 'عامل انتخابی اجباری می باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT p_drop AND (v_factor.IsActive IS DISTINCT FROM 1 OR v_factor.IndexDocumentUse IS DISTINCT FROM 2) THEN
            RAISE EXCEPTION 'عامل «%» از عوامل اختیاری فعال نیست.', v_factor.BelongName USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    v_lines := Sal.Fun_StoreSal_GiftLines(v_company, p_recno, p_belong, p_drop, p_rates);

    CREATE TEMP TABLE IF NOT EXISTS tmp_storesal_gifts (Sold integer, Belong integer, Cellar integer, Object integer,
        Scruple integer, Kind integer, Qty numeric, Rate numeric, Gift integer, Changed smallint) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tmp_storesal_gifts');
    TRUNCATE tmp_storesal_gifts;
    INSERT INTO tmp_storesal_gifts
    SELECT g.RowKey, g.RefBelong, g.RNCellar, g.RNObject, g.RNScruple, g.KindOfService, g.Qty, g.Rate, g.Gift,
           coalesce(g.IsChange, 0)
      FROM Sal.Fun_SaleFactorGifts(v_company, Sal.Fun_StoreSal_EngineDocument(v_sale),
                                   Sal.Fun_StoreSal_EngineRows(v_company, p_recno), '[]', v_lines) g
     WHERE g.Qty > 0;

    -- A gift changed by hand that is not given again stays as a sure gift row of the sale, without its factor
    -- (Sal.Trg_StoreSal_GiftRow keeps the row); the earlier gifts go with their gift rows.
    DELETE FROM Sal.Tbl_StoreSal_DetailQtyBelong q
     WHERE q.Company = v_company AND q.RefRecNo = p_recno AND q.IsChange = 1
       AND NOT EXISTS (SELECT 1 FROM tmp_storesal_gifts t
                        WHERE t.Sold = q.RefBaseRadif AND t.Belong = q.RefBelong AND t.Gift = q.TierGift);
    DELETE FROM Sal.Tbl_StoreSal_List l
     WHERE l.Company = v_company AND l.RefRecNo = p_recno AND l.IsGift
       AND EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_DetailQtyBelong q
                    WHERE q.Company = l.Company AND q.RefRecNo = l.RefRecNo AND q.GiftRadif = l.Radif);
    SELECT coalesce(max(l.Radif), 0) INTO v_next FROM Sal.Tbl_StoreSal_List l
     WHERE l.Company = v_company AND l.RefRecNo = p_recno;
    CREATE TEMP TABLE IF NOT EXISTS tmp_storesal_giftrows (Radif integer, Sold integer, Belong integer,
        Cellar integer, Object integer, Scruple integer, Kind integer, Qty numeric, Rate numeric, Gift integer,
        Changed smallint) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tmp_storesal_giftrows');
    TRUNCATE tmp_storesal_giftrows;
    INSERT INTO tmp_storesal_giftrows
    SELECT v_next + row_number() OVER (ORDER BY t.Sold, t.Belong, t.Object), t.*
      FROM tmp_storesal_gifts t;
    INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNCellar, RNObject, RNScruple, Qty, Rate,
                                       ItemKind, IsGift, IsSureGift, MyComment)
    SELECT p_recno, v_company, n.Radif, coalesce(n.Cellar, 0), n.Object, coalesce(n.Scruple, 0), n.Qty, 0,
           n.Kind - 1, true, n.Changed = 1, 'اشانتیون'
      FROM tmp_storesal_giftrows n;
    INSERT INTO Sal.Tbl_StoreSal_DetailQtyBelong (Company, RefRecNo, RefBaseRadif, GiftRadif, RefBelong, RefCellar,
                                                  RefObject, RefScruple, Qty, RateGift, TierGift, IsChange)
    SELECT v_company, p_recno, n.Sold, n.Radif, n.Belong, coalesce(n.Cellar, 0), n.Object, coalesce(n.Scruple, 0),
           n.Qty, n.Rate, n.Gift, n.Changed
      FROM tmp_storesal_giftrows n;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM Sal.SP_StoreSal_UpdateSum(p_recno, v_company);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_SaveQtyAvamel_Post(integer, integer, boolean, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_SaveQtyAvamel_Post(integer, integer, boolean, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_SaveQtyAvamel_Post IS
    'Values and stores the gifts of an older shop sale''s quantity factors. Called by the sale''s quantity factor window.';
