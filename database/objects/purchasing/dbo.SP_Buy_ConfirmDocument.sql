-- The confirmation of a purchase invoice's quantities (right 1268 or its twin 2169), in one transaction: its temporary rows
-- with prices become priced (3), the others confirmed (2), and the invoice priced when no row stays
-- confirmed, else confirmed (Clr.SP_ConfirmDocument, which reads the stored state again under the header's
-- lock: p_loaded_state is the state the window shows). An invoice without rows is refused: it would become
-- priced with nothing priced (its header's trigger holds the same for every writer). Returns the new state.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_ConfirmDocument(p_recno integer, p_loaded_state integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_state integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasKindRight(1268, 1169) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege', DETAIL = 'right 1268';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND h.IndexDocument = 1169) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno) THEN
        RAISE EXCEPTION 'سند بدون ردیف تایید نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT c.State INTO v_state FROM Clr.SP_ConfirmDocument(p_recno, p_loaded_state, v_actor.Company) c;
    RETURN v_state;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_ConfirmDocument(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_ConfirmDocument(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_ConfirmDocument IS
    'Confirms a purchase invoice''s quantities (right 1268); returns its new state. Called by BuyDailyDocumentsData::fConfirm.';
