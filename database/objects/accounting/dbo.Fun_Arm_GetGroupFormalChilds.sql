-- The keys of a detail-account group and of every group below it, for filtering lists by group.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_GetGroupFormalChilds(p_RecNo integer, p_Company integer)
RETURNS integer[]
LANGUAGE sql STABLE
AS $$
    WITH RECURSIVE T AS (
        SELECT RecNo FROM dbo.Tbl_Acc_DefineGroupFormal WHERE Company = p_Company AND RecNo = p_RecNo
        UNION
        SELECT G.RecNo FROM dbo.Tbl_Acc_DefineGroupFormal G JOIN T ON G.Parent = T.RecNo
         WHERE G.Company = p_Company
    )
    SELECT COALESCE(array_agg(RecNo), '{}') FROM T
$$;
COMMENT ON FUNCTION dbo.Fun_Arm_GetGroupFormalChilds(integer, integer) IS 'Keys of a detail-account group and of every group below it.';
