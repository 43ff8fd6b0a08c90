-- The system's stock-count documents (surplus 1012, shortage 1133) that taking warehouse document p_recno
-- back from confirmation deletes: those of its warehouse and fiscal year dated on or after it, in date
-- order (a count document taken back is one of them). The window lists them in its question; the
-- cancellation deletes exactly these.
CREATE OR REPLACE FUNCTION Clr.Fun_CancelCountDocuments(p_recno integer, p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    RETURN QUERY
    SELECT s.RecNo, s.IndexDocument, s.DocumentNo, s.DocumentDate
      FROM Tbl_Clr_HeadDocument d
      JOIN Tbl_Clr_HeadDocument s ON s.Company = d.Company AND s.FiscalYear = d.FiscalYear AND s.RNCellar = d.RNCellar
                                 AND s.DocumentDate >= d.DocumentDate
     WHERE d.Company = v_actor.Company AND d.RecNo = p_recno
       AND (Main.Fun_IsInstallationRole() OR d.IndexDocument = ANY (Clr.Fun_ReadableKinds()))
       AND s.IndexDocument IN (1012, 1133) AND s.System = 1
     ORDER BY s.DocumentDate, s.DayNo, s.RecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CancelCountDocuments(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CancelCountDocuments(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CancelCountDocuments IS
    'The system stock-count documents a cancellation of confirmation deletes. Called by Clr.SP_CancelConfirmDocument and CellarDocumentsData::fCancelCountDocuments.';
