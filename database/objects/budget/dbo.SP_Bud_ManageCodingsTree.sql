-- The budget chart of a company as tree nodes, for the coding tree window: groups at the top, general
-- accounts under their group, subsidiary accounts under their general account. Node keys are texts of the
-- level's letter and the account's RecNo, so the three tables' keys never meet; top nodes have the parent
-- '0'. RNTotal is the general account of a general or subsidiary node. The rows are returned to the caller
-- (nothing is kept per user); the user argument is kept for the callers' sake and changes nothing. Reads
-- with the caller's rights: a role sees its own company's chart.
DROP FUNCTION IF EXISTS dbo.SP_Bud_ManageCodingsTree(integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ManageCodingsTree(p_company integer, p_user integer)
RETURNS TABLE (Company integer, AutoNumber text, Parent text, Name text, Type smallint, TypeName text,
               RecNo integer, RNTotal integer, SortCode text, CodeGroup varchar, NameGroup varchar,
               CodeTotal varchar, NameTotal varchar, CodeMoein varchar, NameMoein varchar)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT g.Company, 'G' || g.RecNo, '0', g.CodeGroup || ' - ' || g.NameGroup, 1::smallint, 'گروه',
           g.RecNo, NULL::integer, g.CodeGroup, g.CodeGroup, g.NameGroup, NULL, NULL, NULL, NULL
      FROM Tbl_Bud_DefineGroup g
     WHERE g.Company = p_company
    UNION ALL
    SELECT t.Company, 'T' || t.RecNo, 'G' || g.RecNo, t.CodeTotal || ' - ' || t.NameTotal, 2::smallint, 'کل',
           t.RecNo, t.RecNo, t.CodeTotal, g.CodeGroup, g.NameGroup, t.CodeTotal, t.NameTotal, NULL, NULL
      FROM Tbl_Bud_DefineTotal t
      JOIN Tbl_Bud_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
     WHERE t.Company = p_company
    UNION ALL
    SELECT m.Company, 'M' || m.RecNo, 'T' || t.RecNo, m.CodeMoein || ' - ' || m.NameMoein, 3::smallint, 'معین',
           m.RecNo, t.RecNo, m.CodeMoein, g.CodeGroup, g.NameGroup, t.CodeTotal, t.NameTotal, m.CodeMoein,
           m.NameMoein
      FROM Tbl_Bud_DefineMoein m
      JOIN Tbl_Bud_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      JOIN Tbl_Bud_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
     WHERE m.Company = p_company
$$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_ManageCodingsTree(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ManageCodingsTree(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ManageCodingsTree IS
    'The budget chart of a company as tree nodes. Called by the budget coding tree window.';
