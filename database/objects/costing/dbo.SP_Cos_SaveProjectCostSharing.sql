-- Keeps the activity allocation of a production station (one per station, period and kind) as
-- dbo.Fun_Cos_ProjectCostSharingLines computes it, with the chosen activities. The first save makes it
-- (right 402) and fixes its basis; later saves change it (403).
-- Refusals: another company, no right, an unknown station or period, an unknown basis, no activity chosen,
-- another basis than the saved one, and products whose cost the allocation to products already keeps
-- ("اين رکورد قابل تغییر یا حذف نمي باشد."). p_version: the version of the stored allocation
-- ('cos.projectsharing', its lines and activities included) its window read; one changed since, or one
-- stored while the window made a new one (no version), is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveProjectCostSharing(integer, integer, integer, smallint, smallint, integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveProjectCostSharing(p_company integer, p_period integer, p_station integer,
                                                             p_kind smallint, p_basis smallint,
                                                             p_projects integer[], p_version bigint DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head record;
    v_id integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    IF p_basis IS NULL OR p_basis NOT BETWEEN 0 AND 3 THEN
        RAISE EXCEPTION 'روش محاسبه نرخ را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(cardinality(p_projects), 0) = 0 THEN
        RAISE EXCEPTION 'فعالیتی انتخاب نشده است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_cos_projectcostsharing'));
    SELECT h.Id, h.CalculateMethodIndex INTO v_head FROM dbo.Tbl_Cos_ProjectCostSharing h
     WHERE h.Company = p_company AND h.RNStation = p_station AND h.RNPeriod = p_period AND h.KindIndex = p_kind
       FOR UPDATE;
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN v_head.Id IS NULL THEN 402 ELSE 403 END);
    IF v_head.Id IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('cos.projectsharing', p_company, ARRAY[v_head.Id::text], p_version);
    END IF;
    IF v_head.Id IS NOT NULL AND v_head.CalculateMethodIndex <> p_basis THEN
        RAISE EXCEPTION 'روش محاسبه نرخ ثبت شده تغییر نمی کند' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_HeadCostSharingProduct c
                JOIN dbo.Tbl_Cos_DetailCostSharingProduct d ON d.Company = c.Company AND d.RefRecno = c.RecNo
               WHERE c.Company = p_company AND c.RNStation = p_station AND c.RNPeriod = p_period) THEN
        RAISE EXCEPTION 'اين رکورد قابل تغییر یا حذف نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_head.Id IS NULL THEN
        v_id := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Cos_ProjectCostSharing');
        INSERT INTO dbo.Tbl_Cos_ProjectCostSharing (Id, Company, RNStation, RNGroupFormal, RNPeriod,
                                                    CalculateMethodIndex, KindIndex)
        SELECT v_id, p_company, p_station, c.RNGroupFormal, p_period, p_basis, p_kind
          FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station;
    ELSE
        v_id := v_head.Id;
    END IF;
    DELETE FROM dbo.Tbl_Cos_ProjectCostSharingDetails d WHERE d.Company = p_company AND d.RefId = v_id;
    DELETE FROM dbo.Tbl_Cos_ProjectCostSharingProjects d WHERE d.Company = p_company AND d.RefId = v_id;
    INSERT INTO dbo.Tbl_Cos_ProjectCostSharingDetails (Company, RefId, RNProduct, KindOfService, MethodsCode, Basis,
                                                       TotalSum)
    SELECT p_company, v_id, l.RNProduct, l.KindOfService, l.MethodsCode, l.Basis, l.TotalSum
      FROM dbo.Fun_Cos_ProjectCostSharingLines(p_company, p_period, p_station, p_basis, p_projects) l;
    INSERT INTO dbo.Tbl_Cos_ProjectCostSharingProjects (Company, RefId, RNProject)
    SELECT DISTINCT p_company, v_id, j.RecNo FROM dbo.Tbl_Acc_DefineProject j
     WHERE j.Company = p_company AND j.RecNo = ANY (p_projects);
    UPDATE dbo.Tbl_Cos_ProjectCostSharing h
       SET ReceivedCost = (SELECT coalesce(sum(d.TotalSum), 0) FROM dbo.Tbl_Cos_ProjectCostSharingDetails d
                            WHERE d.Company = p_company AND d.RefId = v_id)
     WHERE h.Company = p_company AND h.Id = v_id;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveProjectCostSharing(integer, integer, integer, smallint, smallint, integer[],
                                                         bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveProjectCostSharing(integer, integer, integer, smallint, smallint, integer[],
                                                          bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveProjectCostSharing IS
    'Keeps a production station''s activity allocation over its products (rights 402, 403). Called by TForm_Cos_ProjectsCostSharing.';
