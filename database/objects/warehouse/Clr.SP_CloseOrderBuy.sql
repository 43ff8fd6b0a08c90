-- Closes or reopens a purchase order (right 1385), whole or one line, under the order's lock and the
-- version the caller loaded.
-- Whole order (p_drecno null): closing needs every line confirmed and closes those with something still to
-- receive (counting the warehouse rows of kinds below 1167); the header is closed only when a line was.
-- Reopening returns every closed line and the header to confirmed. One line: closing a confirmed line with
-- something still to receive (counting every warehouse row), reopening a closed one; the header stays.
-- The user becomes the order's confirmer whenever its state changes. Result: the number of lines changed.
DROP FUNCTION IF EXISTS Clr.SP_CloseOrderBuy(integer, integer, integer, boolean, integer);
CREATE FUNCTION Clr.SP_CloseOrderBuy(p_recno integer, p_version integer, p_drecno integer, p_reopen boolean,
                                     p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_old Clr.Tbl_HeadOrderBuy%ROWTYPE;
    v_line Clr.Tbl_DetailOrderBuy%ROWTYPE;
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1385);
    v_old := Clr.Fun_OrderBuyLockedHeader(v_company, p_recno, 1166, p_version);
    -- Reopening is this function's own step back, with its right asked above.
    PERFORM Main.SP_SwitchRule('Clr.OrderBuyBack', coalesce(p_reopen, false));
    IF p_drecno IS NOT NULL THEN
        SELECT * INTO v_line FROM Clr.Tbl_DetailOrderBuy d
         WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.DRecNo = p_drecno;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        IF v_line.DIndexStatus NOT IN (2, 4) THEN
            RAISE EXCEPTION 'سند بایستی در وضعیت تایید باشد.' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Clr.Tbl_DetailOrderBuy d SET DIndexStatus = CASE WHEN p_reopen THEN 2 ELSE 4 END
         WHERE d.Company = v_company AND d.DRecNo = p_drecno
           AND d.DIndexStatus = CASE WHEN p_reopen THEN 4 ELSE 2 END
           AND (p_reopen OR Clr.Fun_OrderLineOpen(v_company, d.DRecNo, false) > 0);
        GET DIAGNOSTICS v_count = ROW_COUNT;
        UPDATE Clr.Tbl_HeadOrderBuy h SET Version = h.Version + 1 WHERE h.Company = v_company AND h.RecNo = p_recno;
        PERFORM Main.SP_SwitchRule('Clr.OrderBuyBack', false);
        RETURN v_count;
    END IF;

    IF p_reopen THEN
        UPDATE Clr.Tbl_DetailOrderBuy d SET DIndexStatus = 2
         WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.DIndexStatus = 4;
        GET DIAGNOSTICS v_count = ROW_COUNT;
        IF v_count > 0 OR v_old.IndexStatus = 4 THEN
            UPDATE Clr.Tbl_HeadOrderBuy h SET IndexStatus = 2, RefSeconder = v_actor.UserID, Version = h.Version + 1
             WHERE h.Company = v_company AND h.RecNo = p_recno;
        END IF;
        PERFORM Main.SP_SwitchRule('Clr.OrderBuyBack', false);
        RETURN v_count;
    END IF;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy d
                WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.DIndexStatus <> 2) THEN
        RAISE EXCEPTION 'سند بایستی در وضعیت تایید باشد.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Clr.Tbl_DetailOrderBuy d SET DIndexStatus = 4
     WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.DIndexStatus = 2
       AND Clr.Fun_OrderLineOpen(v_company, d.DRecNo, true) > 0;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    IF v_count > 0 THEN
        UPDATE Clr.Tbl_HeadOrderBuy h SET IndexStatus = 4, RefSeconder = v_actor.UserID, Version = h.Version + 1
         WHERE h.Company = v_company AND h.RecNo = p_recno;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.OrderBuyBack', false);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CloseOrderBuy(integer, integer, integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_CloseOrderBuy(integer, integer, integer, boolean, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_CloseOrderBuy IS
    'Closes or reopens a purchase order or one of its lines. Called by the purchase order window in confirmation (OrderBuyData::fClose).';
