-- The next number of a warehouse document kind in a fiscal year and warehouse: one past the highest of its
-- series, and at least the numbering's first number. It takes the series' numbering lock, held until the
-- caller's transaction ends, so the caller calls it as late in its save as the number can come: only the
-- savers of the same series wait meanwhile. The unique index of numbers backs the lock. A purchase invoice
-- (1169) counts the numbers of every warehouse.
DROP FUNCTION IF EXISTS Clr.Fun_NextDocumentNo(integer, text, integer, integer, integer);
CREATE FUNCTION Clr.Fun_NextDocumentNo(p_company integer, p_fiscal_year text, p_kind integer,
                                       p_cellar integer, p_start integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Clr_HeadDocument.DocumentNo',
                                     Clr.Fun_NumberSeries(p_company, p_fiscal_year, p_kind, p_cellar));
    -- The two series read apart, so that each keeps one plan for the session: the number index serves both.
    IF p_kind = 1169 THEN
        RETURN (SELECT greatest(coalesce(max(d.DocumentNo), 0) + 1, coalesce(p_start, 1))
                  FROM Tbl_Clr_HeadDocument d
                 WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year AND d.IndexDocument = 1169);
    END IF;
    RETURN (SELECT greatest(coalesce(max(d.DocumentNo), 0) + 1, coalesce(p_start, 1))
              FROM Tbl_Clr_HeadDocument d
             WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year AND d.IndexDocument = p_kind
               AND coalesce(d.RNCellar, 0) = coalesce(p_cellar, 0));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_NextDocumentNo(integer, text, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_NextDocumentNo IS
    'The next warehouse document number of a kind, year and warehouse, under its series'' numbering lock. Called by dbo.SP_Clr_SaveDocument and dbo.SP_Clr_AutomaticSaveDocument.';
