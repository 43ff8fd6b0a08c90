-- Whether a person is used anywhere: in a voucher line, as a cashier or user, or in the rows of the other
-- modules. Each referencing table is probed by the person's key, by an index on the probed column; tables
-- and columns of modules not installed yet are passed over, and the few tables that keep only the person's
-- code are probed by it. With p_notes_count false, vouchers in note status (1) do not count (a person used
-- only there may still change its code and names). Runs as its owner so that every table is read whatever
-- the caller may read; it answers only yes or no, and a user's role asks only of its own company.
CREATE OR REPLACE FUNCTION Acc.Fun_PersonaInUse(p_company integer, p_recno integer, p_notes_count boolean DEFAULT true)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_code text;
    v_probe record;
    v_relation regclass;
    v_found boolean;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT CodePersona INTO v_code FROM dbo.Tbl_Acc_DefinePersona WHERE Company = p_company AND RecNo = p_recno;
    FOR v_probe IN
        SELECT * FROM (VALUES
            ('dbo.tbl_acc_detaildocumentaccounting', 'rnpersona', true, NULL::text, NULL::integer),
            ('dbo.tbl_acc_definecashier', 'rnpersona', true, NULL, NULL),
            ('dbo.tbl_main_defineuser', 'rnpersona', true, NULL, NULL),
            ('dbo.tbl_fee_definepersonel', 'rnformal', true, NULL, NULL),
            ('dbo.tbl_loan_definepersonnel', 'recnopersona', true, NULL, NULL),
            ('dbo.tbl_ass_assetmodify', 'rnresponsible', true, NULL, NULL),
            ('dbo.tbl_ass_headasset', 'rnpersona', true, NULL, NULL),
            ('dbo.tbl_clr_definecellar', 'codecellarage', false, NULL, NULL),
            ('dbo.tbl_exr_headdocument', 'codeformal', false, NULL, NULL),
            ('dbo.tbl_clr_headdocument', 'rnformal', true, NULL, NULL),
            ('dbo.tbl_clr_headdocument', 'rncellar', true, 'indexdocument', 1163),
            ('sal.tbl_definecustomer', 'refformal', true, NULL, NULL),
            ('sal.tbl_defineseller', 'rnpersona', true, NULL, NULL)) AS p(relation, probed, by_key, kind_column, kind)
    LOOP
        v_relation := to_regclass(v_probe.relation);
        CONTINUE WHEN v_relation IS NULL OR NOT EXISTS (
            SELECT 1 FROM pg_attribute
             WHERE attrelid = v_relation AND attname = v_probe.probed AND attnum > 0 AND NOT attisdropped);
        CONTINUE WHEN NOT v_probe.by_key AND coalesce(v_code, '') = '';
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE company = $1 AND %I = %s%s%s)', v_relation,
                       v_probe.probed, CASE WHEN v_probe.by_key THEN '$2' ELSE '$3' END,
                       CASE WHEN v_probe.kind_column IS NULL THEN ''
                            ELSE format(' AND %I = %L', v_probe.kind_column, v_probe.kind) END,
                       CASE WHEN p_notes_count THEN '' ELSE dbo.Fun_Acc_NotNoteCondition(v_relation) END)
           INTO v_found USING p_company, p_recno, v_code;
        IF v_found THEN
            RETURN true;
        END IF;
    END LOOP;
    RETURN false;
END $$;

REVOKE ALL ON FUNCTION Acc.Fun_PersonaInUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_PersonaInUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_PersonaInUse IS
    'Whether a person is used by any referencing table. Called by the persons window before a delete and an edit.';
