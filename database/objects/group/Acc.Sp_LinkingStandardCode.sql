-- Links rows of a member company's chart (or fiscal years) to the head company's standard rows, or takes
-- the links back, for the session's company (rights 11011, fiscal years 11009). p_level: 0 groups, 1 general
-- accounts, 2 Moeins, 3 detail accounts (kinds 4 and 5 apart), 4 cost centres, 5 projects, 6 fiscal years.
-- p_operation 1 links each row of p_own to the standard row p_standard (a Moein only when its detail
-- structure is the standard Moein's), 2 takes the links of p_own back, 4 gives each Moein of p_own the
-- standard Moein's structure and links it. Keys are the tables' own; rows of other companies are never
-- touched. Returns the number of rows changed.
DROP FUNCTION IF EXISTS Acc.Sp_LinkingStandardCode(integer, integer, integer, integer[], integer);
CREATE FUNCTION Acc.Sp_LinkingStandardCode(p_company integer, p_level integer, p_operation integer,
                                           p_own integer[], p_standard integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_tables constant text[] := ARRAY['dbo.Tbl_Acc_DefineGroup', 'dbo.Tbl_Acc_DefineTotal', 'dbo.Tbl_Acc_DefineMoein',
                                      NULL, 'dbo.Tbl_Acc_DefineCostCenter', 'dbo.Tbl_Acc_DefineProject',
                                      'dbo.Tbl_Main_DefineFiscalYear'];
    c_kinds constant text[] := ARRAY['dbo.Tbl_Acc_DefineOther', 'dbo.Tbl_Acc_DefinePersona', 'dbo.Tbl_Acc_DefineCompany',
                                     NULL, NULL, 'dbo.Tbl_Acc_DefineCredibility', 'dbo.Tbl_Acc_DefineAccountBank',
                                     'dbo.Tbl_Acc_DefineValuta', 'dbo.Tbl_Clr_DefineCellar', 'dbo.Tbl_Acc_DefineAsset',
                                     'dbo.Tbl_Acc_DefineCash', 'Sal.Tbl_GroupObject', 'Sal.Tbl_GroupCustomer'];
    v_master integer := dbo.Fun_Arm_GetMasterCompany(p_company);
    v_pair boolean := p_level IN (2, 3, 4, 5);
    v_table text;
    v_kind integer;
    v_own integer;
    v_count integer := 0;
    v_n integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN p_level = 6 THEN 11009 ELSE 11011 END);
    IF p_level NOT BETWEEN 0 AND 6 OR p_operation NOT IN (1, 2, 4) OR (p_operation = 4 AND p_level <> 2) THEN
        RAISE EXCEPTION 'نوع ارتباط نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_master = p_company THEN
        RAISE EXCEPTION 'شرکت اصلی کدینگ استاندارد خود را دارد' USING ERRCODE = 'check_violation';
    END IF;
    FOREACH v_own IN ARRAY coalesce(p_own, '{}') LOOP
        v_table := c_tables[p_level + 1];
        IF p_level = 3 THEN
            SELECT l.StateFormal INTO v_kind FROM dbo.View_Arm_FormalLinks l
             WHERE l.Company = p_company AND l.RecNo = v_own AND l.StateFormal NOT IN (4, 5);
            v_table := c_kinds[v_kind];
            IF v_table IS NULL THEN
                RAISE EXCEPTION 'کد تفصیلی % یافت نشد', v_own USING ERRCODE = 'no_data_found';
            END IF;
        END IF;
        IF p_operation = 2 THEN
            EXECUTE format('UPDATE %s SET RefMasterKey = NULL%s WHERE Company = $1 AND RecNo = $2', v_table,
                           CASE WHEN v_pair THEN ', RefMasterCompany = NULL' ELSE '' END)
                USING p_company, v_own;
        ELSE
            -- The standard row: of the head company, at the same level (and of the same detail kind).
            EXECUTE format('SELECT count(*) FROM %s WHERE Company = $1 AND RecNo = $2', v_table)
                INTO v_n USING v_master, p_standard;
            IF v_n = 0 THEN
                RAISE EXCEPTION 'کد استاندارد یافت نشد' USING ERRCODE = 'no_data_found';
            END IF;
            IF p_level = 2 THEN
                IF p_operation = 4 THEN
                    UPDATE Tbl_Acc_DefineMoein m SET Formal = s.Formal
                      FROM Tbl_Acc_DefineMoein s
                     WHERE m.Company = p_company AND m.RecNo = v_own AND s.Company = v_master AND s.RecNo = p_standard
                       AND m.Formal IS DISTINCT FROM s.Formal;
                ELSIF EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m, Tbl_Acc_DefineMoein s
                               WHERE m.Company = p_company AND m.RecNo = v_own AND s.Company = v_master
                                 AND s.RecNo = p_standard AND m.Formal IS DISTINCT FROM s.Formal) THEN
                    RAISE EXCEPTION 'ساختار ارتباط تفصیلی معین با معین استاندارد متفاوت است'
                        USING ERRCODE = 'check_violation';
                END IF;
            END IF;
            EXECUTE format('UPDATE %s SET RefMasterKey = $3%s WHERE Company = $1 AND RecNo = $2', v_table,
                           CASE WHEN v_pair THEN ', RefMasterCompany = $4' ELSE '' END)
                USING p_company, v_own, p_standard, v_master;
        END IF;
        GET DIAGNOSTICS v_n = ROW_COUNT;
        v_count := v_count + v_n;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Acc.Sp_LinkingStandardCode(integer, integer, integer, integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Sp_LinkingStandardCode(integer, integer, integer, integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Sp_LinkingStandardCode IS
    'Links a member company''s chart rows or fiscal years to the head company''s standard rows, or unlinks them. Called by the standard-coding window.';
