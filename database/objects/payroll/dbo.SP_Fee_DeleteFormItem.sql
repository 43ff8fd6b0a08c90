-- Deletes an item of a personnel form of the company (right 768), refused while a stored record holds a
-- value of it; the records' empty rows of it go with it and the items it filtered become top items.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteFormItem(p_company integer, p_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 768);
    -- No record may be saved onto the item while the check and the delete run.
    LOCK TABLE Main.Tbl_FormsObjectData IN SHARE MODE;
    PERFORM 1 FROM Main.Tbl_FormItems WHERE ID = p_id AND Company = p_company FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'آیتم مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF dbo.Fun_Fee_FormItemInUse(p_company, p_id) THEN
        RAISE EXCEPTION 'عامل انتخابی در سیستم استفاده شده است و قابل حذف نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    UPDATE Main.Tbl_FormItems SET RefParent = NULL WHERE Company = p_company AND RefParent = p_id;
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', true);
    DELETE FROM Main.Tbl_FormsObjectData o USING Main.Tbl_FormItems i
     WHERE i.ID = p_id AND o.Company = i.Company AND o.RefForm = i.RefForm AND o.RefBehoof = i.RefBehoof;
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', false);
    DELETE FROM Main.Tbl_FormItems WHERE ID = p_id;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteFormItem(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteFormItem(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteFormItem IS
    'Deletes an item of a personnel form of the company (right 768) unless a record holds its values. Called by the form definition window.';
