-- Deletes a sale form of the session's company with what is its own: its document kind (a user form's),
-- its inventory kinds and its voucher texts, all or nothing. A user's form needs right 3075; a form of a
-- warehouse kind is the settings' (right 28), and the sale-form window refuses it as a default form. A form
-- in use stays (Sal.Trg_Sal_DefineForm_InUse).
CREATE OR REPLACE FUNCTION Sal.SP_DeleteDefineForm(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_kind integer;
    v_user_form boolean;
BEGIN
    PERFORM Sal.Fun_FormLock(v_company);
    SELECT IndexKind INTO v_kind FROM Sal.Tbl_DefineForm WHERE Company = v_company AND RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرم انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    v_user_form := v_kind BETWEEN 3000 AND 3499;
    PERFORM Main.Fun_RequireRight(v_company, CASE WHEN v_user_form THEN 3075 ELSE 28 END);
    IF NOT v_user_form THEN
        PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_defineform', true);
    END IF;
    DELETE FROM Sal.Tbl_DefineForm WHERE Company = v_company AND RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_defineform', false);
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_detailform', true);
    DELETE FROM Sal.Tbl_DetailForm WHERE Company = v_company AND RefRecNo = p_recno;
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_detailform', false);
    DELETE FROM Sal.Tbl_DesAccounting WHERE Company = v_company AND RefForm = p_recno;
    IF v_user_form THEN
        DELETE FROM Tbl_Main_TableDocument WHERE Company = v_company AND IndexDocument = v_kind;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteDefineForm(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteDefineForm(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteDefineForm IS
    'Deletes a sale form with its document kind, inventory kinds and voucher texts. Called by the sale-form window and the settings'' warehouse-kind forms.';
