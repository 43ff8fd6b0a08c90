-- The company's chart as tree nodes, for the chart tree window (Acc.Fun_ChartTree over the ledger's tables).
CREATE OR REPLACE FUNCTION Acc.SP_ManageCodingsTree(p_company integer)
RETURNS TABLE (Company integer, AutoNumber text, Parent text, Name text, Type smallint, TypeName text,
               RecNo integer, RNTotal integer, SortCode text, CodeGroup varchar, NameGroup varchar,
               CodeTotal varchar, NameTotal varchar, CodeMoein varchar, NameMoein varchar)
LANGUAGE sql STABLE SET search_path = dbo, Acc, pg_temp AS $$
    SELECT * FROM Acc.Fun_ChartTree('Acc', p_company)
$$;
REVOKE ALL ON FUNCTION Acc.SP_ManageCodingsTree(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_ManageCodingsTree(integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_ManageCodingsTree IS
    'The chart of accounts of a company as tree nodes. Called by the chart tree window.';
