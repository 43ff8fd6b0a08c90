-- Deletes a temporary service purchase request with its rows, in the caller's transaction (right 2114); a
-- request past temporary is refused, and so is one whose rows a service purchase document took (the rows'
-- trigger).
DROP FUNCTION IF EXISTS dbo.SP_Buy_DeleteOrderBuy(integer);
CREATE FUNCTION dbo.SP_Buy_DeleteOrderBuy(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_state integer;
BEGIN
    PERFORM Clr.SP_RequireRight(2114);
    SELECT d.IndexStatus INTO v_state FROM Tbl_Buy_HeadOrderBuy d
     WHERE d.Company = v_actor.Company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_state <> 1 THEN
        RAISE EXCEPTION '%', 'درخواست در وضعیت موقت نیست و قابل حذف نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Buy_HeadOrderBuy d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_DeleteOrderBuy(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_DeleteOrderBuy(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_DeleteOrderBuy IS
    'Deletes a temporary service purchase request with its rows. Called by the request window.';
