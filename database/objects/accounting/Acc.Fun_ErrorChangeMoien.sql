-- The systems that use a Moein, one row each: every column of Acc.Tbl_MoeinUses whose table exists is
-- searched by the Moein's key. Only the operation codes of the treasury when p_operation_codes is set.
CREATE OR REPLACE FUNCTION Acc.Fun_MoeinUsedIn(p_company integer, p_recno integer, p_operation_codes boolean)
RETURNS TABLE (SystemNo integer) LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_use record;
    v_relation regclass;
    v_found boolean;
BEGIN
    -- It reads every company's rows as its owner: a user learns only of its own company's.
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    FOR v_use IN SELECT u.SchemaName, u.TableName, u.ColumnName, u.SystemNo
                   FROM Acc.Tbl_MoeinUses u
                  WHERE NOT p_operation_codes OR u.OperationCode
                  ORDER BY u.SystemNo, u.SchemaName, u.TableName, u.ColumnName
    LOOP
        v_relation := to_regclass(format('%I.%I', v_use.SchemaName, v_use.TableName));
        CONTINUE WHEN v_relation IS NULL OR NOT EXISTS (
            SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_relation AND a.attname = 'company'
                AND NOT a.attisdropped)
            OR NOT EXISTS (
            SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_relation AND a.attname = lower(v_use.ColumnName)
                AND NOT a.attisdropped);
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE Company = $1 AND %I = $2)', v_relation,
                       lower(v_use.ColumnName))
           INTO v_found USING p_company, p_recno;
        IF v_found THEN
            SystemNo := v_use.SystemNo;
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;

COMMENT ON FUNCTION Acc.Fun_MoeinUsedIn IS
    'The systems whose tables (Acc.Tbl_MoeinUses) name a Moein. Called by Acc.Fun_ErrorChangeMoien and the Moein triggers.';

CREATE OR REPLACE FUNCTION Acc.Fun_ErrorChangeMoien(p_company integer, p_recno integer)
RETURNS TABLE (SystemNo integer) LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT DISTINCT u.SystemNo FROM Acc.Fun_MoeinUsedIn(p_company, p_recno, false) u ORDER BY 1
$$;
GRANT EXECUTE ON FUNCTION Acc.Fun_ErrorChangeMoien(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_ErrorChangeMoien IS
    'The systems that use a Moein, one row each (1 treasury, 2 accounting, 3 payroll, 5 warehouse, 6 sales, 7 fixed assets). Called by the Moein window before a delete.';
