-- Stores the gifts an older shop sale's quantity factors give (p_lines: their gift lines as
-- Sal.Fun_StoreSal_GiftLines prices them) in place of its earlier gifts. A gift changed by hand that is not
-- given again stays as a sure gift row without its factor; the rows' amounts follow. Refuses a gift left
-- without a price. Only the sale's own functions call it, as its owner, on an open sale they locked.
-- Result: the number of gifts stored.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_StoreGifts(p_company integer, p_recno integer, p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_sale Sal.Tbl_StoreSal%ROWTYPE;
    v_next integer;
    v_count integer;
BEGIN
    SELECT * INTO v_sale FROM Sal.Tbl_StoreSal s WHERE s.Company = p_company AND s.RecNo = p_recno;
    CREATE TEMP TABLE IF NOT EXISTS tmp_storesal_gifts (Sold integer, Belong integer, Cellar integer, Object integer,
        Scruple integer, Kind integer, Qty numeric, Rate numeric, Gift integer, Changed smallint) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tmp_storesal_gifts');
    TRUNCATE tmp_storesal_gifts;
    INSERT INTO tmp_storesal_gifts
    SELECT g.RowKey, g.RefBelong, g.RNCellar, g.RNObject, g.RNScruple, g.KindOfService, g.Qty, g.Rate, g.Gift,
           coalesce(g.IsChange, 0)
      FROM Sal.Fun_SaleFactorGifts(p_company, Sal.Fun_StoreSal_EngineDocument(v_sale),
                                   Sal.Fun_StoreSal_EngineRows(p_company, p_recno), '[]', p_lines) g
     WHERE g.Qty > 0;

    -- A gift given again keeps its row's number, so that valuing after every change of the rows moves none.
    CREATE TEMP TABLE IF NOT EXISTS tmp_storesal_giftradifs (Sold integer, Belong integer, Gift integer,
        Radif integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tmp_storesal_giftradifs');
    TRUNCATE tmp_storesal_giftradifs;
    INSERT INTO tmp_storesal_giftradifs
    SELECT DISTINCT ON (q.RefBaseRadif, q.RefBelong, q.TierGift) q.RefBaseRadif, q.RefBelong, q.TierGift, q.GiftRadif
      FROM Sal.Tbl_StoreSal_DetailQtyBelong q
     WHERE q.Company = p_company AND q.RefRecNo = p_recno
     ORDER BY q.RefBaseRadif, q.RefBelong, q.TierGift, q.GiftRadif;
    -- A gift changed by hand that is not given again stays as a sure gift row of the sale, without its factor
    -- (Sal.Trg_StoreSal_GiftRow keeps the row); the earlier gifts go with their gift rows.
    DELETE FROM Sal.Tbl_StoreSal_DetailQtyBelong q
     WHERE q.Company = p_company AND q.RefRecNo = p_recno AND q.IsChange = 1
       AND NOT EXISTS (SELECT 1 FROM tmp_storesal_gifts t
                        WHERE t.Sold = q.RefBaseRadif AND t.Belong = q.RefBelong AND t.Gift = q.TierGift);
    DELETE FROM Sal.Tbl_StoreSal_List l
     WHERE l.Company = p_company AND l.RefRecNo = p_recno AND l.IsGift
       AND EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_DetailQtyBelong q
                    WHERE q.Company = l.Company AND q.RefRecNo = l.RefRecNo AND q.GiftRadif = l.Radif);
    SELECT greatest(coalesce(max(l.Radif), 0), coalesce((SELECT max(r.Radif) FROM tmp_storesal_giftradifs r), 0))
      INTO v_next FROM Sal.Tbl_StoreSal_List l
     WHERE l.Company = p_company AND l.RefRecNo = p_recno;
    CREATE TEMP TABLE IF NOT EXISTS tmp_storesal_giftrows (Radif integer, Sold integer, Belong integer,
        Cellar integer, Object integer, Scruple integer, Kind integer, Qty numeric, Rate numeric, Gift integer,
        Changed smallint) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tmp_storesal_giftrows');
    TRUNCATE tmp_storesal_giftrows;
    INSERT INTO tmp_storesal_giftrows
    SELECT coalesce(r.Radif, v_next + count(*) FILTER (WHERE r.Radif IS NULL)
                                          OVER (ORDER BY t.Sold, t.Belong, t.Object ROWS UNBOUNDED PRECEDING)), t.*
      FROM tmp_storesal_gifts t
      LEFT JOIN tmp_storesal_giftradifs r ON r.Sold = t.Sold AND r.Belong = t.Belong AND r.Gift = t.Gift;
    INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNCellar, RNObject, RNScruple, Qty, Rate,
                                       ItemKind, IsGift, IsSureGift, MyComment)
    SELECT p_recno, p_company, n.Radif, coalesce(n.Cellar, 0), n.Object, coalesce(n.Scruple, 0), n.Qty, 0,
           n.Kind - 1, true, n.Changed = 1, 'اشانتیون'
      FROM tmp_storesal_giftrows n;
    INSERT INTO Sal.Tbl_StoreSal_DetailQtyBelong (Company, RefRecNo, RefBaseRadif, GiftRadif, RefBelong, RefCellar,
                                                  RefObject, RefScruple, Qty, RateGift, TierGift, IsChange)
    SELECT p_company, p_recno, n.Sold, n.Radif, n.Belong, coalesce(n.Cellar, 0), n.Object, coalesce(n.Scruple, 0),
           n.Qty, n.Rate, n.Gift, n.Changed
      FROM tmp_storesal_giftrows n;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM Sal.SP_StoreSal_RowAmounts(p_company, p_recno);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_StoreGifts(integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_StoreSal_StoreGifts IS
    'Stores the valued gifts of an older shop sale in place of its earlier ones. Called by Sal.SP_StoreSal_SaveQtyAvamel_Post, Sal.SP_StoreSal_ChangeGift and Sal.SP_StoreSal_GiftsFollowRows.';
