-- Replaces the posting rows of the target period by copies of the source period's, with new keys and with
-- the goods, services and item groups each covers, in one statement of the caller's transaction: the
-- target then holds as many rows as the source, however many it held before. Runs with the caller's rights (the table's rights and the company's rows hold); the
-- result is the number of rows copied.
CREATE OR REPLACE FUNCTION dbo.Sp_Bud_CopyBudgetMoeinAccount(p_company integer, p_source integer, p_target integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
    v_first integer;
    v_covered integer; -- the covered rows' count, then their first key
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_source = p_target THEN
        RAISE EXCEPTION 'دوره مبدا و مقصد یکسان است' USING ERRCODE = 'check_violation';
    END IF;
    -- Two copies into one period wait for each other.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Bud_BudgetMoeinAccount'), p_company * 100000 + p_target % 100000);
    DELETE FROM Tbl_Bud_BudgetMoeinAccount WHERE Company = p_company AND RNPeriod = p_target;
    SELECT count(*) INTO v_count FROM Tbl_Bud_BudgetMoeinAccount WHERE Company = p_company AND RNPeriod = p_source;
    IF v_count = 0 THEN
        RETURN 0;
    END IF;
    v_first := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Bud_BudgetMoeinAccount', v_count);
    -- The same order gives each source row its new key in both statements.
    INSERT INTO Tbl_Bud_BudgetMoeinAccount
    SELECT v_first + row_number() OVER (ORDER BY s.RecNo) - 1, s.Company, p_target, s.KindOfService,
           s.Sal_DRNMoein1, s.Sal_DRNMoein2, s.Sal_DRNMoein3, s.Sal_DRNMoein4, s.Sal_DRNMoein5,
           s.Sal_CRNMoein1, s.Sal_CRNMoein2, s.Sal_CRNMoein3, s.Sal_CRNMoein4, s.Sal_CRNMoein5, s.Sal_CRNMoein6,
           s.Buy_DRNMoein1, s.Buy_DRNMoein2, s.Buy_DRNMoein3, s.Buy_DRNMoein4, s.Buy_DRNMoein5,
           s.Buy_CRNMoein1, s.Buy_CRNMoein2, s.Buy_CRNMoein3
      FROM Tbl_Bud_BudgetMoeinAccount s WHERE s.Company = p_company AND s.RNPeriod = p_source;
    SELECT count(*) INTO v_covered FROM Tbl_Bud_CellarKindMoein c
      JOIN Tbl_Bud_BudgetMoeinAccount s ON s.Company = c.Company AND s.RecNo = c.RefRecNo
     WHERE c.Company = p_company AND s.RNPeriod = p_source;
    IF v_covered > 0 THEN
        v_covered := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Bud_CellarKindMoein', v_covered);
        WITH m AS (SELECT s.RecNo AS Source, v_first + row_number() OVER (ORDER BY s.RecNo) - 1 AS Target
                     FROM Tbl_Bud_BudgetMoeinAccount s WHERE s.Company = p_company AND s.RNPeriod = p_source)
        INSERT INTO Tbl_Bud_CellarKindMoein (RecNo, Company, RefRecNo, RNPeriod, KindOfService, RNGroup, RNObject,
                                             RNMoein1)
        SELECT v_covered + row_number() OVER (ORDER BY c.RecNo) - 1,
               c.Company, m.Target, p_target, c.KindOfService, c.RNGroup, c.RNObject, c.RNMoein1
          FROM Tbl_Bud_CellarKindMoein c JOIN m ON m.Source = c.RefRecNo
         WHERE c.Company = p_company;
    END IF;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.Sp_Bud_CopyBudgetMoeinAccount(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Sp_Bud_CopyBudgetMoeinAccount(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Sp_Bud_CopyBudgetMoeinAccount IS
    'Replaces a period''s posting rows of the budget forecasts by copies of another period''s. Called by the posting accounts window (TForm_Bud_BudgetMoeinAccount).';
