-- Deletes a production department's allocation over its activities with its rows (right 577); the count deleted.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteCostSharingProject(p_company integer, p_recno integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 577);
    DELETE FROM dbo.Tbl_Cos_HeadSharingProject h WHERE h.Company = p_company AND h.RecNo = p_recno;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteCostSharingProject(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteCostSharingProject(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteCostSharingProject IS
    'Deletes a production department''s allocation over its activities (right 577). Called by TForm_Cos_CostSharingProject.';
