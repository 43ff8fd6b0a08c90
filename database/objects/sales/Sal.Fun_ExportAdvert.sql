-- The sale document whose export record serves a document: the first document of the same process and
-- tracking number (DetectNumber) that has one, else the document itself. Company from the session.
CREATE OR REPLACE FUNCTION Sal.Fun_ExportAdvert(p_recno integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
    SELECT coalesce(
        (SELECT o.RecNo
           FROM Sal.Tbl_HeadDocument h
           JOIN Sal.Tbl_HeadDocument o ON o.Company = h.Company AND o.RefProcess = h.RefProcess
                                      AND o.DetectNumber = h.DetectNumber
           JOIN Sal.Tbl_ExportInformations e ON e.Company = o.Company AND e.SalAdvert = o.RecNo
          WHERE h.Company = Main.Fun_SessionCompany() AND h.RecNo = p_recno
          ORDER BY o.RecNo LIMIT 1),
        p_recno)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_ExportAdvert(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ExportAdvert(integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_ExportAdvert IS
    'The document of a chain that holds its export record, else the document itself. Called by TForm_Sal_ExportInformations and Sal.SP_SaveExportInformation.';
