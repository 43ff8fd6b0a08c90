-- Values first, up to its date, the issue a conversion's or waste issue's receipt (of item p_object in warehouse
-- p_cellar) was made from, when that issue has no value yet: by the method of the issue's item, which may be
-- another item, in the issue's warehouse. That is pricing there too: the user's pricing flag on that warehouse,
-- the item's pricing lock, and no posting run holding the item there. A base of the receipt's own item in its
-- own warehouse is left to the engine's walk. Within one item, p_path holds the warehouses of the calls that led
-- here (as the engines' transfers do); across items, the items and warehouses being valued on the way are kept
-- for the transaction, so that conversions in a circle end with their message. Messages: the lines that stop
-- the receipt's item, empty when it may go on. Again: the receipt's own item was valued on the way, so that its
-- next ranking is to be read again. Amount: what the card holds for the issue then (null when nothing).
CREATE OR REPLACE FUNCTION Clr.SP_PricingBase(p_company integer, p_user integer, p_start varchar, p_end varchar,
                                              p_base integer, p_kind integer, p_object integer, p_cellar integer,
                                              p_path integer[], p_row integer,
                                              OUT Messages text, OUT Again boolean, OUT Amount numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_base record;
    v_chain text := coalesce(current_setting('clr.pricing_bases', true), '');
    v_at text;
BEGIN
    Messages := '';
    Again := false;
    SELECT d.RNObject, d.DRNCellar, h.DocumentDate, o.StylePrice, o.NameObject INTO v_base
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
     WHERE d.Company = p_company AND d.DRecNo = p_base;
    SELECT sum(x.Tot) INTO Amount FROM Tbl_Clr_CardexObject x
     WHERE x.RefDRecNo = p_base AND x.Company + 0 = p_company AND x.IsPrice + 0 = 1;
    IF v_base.RNObject IS NULL OR Amount IS NOT NULL OR (v_base.RNObject = p_object AND v_base.DRNCellar = p_cellar) THEN
        RETURN;
    END IF;
    v_at := ',' || v_base.RNObject || '/' || v_base.DRNCellar || ',';
    IF (v_base.RNObject = p_object AND v_base.DRNCellar = ANY (p_path))
       OR (v_base.RNObject <> p_object AND (position(v_at IN v_chain) > 0
                                            OR length(v_chain) - length(replace(v_chain, ',', '')) > 40)) THEN
        Messages := Clr.Fun_PricingRowLine(p_company, p_row) || E'\r\n'
                    || CASE WHEN v_base.RNObject = p_object THEN 'انتقال بین انبارها دور بسته دارد و قیمت نمی گیرد.'
                            ELSE 'تبدیل کالا دور بسته دارد و قیمت نمی گیرد.' END;
        RETURN;
    END IF;
    Messages := Clr.Fun_PricingCellarRefusal(ARRAY[v_base.DRNCellar], 'Pricing');
    IF Messages IS NOT NULL THEN
        Messages := Clr.Fun_PricingRowLine(p_company, p_row) || E'\r\n' || Messages;
        RETURN;
    END IF;
    Messages := '';
    IF v_base.RNObject <> p_object THEN
        PERFORM Clr.SP_LockPricing(p_company, v_base.RNObject);
        Messages := Clr.Fun_PostingHeld(p_company, v_base.RNObject, v_base.DRNCellar);
        IF Messages IS NOT NULL THEN
            Messages := E'\r\n' || Messages;
            RETURN;
        END IF;
        IF coalesce(v_base.StylePrice, 0) NOT IN (1, 2, 3) THEN
            Messages := E'\r\n' || 'روش قیمت گذاری کالای ' || '"' || coalesce(v_base.NameObject, '') || '"'
                        || ' تعیین نشده است.';
            RETURN;
        END IF;
        -- (set for the transaction: a failing item's savepoint takes it back with the rest)
        PERFORM set_config('clr.pricing_bases', v_chain || ',' || p_object || '/' || p_cellar || ',', true);
    ELSE
        Again := true;
    END IF;
    Messages := CASE v_base.StylePrice
        WHEN 1 THEN Clr.SP_ObjectPrice_Average(p_company, p_user, p_start, p_end, v_base.DRNCellar, v_base.RNObject,
                                               v_base.DocumentDate, p_kind,
                                               CASE WHEN v_base.RNObject = p_object THEN p_path || p_cellar ELSE '{}' END)
        WHEN 2 THEN Clr.SP_ObjectPrice_FIFO(p_company, p_user, p_start, p_end, v_base.DRNCellar, v_base.RNObject,
                                            v_base.DocumentDate, p_kind,
                                            CASE WHEN v_base.RNObject = p_object THEN p_path || p_cellar ELSE '{}' END)
        ELSE Clr.SP_ObjectPrice_Specific(p_company, p_user, p_start, v_base.DRNCellar, v_base.RNObject,
                                         v_base.DocumentDate, p_kind) END;
    PERFORM set_config('clr.pricing_bases', v_chain, true);
    SELECT sum(x.Tot) INTO Amount FROM Tbl_Clr_CardexObject x
     WHERE x.RefDRecNo = p_base AND x.Company + 0 = p_company AND x.IsPrice + 0 = 1;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingBase(integer, integer, varchar, varchar, integer, integer, integer, integer, integer[], integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingBase IS
    'Values first the issue a conversion''s or waste issue''s receipt was made from, by its item''s method. Called by Clr.SP_ObjectPrice_Average, Clr.SP_ObjectPrice_FIFO and Clr.SP_ObjectPrice_Specific.';
