-- The document a row of a comparable table belongs to, for the mending: a voucher's, a warehouse
-- document's or a sale document's header names itself, a line its header (RefRecNo, else that of the line
-- stored under its key); any other row belongs to no document (nulls). p_row is the row's columns by
-- lower-case name, as the changes carry them.
CREATE OR REPLACE FUNCTION Rep.Fun_MendDocument(p_rel regclass, p_row jsonb, OUT Header regclass,
                                                OUT RecNo integer, OUT IsLine boolean)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_pair record;
BEGIN
    FOR v_pair IN SELECT to_regclass(h) AS Head, to_regclass(l) AS Line
                    FROM (VALUES ('dbo.tbl_acc_headdocumentaccounting', 'dbo.tbl_acc_detaildocumentaccounting'),
                                 ('dbo.tbl_clr_headdocument', 'dbo.tbl_clr_detaildocument'),
                                 ('sal.tbl_headdocument', 'sal.tbl_detaildocument')) AS d (h, l) LOOP
        IF p_rel = v_pair.Head OR p_rel = v_pair.Line THEN
            Header := v_pair.Head;
            IsLine := p_rel = v_pair.Line;
            RecNo := CASE WHEN IsLine THEN p_row ->> 'refrecno' ELSE p_row ->> 'recno' END;
            -- A line sent without its header is the line stored under its key.
            IF IsLine AND RecNo IS NULL THEN
                EXECUTE format('SELECT t.RefRecNo FROM %s t WHERE t.Company = $1 AND t.DRecNo = $2', p_rel)
                    INTO RecNo USING (p_row ->> 'company')::integer, (p_row ->> 'drecno')::integer;
            END IF;
            RETURN;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_MendDocument(regclass, jsonb) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_MendDocument IS
    'The voucher, warehouse or sale document a mended row belongs to. Called by Rep.SP_MendRows.';
