-- The budget chart of a company as tree nodes, for the coding tree window (Acc.Fun_ChartTree over the
-- budget's tables). The user argument is kept for the callers' sake and changes nothing.
DROP FUNCTION IF EXISTS dbo.SP_Bud_ManageCodingsTree(integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ManageCodingsTree(p_company integer, p_user integer)
RETURNS TABLE (Company integer, AutoNumber text, Parent text, Name text, Type smallint, TypeName text,
               RecNo integer, RNTotal integer, SortCode text, CodeGroup varchar, NameGroup varchar,
               CodeTotal varchar, NameTotal varchar, CodeMoein varchar, NameMoein varchar)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT * FROM Acc.Fun_ChartTree('Bud', p_company)
$$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_ManageCodingsTree(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ManageCodingsTree(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ManageCodingsTree IS
    'The budget chart of a company as tree nodes. Called by the budget coding tree window.';
