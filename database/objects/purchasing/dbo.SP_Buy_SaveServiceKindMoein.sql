-- Saves one account role of the company's accounts per service group (Tbl_Clr_CellarKindMoein, KindOfService
-- 2), in the caller's transaction, all of it or nothing:
-- - p_type the cost-centre type the rows apply to (0 production, 1 service, 2 administrative, 3 or null none);
--   p_role 1 to 13; p_moein the account, an active subsidiary account of the company, or null to take the
--   role's account away (only when asked so: nothing clears a role by chance);
-- - a group with sub-groups: refused without p_apply; with 'all' every leaf group below it gets the account,
--   with 'missing' only the leaves that have no account in the role for the type;
-- - else without p_services the group's own row (made when it has none) gets the account and p_costass;
-- - with p_services (services of the group) only role 1: each service's own rows of the type go, its
--   activity rows with them, and with an account it gets a row of its own.
-- Rights: 1279 to make a group's row, 2122 to change or clear one (and the table's right 1279 for any write).
-- p_version: the group's accounts' version ('buy.serviceaccounts') the window read with them; a group whose
-- accounts changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveServiceKindMoein(integer, integer, integer, integer, integer[], text, smallint);
CREATE OR REPLACE FUNCTION dbo.SP_Buy_SaveServiceKindMoein(p_group integer, p_type integer, p_role integer,
                                                           p_moein integer, p_services integer[] DEFAULT '{}',
                                                           p_apply text DEFAULT NULL, p_costass smallint DEFAULT 0,
                                                           p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_type integer := CASE WHEN p_type BETWEEN 0 AND 2 THEN p_type END;
    v_column text := 'rnmoein' || p_role;
    v_groups integer[];
    v_group integer;
    v_row integer;
    v_count integer := 0;
    v_service integer;
BEGIN
    IF p_role IS NULL OR p_role NOT BETWEEN 1 AND 13 THEN
        RAISE EXCEPTION 'نقش معین نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupService g WHERE g.Company = v_company AND g.RecNo = p_group) THEN
        RAISE EXCEPTION '%', 'گروه خدمات وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_moein IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = v_company
                                              AND m.RecNo = p_moein AND m.Active = 1) THEN
        RAISE EXCEPTION '%', 'حساب معین معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('buy.serviceaccounts', v_company, ARRAY[p_group::text], p_version);

    IF cardinality(coalesce(p_services, '{}')) > 0 THEN
        IF p_role <> 1 THEN
            RAISE EXCEPTION '%', 'برای لایه خدمات فقط میتوان معین خرید خدمات انتخاب کرد' USING ERRCODE = 'check_violation';
        END IF;
        PERFORM Clr.SP_RequireRight(2122);
        FOREACH v_service IN ARRAY p_services LOOP
            IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupServiceDetail d WHERE d.Company = v_company
                              AND d.RefService = v_service AND d.RefGroup = p_group) THEN
                RAISE EXCEPTION '%', 'خدمت انتخاب شده در این گروه نیست.' USING ERRCODE = 'check_violation';
            END IF;
            DELETE FROM Tbl_Clr_CellarKindMoein m
             WHERE m.Company = v_company AND m.KindOfService = 2 AND m.RNService = v_service AND m.RNCostCenter IS NULL
               AND coalesce(m.IndexTypeCostCenter, 3) = coalesce(v_type, 3);
            IF p_moein IS NOT NULL THEN
                INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroupService, RNService, RNMoein1,
                                                     IndexTypeCostCenter, IsCostAss)
                VALUES (Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_CellarKindMoein'), v_company, 2, p_group,
                        v_service, p_moein, v_type, coalesce(p_costass, 0));
            END IF;
            v_count := v_count + 1;
        END LOOP;
        RETURN v_count;
    END IF;

    -- The groups to write: the group itself, or the leaves below it.
    IF EXISTS (SELECT 1 FROM Sal.Tbl_GroupService g WHERE g.Company = v_company AND g.RNChild = p_group) THEN
        IF coalesce(p_apply, '') NOT IN ('all', 'missing') THEN
            RAISE EXCEPTION '%', 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
        END IF;
        WITH RECURSIVE t(RecNo) AS (
            SELECT g.RecNo FROM Sal.Tbl_GroupService g WHERE g.Company = v_company AND g.RNChild = p_group
            UNION
            SELECT g.RecNo FROM Sal.Tbl_GroupService g JOIN t ON g.Company = v_company AND g.RNChild = t.RecNo)
        SELECT coalesce(array_agg(t.RecNo ORDER BY t.RecNo), '{}') INTO v_groups FROM t
         WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupService c WHERE c.Company = v_company AND c.RNChild = t.RecNo);
    ELSE
        v_groups := ARRAY[p_group];
        p_apply := 'all';
    END IF;
    FOREACH v_group IN ARRAY v_groups LOOP
        SELECT m.RecNo INTO v_row FROM Tbl_Clr_CellarKindMoein m
         WHERE m.Company = v_company AND m.KindOfService = 2 AND m.RNGroupService = v_group
           AND coalesce(m.RNService, 0) = 0 AND m.RNCostCenter IS NULL AND m.RNProject IS NULL
           AND coalesce(m.IndexTypeCostCenter, 3) = coalesce(v_type, 3)
           FOR UPDATE;
        IF v_row IS NULL THEN
            PERFORM Clr.SP_RequireRight(1279);
            IF p_moein IS NULL THEN
                CONTINUE;
            END IF;
            v_row := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Clr_CellarKindMoein');
            INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroupService, IndexTypeCostCenter,
                                                 IsCostAss)
            VALUES (v_row, v_company, 2, v_group, v_type, coalesce(p_costass, 0));
        ELSE
            PERFORM Clr.SP_RequireRight(2122);
            IF p_apply = 'missing' AND EXISTS (
                   SELECT 1 FROM Tbl_Clr_CellarKindMoein m
                    WHERE m.Company = v_company AND m.RecNo = v_row
                      AND coalesce((to_jsonb(m) ->> v_column)::integer, 0) > 0) THEN
                v_row := NULL;
                CONTINUE;
            END IF;
        END IF;
        EXECUTE format('UPDATE dbo.Tbl_Clr_CellarKindMoein SET %I = $1, IsCostAss = $2 WHERE Company = $3 AND RecNo = $4',
                       v_column)
            USING p_moein, CASE WHEN cardinality(v_groups) = 1 THEN coalesce(p_costass, 0)
                                ELSE (SELECT m.IsCostAss FROM Tbl_Clr_CellarKindMoein m
                                       WHERE m.Company = v_company AND m.RecNo = v_row) END,
                  v_company, v_row;
        v_count := v_count + 1;
        v_row := NULL;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveServiceKindMoein(integer, integer, integer, integer, integer[], text, smallint, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveServiceKindMoein(integer, integer, integer, integer, integer[], text, smallint,
                                                          bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveServiceKindMoein IS
    'Saves one account role of the accounts per service group, for a group, its leaf groups or its services, all or nothing. Called by BuyDocumentsData::fSaveServiceKindMoein.';
