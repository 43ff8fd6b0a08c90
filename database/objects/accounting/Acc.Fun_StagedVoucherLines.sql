-- The voucher lines of a module's staged lines (the module's staging table p_table, the user's rows in
-- AutoNumber order, the session's own where the table keeps sessions apart: Acc.Fun_StagedRows) as a
-- jsonb array the posting interface takes (dbo.Fun_Acc_VoucherLines), the columns
-- those of Acc.Fun_StagedLineColumns; only the values a line has: the interface reads a missing one as none.
-- Executed only by the owner's functions, which name their own table. The modules' sends post their
-- staged lines straight from the table instead (Acc.SP_SendAndSaveDocument's staged form).
-- The lines are written as text json and read into jsonb once: a jsonb object per line, aggregated as jsonb,
-- cost a second for a month's payroll.
CREATE OR REPLACE FUNCTION Acc.Fun_StagedVoucherLines(p_table regclass, p_company integer, p_user integer)
RETURNS jsonb LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_fields text;
    v_lines jsonb;
BEGIN
    SELECT string_agg(format('%L, %s', c.Name, c.Expr), ', ' ORDER BY c.Ord) INTO v_fields
      FROM Acc.Fun_StagedLineColumns(p_table) c;
    EXECUTE format('SELECT json_agg(json_strip_nulls(json_build_object(%s)) ORDER BY t.AutoNumber)::jsonb
                      FROM %s', v_fields, Acc.Fun_StagedRows(p_table))
      INTO v_lines USING p_company, p_user;
    RETURN v_lines;
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_StagedVoucherLines(regclass, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_StagedVoucherLines IS
    'The voucher lines of a module''s staged lines as the posting interface''s jsonb. Called by the modules'' own functions that send staged lines as json.';
