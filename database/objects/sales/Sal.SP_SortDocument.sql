-- Renumbers the sale documents of a form in a fiscal year, in the caller's transaction: in each numbering
-- series they are in, from the start number on, in order of date, number and key, stepping over the numbers
-- that documents outside the renumbering hold (those sent to accounting, which keep theirs, and those of
-- other forms or years sharing the series). Takes the numbering locks of those series (in one order), so
-- that no save numbers in them meanwhile, and the documents' row locks. Numbers stay within the form's
-- numbering range. Needs right 3087; the session's company. Result: how many numbers changed.
DROP FUNCTION IF EXISTS Sal.SP_SortDocument(text, integer, integer, integer);
CREATE FUNCTION Sal.SP_SortDocument(p_fiscal_year text, p_company integer, p_form integer, p_start integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    r Sal.Tbl_DocumentNo;
    v_series text;
    v_changed integer;
    v_top integer;
BEGIN
    PERFORM Clr.SP_RequireRight(3087);
    IF coalesce(p_start, 0) <= 0 THEN
        RAISE EXCEPTION 'شماره شروع صحیح نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF p_form IS NULL THEN
        RAISE EXCEPTION 'هیچ فرمی انتخاب نشده است' USING ERRCODE = 'check_violation';
    END IF;
    -- Rows first, so that a save that holds one of them finishes before its series is locked here.
    PERFORM 1 FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = v_company AND h.RefForm = p_form AND h.FiscalYear = p_fiscal_year
     ORDER BY h.RecNo FOR UPDATE;
    FOR v_series IN SELECT DISTINCT h.NumberSeries COLLATE "C" FROM Sal.Tbl_HeadDocument h
                     WHERE h.Company = v_company AND h.RefForm = p_form AND h.FiscalYear = p_fiscal_year
                       AND h.NumberSeries IS NOT NULL
                     ORDER BY 1 LOOP
        PERFORM Sal.SP_LockNumberSeries(v_company, v_series);
    END LOOP;
    PERFORM 1 FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = v_company AND h.RefForm = p_form AND h.FiscalYear = p_fiscal_year
     ORDER BY h.RecNo FOR UPDATE;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Sal_Sort (RecNo integer PRIMARY KEY, Series text, OldNo integer,
                                                  NewNo integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Sal_Sort');
    TRUNCATE pg_temp.Tmp_Sal_Sort;
    WITH renumbered AS (
        SELECT h.RecNo, h.NumberSeries AS Series, h.DocumentNo,
               row_number() OVER (PARTITION BY h.NumberSeries
                                  ORDER BY h.DocumentDate COLLATE "C", h.DocumentNo, h.RecNo) AS Place
          FROM Sal.Tbl_HeadDocument h
         WHERE h.Company = v_company AND h.RefForm = p_form AND h.FiscalYear = p_fiscal_year
           AND h.NumberSeries IS NOT NULL AND h.DocumentNo IS NOT NULL AND coalesce(h.AdvertNo, 0) = 0),
    series AS (SELECT s.Series, count(*) AS Size FROM renumbered s GROUP BY s.Series),
    held AS (
        SELECT h.NumberSeries AS Series, h.DocumentNo
          FROM Sal.Tbl_HeadDocument h JOIN series s ON s.Series = h.NumberSeries
         WHERE h.Company = v_company AND h.DocumentNo IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM renumbered x WHERE x.RecNo = h.RecNo)),
    free AS (
        SELECT s.Series, g.No, row_number() OVER (PARTITION BY s.Series ORDER BY g.No) AS Place
          FROM series s
         CROSS JOIN LATERAL generate_series(p_start, p_start - 1 + s.Size
                                            + (SELECT count(*) FROM held k WHERE k.Series = s.Series)::integer) g(No)
         WHERE NOT EXISTS (SELECT 1 FROM held k WHERE k.Series = s.Series AND k.DocumentNo = g.No))
    INSERT INTO pg_temp.Tmp_Sal_Sort (RecNo, Series, OldNo, NewNo)
    SELECT x.RecNo, x.Series, x.DocumentNo, f.No
      FROM renumbered x JOIN free f ON f.Series = x.Series AND f.Place = x.Place;

    r := Sal.Fun_NumberingRow(v_company, p_form, p_fiscal_year);
    IF r.RecNo IS NOT NULL AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_Sort t
                                        WHERE t.NewNo < r.MinNo OR t.NewNo > r.MaxNo) THEN
        RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM pg_temp.Tmp_Sal_Sort t WHERE t.OldNo = t.NewNo;
    SELECT count(*) INTO v_changed FROM pg_temp.Tmp_Sal_Sort;
    IF v_changed = 0 THEN
        RETURN 0;
    END IF;

    -- Through numbers above every number of these series first, so that no two documents of a series ever
    -- share one on the way; the range rule waits for the final numbers.
    SELECT greatest(max(h.DocumentNo), (SELECT max(t.NewNo) FROM pg_temp.Tmp_Sal_Sort t)) INTO v_top
      FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = v_company AND h.NumberSeries IN (SELECT t.Series FROM pg_temp.Tmp_Sal_Sort t);
    PERFORM Main.SP_SwitchRule('Sal.SortDocument', true);
    UPDATE Sal.Tbl_HeadDocument h SET DocumentNo = v_top + m.Place
      FROM (SELECT t.RecNo, row_number() OVER (ORDER BY t.RecNo)::integer AS Place FROM pg_temp.Tmp_Sal_Sort t) m
     WHERE h.Company = v_company AND h.RecNo = m.RecNo;
    PERFORM Main.SP_SwitchRule('Sal.SortDocument', false);
    UPDATE Sal.Tbl_HeadDocument h
       SET DocumentNo = t.NewNo,
           FinalNo = CASE WHEN h.FinalNo IS NULL THEN NULL
                          WHEN h.FinalNo = t.OldNo::text THEN t.NewNo::text
                          WHEN right(h.FinalNo, length(t.OldNo::text) + 1) = ' ' || t.OldNo
                              THEN left(h.FinalNo, length(h.FinalNo) - length(t.OldNo::text)) || t.NewNo
                          ELSE Sal.Fun_FinalNo(Sal.Fun_CharDocumentNo(h.Company, h.RefForm, h.RefProcess,
                                                                      h.RefSaleCenter, h.RefSaleMethod,
                                                                      h.FiscalYear), t.NewNo) END
      FROM pg_temp.Tmp_Sal_Sort t
     WHERE h.Company = v_company AND h.RecNo = t.RecNo;
    RETURN v_changed;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SortDocument(text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SortDocument(text, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SortDocument IS
    'Renumbers a sale form''s documents of a fiscal year, keeping the numbers of those sent to accounting. Called by TForm_Sal_SortingProgress.';
