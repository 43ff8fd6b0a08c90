-- Makes the goods or services (p_kind 1 or 2) a posting row covers exactly the given ones, in one statement
-- of the caller's transaction: the others of that kind are taken off, the new ones added with the row's
-- period and new keys. Each is the company's item (goods) or service; anything else is refused with its
-- number. Runs with the caller's rights; the result is the number the row then covers.
-- p_version: the version of the posting row ('bud.postingrow', what it covers included) its window read; one
-- changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveSelectObject(integer, integer, integer, integer, integer);
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveSelectObject(integer, integer, integer, integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveSelectObject(p_company integer, p_row integer, p_kind integer,
                                                       p_objects integer[], p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, Sal, pg_temp AS $$
DECLARE
    v_period integer;
    v_missing integer;
    v_count integer;
    v_first integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT RNPeriod INTO v_period FROM Tbl_Bud_BudgetMoeinAccount
     WHERE Company = p_company AND RecNo = p_row FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سطر معین گذاری وجود ندارد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('bud.postingrow', p_company, ARRAY[p_row::text], p_version);
    IF p_kind NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع خدمات را مشخص کنید' USING ERRCODE = 'check_violation';
    END IF;
    SELECT o INTO v_missing FROM unnest(coalesce(p_objects, '{}')) o
     WHERE (p_kind = 1 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject d WHERE d.Company = p_company AND d.RecNo = o))
        OR (p_kind = 2 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s WHERE s.Company = p_company AND s.RecNo = o))
     LIMIT 1;
    IF v_missing IS NOT NULL THEN
        RAISE EXCEPTION '% "%" وجود ندارد', CASE p_kind WHEN 1 THEN 'کالا' ELSE 'خدمات' END, v_missing
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    DELETE FROM Tbl_Bud_CellarKindMoein
     WHERE Company = p_company AND RefRecNo = p_row AND KindOfService = p_kind AND RNObject IS NOT NULL
       AND RNObject <> ALL (coalesce(p_objects, '{}'));
    SELECT count(DISTINCT o) INTO v_count FROM unnest(coalesce(p_objects, '{}')) o
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_CellarKindMoein c WHERE c.Company = p_company AND c.RefRecNo = p_row
                          AND c.KindOfService = p_kind AND c.RNObject = o);
    IF v_count > 0 THEN
        v_first := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Bud_CellarKindMoein', v_count);
        INSERT INTO Tbl_Bud_CellarKindMoein (RecNo, Company, RefRecNo, RNPeriod, KindOfService, RNObject)
        SELECT v_first + row_number() OVER (ORDER BY o) - 1, p_company, p_row, v_period, p_kind, o
          FROM (SELECT DISTINCT o FROM unnest(p_objects) o
                 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_CellarKindMoein c WHERE c.Company = p_company
                                      AND c.RefRecNo = p_row AND c.KindOfService = p_kind AND c.RNObject = o)) n;
    END IF;
    SELECT count(*) INTO v_count FROM Tbl_Bud_CellarKindMoein
     WHERE Company = p_company AND RefRecNo = p_row AND KindOfService = p_kind AND RNObject IS NOT NULL;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_SaveSelectObject(integer, integer, integer, integer[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveSelectObject(integer, integer, integer, integer[], bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveSelectObject IS
    'Sets the goods or services a posting row of the budget forecasts covers. Called by the items window of the posting accounts (TForm_Bud_SelectBudgetMoeinObjects).';
