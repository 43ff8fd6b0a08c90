-- Whether, in a sale process, the form of kind p_kind comes directly after a form of kind p_base (the
-- process's forms in their priority order): a document of that process may then be taken as the base of
-- a p_kind document. The one reading of the sale base lists and of the save's check.
CREATE OR REPLACE FUNCTION Sal.Fun_ProcessFollows(p_company integer, p_process integer, p_base integer,
                                                  p_kind integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1
                     FROM Sal.Tbl_ProcessForm a
                     JOIN Sal.Tbl_DefineForm fa ON fa.Company = a.Company AND fa.RecNo = a.RefForm
                     JOIN Sal.Tbl_ProcessForm b ON b.Company = a.Company AND b.RefProcess = a.RefProcess
                                               AND b.Priority = a.Priority - 1
                     JOIN Sal.Tbl_DefineForm fb ON fb.Company = b.Company AND fb.RecNo = b.RefForm
                    WHERE a.Company = p_company AND a.RefProcess = p_process AND fa.IndexKind = p_kind
                      AND fb.IndexKind = p_base)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_ProcessFollows(integer, integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Sal.Fun_ProcessFollows IS
    'Whether a process has the form of one kind directly after a form of another. Called by Sal.Fun_DebrisSaleDocumentsInCellar and Clr.SP_CheckBaseTakes.';
