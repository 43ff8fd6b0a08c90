-- Deletes a production station's activity allocation with its product and activity rows (right 404);
-- refused while the allocation to products keeps the station's products of the period.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteProjectCostSharing(p_company integer, p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 404);
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_ProjectCostSharing h
                JOIN dbo.Tbl_Cos_HeadCostSharingProduct c ON c.Company = h.Company AND c.RNStation = h.RNStation
                     AND c.RNPeriod = h.RNPeriod
                JOIN dbo.Tbl_Cos_DetailCostSharingProduct d ON d.Company = c.Company AND d.RefRecno = c.RecNo
               WHERE h.Company = p_company AND h.Id = p_id) THEN
        RAISE EXCEPTION 'اين رکورد قابل تغییر یا حذف نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM dbo.Tbl_Cos_ProjectCostSharing h WHERE h.Company = p_company AND h.Id = p_id;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteProjectCostSharing(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteProjectCostSharing(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteProjectCostSharing IS
    'Deletes a production station''s activity allocation (right 404). Called by TForm_Cos_ProjectsCostSharing.';
