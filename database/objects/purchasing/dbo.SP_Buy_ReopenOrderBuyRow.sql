-- Takes a closed-out row of a service purchase request back to confirmed, on its own (right 1376).
DROP FUNCTION IF EXISTS dbo.SP_Buy_ReopenOrderBuyRow(integer);
CREATE FUNCTION dbo.SP_Buy_ReopenOrderBuyRow(p_drecno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
BEGIN
    PERFORM Clr.SP_RequireRight(1376);
    UPDATE Tbl_Buy_DetailOrderBuy d SET DIndexStatus = 2
     WHERE d.Company = v_actor.Company AND d.DRecNo = p_drecno AND d.DIndexStatus = 4;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'ردیف درخواست در وضعیت اختتام نیست.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ReopenOrderBuyRow(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ReopenOrderBuyRow(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_ReopenOrderBuyRow IS
    'Takes a closed-out service purchase request row back to confirmed. Called by the request window.';
