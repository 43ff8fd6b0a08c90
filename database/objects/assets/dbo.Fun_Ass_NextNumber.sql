-- The number of a new asset document of a kind in a fiscal year, under the series' lock of the saving
-- transaction: the next of the kind (raised to the range's start) where the kind's numbering base says so
-- or there is none, else the typed one, refused when missing or taken; refused outside the range.
-- p_table: the document's header table. Internal to the asset save functions (no grant).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_NextNumber(p_company integer, p_table text, p_fiscal text, p_kind integer,
                                                 p_typed integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_numbering record;
    v_number integer;
BEGIN
    IF lower(p_table) NOT IN ('tbl_ass_headasset', 'tbl_ass_headexport', 'tbl_ass_headmodify') THEN
        RAISE EXCEPTION 'no asset document table %', p_table USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT t.Automatic, t.StartNumber, t.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber t
      JOIN Tbl_Main_DocumentNumber n ON n.Company = t.Company AND n.RecNo = t.RecNo
     WHERE t.Company = p_company AND t.StartFiscalYear = p_fiscal AND n.IndexDocument = p_kind
     ORDER BY t.RecNo LIMIT 1;
    PERFORM Main.SP_LockNumberSeries(p_company, p_table || '.DocumentNo', p_fiscal || '|' || p_kind);
    IF v_numbering IS NULL OR v_numbering.Automatic <> 0 THEN
        EXECUTE format('SELECT coalesce(max(h.DocumentNo), 0) + 1 FROM %I h WHERE h.Company = $1 AND h.FiscalYear = $2'
                       ' AND h.IndexDocument = $3', lower(p_table))
           INTO v_number USING p_company, p_fiscal, p_kind;
        v_number := greatest(v_number, coalesce(v_numbering.StartNumber, 1)::integer);
    ELSE
        v_number := p_typed;
        IF v_number IS NULL THEN
            RAISE EXCEPTION '%', 'شماره رسید را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
        EXECUTE format('SELECT h.DocumentNo FROM %I h WHERE h.Company = $1 AND h.FiscalYear = $2 AND h.IndexDocument = $3'
                       ' AND h.DocumentNo = $4 LIMIT 1', lower(p_table))
           INTO v_number USING p_company, p_fiscal, p_kind, p_typed;
        IF v_number IS NOT NULL THEN
            RAISE EXCEPTION '%', 'شماره رسید تکراری می باشد.' USING ERRCODE = 'unique_violation';
        END IF;
        v_number := p_typed;
    END IF;
    IF v_numbering IS NOT NULL AND (v_number < v_numbering.StartNumber OR v_number > v_numbering.EndNumber) THEN
        RAISE EXCEPTION '%', 'شماره رسید در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_number;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_NextNumber(integer, text, text, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_NextNumber IS
    'The number of a new asset document under its series lock. Internal to the asset save functions.';
