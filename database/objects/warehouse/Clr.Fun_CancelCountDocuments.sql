-- The system's stock-count documents that taking warehouse document p_recno back from confirmation deletes
-- (Clr.Fun_LaterCountDocuments), for a document the session user may read: the window lists them in its
-- question.
CREATE OR REPLACE FUNCTION Clr.Fun_CancelCountDocuments(p_recno integer, p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    RETURN QUERY
    SELECT c.RecNo, c.IndexDocument, c.DocumentNo, c.DocumentDate
      FROM Tbl_Clr_HeadDocument d
     CROSS JOIN LATERAL Clr.Fun_LaterCountDocuments(d.Company, d.RecNo) c
     WHERE d.Company = v_actor.Company AND d.RecNo = p_recno
       AND (Main.Fun_IsInstallationRole()
            OR (d.IndexDocument = ANY (Clr.Fun_ReadableKinds()) AND d.RNCellar = ANY (Clr.Fun_ReadableCellars())));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CancelCountDocuments(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CancelCountDocuments(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CancelCountDocuments IS
    'The system stock-count documents a cancellation of confirmation deletes, of a document the user may read. Called by CellarDocumentsData::fCancelCountDocuments.';
