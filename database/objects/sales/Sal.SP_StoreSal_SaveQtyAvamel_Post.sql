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
-- stored. p_version: the sale's version (sal.storesal) as its window read it, checked under the sale's lock
-- (SQLSTATE TV001 for a sale changed or deleted since).
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_SaveQtyAvamel_Post(integer, integer, boolean, integer);
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_SaveQtyAvamel_Post(integer, integer, boolean, integer, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_SaveQtyAvamel_Post(p_recno integer, p_belong integer DEFAULT NULL,
                                                              p_drop boolean DEFAULT false,
                                                              p_company integer DEFAULT NULL,
                                                              p_rates jsonb DEFAULT '[]',
                                                              p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_sale Sal.Tbl_StoreSal%ROWTYPE;
    v_factor record;
BEGIN
    IF v_actor.UserID <> 0 AND NOT (Main.Fun_HasRight(3390)
                                    AND (p_belong IS NULL OR Main.Fun_HasRight(CASE WHEN p_drop THEN 3121 ELSE 3119 END))) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO v_sale FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فروش انتخابی موجود نمی باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.storesal', v_company, ARRAY[p_recno::text], p_version);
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
    RETURN Sal.SP_StoreSal_StoreGifts(v_company, p_recno,
                                      Sal.Fun_StoreSal_GiftLines(v_company, p_recno, p_belong, p_drop, p_rates));
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_SaveQtyAvamel_Post(integer, integer, boolean, integer, jsonb, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_SaveQtyAvamel_Post(integer, integer, boolean, integer, jsonb, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_SaveQtyAvamel_Post IS
    'Values and stores the gifts of an older shop sale''s quantity factors. Called by the sale''s quantity factor window.';
