-- Values an older shop sale's quantity-factor gifts again over its rows as they now are (the mandatory
-- factors and those the sale holds), after any change of its rows, so that a sale never keeps the gifts of
-- rows it no longer has. A gift that would need a price nobody has typed yet leaves the gifts as they were,
-- for the window to ask it (Sal.Fun_StoreSal_UnpricedGifts); with p_strict (a payment) it is refused
-- instead. A company without mandatory quantity factors costs a sale without gifts nothing. Only the sale's
-- own functions call it, as its owner, on an open sale they locked.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_GiftsFollowRows(p_company integer, p_recno integer, p_strict boolean)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_lines jsonb;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_DetailQtyBelong q WHERE q.Company = p_company AND q.RefRecNo = p_recno)
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong b
                         JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup
                        WHERE b.Company = p_company AND g.IndexEffectType = 1 AND b.IsActive = 1
                          AND b.IndexDocumentUse = 1) THEN
        RETURN;
    END IF;
    v_lines := Sal.Fun_StoreSal_GiftLines(p_company, p_recno, NULL, false, '[]');
    IF NOT p_strict AND EXISTS (SELECT 1 FROM jsonb_array_elements(v_lines) l
                                 WHERE l->'rategift' = 'null'::jsonb AND coalesce((l->>'qty')::numeric, 0) > 0) THEN
        RETURN;
    END IF;
    PERFORM Sal.SP_StoreSal_StoreGifts(p_company, p_recno, v_lines);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_GiftsFollowRows(integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_StoreSal_GiftsFollowRows IS
    'Values an older shop sale''s gifts again after a change of its rows. Called by Sal.SP_Tbl_StoreSal_List_Post.';
