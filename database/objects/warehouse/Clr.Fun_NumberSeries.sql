-- The numbering series of a warehouse document: the documents that share one sequence of numbers with it,
-- as the unique index of numbers keys them (fiscal year, kind, warehouse). A goods request numbers across
-- its requesters unless the year's numbering row sets them apart ("Request"); a purchase invoice (1169) across
-- the warehouses, whose numbers it counts as one sequence (a number stays unique per warehouse).
-- PL/pgSQL so that the session keeps the plan: an SQL function with a search_path of its own is planned again
-- by each statement that calls it (0.09 ms a call, once each save).
CREATE OR REPLACE FUNCTION Clr.Fun_NumberSeries(p_company integer, p_fiscal_year text, p_kind integer,
                                                p_cellar integer)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- The request's numbering row is read only for a request, in a statement of its own: inside the one
    -- expression it would make that expression planned again at every call.
    IF p_kind = 1169 THEN
        RETURN 'Y' || p_fiscal_year || '|K' || p_kind;
    END IF;
    IF p_kind = 1163 THEN
        IF NOT coalesce((SELECT n.Request = 1 FROM Tbl_Main_FiscalYearNumber n
                           JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
                          WHERE n.Company = p_company AND n.StartFiscalYear = p_fiscal_year
                            AND k.IndexDocument = 1163
                          LIMIT 1), false) THEN
            RETURN 'Y' || p_fiscal_year || '|K' || p_kind;
        END IF;
    END IF;
    RETURN 'Y' || p_fiscal_year || '|K' || p_kind || '|W' || coalesce(p_cellar, 0);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_NumberSeries(integer, text, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_NumberSeries IS
    'The key of the numbering series of a warehouse document. Called by Clr.Fun_NextDocumentNo and the writers of warehouse document numbers.';
