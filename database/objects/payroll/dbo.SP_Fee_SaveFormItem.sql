-- Saves an item of a personnel form of the company: a salary item of the information group (types 0 and
-- 3) placed on the form. p_id null makes a new one (right 766) with a key from its sequence, and an empty
-- order places it after the form's last; otherwise that item is changed (767). A salary item is on a form
-- once; the parent is another item of the same form; the decree flag holds only for an item of type 0 and
-- the score flag only for an option item (input kind 10), otherwise both are stored as 0. An item whose
-- values records hold keeps its salary item; the empty rows of one
-- that none holds follow its new one. Saves of one form's items run one after the other. A change
-- carries p_version, the version of the item ('fee.formitem') its window read; one changed since (its
-- formula included) is refused (SQLSTATE TV001). Returns the item's key.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveFormItem(integer, integer, integer, integer, integer, integer, integer,
                                                integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveFormItem(p_company integer, p_id integer, p_form integer,
                                                   p_behoof integer, p_order integer, p_parent integer,
                                                   p_mandatory integer, p_lead_to_fiat integer,
                                                   p_indicator integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_id integer := p_id;
    v_order integer := p_order;
    v_parent integer := nullif(p_parent, 0);
    v_item record;
    v_old record;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_id IS NULL THEN 766 ELSE 767 END);
    IF NOT EXISTS (SELECT 1 FROM Main.Tbl_CodingTypes WHERE ID = p_form AND ctSystem = p_company AND ctType = 1) THEN
        RAISE EXCEPTION 'فرم مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_behoof IS NULL THEN
        RAISE EXCEPTION 'لطفا آیتم را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT BehoofTypeIndex, INTypeIndex INTO v_item FROM Tbl_Fee_BehoofMaster
     WHERE Company = p_company AND BehoofCode = p_behoof AND AgentTypeIndex = 2 AND BehoofTypeIndex IN (0, 3);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'عامل انتخابی از عوامل پرونده ای نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF v_order IS NOT NULL AND v_order < 0 THEN
        RAISE EXCEPTION 'ترتيب نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Main.Tbl_FormItems'), p_form);
    IF p_id IS NOT NULL THEN
        SELECT * INTO v_old FROM Main.Tbl_FormItems
         WHERE ID = p_id AND Company = p_company AND RefForm = p_form FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'آیتم مورد نظر در این فرم نیست.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('fee.formitem', p_company, ARRAY[p_id::text], p_version);
        IF v_old.RefBehoof <> p_behoof AND dbo.Fun_Fee_FormItemInUse(p_company, p_id) THEN
            RAISE EXCEPTION 'عامل انتخابی در سیستم استفاده شده است و قابل تغییر نمی باشد'
                USING ERRCODE = 'restrict_violation';
        END IF;
        v_order := coalesce(v_order, v_old.fOrder);
    END IF;
    IF EXISTS (SELECT 1 FROM Main.Tbl_FormItems WHERE Company = p_company AND RefForm = p_form
                  AND RefBehoof = p_behoof AND ID IS DISTINCT FROM p_id) THEN
        RAISE EXCEPTION 'آیتم تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_parent IS NOT NULL AND (v_parent IS NOT DISTINCT FROM p_id OR NOT EXISTS (
           SELECT 1 FROM Main.Tbl_FormItems WHERE ID = v_parent AND Company = p_company AND RefForm = p_form)) THEN
        RAISE EXCEPTION 'فیلتر کننده باید آیتم دیگری از همین فرم باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF v_order IS NULL THEN
        SELECT coalesce(max(fOrder), 0) + 1 INTO v_order FROM Main.Tbl_FormItems
         WHERE Company = p_company AND RefForm = p_form;
    END IF;
    IF p_id IS NULL THEN
        LOOP
            v_id := nextval('Main.Seq_FormItems');
            EXIT WHEN NOT EXISTS (SELECT 1 FROM Main.Tbl_FormItems WHERE ID = v_id);
        END LOOP;
        INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, RefParent, fMandatory,
                                        fLeadToFiat, fIndicator)
        VALUES (v_id, p_company, p_form, p_behoof, v_order, v_parent, CASE WHEN p_mandatory = 1 THEN 1 ELSE 0 END,
                CASE WHEN p_lead_to_fiat = 1 AND v_item.BehoofTypeIndex = 0 THEN 1 ELSE 0 END,
                CASE WHEN p_indicator = 1 AND v_item.INTypeIndex = 10 THEN 1 ELSE 0 END);
    ELSE
        UPDATE Main.Tbl_FormItems
           SET RefBehoof = p_behoof, fOrder = v_order, RefParent = v_parent,
               fMandatory = CASE WHEN p_mandatory = 1 THEN 1 ELSE 0 END,
               fLeadToFiat = CASE WHEN p_lead_to_fiat = 1 AND v_item.BehoofTypeIndex = 0 THEN 1 ELSE 0 END,
               fIndicator = CASE WHEN p_indicator = 1 AND v_item.INTypeIndex = 10 THEN 1 ELSE 0 END
         WHERE ID = p_id;
        -- The records' empty rows of the item follow its new salary item.
        IF v_old.RefBehoof <> p_behoof THEN
            PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', true);
            UPDATE Main.Tbl_FormsObjectData SET RefBehoof = p_behoof
             WHERE Company = p_company AND RefForm = p_form AND RefBehoof = v_old.RefBehoof;
            PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', false);
        END IF;
    END IF;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveFormItem(integer, integer, integer, integer, integer, integer, integer,
                                               integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveFormItem(integer, integer, integer, integer, integer, integer, integer,
                                                  integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveFormItem IS
    'Saves an item of a personnel form of the company (new 766, edit 767): an information item once a form, a parent of the same form, the decree and score flags only where they apply, the salary item kept while records hold its values. Returns its key. Called by the form definition window.';
