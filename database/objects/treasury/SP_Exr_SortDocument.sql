-- Renumbers the company's documents of the given kinds in a fiscal year, in the caller's transaction: the
-- numbers (DocumentNo) of the documents that count for accounting or open the system run again from the
-- kind's smallest number in order of date, day number and key. Needs right 331; takes the numbering lock
-- of each kind's numbers, so no save of those kinds numbers meanwhile. A posted document's number is quoted
-- by its voucher: a kind in which one would change is refused with the document's number, and nothing is
-- renumbered.
DROP FUNCTION IF EXISTS dbo.SP_Exr_SortDocument(varchar, integer, integer[]);
CREATE FUNCTION dbo.SP_Exr_SortDocument(p_fiscalyear varchar, p_company integer, p_kinds integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_posted integer;
    v_changed integer;
BEGIN
    PERFORM Exr.Fun_ActingUser(p_company, 331);
    -- Each kind's series, in one order for every renumbering.
    PERFORM Exr.SP_LockNumberSeries(p_company, p_fiscalyear, k)
       FROM (SELECT DISTINCT k FROM unnest(p_kinds) k ORDER BY k) s;
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Sort;
    CREATE TEMP TABLE Tmp_Exr_Sort ON COMMIT DROP AS
    SELECT h.RecNo, h.DocumentNo, h.IndexState,
           (min(h.DocumentNo) OVER (PARTITION BY h.IndexDocument)
            + row_number() OVER (PARTITION BY h.IndexDocument ORDER BY h.DocumentDate, h.DayNo, h.RecNo) - 1)::integer
               AS NewNo
      FROM Tbl_Exr_HeadDocument h
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.IndexDocument = ANY (p_kinds)
       AND (h.Accounting = 1 OR h.Established = 1);
    SELECT s.DocumentNo INTO v_posted FROM pg_temp.Tmp_Exr_Sort s
     WHERE s.IndexState = 4 AND s.NewNo <> s.DocumentNo ORDER BY s.DocumentNo LIMIT 1;
    IF v_posted IS NOT NULL THEN
        RAISE EXCEPTION 'سند شماره % در سند حسابداری ثبت شده و شماره آن تغییر نمی کند', v_posted
            USING ERRCODE = 'check_violation';
    END IF;
    -- Through negative numbers, so that the unique index never sees two documents on one number.
    UPDATE Tbl_Exr_HeadDocument h SET DocumentNo = -s.NewNo
      FROM pg_temp.Tmp_Exr_Sort s WHERE h.Company = p_company AND h.RecNo = s.RecNo AND s.NewNo <> s.DocumentNo;
    GET DIAGNOSTICS v_changed = ROW_COUNT;
    UPDATE Tbl_Exr_HeadDocument h SET DocumentNo = -h.DocumentNo
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentNo < 0;
    RETURN v_changed;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Exr_SortDocument(varchar, integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Exr_SortDocument(varchar, integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Exr_SortDocument IS
    'Renumbers the treasury documents of the given kinds in a fiscal year; returns how many changed. Called by TForm_Exr_SortDocument.';
