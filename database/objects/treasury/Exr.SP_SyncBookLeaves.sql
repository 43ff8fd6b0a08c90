-- The leaves of a cheque or note book as its serials now run: those outside them go, one is made for each
-- serial without one (keys from the key counter). Called by the books' save functions inside their lock per
-- series; the leaves' table is one of the two books' own.
CREATE OR REPLACE FUNCTION Exr.SP_SyncBookLeaves(p_company integer, p_book integer, p_start bigint, p_end bigint,
                                                 p_leaves text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
    v_key integer;
    v_missing text;
    v_table text := lower(p_leaves); -- as the server folds the unquoted names
BEGIN
    IF p_leaves NOT IN ('Tbl_Exr_DetailCheque', 'Tbl_Exr_DetailDraft') THEN
        RAISE EXCEPTION 'leaves table % is not a book''s', p_leaves USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format('DELETE FROM dbo.%I l WHERE l.Company = $1 AND l.RefRecNo = $2 AND l.Serial NOT BETWEEN $3 AND $4',
                   v_table)
      USING p_company, p_book, p_start, p_end;
    v_missing := format('FROM generate_series($3, $4) g(Serial) WHERE NOT EXISTS (SELECT 1 FROM dbo.%I l'
                        ' WHERE l.Company = $1 AND l.RefRecNo = $2 AND l.Serial = g.Serial)', v_table);
    EXECUTE 'SELECT count(*) ' || v_missing INTO v_count USING p_company, p_book, p_start, p_end;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'dbo', p_leaves, v_count);
        EXECUTE format('INSERT INTO dbo.%I (Company, DRecNo, RefRecNo, Serial)'
                       ' SELECT $1, $5 - 1 + row_number() OVER (ORDER BY g.Serial), $2, g.Serial ', v_table)
                || v_missing
          USING p_company, p_book, p_start, p_end, v_key;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SyncBookLeaves(integer, integer, bigint, bigint, text) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_SyncBookLeaves IS
    'Makes and removes the leaves of a cheque or note book after its save. Called by Exr.SP_SaveChequeBook and Exr.SP_SaveDraftBook.';
