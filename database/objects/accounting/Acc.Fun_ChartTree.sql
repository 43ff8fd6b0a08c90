-- A company's chart as tree nodes, for the chart tree windows of accounting ('Acc') and the budget ('Bud'),
-- whose three levels are tables of one shape named by the chart's word: groups at the top, general
-- accounts under their group, subsidiary accounts under their general account. Node keys are texts of the
-- level's letter and the account's RecNo, so the three tables' keys never meet; top nodes have the parent
-- '0'; RNTotal is the general account of a general or subsidiary node. Any other chart word is refused.
-- Reads with the caller's rights: a role sees its own company's chart.
CREATE OR REPLACE FUNCTION Acc.Fun_ChartTree(p_chart text, p_company integer)
RETURNS TABLE (Company integer, AutoNumber text, Parent text, Name text, Type smallint, TypeName text,
               RecNo integer, RNTotal integer, SortCode text, CodeGroup varchar, NameGroup varchar,
               CodeTotal varchar, NameTotal varchar, CodeMoein varchar, NameMoein varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
DECLARE
    v_group text := format('%I', lower('Tbl_' || p_chart || '_DefineGroup'));
    v_total text := format('%I', lower('Tbl_' || p_chart || '_DefineTotal'));
    v_moein text := format('%I', lower('Tbl_' || p_chart || '_DefineMoein'));
BEGIN
    IF p_chart IS DISTINCT FROM 'Acc' AND p_chart IS DISTINCT FROM 'Bud' THEN
        RAISE EXCEPTION 'chart % is not known', p_chart USING ERRCODE = '22023';
    END IF;
    RETURN QUERY EXECUTE format($q$
    SELECT g.Company, 'G' || g.RecNo, '0', g.CodeGroup || ' - ' || g.NameGroup, 1::smallint, 'گروه',
           g.RecNo, NULL::integer, g.CodeGroup::text, g.CodeGroup::varchar, g.NameGroup::varchar, NULL::varchar,
           NULL::varchar, NULL::varchar, NULL::varchar
      FROM %1$s g
     WHERE g.Company = $1
    UNION ALL
    SELECT t.Company, 'T' || t.RecNo, 'G' || g.RecNo, t.CodeTotal || ' - ' || t.NameTotal, 2::smallint, 'کل',
           t.RecNo, t.RecNo, t.CodeTotal::text, g.CodeGroup, g.NameGroup, t.CodeTotal, t.NameTotal, NULL, NULL
      FROM %2$s t
      JOIN %1$s g ON g.Company = t.Company AND g.RecNo = t.RefGroup
     WHERE t.Company = $1
    UNION ALL
    SELECT m.Company, 'M' || m.RecNo, 'T' || t.RecNo, m.CodeMoein || ' - ' || m.NameMoein, 3::smallint, 'معین',
           m.RecNo, t.RecNo, m.CodeMoein::text, g.CodeGroup, g.NameGroup, t.CodeTotal, t.NameTotal, m.CodeMoein,
           m.NameMoein
      FROM %3$s m
      JOIN %2$s t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      JOIN %1$s g ON g.Company = t.Company AND g.RecNo = t.RefGroup
     WHERE m.Company = $1$q$, v_group, v_total, v_moein) USING p_company;
END
$$;
REVOKE ALL ON FUNCTION Acc.Fun_ChartTree(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_ChartTree(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_ChartTree IS
    'A chart (Acc or Bud) of a company as tree nodes. Called by Acc.SP_ManageCodingsTree and dbo.SP_Bud_ManageCodingsTree.';
