-- Whether documents of the fiscal year (by its start date) use the numbering of a system: for treasury,
-- purchase, warehouse and sales documents those of the given kinds, for accounting, asset and budget
-- vouchers those of the year whatever the kinds.
-- Reads as its owner: documents of kinds the user may not read count too.
CREATE OR REPLACE FUNCTION Main.Fun_NumberingInUse(p_company integer, p_code_system integer,
                                                   p_start_fiscal_year text, p_kinds integer[])
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN CASE p_code_system
        WHEN 1 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Exr_HeadDocument
                             WHERE Company = p_company AND FiscalYear = p_start_fiscal_year
                               AND IndexDocument = ANY (p_kinds))
        WHEN 2 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Acc_HeadDocumentAccounting
                             WHERE Company = p_company AND FiscalYear = p_start_fiscal_year
                               AND CodeDocumentSpecies IN (100, 101, 102, 103, 104, 108, 109))
        WHEN 4 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Clr_HeadDocument
                             WHERE Company = p_company AND FiscalYear = p_start_fiscal_year
                               AND IndexDocument = ANY (p_kinds))
        WHEN 5 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Clr_HeadDocument
                             WHERE Company = p_company AND FiscalYear = p_start_fiscal_year
                               AND IndexDocument = ANY (p_kinds))
        WHEN 6 THEN EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument
                             WHERE Company = p_company AND FiscalYear = p_start_fiscal_year
                               AND IndexDocument = ANY (p_kinds))
        WHEN 7 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Acc_HeadDocumentAccounting
                             WHERE Company = p_company AND FiscalYear = p_start_fiscal_year
                               AND CodeDocumentSpecies = 113)
        WHEN 8 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Bud_HeadDocumentAccounting
                             WHERE Company = p_company AND FiscalYear = p_start_fiscal_year)
        ELSE false
    END;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_NumberingInUse(integer, integer, text, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_NumberingInUse(integer, integer, text, integer[]) TO tarvanel_user;

-- Whether documents use the base: those of its system, fiscal year and kinds.
CREATE OR REPLACE FUNCTION Main.Fun_NumberBaseInUse(p_company integer, p_rec_no integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce((
        SELECT Main.Fun_NumberingInUse(b.Company, g.CodeSystem, b.StartFiscalYear,
                   ARRAY(SELECT k.IndexDocument FROM dbo.Tbl_Main_DocumentNumber k
                          WHERE k.Company = b.Company AND k.RecNo = b.RecNo))
          FROM dbo.Tbl_Main_FiscalYearNumber b
          JOIN dbo.Tbl_Main_GroupNumber g ON g.Company = b.Company AND g.RecNo = b.AdvertRecNo
         WHERE b.Company = p_company AND b.RecNo = p_rec_no), false)
$$;
GRANT EXECUTE ON FUNCTION Main.Fun_NumberBaseInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_NumberingInUse IS
    'Whether documents of a fiscal year use the numbering of a system and kinds. Called by Main.Fun_NumberBaseInUse and the numbering-base window.';
COMMENT ON FUNCTION Main.Fun_NumberBaseInUse IS
    'Whether documents use a numbering base. Called by Trg_Main_FiscalYearNumber_Check and the numbering-base window.';
