-- The number of a service purchase document, the last step of its save, once its header and rows are
-- written: with automatic numbering, or none given, the next of the kind's series in the fiscal year for a
-- new document, the stored one for a stored document; a given one not taken by another document of the
-- series (8); either inside the year's range (9). Under the series' numbering lock, held to the commit, so
-- that only the saves of the same kind and year wait, and only for the end of this one.
-- p_header: the header as dbo.SP_Buy_SaveDocument has settled it (DocumentNo 0 or null for the next
-- number); p_old: the stored number of a stored document. A refusal is raised as the save's refusals are.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_NumberDocument(h Tbl_Buy_HeadDocument, p_new boolean, p_old integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_given integer := nullif(h.DocumentNo, 0);
    v_numbering record;
    v_no integer;
BEGIN
    SELECT n.Automatic, n.StartNumber, n.EndNumber INTO v_numbering
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = h.Company AND n.StartFiscalYear = h.FiscalYear AND k.IndexDocument = h.IndexDocument
     LIMIT 1;
    IF NOT p_new AND (v_given IS NULL OR coalesce(v_numbering.Automatic, 1) = 1) THEN
        -- A stored document keeps its number: nothing of the series is read or taken.
        v_no := p_old;
    ELSE
        PERFORM Main.SP_LockNumberSeries(h.Company, 'Tbl_Buy_HeadDocument.DocumentNo',
                                         'Y' || h.FiscalYear || '|K' || h.IndexDocument);
        IF p_new AND (coalesce(v_numbering.Automatic, 1) = 1 OR v_given IS NULL) THEN
            SELECT greatest(coalesce(max(d.DocumentNo), 0) + 1, coalesce(v_numbering.StartNumber, 1)) INTO v_no
              FROM Tbl_Buy_HeadDocument d
             WHERE d.Company = h.Company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = h.IndexDocument;
        ELSE
            v_no := v_given;
            IF EXISTS (SELECT 1 FROM Tbl_Buy_HeadDocument d
                        WHERE d.Company = h.Company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = h.IndexDocument
                          AND d.DocumentNo = v_given AND d.RecNo IS DISTINCT FROM h.RecNo) THEN
                RAISE EXCEPTION '%', 'کد خطا:8  شماره سند تکراری است' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;
    IF v_numbering.StartNumber IS NOT NULL
       AND (v_no < v_numbering.StartNumber OR v_no > v_numbering.EndNumber) THEN
        RAISE EXCEPTION '%', 'کد خطا:9  شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_no;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_NumberDocument(Tbl_Buy_HeadDocument, boolean, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_NumberDocument IS
    'The number of a service purchase document, last in its save under its series'' lock. Called by dbo.SP_Buy_SaveDocument.';
