-- Deletes a temporary purchase request or order with its lines (rights 1343 and 1352), under its lock and
-- the version the caller loaded; not while a later document took one of its lines, nor an order a service
-- purchase was made from.
DROP FUNCTION IF EXISTS Clr.SP_DeleteOrderBuy(integer, integer, integer, integer);
CREATE FUNCTION Clr.SP_DeleteOrderBuy(p_recno integer, p_kind integer, p_version integer,
                                      p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_old Clr.Tbl_HeadOrderBuy%ROWTYPE;
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN (1165, 1166) THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight(CASE p_kind WHEN 1165 THEN 1343 ELSE 1352 END);
    v_old := Clr.Fun_OrderBuyLockedHeader(v_actor.Company, p_recno, p_kind, p_version);
    IF v_old.IndexStatus <> 1 THEN
        RAISE EXCEPTION '%', CASE WHEN p_kind = 1165 THEN 'درخواست در وضعیت تایید می باشد.'
                                  ELSE 'سفارش در وضعیت تایید می باشد.' END USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy d
                WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno
                  AND (EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy n
                                WHERE n.Company = d.Company AND n.RecNoAdvert = d.DRecNo AND n.DIndexDocument = 1166
                                  AND p_kind = 1165)
                       OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument w
                                   WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo AND w.IndexAdvert = p_kind))) THEN
        RAISE EXCEPTION 'از رکورد فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- A service purchase made from the order names its header (taken back to temporary since).
    IF p_kind = 1166 AND EXISTS (SELECT 1 FROM Tbl_Buy_HeadDocument b
                                  WHERE b.Company = v_actor.Company AND b.RefSale = p_recno) THEN
        RAISE EXCEPTION ' از این سفارش در خرید خدمات استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Clr.Tbl_DetailOrderBuy d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno;
    DELETE FROM Clr.Tbl_HeadOrderBuy h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteOrderBuy(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteOrderBuy(integer, integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_DeleteOrderBuy IS
    'Deletes a temporary purchase request or order with its lines. Called by the purchase request and order window (OrderBuyData::fDelete).';
