-- The next number of a warehouse document kind in a fiscal year and warehouse: one past the highest, and
-- at least the numbering's first number. Gap-free only when read under the numbering lock.
CREATE OR REPLACE FUNCTION Clr.Fun_NextDocumentNo(p_company integer, p_fiscal_year text, p_kind integer,
                                                  p_cellar integer, p_start integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT greatest(coalesce(max(d.DocumentNo), 0) + 1, coalesce(p_start, 1))
      FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year AND d.IndexDocument = p_kind
       AND coalesce(d.RNCellar, 0) = coalesce(p_cellar, 0)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_NextDocumentNo(integer, text, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_NextDocumentNo IS
    'The next warehouse document number of a kind, year and warehouse. Called by dbo.SP_Clr_SaveDocument.';
