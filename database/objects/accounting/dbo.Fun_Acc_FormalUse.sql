-- The condition that keeps a probed table's rows to vouchers past the note state: its own state column, or
-- for voucher lines their header's.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_NotNoteCondition(p_relation regclass)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = p_relation AND attname = 'documentstateno'
                        AND attnum > 0 AND NOT attisdropped) THEN ' AND documentstateno <> 1'
        WHEN p_relation = 'dbo.tbl_acc_detaildocumentaccounting'::regclass THEN
            ' AND EXISTS (SELECT 1 FROM dbo.Tbl_Acc_HeadDocumentAccounting h'
            ' WHERE h.Company = company AND h.RecNo = refrecno AND h.DocumentStateNo <> 1)'
        ELSE '' END
$$;
COMMENT ON FUNCTION dbo.Fun_Acc_NotNoteCondition IS
    'The filter that passes over note vouchers in a probed table. Called by the detail-account use checks.';

-- The systems that use a detail account: each probe names a system, its caption, a table and a column that
-- holds the account's RecNo (or, with by_code, its code). Tables and columns that do not exist yet (later
-- modules) are passed over. The voucher probe skips note vouchers (state 1) unless p_notes is set. Each
-- system is returned once, in the order of its first probe.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_FormalUse(integer, integer, text, boolean, text[]);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_FormalUse(p_company integer, p_recno integer, p_code text, p_notes boolean,
                                                 p_probes text[])
RETURNS TABLE (SystemNo integer, Caption text) LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_probe text[];
    v_relation regclass;
    v_sql text;
    v_used boolean;
    v_seen integer[] := '{}';
BEGIN
    -- probe: system, caption, schema, table, column, 'code' or 'key', 'notes' when state 1 may be skipped
    FOREACH v_probe SLICE 1 IN ARRAY p_probes LOOP
        CONTINUE WHEN v_probe[1]::integer = ANY (v_seen);
        v_relation := to_regclass(format('%I.%I', v_probe[3], v_probe[4]));
        CONTINUE WHEN v_relation IS NULL;
        CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = v_relation AND attname = v_probe[5]
                                    AND attnum > 0 AND NOT attisdropped);
        v_sql := format('SELECT EXISTS (SELECT 1 FROM %s WHERE company = $1 AND %I = %s', v_relation, v_probe[5],
                        CASE WHEN v_probe[6] = 'code' THEN '$3' ELSE '$2' END);
        IF v_probe[7] = 'notes' AND NOT p_notes THEN
            v_sql := v_sql || dbo.Fun_Acc_NotNoteCondition(v_relation);
        END IF;
        EXECUTE v_sql || ')' INTO v_used USING p_company, p_recno, p_code;
        IF v_used THEN
            v_seen := v_seen || v_probe[1]::integer;
            SystemNo := v_probe[1]::integer;
            Caption := v_probe[2];
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;

-- Probes any table by name: run only inside the owner's use checks, which take the company from the session.
REVOKE ALL ON FUNCTION dbo.Fun_Acc_FormalUse(integer, integer, text, boolean, text[]) FROM PUBLIC, tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_FormalUse IS
    'The systems whose tables hold a detail account. Called by the detail-account use checks (dbo.Fun_Acc_CostCenterUse and its kin).';
