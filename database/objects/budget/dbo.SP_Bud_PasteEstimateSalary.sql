-- Pastes a saved salary forecast (p_from: period, station, budget kind, branch) into the session's scratch as
-- new organisation rows of the selection shown (p_to: period, station, budget kind, branch; p_group the
-- station's group of accounts), each with its lines (monthly costs over the months p_months of the shown
-- period), after the rows in hand. A post the shown selection has saved already keeps its own row, so the copy
-- of it is left out. Rows of a branch the user is not linked to stay out, as when loading. Nothing is stored
-- until the save. Returns the number of rows pasted.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_PasteEstimateSalary(p_company integer, p_user integer, p_from integer[],
                                                          p_to integer[], p_group integer, p_months integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_row record;
    v_key integer;
    v_count integer := 0;
    v_next integer;
BEGIN
    PERFORM dbo.Fun_Cos_WorkingUser(p_company, p_user);
    PERFORM Main.SP_RequireOwnTempTable('Tbl_Bud_TempSalaryOrganization');
    v_next := coalesce((SELECT max(t.Row) FROM dbo.Tbl_Cos_TempOperation t
                         WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = 4), 0);
    FOR v_row IN
        SELECT o.* FROM dbo.Tbl_Bud_EstimateSalaryOrganization o
         WHERE o.Company = p_company AND o.RNPeriod = p_from[1] AND o.RNStation = p_from[2]
           AND o.BudgetKind = p_from[3] AND coalesce(o.RNArm1, 0) = coalesce(p_from[4], 0)
           AND dbo.Fun_Cos_ArmVisible(o.Company, o.RNArm1)
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateSalaryOrganization s
                            WHERE s.Company = o.Company AND s.RNPeriod = p_to[1] AND s.RNStation = p_to[2]
                              AND s.BudgetKind = p_to[3] AND coalesce(s.RNArm1, 0) = coalesce(p_to[4], 0)
                              AND s.PostCode = o.PostCode)
         ORDER BY o.Id LOOP
        INSERT INTO pg_temp.Tbl_Bud_TempSalaryOrganization (Company, UserId, RNStation, RNGroupFormal, RNPeriod,
                                                            UnitCode, PostCode, PeopleCount, RNArm1, Des,
                                                            BudgetKind, UnitName, PostName, NameArm, UserIdTemp)
        SELECT p_company, p_user, p_to[2], p_group, p_to[1], v_row.UnitCode, v_row.PostCode, v_row.PeopleCount,
               nullif(p_to[4], 0), v_row.Des, p_to[3], u.Name, p.Name, a.NameArm, p_user
          FROM (SELECT 1) x
          LEFT JOIN dbo.Tbl_Fee_Organization u ON u.Company = p_company AND u.Parent = v_row.UnitCode
          LEFT JOIN dbo.Tbl_Fee_Organization p ON p.Company = p_company AND p.Parent = v_row.PostCode
          LEFT JOIN dbo.Tbl_Main_DefineArm a ON a.Company = p_company AND a.RecNo = nullif(p_to[4], 0)
        RETURNING AutoNumber INTO v_key;
        INSERT INTO dbo.Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation,
                                               RNGroupFormal, RNMoein, CodeMoein, NameMoein, RNMoein1, CodeMoein1,
                                               NameMoein1, Ratio, ScaleCost, TotalSum, RNArm, Selection, Des)
        SELECT p_company, p_user, 4, 0, v_next + row_number() OVER (ORDER BY c.Id), v_key, p_to[2], p_group,
               c.RNMoein, m.CodeMoein, m.NameMoein, c.RNMoein1, m1.CodeMoein, m1.NameMoein, p_months,
               c.PeopleAverageCost, coalesce(c.PeopleAverageCost, 0) * p_months, nullif(p_to[4], 0), p_to[3], c.Des
          FROM dbo.Tbl_Bud_EstimateSalaryCosts c
          LEFT JOIN dbo.Tbl_Bud_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein
          LEFT JOIN dbo.Tbl_Bud_DefineMoein m1 ON m1.Company = c.Company AND m1.RecNo = c.RNMoein1
         WHERE c.Company = p_company AND c.RefId = v_row.Id;
        v_next := v_next + (SELECT count(*) FROM dbo.Tbl_Bud_EstimateSalaryCosts c
                             WHERE c.Company = p_company AND c.RefId = v_row.Id);
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_PasteEstimateSalary(integer, integer, integer[], integer[], integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_PasteEstimateSalary IS
    'Pastes a saved salary forecast into the session''s scratch as new rows of the selection shown. Called by TForm_Bud_EstimatCosSalary.';
