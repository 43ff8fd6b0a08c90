-- Saves a production department's allocation over its activities (always a new one) as
-- dbo.Fun_Cos_ProjectShares computes it, each chosen type with the share column it is in.
-- Refusals: another company, no right (576 and 7136), an unknown station, period, driver or general activity, no
-- kind, more than six types with a cost, nothing to share, no activity to receive, values totalling 0.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveCostSharingProject(p_company integer, p_period integer, p_station integer,
                                                             p_portion integer, p_project integer,
                                                             p_typeaccount smallint, p_kind smallint,
                                                             p_types integer[], p_moeins integer[])
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_key integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 576);
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7136);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineProject j WHERE j.Company = p_company AND j.RecNo = p_project) THEN
        RAISE EXCEPTION 'فعالیت عمومی را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefinePortion a WHERE a.Company = p_company AND a.RecNo = p_portion) THEN
        RAISE EXCEPTION 'نوع محرک را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF p_kind IS NULL OR p_kind NOT BETWEEN 1 AND 4 THEN
        RAISE EXCEPTION 'نوع تسهیم را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;
    DROP TABLE IF EXISTS pg_temp.Tmp_Cos_ProjectShares;
    CREATE TEMP TABLE Tmp_Cos_ProjectShares ON COMMIT DROP AS
    SELECT * FROM dbo.Fun_Cos_ProjectShares(p_company, p_period, p_station, p_portion, p_project, p_typeaccount,
                                            p_kind, p_types, p_moeins);
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Cos_ProjectShares) THEN
        RAISE EXCEPTION 'فعالیتی برای تسهیم وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM dbo.Fun_Cos_RequireShareColumns(max(s.Col), coalesce(bool_or(s.Col IS NOT NULL AND s.Share IS NULL), false),
                                            'مجموع مقادیر محرک بهاء فعالیت ها صفر است')
       FROM pg_temp.Tmp_Cos_ProjectShares s;

    v_key := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Cos_HeadSharingProject');
    INSERT INTO dbo.Tbl_Cos_HeadSharingProject (RecNo, Company, FiscalYear, RNPeriod, RNStation, RNPortion, RNProject,
                                                TypeAccount, TypeSharing)
    SELECT v_key, p_company, p.FiscalYear, p_period, p_station, p_portion, p_project, p_typeaccount, p_kind
      FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period;
    INSERT INTO dbo.Tbl_Cos_DetailSharingProject (Company, RefRecno, RNProject, Election, ValuePortion, Filde1,
                                                  Filde2, Filde3, Filde4, Filde5, Filde6)
    SELECT p_company, v_key, s.RNProject, 1, max(s.Value), sum(s.Share) FILTER (WHERE s.Col = 1),
           sum(s.Share) FILTER (WHERE s.Col = 2), sum(s.Share) FILTER (WHERE s.Col = 3),
           sum(s.Share) FILTER (WHERE s.Col = 4), sum(s.Share) FILTER (WHERE s.Col = 5),
           sum(s.Share) FILTER (WHERE s.Col = 6)
      FROM pg_temp.Tmp_Cos_ProjectShares s GROUP BY s.RNProject;
    INSERT INTO dbo.Tbl_Cos_SharingProjectSumCost (Company, RefRecno, RNTypeMoein, Drecno, CodeMoein, Election,
                                                   SumCost)
    SELECT DISTINCT p_company, v_key, s.RNTypeMoein, s.Col, m.CodeMoein, 1, s.SumCost
      FROM pg_temp.Tmp_Cos_ProjectShares s
      LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = s.RNMoein
     WHERE s.Col IS NOT NULL;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveCostSharingProject(integer, integer, integer, integer, integer, smallint,
                                                          smallint, integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveCostSharingProject(integer, integer, integer, integer, integer, smallint,
                                                             smallint, integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveCostSharingProject IS
    'Saves a production department''s allocation over its activities (rights 576, 7136). Called by TForm_Cos_CostSharingProject.';
