-- What names a sale process: 1 a sale document, 2 only price declarations, 0 nothing. The process rules
-- and the process editor ask it; it counts every document, also those the user may not view, and tells a
-- user's role only of its own company's processes.
CREATE OR REPLACE FUNCTION Sal.Fun_ProcessUse(p_company integer, p_process integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RETURN 0;
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = p_company AND h.RefProcess = p_process) THEN
        RETURN 1;
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadSalePrice s WHERE s.Company = p_company AND s.RefProcess = p_process) THEN
        RETURN 2;
    END IF;
    RETURN 0;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ProcessUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ProcessUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ProcessUse IS
    'Whether sale documents (1) or only price declarations (2) name a process. Called by the process rules (Sal.Trg_Sal_ProcessInUse, Sal.Trg_Sal_ProcessStep) and the process editor (TForm_Sal_DefineProcess).';
