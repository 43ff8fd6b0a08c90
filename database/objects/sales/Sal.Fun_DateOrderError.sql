-- Whether a sale document's date keeps the order of the form's documents in the fiscal year, when the
-- form's numbering row asks for dates to follow the numbers (of the same process when the row numbers each
-- process apart): the refusal's text, null when the date may stand. A new document (p_recno null or not yet
-- stored) may not be dated before the latest other document; a stored one whose date changes may not pass
-- another document. Every document of the form counts, also those of processes the user may not view (a
-- form's dates keep one order): it reads as its owner, for the session's company only.
CREATE OR REPLACE FUNCTION Sal.Fun_DateOrderError(p_company integer, p_recno integer, p_form integer,
                                                  p_process integer, p_fiscal_year text, p_date text)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r Sal.Tbl_DocumentNo := Sal.Fun_NumberingRow(p_company, p_form, p_fiscal_year);
    v_old text;
    v_last record;
    v_before_old bigint;
    v_before_new bigint;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF coalesce(r.Date, 0) = 0 OR p_date IS NULL THEN
        RETURN NULL;
    END IF;
    IF p_recno IS NOT NULL THEN
        SELECT h.DocumentDate INTO v_old FROM Sal.Tbl_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_recno;
    END IF;
    IF v_old IS NULL THEN
        SELECT h.DocumentDate, p.ProcessName INTO v_last
          FROM Sal.Tbl_HeadDocument h
          LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
         WHERE h.Company = p_company AND h.FiscalYear = p_fiscal_year AND h.RefForm = p_form
           AND h.RecNo IS DISTINCT FROM p_recno
           AND (r.Process = 0 OR h.RefProcess IS NOT DISTINCT FROM p_process)
           AND h.DocumentDate COLLATE "C" > p_date COLLATE "C"
         ORDER BY h.DocumentDate COLLATE "C" DESC LIMIT 1;
        IF v_last.DocumentDate IS NULL THEN
            RETURN NULL;
        ELSIF r.Process = 1 THEN
            RETURN 'تاريخ آخرين سند در فرآيند ' || coalesce(v_last.ProcessName, '') || ' ' || v_last.DocumentDate
                   || ' مي باشد.';
        END IF;
        RETURN 'تاريخ آخرين سند ' || v_last.DocumentDate || ' مي باشد.';
    END IF;
    IF v_old = p_date THEN
        RETURN NULL;
    END IF;
    SELECT count(*) FILTER (WHERE h.DocumentDate COLLATE "C" < v_old COLLATE "C"),
           count(*) FILTER (WHERE h.DocumentDate COLLATE "C" < p_date COLLATE "C")
      INTO v_before_old, v_before_new
      FROM Sal.Tbl_HeadDocument h
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscal_year AND h.RefForm = p_form AND h.RecNo <> p_recno
       AND (r.Process = 0 OR h.RefProcess IS NOT DISTINCT FROM p_process);
    IF v_before_old <> v_before_new THEN
        RETURN 'امکان تغيير تاريخ سند وجود ندارد.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DateOrderError(integer, integer, integer, integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DateOrderError(integer, integer, integer, integer, text, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DateOrderError IS
    'Why a sale document''s date breaks the order of its form''s documents, null when it does not. Called by the sale document save and window.';
