-- One cost centre's or one activity's purchase account (role 1) in the accounts per service group: for the
-- group (a leaf group only), or for each of the group's services given, under the chosen cost-centre type;
-- p_moein null takes the row away. Right 1279; the cost centre or activity and the account active ones of the
-- session's company. p_version: the group's accounts' version ('buy.serviceaccounts') the window read with
-- them; a group whose accounts changed since is refused (SQLSTATE TV001). Returns the rows written or removed.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveServiceElementMoein(integer, integer, integer[], integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Buy_SaveServiceElementMoein(p_group integer, p_type integer, p_services integer[],
                                                              p_costcenter integer, p_project integer, p_moein integer,
                                                              p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_type integer := CASE WHEN p_type BETWEEN 0 AND 2 THEN p_type END;
    v_cc integer := nullif(p_costcenter, 0);
    v_pj integer := nullif(p_project, 0);
    v_service integer;
    v_row integer;
    v_count integer := 0;
BEGIN
    PERFORM Clr.SP_RequireRight(1279);
    IF (v_cc IS NULL) = (v_pj IS NULL) THEN
        RAISE EXCEPTION 'a cost centre or an activity' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupService g WHERE g.Company = v_company AND g.RecNo = p_group) THEN
        RAISE EXCEPTION '%', 'گروه خدمات وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_GroupService g WHERE g.Company = v_company AND g.RNChild = p_group) THEN
        RAISE EXCEPTION '%', 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_cc IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = v_company
                                           AND c.RecNo = v_cc AND c.Active = 1) THEN
        RAISE EXCEPTION '%', 'مرکز مسئولیت معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_pj IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineProject p WHERE p.Company = v_company
                                           AND p.RecNo = v_pj AND p.Active = 1) THEN
        RAISE EXCEPTION '%', 'فعالیت معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_moein IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = v_company
                                              AND m.RecNo = p_moein AND m.Active = 1) THEN
        RAISE EXCEPTION '%', 'حساب معین معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('buy.serviceaccounts', v_company, ARRAY[p_group::text], p_version);
    FOREACH v_service IN ARRAY CASE WHEN cardinality(coalesce(p_services, '{}')) > 0 THEN p_services ELSE '{0}' END LOOP
        IF v_service <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupServiceDetail d WHERE d.Company = v_company
                                             AND d.RefService = v_service AND d.RefGroup = p_group) THEN
            RAISE EXCEPTION '%', 'خدمت انتخاب شده در این گروه نیست.' USING ERRCODE = 'check_violation';
        END IF;
        SELECT m.RecNo INTO v_row FROM Tbl_Clr_CellarKindMoein m
         WHERE m.Company = v_company AND m.KindOfService = 2 AND m.RNGroupService = p_group
           AND coalesce(m.RNService, 0) = v_service AND m.RNCostCenter IS NOT DISTINCT FROM v_cc
           AND m.RNProject IS NOT DISTINCT FROM v_pj AND coalesce(m.IndexTypeCostCenter, 3) = coalesce(v_type, 3)
           FOR UPDATE;
        IF p_moein IS NULL THEN
            DELETE FROM Tbl_Clr_CellarKindMoein m WHERE m.Company = v_company AND m.RecNo = v_row;
        ELSIF v_row IS NULL THEN
            INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroupService, RNService,
                                                 RNCostCenter, RNProject, IndexTypeCostCenter, RNMoein1)
            VALUES (Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_CellarKindMoein'), v_company, 2, p_group,
                    v_service, v_cc, v_pj, v_type, p_moein);
        ELSE
            UPDATE Tbl_Clr_CellarKindMoein m SET RNMoein1 = p_moein WHERE m.Company = v_company AND m.RecNo = v_row;
        END IF;
        v_count := v_count + CASE WHEN p_moein IS NULL AND v_row IS NULL THEN 0 ELSE 1 END;
        v_row := NULL;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveServiceElementMoein(integer, integer, integer[], integer, integer, integer,
                                                        bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveServiceElementMoein(integer, integer, integer[], integer, integer, integer,
                                                           bigint) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_SaveServiceElementMoein IS
    'Saves or takes away one cost centre''s or activity''s account of a service group or its services. Called by TForm_Buy_ServiceKindMoein.';
