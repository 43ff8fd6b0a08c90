-- Quantity confirmation (p_confirm) of a temporary service purchase document, and its cancellation, in the
-- caller's transaction as one step (right 2107; another issuer's document by the group right to edit that
-- issuer's documents, system 2500); p_loaded_state is the state the window shows, refused when the stored
-- one differs.
-- - Confirmation, at state 1 only: each temporary row becomes priced (3) when its price rows' Tot come to
--   other than 0, else confirmed (2); the document priced (3) when no row stays at 2, else confirmed (2),
--   the user its confirmer.
-- - Cancellation, at states 2 and 3 (not once a voucher holds rows, 4 and 5, nor of a System document):
--   every row and the document back to temporary (1), no confirmer. The return to temporary is this step's
--   alone ('Buy.ServiceCancelConfirm'); a confirmation's states are this step's ('Buy.ServiceStates').
-- Returns the new state.
DROP FUNCTION IF EXISTS dbo.SP_Buy_ConfirmServiceDocument(integer, integer, boolean);
CREATE FUNCTION dbo.SP_Buy_ConfirmServiceDocument(p_recno integer, p_loaded_state integer, p_confirm boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_old Tbl_Buy_HeadDocument%ROWTYPE;
    v_state integer;
BEGIN
    PERFORM Clr.SP_RequireRight(2107);
    SELECT * INTO v_old FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, v_old.IssuantID, 'Edit') THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_confirm THEN
        IF v_old.IndexState > 1 THEN
            RAISE EXCEPTION '%', 'سند در وضعیت تایید می باشد' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        IF v_old.IndexState = 1 THEN
            RAISE EXCEPTION '%', 'سند در وضعیت موقت می باشد' USING ERRCODE = 'check_violation';
        END IF;
        IF v_old.IndexState >= 4 OR v_old.System = 1 THEN
            RAISE EXCEPTION '%', CASE WHEN v_old.System = 1 THEN 'این سند توسط سیستم صادر شده است و قابل ویرایش نمی باشد.'
                                      ELSE 'سند در وضعیت "' || dbo.Fun_Buy_StateName(v_old.IndexState)
                                           || '" می باشد و از تایید برنمی گردد.' END
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_old.IndexState IS DISTINCT FROM coalesce(p_loaded_state, v_old.IndexState) THEN
        RAISE EXCEPTION '%', 'این سند در جای دیگر تغییر یافته است' USING ERRCODE = 'check_violation';
    END IF;

    IF p_confirm THEN
        PERFORM Main.SP_SwitchRule('Buy.ServiceStates', true);
        UPDATE Tbl_Buy_DetailDocument d
           SET DIndexState = CASE WHEN coalesce((SELECT sum(p.Tot) FROM Tbl_Buy_DetailPrice p
                                                  WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo), 0) <> 0
                                  THEN 3 ELSE 2 END
         WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.DIndexState = 1;
        v_state := CASE WHEN EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                                      WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.DIndexState <= 2)
                        THEN 2 ELSE 3 END;
        UPDATE Tbl_Buy_HeadDocument d SET IndexState = v_state, SeconderID = v_actor.UserID,
                                          ModifyUser = session_user, ModifyDate = localtimestamp
         WHERE d.Company = v_company AND d.RecNo = p_recno;
        PERFORM Main.SP_SwitchRule('Buy.ServiceStates', false);
    ELSE
        v_state := 1;
        PERFORM Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true);
        UPDATE Tbl_Buy_DetailDocument d SET DIndexState = 1
         WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.DIndexState <> 1;
        UPDATE Tbl_Buy_HeadDocument d SET IndexState = 1, SeconderID = 0, ModifyUser = session_user,
                                          ModifyDate = localtimestamp
         WHERE d.Company = v_company AND d.RecNo = p_recno;
        PERFORM Main.SP_SwitchRule('Buy.ServiceCancelConfirm', false);
    END IF;
    RETURN v_state;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ConfirmServiceDocument(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ConfirmServiceDocument(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_ConfirmServiceDocument IS
    'Quantity confirmation of a service purchase document and its cancellation, one transaction each. Called by BuyDocumentsData::fConfirm and fCancelConfirm.';
