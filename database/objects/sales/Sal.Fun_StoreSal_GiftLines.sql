-- The gift lines (LineKind 2 of Sal.SP_BelongTODetailDocument, as JSON) of an older shop sale's quantity
-- factors as its save values them: the mandatory factors, those the sale holds, p_belong added (or, with
-- p_drop, taken off). A gift the declarations give no price takes the price typed for it now (p_rates:
-- [{"Sold", "Belong", "Gift", "Rate"}], the sold row's Radif, the factor, the gift item) or else the price
-- it was stored with on this sale, so that a price typed once is not asked again. A gift changed by hand
-- (IsChange) keeps its warehouse, item, unit and quantity. Only the sale's own
-- functions call it, as its owner.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_GiftLines(p_company integer, p_recno integer, p_belong integer,
                                                      p_drop boolean, p_rates jsonb DEFAULT '[]')
RETURNS jsonb LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_sale Sal.Tbl_StoreSal%ROWTYPE;
    v_choices jsonb;
    v_lines jsonb;
BEGIN
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(coalesce(p_rates, '[]')) r
                WHERE coalesce((r->>'Rate')::numeric, 0) <= 0) THEN
        RAISE EXCEPTION 'قیمت اشانتیون باید بیشتر از صفر باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT * INTO v_sale FROM Sal.Tbl_StoreSal s WHERE s.Company = p_company AND s.RecNo = p_recno;
    SELECT coalesce(jsonb_agg(jsonb_build_object('Belong', x.b)), '[]') INTO v_choices
      FROM (SELECT DISTINCT q.RefBelong AS b FROM Sal.Tbl_StoreSal_DetailQtyBelong q
             WHERE q.Company = p_company AND q.RefRecNo = p_recno AND q.RefBelong IS DISTINCT FROM p_belong
            UNION SELECT p_belong WHERE p_belong IS NOT NULL AND NOT p_drop) x;
    -- A gift changed by hand goes to the evaluation as the user's choice, so it keeps that change (a definite
    -- factor's gift only its warehouse).
    SELECT v_choices || coalesce(jsonb_agg(jsonb_strip_nulls(jsonb_build_object(
               'Belong', q.RefBelong, 'Key', q.RefBaseRadif, 'Gift', q.TierGift, 'Cellar', nullif(q.RefCellar, 0),
               'Object', CASE WHEN b.IndexAmountType <> 1 THEN q.RefObject END,
               'Scruple', CASE WHEN b.IndexAmountType <> 1 THEN nullif(q.RefScruple, 0) END,
               'Qty', CASE WHEN b.IndexAmountType <> 1 THEN q.Qty END)) ORDER BY q.GiftRadif), '[]')
      INTO v_choices
      FROM Sal.Tbl_StoreSal_DetailQtyBelong q
      JOIN Sal.Tbl_DefineBelong b ON b.Company = q.Company AND b.RecNo = q.RefBelong
     WHERE q.Company = p_company AND q.RefRecNo = p_recno AND q.IsChange = 1
       AND q.RefBelong IS DISTINCT FROM CASE WHEN p_drop THEN p_belong END;
    SELECT coalesce(jsonb_agg(
               CASE WHEN l.RateGift IS NOT NULL THEN to_jsonb(l)
                    ELSE jsonb_set(to_jsonb(l), '{rategift}', coalesce(
                        (SELECT to_jsonb((r->>'Rate')::numeric) FROM jsonb_array_elements(coalesce(p_rates, '[]')) r
                          WHERE (r->>'Sold')::integer = l.RowKey AND (r->>'Belong')::integer = l.RefBelong
                            AND (r->>'Gift')::integer = l.RefObject LIMIT 1),
                        (SELECT to_jsonb(q.RateGift) FROM Sal.Tbl_StoreSal_DetailQtyBelong q
                          WHERE q.Company = p_company AND q.RefRecNo = p_recno AND q.RefBaseRadif = l.RowKey
                            AND q.RefBelong = l.RefBelong AND q.RefObject = l.RefObject AND q.RateGift > 0
                          ORDER BY q.GiftRadif LIMIT 1),
                        'null'::jsonb)) END), '[]')
      INTO v_lines
      FROM Sal.SP_BelongTODetailDocument(p_company, Sal.Fun_StoreSal_EngineDocument(v_sale),
                                         Sal.Fun_StoreSal_EngineRows(p_company, p_recno), v_choices) l
     WHERE l.LineKind = 2;
    RETURN v_lines;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StoreSal_GiftLines(integer, integer, integer, boolean, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_StoreSal_GiftLines IS
    'The gift lines of an older shop sale''s quantity factors, priced as typed or as stored where no declaration prices them. Called by Sal.SP_StoreSal_SaveQtyAvamel_Post and Sal.Fun_StoreSal_UnpricedGifts.';
