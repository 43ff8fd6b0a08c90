-- Assigns an item group to a posting row of the budget forecasts. p_mode 0: the group itself, refused when
-- it has subgroups; 1: every bottom group of its branch, at any depth; 2: those of them that have no row in
-- the period or whose first row names no Moein. A group the row already holds is passed over. Returns each
-- group visited, in the order of the walk, with whether it was stored. Runs with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveCellarKindGroup(p_company integer, p_row integer, p_group integer,
                                                          p_mode integer)
RETURNS TABLE (RNGroup integer, CodeGroup text, NameGroup text, Stored boolean)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_period integer;
    v_group record;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT a.RNPeriod INTO v_period FROM Tbl_Bud_BudgetMoeinAccount a
     WHERE a.Company = p_company AND a.RecNo = p_row FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سطر معین گذاری وجود ندارد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = p_company AND g.RecNo = p_group) THEN
        RAISE EXCEPTION 'گروه کالا وجود ندارد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF p_mode NOT IN (1, 2) AND EXISTS (SELECT 1 FROM Tbl_Clr_DefineGroupObject g
                                         WHERE g.Company = p_company AND g.RNChild = p_group) THEN
        RAISE EXCEPTION 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_group IN
        WITH RECURSIVE branch (RecNo, Code, Name, Path) AS (
            SELECT g.RecNo, g.CodeGroup::text, g.NameGroup::text, ARRAY[g.RecNo]
              FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = p_company AND g.RecNo = p_group
            UNION ALL
            SELECT g.RecNo, g.CodeGroup::text, g.NameGroup::text, b.Path || g.RecNo
              FROM branch b JOIN Tbl_Clr_DefineGroupObject g ON g.Company = p_company AND g.RNChild = b.RecNo
             WHERE g.RecNo <> ALL (b.Path))
        SELECT b.RecNo, b.Code, b.Name FROM branch b
         WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineGroupObject c WHERE c.Company = p_company AND c.RNChild = b.RecNo)
         ORDER BY b.Path
    LOOP
        IF p_mode = 2 AND EXISTS (
                SELECT 1 FROM (SELECT c.RNMoein1 FROM Tbl_Bud_CellarKindMoein c
                                WHERE c.Company = p_company AND c.RNPeriod = v_period AND c.RNGroup = v_group.RecNo
                                ORDER BY c.RecNo LIMIT 1) f WHERE f.RNMoein1 IS NOT NULL) THEN
            CONTINUE;
        END IF;
        RNGroup := v_group.RecNo;
        CodeGroup := v_group.Code;
        NameGroup := v_group.Name;
        Stored := NOT EXISTS (SELECT 1 FROM Tbl_Bud_CellarKindMoein c
                               WHERE c.Company = p_company AND c.RefRecNo = p_row AND c.RNGroup = v_group.RecNo);
        IF Stored THEN
            INSERT INTO Tbl_Bud_CellarKindMoein (RecNo, Company, RefRecNo, RNPeriod, KindOfService, RNGroup)
            VALUES (Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Bud_CellarKindMoein', 1), p_company, p_row,
                    v_period, 1, v_group.RecNo);
        END IF;
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_SaveCellarKindGroup(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveCellarKindGroup(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveCellarKindGroup IS
    'Assigns an item group, or the bottom groups of its branch, to a posting row of the budget forecasts. Called by the group window of the posting accounts (TForm_Bud_CellarKindMoein).';
