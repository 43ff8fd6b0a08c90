-- Confirms a temporary customer note (p_confirm, right 3273: status 2, the session's user its confirmer)
-- or takes a confirmed one back to temporary (right 3274, the confirmer cleared), in the session's
-- company. The return is the only change of a confirmed note the rules let through ('Sal.NoteCancelConfirm').
CREATE OR REPLACE FUNCTION Sal.SP_SetCustomerNoteStatus(p_company integer, p_id integer, p_confirm boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_status integer;
BEGIN
    SELECT a.UserID INTO v_user FROM Clr.Fun_Actor(p_company) a;
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_confirm THEN 3273 ELSE 3274 END);
    SELECT coalesce(StatusIndex, 0) INTO v_status FROM Sal.Tbl_CustomerDebtorCreditor
     WHERE Company = p_company AND Id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اعلامیه انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_confirm THEN
        IF v_status <> 1 THEN
            RAISE EXCEPTION 'اعلامیه انتخابی در وضعیت موقت نیست.' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 2, SeconderId = v_user
         WHERE Company = p_company AND Id = p_id;
    ELSE
        IF v_status <> 2 THEN
            RAISE EXCEPTION 'اعلامیه انتخابی در وضعیت تایید نیست.' USING ERRCODE = 'check_violation';
        END IF;
        PERFORM Main.SP_SwitchRule('Sal.NoteCancelConfirm', true);
        UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 1, SeconderId = NULL
         WHERE Company = p_company AND Id = p_id;
        PERFORM Main.SP_SwitchRule('Sal.NoteCancelConfirm', false);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SetCustomerNoteStatus(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SetCustomerNoteStatus(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SetCustomerNoteStatus IS
    'Confirms a customer note (right 3273) or returns it from confirmation (3274). Called by TForm_Sal_CustomerDebtorCreditor.';
