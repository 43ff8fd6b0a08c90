-- The budget code an accounting line's code of a link level (p_type below 9: p_code the line's Moein, centre,
-- activity or detail account of that level) is linked to, none or one: at the Moein level a link restricted to
-- a responsibility centre holds only for that centre's lines (p_centre). Written to be inlined into a report's
-- join (plain SQL, no settings), so that a level's lines are matched in one pass.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_LineLink(p_company integer, p_type integer, p_code integer, p_centre integer)
RETURNS TABLE (BudRecNo integer) LANGUAGE sql STABLE AS $$
    SELECT k.BudRecNo FROM dbo.Tbl_Bud_LinkBudAndAcc k
     WHERE k.Company = p_company AND k.TypeCoding = p_type AND k.AccRecNo = p_code
       AND (k.AccRecNo1 IS NULL OR k.AccRecNo1 = p_centre)
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_LineLink(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_LineLink IS
    'The budget code a line''s code of a link level is linked to. Read by dbo.Fun_Bud_LinkedLedgerLines and the budget-versus-actual report.';
