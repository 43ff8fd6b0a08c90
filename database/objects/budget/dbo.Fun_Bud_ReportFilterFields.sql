-- What the quantity and amount report of a kind filters on: its tree's fields, the fiscal year's name and, for
-- the forecasts' kind, the branch's code and the operation (1 sales, 2 production, 3 purchases).
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_ReportFilterFields(p_kind integer)
RETURNS text[] LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT ARRAY(SELECT r.FieldName::text FROM Tbl_Bud_ReportField r WHERE r.TypeReport = p_kind AND r.Kind = 1)
           || CASE WHEN p_kind = 1 THEN ARRAY['FiscalYear', 'CodeArm', 'CodeSpecies'] ELSE ARRAY['FiscalYear'] END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_ReportFilterFields(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_ReportFilterFields IS
    'The fields the quantity and amount report of a kind filters on. Read by its functions and dbo.Trg_Bud_ReportSave.';
