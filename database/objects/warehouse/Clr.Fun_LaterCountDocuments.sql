-- The system's stock-count documents (surplus 1012, shortage 1133) that taking warehouse document p_recno
-- back from confirmation deletes: those of its warehouse and fiscal year dated on or after it, in date
-- order (a count document taken back is one of them). Whoever asks: the cancellation deletes exactly these,
-- after its own rights; the window reads them through Clr.Fun_CancelCountDocuments.
CREATE OR REPLACE FUNCTION Clr.Fun_LaterCountDocuments(p_company integer, p_recno integer)
RETURNS TABLE (RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT s.RecNo, s.IndexDocument, s.DocumentNo, s.DocumentDate
      FROM Tbl_Clr_HeadDocument d
      JOIN Tbl_Clr_HeadDocument s ON s.Company = d.Company AND s.FiscalYear = d.FiscalYear AND s.RNCellar = d.RNCellar
                                 AND s.DocumentDate >= d.DocumentDate
     WHERE d.Company = p_company AND d.RecNo = p_recno
       AND s.IndexDocument IN (1012, 1133) AND s.System = 1
     ORDER BY s.DocumentDate, s.DayNo, s.RecNo
$$;
REVOKE ALL ON FUNCTION Clr.Fun_LaterCountDocuments(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_LaterCountDocuments IS
    'The system stock-count documents a cancellation of confirmation deletes. Called by Clr.SP_CancelConfirmDocument and Clr.Fun_CancelCountDocuments.';
