-- The accounting side of the budget and accounting comparison: for the level p_level (Group, Total, Moein,
-- CostCenter, Project) the accounting accounts the links of budget and accounting codes relate to the
-- level's budget accounts, each with the budget code it belongs to (BudCode) and its turnover over the
-- standard periods p_startperiod to p_endperiod of the fiscal year (dbo.Fun_Bud_PeriodRange): the non-note
-- accounting voucher lines the links count (dbo.Fun_Bud_LinkedLedgerLines) that the user sees (the
-- branches the user may view, the issuers the group rights let the user view), of the branch p_arm when
-- not 0. No row for a level without links.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_AccountPerusalAcc(p_company integer, p_fiscalyear varchar, p_level text,
                                                        p_startperiod integer, p_endperiod integer, p_arm integer)
RETURNS TABLE (BudCode varchar, RecNo integer, Code varchar, Name varchar, PerusalDebtor numeric,
               PerusalCreditor numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_range record;
    v_type integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7124);
    SELECT * INTO v_range FROM dbo.Fun_Bud_PeriodRange(p_company, p_fiscalyear, p_level, p_startperiod, p_endperiod);
    IF NOT FOUND THEN
        RETURN;
    END IF;
    v_type := CASE p_level WHEN 'Group' THEN 9 WHEN 'Total' THEN 10 WHEN 'Moein' THEN 1 WHEN 'CostCenter' THEN 2
                           WHEN 'Project' THEN 3 END;
    IF v_type IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH l AS (
        SELECT k.BudRecNo,
               CASE v_type WHEN 9 THEN t.RefGroup WHEN 10 THEN m.RefTotal WHEN 1 THEN d.RNMoein
                           WHEN 2 THEN d.RNCostcenter ELSE d.RNProject END AS AccKey,
               k.Debtor, k.Creditor
          FROM dbo.Fun_Bud_LinkedLedgerLines(p_company, v_type) k
          JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = p_company AND h.RecNo = k.RefRecNo
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = p_company AND d.DRecNo = k.DRecNo
          JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
          JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
         WHERE h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies <> 200
           AND h.DocumentDate COLLATE "C" >= v_range.StartDate AND h.DocumentDate COLLATE "C" <= v_range.EndDate
           AND (coalesce(p_arm, 0) = 0 OR coalesce(nullif(d.DRNArm, 0), h.RNArm) = p_arm)
           AND dbo.Fun_Bud_LedgerLineVisible(p_company, coalesce(nullif(d.DRNArm, 0), h.RNArm), h.IssuantID))
    SELECT b.Code, l.AccKey, a.Code, a.Name, sum(l.Debtor), sum(l.Creditor)
      FROM l
      LEFT JOIN LATERAL dbo.Fun_Bud_LevelName(p_company, p_level, l.BudRecNo) b ON true
      LEFT JOIN LATERAL (
          SELECT x.CodeGroup::varchar AS Code, x.NameGroup::varchar AS Name FROM Tbl_Acc_DefineGroup x
           WHERE v_type = 9 AND x.Company = p_company AND x.RecNo = l.AccKey
          UNION ALL
          SELECT x.CodeTotal::varchar, x.NameTotal::varchar FROM Tbl_Acc_DefineTotal x
           WHERE v_type = 10 AND x.Company = p_company AND x.RecNo = l.AccKey
          UNION ALL
          SELECT x.CodeMoein::varchar, x.NameMoein::varchar FROM Tbl_Acc_DefineMoein x
           WHERE v_type = 1 AND x.Company = p_company AND x.RecNo = l.AccKey
          UNION ALL
          SELECT x.CodeCostCenter::varchar, x.NameCostCenter::varchar FROM Tbl_Acc_DefineCostCenter x
           WHERE v_type = 2 AND x.Company = p_company AND x.RecNo = l.AccKey
          UNION ALL
          SELECT x.CodeProject::varchar, x.NameProject::varchar FROM Tbl_Acc_DefineProject x
           WHERE v_type = 3 AND x.Company = p_company AND x.RecNo = l.AccKey) a ON true
     GROUP BY b.Code, l.AccKey, a.Code, a.Name
     ORDER BY b.Code, a.Code;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_AccountPerusalAcc(integer, varchar, text, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_AccountPerusalAcc(integer, varchar, text, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_AccountPerusalAcc IS
    'The accounting accounts related to a level''s budget accounts with their turnover. Called by the budget and accounting comparison.';
